/*
 * Lists the *.ffa files and lets the user browse, receive or delete the chosen ones, the view-only
 * box deciding between browsing and receiving. Three more buttons convert a source file picked
 * from disk. The list is started again where the files may have changed while the form stays open.
 */
#include "class/dialogs.h"
#include "class/look.h"
#include "ledger/forms/entries.h"
#include "ledger/rules/feeds.h"
#include "ledger/rules/invoice_converters.h"
#include "lib/fileval.h"
#include "platform/desktop/path.h"

namespace talvoro {

namespace {

class FeedForm : public a_form {
public:
    explicit FeedForm(Context& context) : a_form(context, "Külső feladások fogadása")
    {
        Down{m_files.item(), Across{a_check(m_viewOnly, "Csak szemle"), stretch},
             Across{a_btn_ok([this] { rendben(); }), a_btn("&Töröl", [this] { torol(); }), a_btn_cancel(),
                    stretch, converterButton("M&unkafüzet", "Számlák munkafüzetből (xls)", Converter::Workbook),
                    converterButton("Számla &XML", "Számlázó program XML exportja", Converter::InvoiceXml),
                    converterButton("&CSV lista", "Pontosvesszővel tagolt számlalista", Converter::Csv)}}
            .attachTo(this);
    }

private:
    Button& converterButton(const QString& caption, const QString& tip, Converter converter)
    {
        Button& button = a_btn(caption, [this, converter] { convert(converter); }).tip(tip);
        button.setIcon(look::icon("open"));
        return button;
    }

    void rendben()
    {
        QStringList chosen = m_files.chosen();
        // Fixes the order of receiving whatever the order of picking: "b.ffa" and "A.ffa" are
        // received as A, then b.
        chosen.sort(Qt::CaseInsensitive);
        for (const QString& name : chosen) {
            if (m_viewOnly)
                szemle(name);
            else
                receiveFeed(context, name);
        }
        if (!m_viewOnly)
            m_files.start();
    }

    /// The rows of a feed, which may be corrected before it is received.
    void szemle(const QString& name)
    {
        context.attempt([&] {
            // The rows can be changed while browsing, hence the exclusive access.
            browse(context, nuse(context, joinPath(context.datapath, name), {.access = Access::Exclusive}),
                   name, Editing::Editable);
        });
    }

    void torol()
    {
        // One attempt spans the whole loop, so a failure on the second of three files leaves the
        // third untried. The form then stays open with a fresh list; after success it is released.
        if (!context.attempt([this] {
                for (const QString& name : m_files.chosen())
                    removeFeed(context, name);
            }))
            return m_files.start();
        context.messagebox2("Törlés kész!", Icon::Information);
        release();
    }

    void convert(Converter converter)
    {
        // The order must follow the values of Converter, because int(converter) picks the entry; a
        // new converter needs its filter here.
        static const char* const filters[] = {"Munkafüzet (*.xls *.xlsx)", "Számla XML (*.xml)",
                                              "CSV lista (*.csv)"};
        const QString source = chooseFile(context, "Forrás állomány", filters[int(converter)]);
        // An empty name means that no file was chosen; then, as after a failed conversion, no
        // message of completion appears.
        if (source.isEmpty() || !convertInvoices(context, converter, source))
            return;
        context.messagebox2("Kész", Icon::Information);
        if (converter != Converter::Workbook)
            m_files.start();
    }

    fileval m_files{*this, "*.ffa"};
    bool m_viewOnly = false;
};

} // namespace

void addFeedForm(Catalogue& catalogue)
{
    addForm<FeedForm>(catalogue, "kulso");
}

} // namespace talvoro
