/*
 * Opens a form on posted items, or on another table of the same row shape, and shows beneath the
 * record's boxes a grid of the whole voucher with its totals. The table is kept in internal-number
 * order, so a voucher's rows lie together. Each refresh by egysorbe() refills the scratch rows and
 * the list of their record numbers side by side, and moving in the grid, paging and deleting all
 * rest on that list. A second entry in the catalogue runs the general query on the posted items.
 */
#include "class/a_formk.h"
#include "ledger/forms/entries.h"
#include "ledger/rules/journals.h"
#include "rows/tetel.h"
#include "rows/tetel2.h"

namespace talvoro {

namespace {

/// Corrects posted items, or a journal's rows, in place: no other table follows.
class PostedItemForm : public a_formk<Tetel> {
public:
    // The first argument is the table's name. Its first letter in upper case picks the journal
    // head in set_default(): "tetel" gives "T", and an empty name leaves m_kind empty, which
    // accepts the first head found.
    PostedItemForm(Context& context, const Arguments& arguments)
        : a_formk(context, "Tételek karbantartása", arguments[0].text()),
          m_kind(arguments[0].text().left(1).toUpper())
    {
        setOrder(Tetel::by::belső);
        Down{itemBoxes(), voucherGrid(),
             Across{total("Tartozik összesen", &Tetel2::tartozik), total("Követel összesen", &Tetel2::kovetel),
                    stretch, total("Számla  szerinti  ÁFA ", &Tetel2::szamlafa)}}
            .attachTo(this);
        // The constructor's parameter hides the member of the same name. The query runs long after
        // the constructor has returned, so it must go through `this->context`.
        const auto vatErrors = [this] { this->context.run("leker", {"tetel", "tetel", "afa_hiba"}); };
        setPad("Lek&érdezések", {{"ÁFA % hibák", vatErrors}});
    }

private:
    Item itemBoxes()
    {
        const Mask amount = "999,999,999";
        const auto account = [this](QString& number) -> Box& {
            return a_ker(number).mayStayEmpty().mask("99999999");
        };
        return Form{field(t.bbizszam).caption("Belső bizonylat"),
                    field(t.bizszam).caption("Bizonylat"),
                    br,
                    field(t.bizkelt).caption("Kelt"),
                    field(t.szoveg).caption("Gazdasági esemény"),
                    br,
                    account(t.szsz).caption("Tartozik szla"),
                    field(t.tartozik).mask(amount),
                    br,
                    account(t.eszsz).caption("Követel szla."),
                    field(t.kovetel).mask(amount),
                    br,
                    field(t.naplo),
                    a_comker(t.afa_tvk, "Tartozik,Követel, nincs").caption("ÁFA alap oldal"),
                    br,
                    a_ker(t.afajel).mayStayEmpty().caption("ÁFA-jel"),
                    field(t.afa).caption("ÁFA tart.")};
    }

    Item voucherGrid()
    {
        Grid& rows = a_kgrid(_tetel2, kgrid_init(context, context.dictionary.of<Tetel2>())).rowsShown(6);
        // Scratch records count from 1 and m_voucher from 0, so the grid's third record stands for
        // m_voucher[2]. Once the table has moved there, egysorbe() refills the boxes and the grid.
        rows.onActivate([this] { javit(); }).onMove([this] {
            _tabla.goTo(m_voucher.at(_tetel2.recordNumber() - 1));
            egysorbe();
        });
        for (const HotKey& hot : structure().keys) {
            if (hot.action != "lap_fel" && hot.action != "lap_le")
                continue;
            // The qualified calls go to the base class past the overrides below, so these two keys
            // step from the shown record and not from the voucher's edge. While a record is being
            // edited the step moves nothing and returns false.
            const Action step = [this, onward = hot.action == "lap_fel"] {
                if (!isEditing())
                    onward ? a_formk::hatra() : a_formk::elore();
                return !isEditing();
            };
            hotKey(hot.key, step);
            rows.onKey(hot.key, step);
        }
        return enabledWhen([this] { return !isEditing(); }, rows);
    }

