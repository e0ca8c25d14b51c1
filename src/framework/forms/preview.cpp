/*
 * Shows a report's pages in a maximized window with boxes for page and zoom, and buttons that
 * print or save what is shown. The report is laid out once into a shared Printout, which the view,
 * the print dialog and the PDF export all use, so they work from the same pages. Page and zoom are
 * held by the PageView alone; the boxes read and set them through bindings.
 */
#include "framework/forms/preview.h"

#include "class/desk.h"
#include "class/dialogs.h"
#include "class/look.h"
#include "framework/forms/page_view.h"
#include "framework/forms/print_choice.h"
#include "platform/desktop/path.h"
#include "platform/report/printout.h"

namespace talvoro {

namespace {

// Must stay in ascending order, since zoomIn() and zoomOut() search it by halving.
constexpr int percentages[] = {50, 75, 100, 125, 150, 200, 300};

/// The true size, where a line can be read at it without scrolling sideways.
int firstZoom(const Printout& printout, const QWidget& window)
{
    constexpr int framesAndScrollBar = 70;
    // A sheet 600 points wide at 96 dpi takes 800 pixels and is shown at 100% from a window width
    // of 870; a narrower window gets the page width.
    const double pixels = printout.sheetSize().width() * window.logicalDpiX() / 72;
    return pixels + framesAndScrollBar <= window.width() ? 100 : PageView::PageWidth;
}

class PrinterDialog : public a_form {
public:
    PrinterDialog(Context& context, const Printout& printout) : a_form(context, "Nyomtatás")
    {
        // The dialog keeps only a reference to the printout, so the caller must hold it until
        // exec() returns.
        const auto print = [this, &printout] {
            m_choice.print(this->context, printout);
            accept();
        };
        Down{Form{m_choice.printerBox(*this), br, m_choice.copiesBox(*this)}, m_choice.rangeBoxes(*this),
             printButtons(*this, print)}
            .attachTo(this);
    }

private:
    PrintChoice m_choice;
};

class Preview : public a_form {
public:
    Preview(Context& context, std::shared_ptr<const Printout> printout)
        : a_form(context, "Szemle"), m_printout(std::move(printout)),
          m_view(new PageView(m_printout, firstZoom(*m_printout, desk())))
    {
        setWindowState(Qt::WindowMaximized);
        // Scrolling changes the page without any typing, so the page box has to be refreshed.
        m_view->onScrolled = [this] { refresh(); };
        for (const char* key : {"+", "Ctrl++"})
            hotKey(key, [this] { zoomIn(); });
        for (const char* key : {"-", "Ctrl+-"})
            hotKey(key, [this] { zoomOut(); });

        const int last = m_printout->pageCount();
        // The first and last buttons move by the whole page count and rely on showPage() to clamp:
        // with 10 pages, from page 4, -6 becomes 1 and 14 becomes 10.
        Down{
            Across{turner("first", "Első oldal", "Home", -last),
                   turner("previous", "Előző oldal", "Ctrl+PgUp", -1), pageBox(), QString("/ %1").arg(last),
                   turner("next", "Következő oldal", "Ctrl+PgDown", 1),
                   turner("last", "Utolsó oldal", "End", last), zoomBox(), stretch,
                   a_btn("Nyomtat", [this] { PrinterDialog(this->context, *m_printout).exec(); }).key("Ctrl+P"),
                   a_btn("PDF", [this] { savePdf(); }).key("Ctrl+S"), a_btn_cancel("&Kilép")},
            m_view}
            .attachTo(this);
    }

protected:
    void appeared() override { m_view->setFocus(); }

private:
    Button& turner(const QString& icon, const QString& tip, const QString& key, int pages)
    {
        Button& button = a_btn({}, [this, pages] { m_view->showPage(m_view->page() + pages); });
        button.setIcon(look::icon(icon));
        button.setStyleSheet("min-width: 12px");
        button.setFocusPolicy(Qt::NoFocus);
        return button.tip(tip).key(key).skipTab();
    }

    Box& pageBox()
    {
        const Binding page{[this] { return Value(m_view->page()); },
                           [this](const Value& typed) { m_view->showPage(typed.number().toInt()); },
                           plainField<int>()};
        // Enter takes the page and goes back to it; a page past the last shows as the last.
        return a_textbox(page).mask("99999").caption("Oldal:").onKey("Return", [this] {
            if (finishTyping())
                m_view->setFocus();
        });
    }

    Box& zoomBox()
    {
        std::vector<Choice> zooms{{"Teljes oldal", int(PageView::WholePage)},
                                  {"Oldalszélesség", int(PageView::PageWidth)}};
        for (const int percentage : percentages)
            zooms.push_back({QString::number(percentage) + u'%', percentage});
        const Binding zoom{[this] { return Value(m_view->zoom()); },
                           [this](const Value& chosen) { m_view->setZoom(chosen.number().toInt()); },
                           plainField<int>()};
        return a_combo(zoom, zooms).caption("Nagyítás:");
    }

    void zoomIn()
    {
        // Goes by the percentage in effect, so it works from a fitted zoom too: 87% goes to 100,
        // 100 to 125, and from 300 up nothing changes.
        if (const int* larger = std::ranges::upper_bound(percentages, m_view->percentage());
            larger != std::end(percentages))
            m_view->setZoom(*larger);
    }

    void zoomOut()
    {
        // Finds the first step that is not smaller, so the one before it is: 100 goes to 75, 110
        // to 100, and at 50 or less nothing changes.
        if (const int* same = std::ranges::lower_bound(percentages, m_view->percentage()); same != percentages)
            m_view->setZoom(same[-1]);
    }

    void savePdf()
    {
        const QString path =
            chooseFileToSave(context, "PDF file:", "PDF (*.pdf)", joinPath(context.programpath, "riport.pdf"));
        if (path.isEmpty())
            return;
        writePdf(context, *m_printout, withDefaultExtension(path, ".pdf"));
        context.messagebox2("Állomány kész!", Icon::Information);
    }

    // Declared before m_view, whose initialiser reads it.
    std::shared_ptr<const Printout> m_printout;
    PageView* m_view;
};

} // namespace

void preview(Context& context, const SharedReport& report)
{
    Preview(context, paginate(context, report)).exec();
}

} // namespace talvoro
