/*
 * Builds the boxes for printer, port, copies and page range and carries out the printing with what
 * they hold. A dialog adds the boxes it wants, the boxes write into this object's members, and
 * print() or printList() reads them later, so the object must live as long as the boxes. Output
 * with a page range runs through inRange().
 */
#include "framework/forms/print_choice.h"

#include "platform/report/printout.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace talvoro {

Box& PrintChoice::printerBox(a_form& form)
{
    const QStringList names = QPrinterInfo::availablePrinterNames();
    const QString standard = QPrinterInfo::defaultPrinterName();
    m_printer = names.contains(standard) ? standard : names.value(0);
    std::vector<Choice> choices;
    for (const QString& name : names)
        choices.push_back({name, name});
    // With no printer the box still shows one item, and print() then fails as it finds no such
    // printer.
    if (choices.empty())
        choices.push_back({"(nincs nyomtató)", QString()});
    return form.a_combo(m_printer, choices).caption("Nyomtató:");
}

Box& PrintChoice::portBox(a_form& form)
{
    return form.a_combo(m_port, "LPT1,LPT2,LPT3").caption("Port:");
}

Box& PrintChoice::copiesBox(a_form& form)
{
    return form.a_textbox(m_copies).range(1, 999).withSpinner().mask("999").caption("Példányszám:");
}

Item PrintChoice::rangeBoxes(a_form& form)
{
    const auto pageBox = [&](int& page) -> Box& {
        return form.a_textbox(page).range(1, 9999).mask("9999").enabledWhen(
            [this] { return m_extent == SomePages; });
    };
    // Raising the first page takes the last one along: 5 to 1 becomes 5 to 5, while 5 to 8 stays.
    m_firstPage = &pageBox(m_first).onChange([this] { m_last = std::max(m_last, m_first); });
    return Across{form.options(m_extent, {"Teljes riport", "Oldalak"}, Qt::Horizontal), m_firstPage, "–",
                  pageBox(m_last), stretch};
}

std::optional<PageRange> PrintChoice::range() const
{
    return m_extent == Whole ? std::nullopt : std::optional(PageRange{m_first, m_last});
}

void PrintChoice::print(Context& context, const Printout& printout) const
{
    const QPrinterInfo chosen = QPrinterInfo::printerInfo(m_printer);
    if (chosen.isNull())
        throw Failure("Nincs telepített nyomtató!");
    QPrinter printer(chosen, QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(printout.report().title());

    std::vector<int> oneCopy;
    // The pages are settled before anything goes to the printer, so a bad range fails with no
    // output.
    inRange([&] { oneCopy = pagesIn(printout, range().value_or(PageRange())); });
    std::vector<int> pages = oneCopy;
    // A printer that cannot repeat the job gets the pages again: 2 and 3 in two copies become 2,
    // 3, 2, 3.
    if (printer.supportsMultipleCopies())
        printer.setCopyCount(m_copies);
    else
        for (int copy = 1; copy < m_copies; ++copy)
            pages.insert(pages.end(), oneCopy.begin(), oneCopy.end());
    Progress progress(context, "Nyomtatás", std::ssize(pages));
    printout.print(printer, pages, [&] { progress.advance(); });
}

void PrintChoice::printList(Context& context, const QString& path) const
{
    inRange([&] { talvoro::printList(context, path, m_port, m_copies, range()); });
}

void PrintChoice::inRange(const std::function<void()>& output) const
{
    try {
        output();
    } catch (const NoSuchPage&) {
        // Null when the dialog has no range boxes.
        if (m_firstPage)
            m_firstPage->focus();
        // Passed on so that the caller stops and does not go on to close the window.
        throw;
    }
}

Item printButtons(a_form& form, Action print)
{
    // Ctrl+S finishes a window everywhere else, so here it runs the output too.
    return Across{stretch, form.a_btn("&Nyomtat", std::move(print)).primary().key("Ctrl+P").key("Ctrl+S"),
                  form.a_btn_cancel()};
}

} // namespace talvoro
