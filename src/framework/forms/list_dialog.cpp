/*
 * Finds a finished list file, asks where it should go, and prints it or shows it. The path is
 * settled and checked while the members are initialised, so a cancelled choice or a refused file
 * throws before the boxes are laid out. The boxes write to m_target and m_choice, which send()
 * reads when the user confirms.
 */
#include "framework/forms/list_dialog.h"

#include "class/dialogs.h"
#include "framework/output.h"
#include "framework/tables.h"
#include "platform/desktop/path.h"

#include <QCoreApplication>

namespace talvoro {

namespace {

QString askForList(Context& context, const QString& name)
{
    // A name that is found in neither folder gets a message and then the same file chooser as no
    // name at all.
    if (!name.isEmpty()) {
        if (const auto path =
                findInFolders({context.programpath, QCoreApplication::applicationDirPath()}, name))
            return *path;
        context.messagebox2("Nincs lista file!\n" + joinPath(context.programpath, name), Icon::QuestionMark);
    }
    const QString chosen = chooseFile(context, "Lista file:", "Lista (*.lst *.txt)", context.programpath);
    if (chosen.isEmpty())
        throw Cancelled();
    return chosen;
}

/// A list is shown as text, so a table that a right guards would be read here byte by byte, its hidden fields
/// too: its file is shown to nobody, and another file of its name only to whoever may query it.
QString findOrAskForList(Context& context, const QString& name)
{
    const QString path = askForList(context, name);
    if (const Structure* guarded = guardedTableAt(context, path))
        throw Failure(guardedTableRefusal(*guarded));
    requireQueryableFile(context, path);
    return path;
}

} // namespace

ListDialog::ListDialog(Context& context, Variant variant, const Arguments& arguments)
    : a_form(context, variant == Variant::outputdos ? "Text alapú nyomtatás" : "Lista nyomtatása"),
      m_path(findOrAskForList(context, arguments[0].text())), m_target(arguments[1].integer(ToScreen))
{
    setModal();
    QStringList targets{"Nyomtatóra", "Képernyős szemle"};
    if (variant == Variant::outputdos)
        targets << "File";
    // A Destination overrides the number read in the initialiser list.
    if (const Destination* destination = arguments[1].get<Destination>())
        m_target = *destination == Destination::Printer ? ToPrinter
                   : *destination == Destination::File  ? LeftInFile
                                                        : ToScreen;
    // The target must be one of the options shown. For lista_out there are two, so a request for
    // File, 3, becomes 2, the screen.
    m_target = std::clamp(m_target, 1, int(targets.size()));

    std::vector<Item> target{options(m_target, targets, Qt::Horizontal)};
    if (variant == Variant::lista_out)
        target.push_back(a_check(m_hidesCodes, "Printervezérlők elnyomása").enabledWhen([this] {
            return m_target == ToScreen;
        }));
    Down{Group("Kimenet: " + fileNameOf(m_path), Down(target)),
         enabledWhen([this] { return m_target == ToPrinter; },
                     Group("Nyomtatás", Down{Form{m_choice.portBox(*this), m_choice.copiesBox(*this)},
                                             m_choice.rangeBoxes(*this)})),
         printButtons(*this, [this] { send(); })}
        .attachTo(this);
}

void ListDialog::send()
{
    // LeftInFile needs no work, as the list already lies in its file.
    if (m_target == ToPrinter)
        m_choice.printList(context, m_path);
    else if (m_target == ToScreen)
        viewList(context, m_path, m_hidesCodes ? ControlCodes::Removed : ControlCodes::AsTags);
    accept();
}

void viewList(Context& context, const QString& path, ControlCodes codes)
{
    // When no printer controls can be loaded a default set is used, so the list can still be
    // shown.
    const PrinterControls controls = PrinterControls::load(context).value_or(PrinterControls());
    context.showText(readableList(readFile(path), controls, codes), fileNameOf(path));
}

} // namespace talvoro
