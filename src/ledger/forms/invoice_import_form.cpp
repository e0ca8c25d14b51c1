/*
 * Queries invoices for a range of dates, shows them in a coloured grid and takes the ticked ones
 * over as vouchers. The rows belong to m_import: a query fills them, a tick is written back to its
 * row, and take then works from the row's number. Colours and preview read the same row fields,
 * bbizszam being the voucher number that marks an invoice as taken. The dates, check boxes and
 * order are members bound to the controls, so the handlers read them directly.
 */
#include "class/a_form.h"
#include "class/desk.h"
#include "class/look.h"
#include "ledger/forms/entries.h"
#include "ledger/rules/invoice_import.h"

#include <QLabel>

namespace talvoro {

namespace {

// The four colours serve both colourOf and the legend, which keeps the two in step.
constexpr QColor takeable{128, 255, 0};
constexpr QColor takeableIncomplete{128, 255, 255};
constexpr QColor taken{255, 255, 128};
constexpr QColor unknownSupplier{255, 128, 255};

// The order of the tests matters: a missing supplier code outranks a voucher number, and a voucher
// number outranks incompleteness. A row with a supplier code, no voucher number and hianyos set
// comes out as takeableIncomplete; once it has a voucher number it is taken, whatever hianyos
// says.
QColor colourOf(const Record& row)
{
    if (row["szkod"].text().isEmpty())
        return unknownSupplier;
    if (!row["bbizszam"].text().isEmpty())
        return taken;
    return row["hianyos"].logical() ? takeableIncomplete : takeable;
}

class InvoiceImportForm : public a_form {
public:
    explicit InvoiceImportForm(Context& context) : a_form(context, "NAV import"), m_import(context)
    {
        // The delivery range defaults to the whole previous month: on 15 March, 1 March less one
        // day is the last day of February, and the range starts on 1 February.
        const Date lastMonth = firstday(context.today()) - 1;
        m_deliveredFrom = firstday(lastMonth);
        m_deliveredTo = lastMonth;
        Down{Across{a_date(m_first).caption("Számla kelt:"), a_date(m_last).caption("-"),
                    a_btn("&Lekérdez", [this] { lekerdez(); }).tip("NAV szerver lekérdezése").primary(),
                    a_check(m_filtered, "Teljesítést keltre szűrés"),
                    visibleWhen([this] { return m_filtered; }, Across{a_date(m_deliveredFrom).caption(""),
                                                                      a_date(m_deliveredTo).caption("-")}),
                    stretch},
             Across{shown([this] { return m_count; }).caption("Összes számla:").mask("99999"),
                    options(m_order, {"T.kelt", "Szállító név"}, Qt::Horizontal)
                        .caption("Rendezettség:")
                        .onChange([this] {
                            // The options count from 1, so 1 is "T.kelt" and 2 the supplier's
                            // name.
                            m_import.setOrder(m_order == 1 ? InvoiceImport::GridOrder::Delivery
                                                           : InvoiceImport::GridOrder::Supplier);
                        }),
                    a_check(m_takeAtOnce, "Azonnal átvesz"), a_check(m_show, "Mutat"), stretch},
             Across{grid(), legend()},
             Across{visibleWhen([this] { return m_queried; },
                                Across{a_btn("Ú&jra ellenőriz", [this] { m_import.rebuild(); })
                                           .tip("Új szállító felvitele után"),
                                       a_btn("Szállító &törzs", [this] { openSuppliers(); })
                                           .tip("Szállító törzs ablak megnyitása")}),
                    preview(), stretch, a_btn("&Kilép", [this] { release(); }).cancelling()}}
            .attachTo(this);
    }

private:
    Item grid()
    {
        Grid& grid = a_kgrid(m_import.grid(), {{"kell", "Kell"},
                                               {"szadoszam", "Adószám"},
                                               {"szneve", "Szállító", 22},
                                               {"szszam", "Számlaszám", 14},
                                               {"brutto", "Bruttó", 11, "999,999,999"},
                                               {"szkelt", "Sz.kelt"},
                                               {"tkelt", "T.kelt"},
                                               {"fizhat", "Fiz.hat"},
                                               {"fizmodnev", "Fiz.mód", 10},
                                               {"netto", "Nettó", 11, "999,999,999"},
                                               {"afa", "ÁFA", 11, "999,999,999"},
                                               {"devizajel", "Deviza"},
                                               {"szkod", "Szállítóm"},
                                               {"bbizszam", "Tételem"},
                                               {"szneve2", "Szállítóm", 20},
                                               {"nettoft", "", 11, "999,999,999"},
                                               {"afaft", "", 11, "999,999,999"}});
        // The tick is the only column opened for editing. Activating a row or clicking its voucher
        // number leads to the same preview as the button.
        grid.editable("kell", [this](const Record& row) { return tick(row); })
            .tinted(colourOf)
            .onActivate([this] { mutat(); })
            .onCellClick("bbizszam", [this] { mutat(); })
            .rowsShown(16);
        return grid;
    }

