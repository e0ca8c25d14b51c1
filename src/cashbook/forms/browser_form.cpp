/*
 * Shows the cash book one record at a time, together with all lines of the same voucher and their
 * totals. Each move to another record runs through egysorbe, which reloads the voucher and marks
 * the current line in the grid. Choosing another line in the grid goes the opposite way: it moves
 * the main table and then calls egysorbe. Entering and changing are passed on to another form, and
 * deleting extends to the whole voucher.
 */
#include "cashbook/forms/entries.h"
#include "cashbook/rules/cash_voucher.h"
#include "class/a_formk.h"
#include "framework/output.h"
#include "rows/cash_line.h"

namespace talvoro {

namespace {

constexpr const char* amountMask = "999,999,999";

/// The year folder's copy of shared codes is renewed before the lookups open it.
QString renewedCaption(Context& context)
{
    renewYearCopyOfCodes(context);
    return "Pénztárkönyv";
}

/// "Pénztárkönyv": one line at a time, beside the lines of its voucher. Vouchers are entered and changed in
/// "bizp"; a deletion takes the whole voucher.
class CashBookForm : public a_formk<Naplo> {
public:
    // The caption is an argument of the base class, so the renewal it triggers runs before the
    // member m_codes is opened. In the constructor's body it would come too late.
    explicit CashBookForm(Context& context) : a_formk(context, renewedCaption(context))
    {
        Down{Across{Form{field(t.bizszam).width(18), br, field(t.kelt), br, field(t.szoveg).width(25), br,
                         field(t.alap), br, field(t.afa), br, a_ker(t.mnem1, "kkod", m_codes), br,
                         a_ker(t.mnem2, "kkod", m_codes), br},
                    Form{field(t.szkod), br, field(t.vkod), br, field(t.analkod), br, field(t.mikor).readOnly(),
                         br, field(t.ki).readOnly(), br, field(t.al_biz).readOnly(), br,
                         field(t.sorszam).readOnly(), br},
                    stretch},
             Group{"Bizonylat", voucherBox()}}
            .attachTo(this);
    }

    bool ujtetel() override
    {
        context.run("bizp", {"U"});
        return true;
    }

    bool javit() override
    {
        // Past the last record there is no voucher number to pass on.
        if (_tabla.atEnd())
            return false;
        context.run("bizp", {"M", t.bizszam});
        return true;
    }

    bool duplikal() override { return false; }

    void egysorbe() override
    {
        // The base loads the record into `t` first, and the voucher number below is read from
        // there.
        a_formk::egysorbe();
        m_lines.clear();
        m_numbers.clear();
        if (!_tabla.atEnd())
            for (const Row<Naplo>& line : m_book.voucher(t.bizszam)) {
                // The lines and their record numbers are filled in step, so that position i in one
                // belongs to position i in the other. showChosenLine needs this.
                CashLine& shown = m_lines.emplace_back(withFieldsOf<CashLine>(*line));
                shown.jelent2 = m_codes.findOrBlank(line->mnem2).jelentes;
                m_numbers.push_back(line.number());
            }
        m_lineTable = Scratch<CashLine>(m_lines);
        // Grid rows count from 1: a current record found at index 2 selects row 3. If it is not
        // among the lines, the first row is selected.
        const auto at = std::ranges::find(m_numbers, _tabla.recordNumber());
        m_lineTable.goTo(at == m_numbers.end() ? 1 : at - m_numbers.begin() + 1);
    }

    void riport() override { output(context, "nap_sorok", {_tabla}); }

protected:
    /// The other lines of the voucher go with the one that the record form deletes.
    void after_delete(Change& change) override
    {
        // Runs in the same Change as the deletion of the shown record, so the voucher goes as a
        // whole. `t` must still hold its number here.
        for (const Row<Naplo>& line : m_book.naplo.rows(Naplo::by::bizonylat, t.bizszam))
            change.remove(line);
    }

private:
    Item voucherBox()
    {
        const Columns columns{{"al_biz", "Sorszám"}, {"mnem1", "Kód1"}, {"mnem2", "Kód2"},
                              {"alap", "Alap"},      {"afa", "ÁFA"},    {"jelent2", "Jelentés"}};
        Grid& lines = a_kgrid(m_lineTable, columns).rowsShown(4).skipTab();
        lines.onMove([this] { showChosenLine(); });
        // Makes one total box. The sum is taken from m_lines whenever the box asks for it, so it
        // follows each reload. `amount` is captured by value because the function outlives this
        // call.
        const auto total = [this](const QString& caption, auto amount) -> Box& {
            return shown([this, amount] {
                       Money sum;
                       for (const CashLine& line : m_lines)
                           sum += amount(line);
                       return sum;
                   })
                .caption(caption)
                .mask(amountMask)
                .width(11);
        };
        return Down{lines, Across{total("Alap:", [](const CashLine& line) { return line.alap; }),
                                  total("ÁFA:", [](const CashLine& line) { return line.afa; }),
                                  total("Bruttó:", [](const CashLine& line) { return line.alap + line.afa; })}};
    }

    void showChosenLine()
    {
        const RecordNumber chosen = m_lineTable.recordNumber();
        // Row numbers outside the list are ignored, as in an empty voucher. The row of the current
        // record is ignored too, because egysorbe itself moves the grid there, and answering that
        // move would load the voucher again.
        if (chosen < 1 || chosen > std::ssize(m_numbers) || m_numbers[chosen - 1] == _tabla.recordNumber())
            return;
        // The main table has to move first, since egysorbe loads whatever record it stands on.
        _tabla.goTo(m_numbers[chosen - 1]);
        egysorbe();
    }

    CashBook m_book{context};
    TableOf<Kkod> m_codes = openMovementCodes(context);
    std::vector<CashLine> m_lines;
    // Record numbers in the cash book, one for each grid row.
    std::vector<RecordNumber> m_numbers;
    Table m_lineTable = Scratch<CashLine>();
};

} // namespace

void addBrowser(Catalogue& catalogue)
{
    addForm<CashBookForm>(catalogue, "naplo1");
}

} // namespace talvoro