    Box& total(const QString& caption, Money Tetel2::*amount)
    {
        // Adds up the scratch rows, so the total covers the whole voucher and not just the shown
        // record: rows of 600 and 400 give 1,000.
        const auto sum = [this, amount] {
            Money sum;
            for (const Row<Tetel2>& row : _tetel2.rows())
                sum += (*row).*amount;
            return sum;
        };
        return shown(sum).caption(caption).mask("999,999,999");
    }

    // Shows the current record and rebuilds the voucher around it. Both containers are emptied
    // first and filled in the same loop, because a position in one serves as a position in the
    // other. At the end of the table both stay empty, which is why paging and deleting test
    // m_voucher first.
    void egysorbe() override
    {
        a_formk::egysorbe();
        setOrder(Tetel::by::belső);
        _tetel2.clear();
        m_voucher.clear();
        if (_tabla.atEnd())
            return;
        for (const Row<Tetel>& row : _tabla.rows(Tetel::by::belső, t.bbizszam)) {
            m_voucher.push_back(row.number());
            _tetel2.append(withFieldsOf<Tetel2>(*row));
        }
        // Puts the grid's cursor on the record the form shows: found at index 2, it is scratch
        // record 3.
        _tetel2.goTo(std::ranges::find(m_voucher, _tabla.recordNumber()) - m_voucher.begin() + 1);
    }

    // Steps from the voucher's first row, so that the base step leaves the voucher instead of
    // moving within it. If there is nowhere to go, the table returns to the record shown before
    // and the voucher is built again around it.
    bool elore() override
    {
        const RecordNumber shownRow = _tabla.recordNumber();
        setOrder(Tetel::by::belső);
        if (!m_voucher.empty())
            _tabla.goTo(m_voucher.front());
        if (a_formk::elore())
            return true;
        _tabla.goTo(shownRow);
        egysorbe();
        return false;
    }

    // The counterpart of elore(): it leaves from the voucher's last row.
    bool hatra() override
    {
        setOrder(Tetel::by::belső);
        if (!m_voucher.empty())
            _tabla.goTo(m_voucher.back());
        return a_formk::hatra();
    }

    // Proposes the journal mark and the next internal number of the first head that fits m_kind.
    // Without such a head both fields stay as they are.
    void set_default() override
    {
        const auto head =
            m_heads.findIf([this](const Fejek& head) { return m_kind.isEmpty() || head.naplo == m_kind; });
        if (!head)
            return;
        t.naplo = journalMark(**head);
        // With naplo "V", short year "24", bkod "A" and bbizsor 41 this gives "V24-A0042". The
        // head's counter is read but not advanced here.
        t.bbizszam =
            (*head)->naplo + context.shortYear() + u'-' + (*head)->bkod + zeroPadded((*head)->bbizsor + 1, 4);
    }

    // Deletes all rows that share the internal number, not just the shown one. It refuses during
    // editing, with no voucher on show, and when the user does not confirm.
    bool torol() override
    {
        if (isEditing() || m_voucher.empty() || !context.confirm("Biztosan törölhetem ezt a bizonylatot?"))
            return false;
        if (!context.transact(
                [this](Change& change) { change.remove(_tabla.rows(Tetel::by::belső, t.bbizszam)); }))
            return false;
        setOrder(Tetel::by::belső);
        // The boxes still hold the deleted number, so the nearest match lands on a neighbouring
        // voucher, which egysorbe() then shows.
        _tabla.seek(t.bbizszam, Match::Nearest);
        egysorbe();
        return true;
    }

    const QString m_kind;
    const TableOf<Fejek> m_heads = nuse<Fejek>(context);
    Scratch<Tetel2> _tetel2;
    std::vector<RecordNumber> m_voucher; ///< the records behind `_tetel2`
};

void tet_alt(Context& context)
{
    context.run("leker", {"tetel", "tetel", {}, {}, "Tételek általános lekérdezése"});
}

} // namespace

void addPostedItemForms(Catalogue& catalogue)
{
    addForm<PostedItemForm>(catalogue, "tetel2");
    catalogue.add("tet_alt", tet_alt);
}

} // namespace talvoro
