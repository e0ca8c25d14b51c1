/*
 * Opens any entry of the catalogue, or any table for editing, by a name that the user types. Both
 * boxes end in `context.run`; the one for tables goes through the entry "browse", which is added
 * here too.
 */
#include "class/a_form.h"
#include "class/dialogs.h"
#include "shell/entries.h"
#include "shell/rules/named_table.h"

#include <QProcess>

namespace talvoro {

namespace {

class RepairConsole : public a_form {
public:
    explicit RepairConsole(Context& context) : a_form(context, "Javító program")
    {
        Down{Form{commandBox("Javító ablak:", m_command, [this] { openEntry(); }), br,
                  commandBox("Adattábla:", m_table, [this] { openTable(); }), br},
             "Az ablak neve után szóközzel elválasztva állhatnak a paraméterei. Az Enter megnyitja.",
             Across{stretch, a_btn_cancel("&Kilép")}}
            .attachTo(this);
    }

private:
    Box& commandBox(const QString& caption, QString& text, const Action& open)
    {
        // The text is captured by reference and read when the key is pressed, so it must be a
        // member of the form.
        const auto openUnlessEmpty = [&text, open] { return !text.trimmed().isEmpty() && open(); };
        return a_textbox(text)
            .caption(caption)
            .width(50)
            .onKey("Return", openUnlessEmpty)
            .withChooser(openUnlessEmpty);
    }

    void openEntry()
    {
        // Quotes keep words together: `leker "a b"` runs "leker" with the single argument "a b".
        const QStringList words = QProcess::splitCommand(m_command);
        context.run(words.value(0), Arguments(words.mid(1)));
    }

    void openTable() { context.run("browse", {m_table.trimmed()}); }

    QString m_command;
    QString m_table;
};

} // namespace

void addRepairConsole(Catalogue& catalogue)
{
    addForm<RepairConsole>(catalogue, "javit");
    catalogue.add("browse", [](Context& context, const Arguments& arguments) {
        // The entry needs its first argument, the table's name, which `openTable` passes trimmed.
        const QString name = arguments[0].text();
        browse(context, openNamedTable(context, name), name, Editing::Editable);
    });
}

} // namespace talvoro
