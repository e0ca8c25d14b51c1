/*
 * Lets the user mark invoices and set how much of each to pay, or confirm a single one. szla_val
 * puts the invoices into an InvoiceSelection, and the form changes it only through mark, pay and
 * markAll. The grid shows the selection's own rows, so both work on the same record numbers. The
 * search box steers the grid, and its keys mark the row that the typed reference leads to.
 */
#include "partners/forms/invoice_choice.h"

#include "class/search.h"
#include "lib/dvk_ker_form.h"
#include "lib/menulib.h"
#include "partners/rules/invoice_payments.h"

namespace talvoro {

namespace {

class SelectionForm : public a_form {
public:
    // The selection is kept by reference and must outlive the form; szla_val reads the marks from
    // it after the form has closed.
    SelectionForm(Context& context, InvoiceSelection& selection, const QString& partnerName)
        : a_form(context, "Számlák kijelölése"), m_selection(selection), m_rows(selection.q0)
    {
        setObjectName("szla_val");
        Box& search = m_search.box();
        Down{Across{search.width(16), stretch, shown([partnerName] { return partnerName; }).width(36)},
             invoiceGrid(search),
             Across{shown([this] { return m_selection.outstanding(); }).caption("Hátralék").mask("999,999,999"),
                    shown([this] { return m_selection.total(); }).caption("Összesen").mask("999,999,999"),
                    stretch, a_btn_ok([this] { accept(); }).key("Ctrl+S"), a_btn_cancel()},
             "Szóköz: kijelöl és továbblép     Enter: kijelöl és kész     Tab: részösszeg     Ctrl+S: kész"}
            .attachTo(this);

        // A reference that no invoice begins with marks nothing.
        search.onKey("Space", [this] {
            if (m_search.leadsToTheRow())
                markAndGoOn();
        });
        // Marks and finishes in one key, but only if the typed text leads to the row; otherwise
        // the form stays open.
        search.onKey("Return", [this] {
            if (!m_search.leadsToTheRow())
                return;
            markCurrent();
            accept();
        });
        // The order is changed first, so that the repeated search looks for the typed text in the
        // new one.
        hotKey("F6", [this] {
            m_rows.setOrder(OpenInvoice::by::számla);
            m_search.seekAgain();
        });
    }

private:
    Grid& invoiceGrid(Box& search)
    {
        Grid& grid = a_kgrid(
            m_rows,
            {{"szszam", {}, 16}, "szkelt", "fizhat", "brutto", "reszlet", "deviza_ert", "kell", "marad"});
        grid.ticked("kell").emphasise([](const Record& row) { return row["kell"].logical(); });
        grid.editable("kell", [this](const Record& row) {
            m_selection.mark(row.number(), row["kell"].logical());
            return true;
        });
        grid.editable("marad", [this](const Record& row) {
            payInPart(fromRecord<OpenInvoice>(row));
            return true;
        });
        grid.onHeaderClick("kell", [this] { markByMenu(); });
        // After a move in the grid the typed reference would no longer belong to the current row,
        // so it is cleared.
        grid.onMove([this] { m_search.clear(); });
        // Outside marad an activation turns the mark round. In marad it marks a marked row once
        // more, which markCurrent avoids in order to keep a lowered amount; an unmarked row is
        // left alone there.
        grid.onActivate([this, &grid] {
            if (grid.currentField() != "marad")
                m_selection.mark(m_rows.recordNumber(), !isMarked());
            else if (isMarked())
                m_selection.mark(m_rows.recordNumber(), true);
        });
        search.onKey("Tab", [&grid] { grid.focusOn("marad"); });
        return grid.rowsShown(12).steeredFrom(search);
    }

    bool isMarked() const { return m_rows.record()["kell"].logical(); }

    /// An amount that has been lowered stays.
    void markCurrent()
    {
        if (!isMarked())
            m_selection.mark(m_rows.recordNumber(), true);
    }

    void markAndGoOn()
    {
        m_search.clear();
        markCurrent();
        // Past the last invoice there is no next row, so the grid is put back on the last one.
        if (!m_rows.next())
            m_rows.last();
    }

    void payInPart(const OpenInvoice& typed)
    {
        // A typed amount marks the invoice as well, and this comes before pay so that marking
        // cannot overwrite the amount. Zero does not mark. If pay refuses the amount, the message
        // names what remains of the invoice.
        if (!typed.marad.isZero())
            markCurrent();
        if (!m_selection.pay(m_rows.recordNumber(), typed.marad))
            context.messagebox2("Csak " + rightAligned(remainingOf(typed).shown(), 10) + " lehet");
    }

    void markByMenu()
    {
        enum { All = 1, None, Invert };
        if (const int choice = menulib(context, {"&Mindet kijelöli", "&Egyiket sem    ", "Meg&fordít    "}))
            m_selection.markAll(
                [choice](bool marked) { return choice == All || (choice == Invert && !marked); });
    }

    InvoiceSelection& m_selection;
    Table& m_rows;
    // Built from m_rows, so it has to be declared after it.
    IncrementalSearch m_search{*this, m_rows, "Számlahivatkozás:"};
};

} // namespace

std::vector<OpenInvoice> szla_val(Context& context, const std::vector<OpenInvoice>& invoices,
                                  const QString& partnerName)
{
    InvoiceSelection selection(invoices);
    return SelectionForm(context, selection, partnerName).exec().isGiven() ? selection.marked()
                                                                           : std::vector<OpenInvoice>();
}

bool confirmInvoice(Context& context, const OpenInvoice& invoice)
{
    const Columns columns{"szszam", {"szkelt", "Telj.kelt"}, "brutto", {"reszlet", "Fizetve"}, "fizhat",
                          "fizmod"};
    // The invoice is offered as a list of one row: choosing it is the yes, giving up the list is
    // the no.
    return dvk_ker_form(context, Scratch<OpenInvoice>({invoice}), {.columns = columns}).has_value();
}

} // namespace talvoro
