/*
 * Sets a partner's items off against each other in two lists and closes with the number that the
 * confirmation returns. The rows, the totals and the rules live in one Compensation object, and
 * its mode decides the titles, the headings and which partner master is offered. The partner is
 * chosen first, when the form starts; marks and amounts then go back through the set or markAll of
 * their list, and OK hands over to confirm.
 */
#include "class/a_form.h"
#include "class/dialogs.h"
#include "lib/dvk_boxes.h"
#include "lib/menulib.h"
#include "partners/forms/entries.h"
#include "partners/rules/compensation.h"

namespace talvoro {

namespace {

using Mode = Compensation::Mode;

class CompensationForm : public a_form {
public:
    /// The arguments are the direction, the supplier code to start from, and the journal's table.
    CompensationForm(Context& context, const Arguments& arguments)
        : a_form(context, {}), irany(arguments[0].text("S")), kod(arguments[1].text()),
          m_work(context, arguments[2].text("ytetel0"))
    {
        setModal();
        // Its lists and their headings differ with the journal, so the size of the last opening does not fit.
        sizeToContent();
        // The base class is built before m_work, so it gets an empty caption and the real one can
        // only follow here.
        setCaption(m_work.title());
        // Outside plain compensation the second list is headed as amounts that can be used up, not
        // as debts; the fields beneath are the same.
        const bool listsPayments = m_work.mode != Mode::Compensation;
        Down{partnerLine(),
             list(m_work.folyos, m_work.firstTitle(), {"szkelt", {"brutto", {}, 9}, {"hatralek", {}, 9}}),
             list(m_work.folyov, m_work.secondTitle(),
                  {"tkelt",
                   {"brutto", listsPayments ? "Összeg" : "Bruttó", 9},
                   {"hatralek", listsPayments ? "Felhasználható" : "Hátralék", 9}}),
             Across{dvkdate(*this, m_work.bizkelt).caption("Bizonylat kelt:"),
                    "Szóköz: kijelöl     F4: a többlet marad", stretch,
                    a_btn_ok([this] { confirm(); }).key("Ctrl+S"), a_btn_cancel()}}
            .attachTo(this);
    }

private:
    // Giving up the first choice of partner abandons the form by an exception, so the lists are
    // not worked on without a partner unless the mode needs none.
    void start() override
    {
        if (!choosePartner())
            throw Cancelled();
    }

    Item partnerLine()
    {
        const auto code = [this] {
            return m_work.mode == Mode::CustomerCorrection ? m_work.customerCode : m_work.supplierCode;
        };
        // Giving up the list at this point calls release; throwing Cancelled is left to start.
        const auto chooseAgain = [this] {
            if (!choosePartner())
                release();
        };
        return Across{
            shown(code).caption("Partner").width(8), a_btn("...", chooseAgain).key("F12").skipTab(),
            shown([this] { return m_work.partnerName; }).width(32), stretch,
            shown([this] { return m_work.customerCode; }).caption("Vevőkód").width(8).visibleWhen([this] {
                return m_work.mode == Mode::Compensation;
            })};
    }

    /// `own` are the list's date, gross and available columns.
    Item list(OffsetList& list, const QString& title, const Columns& own)
    {
        // own is read at 0, 1 and 2, so a caller must give three columns in that order. The
        // captured list is a member of m_work and so lives as long as the form, which the handlers
        // below rely on.
        Grid& grid = a_kgrid(list.rows, {{"szszam", {}, 12},
                                         "iktszam",
                                         own[0],
                                         "fizhat",
                                         "fizmod",
                                         own[1],
                                         own[2],
                                         {"marad", {}, 9},
                                         "kell"});
        // Both editable columns are stored alike: the whole row is converted and handed to set
        // under its number, so a changed amount and a changed mark take the same path.
        const auto store = [&list](const Record& row) {
            list.set(row.number(), fromRecord<OffsetItem>(row));
            return true;
        };
        const auto leaveExcess = [this, &list] { m_work.leaveExcessOpen(list); };
        grid.rowsShown(5).ticked("kell").editable("kell", store).editable("marad", store);
        grid.tinted(
            [](const Record& row) { return row["kell"].logical() ? QColor(0, 255, 0) : QColor(0, 255, 255); });
        grid.onHeaderClick("kell", [this, &list] { markByMenu(list); }).onKey("F4", leaveExcess);
        grid.onKey("Space", [&list] {
            // An empty list has no current row, and the key then does nothing. Otherwise the mark
            // is turned round and stored through set, as an edit in the grid is.
            if (auto item = list.rows.current()) {
                item->fields.kell = !item->fields.kell;
                list.set(item->number(), **item);
            }
        });
        grid.onActivate([&grid, leaveExcess] {
            if (grid.currentField() == "marad")
                leaveExcess();
        });
        // Asked anew for each showing. An excess of 0 is still displayed; a negative one, say
        // -500, hides the box.
        const auto excess = [this, &list] { return m_work.excessOf(list); };
        return Down{Across{heading(title), stretch,
                           shown(excess).caption("Többlet").mask("999,999,999").visibleWhen([excess] {
                               return excess() >= 0;
                           }),
                           shown([&list] { return list.total(); }).caption("Összesen").mask("999,999,999")},
                    grid};
    }

    void markByMenu(OffsetList& list)
    {
        // Starts at 1 to match the menu's answers; 0 means that nothing was chosen and leaves the
        // marks alone. The condition answers true for All, the opposite of the present mark for
        // Invert, and false for None.
        enum { All = 1, None, Invert };
        if (const int choice = menulib(context, {"&Mindet kijelöli", "&Egyiket sem", "Meg&fordít"}))
            list.markAll([choice](bool marked) { return choice == All || (choice == Invert && !marked); });
    }

    bool choosePartner()
    {
        // Generic because the two masters give rows of different types. The first star opens the
        // optional and the second the row; choose is not called when the list was given up.
        const auto take = [this](const auto& partner) {
            if (partner)
                m_work.choose(**partner);
            return partner.has_value();
        };
        if (m_work.mode == Mode::None)
            return true;
        // irany counts only in the Compensation mode, where a value other than "S" offers the
        // customers. The remaining cases offer the suppliers, with the list opening near kod.
        if (m_work.mode == Mode::CustomerCorrection || (m_work.mode == Mode::Compensation && irany != "S"))
            return take(ker_form(context, m_work.journal.vevo));
        return take(ker_form(context, m_work.journal.szallito, {.near = kod}));
    }

    void confirm()
    {
        // Without a number the form stays open with its marks; with one, the number becomes the
        // form's result.
        if (const std::optional<QString> number = m_work.confirm())
            accept(*number);
    }

    const QString irany;
    const QString kod;
    Compensation m_work;
};

} // namespace

void addCompensationForm(Catalogue& catalogue)
{
    addForm<CompensationForm>(catalogue, "kompenz");
}

} // namespace talvoro