    Item legend()
    {
        const auto patch = [](const QString& text, QColor colour) -> Item {
            auto* label = new QLabel(text);
            // The name of a QColor is its hex form, which the style sheet understands: takeable
            // (128, 255, 0) becomes #80ff00.
            label->setStyleSheet(
                QString("background-color: %1; color: black; padding: 3px 6px;").arg(colour.name()));
            return *label;
        };
        return Down{patch("Átvehető", takeable), patch("Átvehető hiányos", takeableIncomplete),
                    patch("Már átvett", taken), patch("Nem ismert a szállító", unknownSupplier), stretch};
    }

    Item preview()
    {
        Button& button = a_btn("&Szemle", [this] { mutat(); }).tip("Számla szemlézése az iktatóban");
        button.setIcon(look::icon("search"));
        return button;
    }

    void lekerdez()
    {
        // Dates given in reverse are exchanged instead of refused.
        if (m_first > m_last)
            std::swap(m_first, m_last);
        // While the filter is off, the delivery dates keep their values but do not reach the
        // query.
        const auto delivered =
            m_filtered ? std::optional(std::pair(m_deliveredFrom, m_deliveredTo)) : std::nullopt;
        // After a query that fails, the count and the visible buttons stay as the previous one
        // left them.
        if (!m_import.query(m_first, m_last, delivered))
            return;
        m_queried = true;
        // Counted from the list of the import, not from the grid.
        m_count = int(m_import.list().select({}).size());
    }

    /// The tick of a row; while "Azonnal átvesz" is ticked, it takes the invoice over.
    bool tick(const Record& row)
    {
        Nav line = fromRecord<Nav>(row);
        // The tick has to be stored before take is called, because take receives only the row's
        // number.
        m_import.grid().replace(row.number(), line);
        // Removing a tick, or ticking with "Azonnal átvesz" off, ends here with the row stored and
        // nothing taken over.
        if (!line.kell || !m_takeAtOnce)
            return true;
        // No value means that there is no voucher to open; the edit of the tick is accepted even
        // so.
        const std::optional<QString> voucher = m_import.take(row.number());
        if (voucher && m_show)
            openVoucher(*voucher);
        return true;
    }

    void mutat()
    {
        const std::optional<Row<Nav>> row = m_import.grid().current();
        // An invoice without a voucher number has not been taken over, so there is nothing to
        // open; having no current row gets the same message.
        if (!row || row->fields.bbizszam.isEmpty())
            return context.messagebox2("Csak átvett számlát tudok megmutatni!");
        openVoucher(row->fields.bbizszam);
    }

    void openVoucher(const QString& voucher) { context.run("iktato1", {"NS0", voucher}); }

    /// The supplier master beside the list, so that the bookkeeper can copy a supplier's data from its row.
    void openSuppliers()
    {
        // The form is started first, so that the desk can find its window below.
        context.run("szallito");
        a_form* suppliers = context.desk ? context.desk->is_form("szallito") : nullptr;
        QWidget* mine = windowOnDesk(this);
        QWidget* theirs = suppliers ? windowOnDesk(suppliers) : nullptr;
        if (!mine || !theirs)
            return;
        // Side by side when both fit on the desk; else the master covers the list's right end, not its names.
        const int room = theirs->parentWidget()->width();
        // The spare width is halved into the two outer margins: with room 1200 and windows of 600
        // and 400, spare is 200, the list goes to 100 and the master to 700.
        if (const int spare = room - mine->width() - theirs->width(); spare >= 0) {
            mine->move(spare / 2, mine->y());
            theirs->move(spare / 2 + mine->width(), mine->y());
        } else {
            // The master is set against the right edge and the list is not moved: with room 1000
            // and a master of 500 it starts at 500. The lower limit of 0 keeps its left edge in
            // view when it is wider than the room.
            theirs->move(std::max(0, room - theirs->width()), mine->y());
        }
    }

    /// The window that a form stands in on the desk.
    QWidget* windowOnDesk(QWidget* form) const
    {
        QWidget* widget = form;
        // Climbs until the parent is the desk's surface, since the form may be nested in a frame
        // that is what has to be moved. For a form that does not stand on the desk the climb ends
        // in null.
        while (widget && widget->parentWidget() != context.desk->surface())
            widget = widget->parentWidget();
        return widget;
    }

    InvoiceImport m_import;
    // With today included this spans 35 days, longer than any month: on 4 February it starts on 1
    // January.
    Date m_first = context.today() - 34;
    Date m_last = context.today();
    bool m_filtered = false;
    Date m_deliveredFrom;
    Date m_deliveredTo;
    int m_count = 0;
    int m_order = 1;
    // With this and m_show on, as at the start, a tick takes the invoice over and opens its
    // voucher at once.
    bool m_takeAtOnce = true;
    bool m_show = true;
    // Stays true from the first successful query on and makes the two supplier buttons visible.
    bool m_queried = false;
};

} // namespace

void addInvoiceImportForm(Catalogue& catalogue)
{
    addForm<InvoiceImportForm>(catalogue, "navtol");
}

} // namespace talvoro
