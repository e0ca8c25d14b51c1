/*
 * Takes a request for output, lets the user choose its kind and destination, and produces it.
 * RequestDialog holds the shared work: send() picks the path by destination(), and the report is
 * run from the request's data when it is needed. The two windows derived from it differ in how
 * they settle kind and destination: OutputDialog has a set of options for each, ReportDialog a
 * single target for both. A refusal or a cancelled choice is thrown, which skips the closing of
 * the window.
 */
#include "framework/forms/report_dialogs.h"

#include "class/dialogs.h"
#include "framework/forms/list_dialog.h"
#include "framework/forms/preview.h"
#include "platform/desktop/path.h"
#include "platform/desktop/programs.h"

namespace talvoro {

RequestDialog::RequestDialog(Context& context, const QString& caption, const Arguments& arguments,
                             LayoutSearch search)
    : a_form(context, caption), request(arguments.required<OutputRequest>(0)), m_search(search)
{
    setModal();
}

Item RequestDialog::settings()
{
    // Runs on each refresh, so the file name follows the kind whichever box changed it.
    onRefresh([this] { followKind(); });
    const auto isList = [this] { return kind() == OutputKind::TextList; };
    const auto prints = [this] { return destination() == Destination::Printer; };
    // Only a text list goes to a port; the other kinds go to an installed printer, so one of the
    // two boxes is shown at a time.
    const Item printer = Form{m_choice.printerBox(*this).visibleWhen(std::not_fn(isList)), br,
                              m_choice.portBox(*this).visibleWhen(isList), br, m_choice.copiesBox(*this)};
    const Item range = m_choice.rangeBoxes(*this);
    Box& file = a_textbox(m_file).takesAnyLetter().mask(QString(250, u'X')).width(44).caption("Állomány neve:");
    file.withChooser([this] { browseForFile(); }).enabledWhen([this] {
        return destination() == Destination::File;
    });
    // A PDF can be cut to a page range even though it goes to a file, so the range does not hang
    // on the printer alone.
    return Down{Group("Nyomtatás",
                      Down{enabledWhen(prints, printer),
                           enabledWhen([=, this] { return prints() || kind() == OutputKind::Pdf; }, range)}),
                Form{file}};
}

QString RequestDialog::extension() const
{
    switch (kind()) {
    case OutputKind::TextList: return ".lst";
    case OutputKind::Workbook: return ".xls";
    case OutputKind::Document: return ".docx";
    case OutputKind::Pdf: return ".pdf";
    default: return ".txt";
    }
}

QString RequestDialog::proposedFile() const
{
    // With no layout named the base name is "lista", so a text list is proposed as "lista.lst".
    return (request.layout.isEmpty() ? "lista" : baseNameOf(request.layout)) + extension();
}

/// What is only looked at or printed must not replace a file that the user has saved under the proposed name.
QString RequestDialog::workingFile() const
{
    return joinPath(context.programpath, "szemle_" + proposedFile());
}

/// The file's name keeps in step with the kind, unless the user has given it another extension.
void RequestDialog::followKind()
{
    // Empty until the first call, which fills in the whole name. Later, with .lst turning to .pdf,
    // "havi.lst" becomes "havi.pdf" while "havi.dat" stays.
    if (m_extension.isEmpty())
        m_file = proposedFile();
    else if (m_file.endsWith(m_extension))
        m_file = m_file.chopped(m_extension.size()) + extension();
    m_extension = extension();
}

void RequestDialog::browseForFile()
{
    const QString chosen = chooseFileToSave(context, "Állomány neve:", "Állomány (*" + extension() + ")",
                                            joinPath(context.programpath, m_file));
    if (!chosen.isEmpty())
        m_file = chosen;
}

SharedReport RequestDialog::report()
{
    std::optional<ReportLayout> layout = loadLayout(context, request.layout, m_search);
    if (!layout) {
        const QString path = joinPath(context.riportpath, withDefaultExtension(request.layout, ".toml"));
        context.messagebox2("Nincs riport file!\n" + path, Icon::Stop);
        const QString chosen = chooseFile(context, "Riport file:", "Riport (*.toml)", context.riportpath);
        // The chosen file is loaded in the condition itself; a file that yields no layout counts
        // as cancelled too.
        if (chosen.isEmpty() || !(layout = loadLayout(context, chosen)))
            throw Cancelled();
    }
    return runReport(context, *std::move(layout), request.data);
}

void RequestDialog::send()
{
    // These two kinds work on the table's rows alone, without a layout, so a request without an
    // open table is refused before anything is written.
    if (!request.data.rows.isOpen() && (kind() == OutputKind::Browse || kind() == OutputKind::Workbook))
        throw Failure("Ehhez a riporthoz nem tartozik adattábla!", Failure::Severity::Warning);
    switch (destination()) {
    case Destination::Screen: return showOnScreen();
    case Destination::Printer: return sendToPrinter();
    case Destination::File: return sendToFile();
    }
}

void RequestDialog::showOnScreen()
{
    if (kind() == OutputKind::Report)
        return preview(context, report());
    if (kind() == OutputKind::Browse)
        return context.showTable(request.data.rows, "Szemle");
    const QString path = workingFile();
    write(path);
    if (kind() == OutputKind::TextList)
        viewList(context, path);
    else
        openWithAssociatedProgram(path);
}

void RequestDialog::sendToPrinter()
{
    // Anything but a list is printed as pages of the report; a list is written to the working file
    // and sent from there.
    if (kind() != OutputKind::TextList)
        return m_choice.print(context, *paginate(context, report()));
    const QString path = workingFile();
    write(path);
    m_choice.printList(context, path);
}

void RequestDialog::sendToFile()
{
    if (m_file.trimmed().isEmpty())
        throw Failure("Adja meg az állomány nevét!", Failure::Severity::Warning);
    // The default extension is added before the check, so the question is about the file that will
    // really be replaced.
    const QString path = joinPath(context.programpath, withDefaultExtension(m_file.trimmed(), extension()));
    if (fileExists(path) && !context.confirm(path + "\nMár van ilyen állomány. Felülírjam?"))
        throw Cancelled();
    write(path);
    context.status(path);
    context.messagebox2("Állomány kész!", Icon::Information);
}

void RequestDialog::write(const QString& path)
{
    switch (kind()) {
    case OutputKind::TextList: return writeTextList(context, *report(), path);
    case OutputKind::Workbook: return writeWorkbook(context, request.data.rows, path);
    case OutputKind::Document: return writeDocument(context, *report(), path);
    case OutputKind::Pdf:
        // Writing the PDF goes inside inRange(), so a range without pages puts the focus on its
        // first page box.
        return m_choice.inRange([&] {
            writePdf(context, *paginate(context, report()), path, m_choice.range().value_or(PageRange()));
        });
    default: return writeText(context, *report(), path);
    }
}

OutputDialog::OutputDialog(Context& context, const Arguments& arguments)
    : RequestDialog(context, "Kimenet vezérlő", arguments, LayoutSearch::Standard)
{
    // A kind may rule out the destination chosen earlier: with the printer set, a change to
    // browsing falls back to the screen.
    onRefresh([this] {
        if (!offers(destination()))
            m_destination = int(Destination::Screen);
    });
    OptionBox& kinds = options(m_kind, {"Jelentés", "Text alapú lista", "Szemle", "Excel tábla",
                                        "Word dokumentum", "PDF (Acrobat Reader) file"});
    // The order must follow the values of Destination, as m_destination holds the option's number.
    OptionBox& destinations = options(m_destination, {"Képernyőre", "Nyomtatóra", "Állomány"});
    for (const Destination each : {Destination::Printer, Destination::File})
        destinations.optionEnabledWhen(int(each), [this, each] { return offers(each); });
    const auto sendAndClose = [this] {
        // If this throws, accept() is not reached, whatever the check box says.
        send();
        if (m_closesAfterwards)
            accept();
    };
    Down{Across{Group("Kimenet", kinds), Group("Cél", Down{destinations, stretch})}, settings(),
         a_check(m_closesAfterwards, "Ablak zárása a művelet után").skipEnter(),
         printButtons(*this, sendAndClose)}
        .attachTo(this);
}

/// A table is browsed only on the screen, and a workbook is printed from its own program.
bool OutputDialog::offers(Destination destination) const
{
    if (kind() == OutputKind::Browse)
        return destination == Destination::Screen;
    return kind() != OutputKind::Workbook || destination != Destination::Printer;
}

ReportDialog::ReportDialog(Context& context, const Arguments& arguments)
    : RequestDialog(context, "Riport nyomtatása", arguments, LayoutSearch::WithSpec)
{
    QStringList targets{"Nyomtatóra", "Képernyős szemle"};
    // The order must match the constants of m_target. Without the PDF offer there are only two
    // options, so a request for a file keeps the default target.
    if (request.offersPdf)
        targets << "PDF"
                << "Word dokumentum";
    if (request.destination == Destination::Printer)
        m_target = ToPrinter;
    else if (request.destination == Destination::File && request.offersPdf)
        m_target = ToPdf;
    const auto sendAndClose = [this] {
        send();
        accept();
    };
    Down{Group("Kimenet", options(m_target, targets, Qt::Horizontal)), settings(),
         printButtons(*this, sendAndClose)}
        .attachTo(this);
}

OutputKind ReportDialog::kind() const
{
    // Screen and printer both give the laid-out report; the difference lies in destination().
    return m_target == ToPdf        ? OutputKind::Pdf
           : m_target == ToDocument ? OutputKind::Document
                                    : OutputKind::Report;
}

Destination ReportDialog::destination() const
{
    return m_target == ToPrinter  ? Destination::Printer
           : m_target == ToScreen ? Destination::Screen
                                  : Destination::File;
}

} // namespace talvoro
