// The record form's toolbar and keys.

#include "class/a_formk.h"
#include "class/dialogs.h"
#include "class/look.h"

#include <QToolButton>

namespace talvoro {

// One tool of the form, described once for both its button and its keys, so that the two cannot
// drift apart.
struct RecordForm::Tool {
    enum When { Browsing, Editing, Always };

    // Also the name by which a structure's own keys refer to the tool in `addHotKeys`.
    const char* name;
    const char* icon;
    const char* tip;
    QStringList keys;
    When when;
    bool beginsGroup;
    // A plain function pointer, so the lambdas in the table can capture nothing and get the form
    // as their argument.
    void (*run)(RecordForm&);
};

// The table is built at the first call, is shared by all forms and stays until the program ends.
// The button and key handlers keep references to its entries, which would dangle if the list were
// returned by value.
const std::vector<RecordForm::Tool>& RecordForm::tools()
{
    using enum Tool::When;
    using F = RecordForm;
    // clang-format off
    static const std::vector<Tool> all{
        {"eleje", "first", "Állomány elejére lép", {"Ctrl+Home"}, Browsing, false, [](F& f) { f.eleje(); }},
        {"elore", "previous", "Előző tételre lép", {"Ctrl+Up", "PgUp", "Up"}, Browsing, false, [](F& f) { f.elore(); }},
        {"hatra", "next", "Következő tételre lép", {"Ctrl+Down", "PgDown", "Down"}, Browsing, false, [](F& f) { f.hatra(); }},
        {"vege", "last", "Állomány végé lép", {"Ctrl+End"}, Browsing, false, [](F& f) { f.vege(); }},
        {"ujtetel", "new", "Új tétel", {"Ins", "Ctrl+N"}, Browsing, true, [](F& f) { f.ujtetel(); }},
        {"duplikal", "duplicate", "Duplikálás", {"Ctrl+D"}, Browsing, false, [](F& f) { f.duplikal(); }},
        {"javit", "modify", "Módosítás", {"F2", "Ctrl+M"}, Browsing, false, [](F& f) { f.javit(); }},
        {"torol", "delete", "Törlés", {"Del", "Ctrl+Del"}, Browsing, false, [](F& f) { f.torol(); }},
        {"rogzit", "save", "Rögzítés", {"PgDown", "Ctrl+S"}, Editing, true, [](F& f) { f.rogzit(); }},
        {"edit_undo", "undo", "Elvetés", {"Esc"}, Editing, false, [](F& f) { f.edit_undo(); }},
        {"keres", "search", "Keresés", {"Ctrl+F"}, Browsing, true, [](F& f) { f.keres(); }},
        {"szur", "filter", "Szűrés", {"Ctrl+L"}, Browsing, false, [](F& f) { f.szur(); }},
        {"sorrend", "order", "Sorrend", {"F8"}, Browsing, false, [](F& f) { f.sorrend(); }},
        {"nezet", "grid", "Táblázat vagy egy tétel", {"F9"}, Browsing, false, [](F& f) { f.showGrid(!f.showsGrid()); }},
        {"riport", "print", "Riport nyomtatás", {"Ctrl+P"}, Browsing, true, [](F& f) { f.riport(); }},
        {"leker", "query", "Lekérdezés", {"Ctrl+Q"}, Browsing, false, [](F& f) { f.leker(); }},
        {"kalkulator", "calculator", "Számológép", {"Ctrl+K"}, Always, false, [](F& f) { kalkulator(f.context); }},
    };
    // clang-format on
    return all;
}

bool RecordForm::mayUse(const Tool& tool) const
{
    // Apart from the tools for any time, each is usable in just one of the two states. That lets
    // `hatra` and `rogzit` share PgDown: it steps on while browsing and saves while editing.
    return tool.when == Tool::Always || (tool.when == Tool::Editing) == isEditing();
}

QWidget* RecordForm::makeToolbar()
{
    auto* strip = new QWidget;
    strip->setAccessibleName("Eszköztár");
    auto* line = new QHBoxLayout(strip);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    for (const Tool& tool : tools()) {
        auto* button = new QToolButton;
        button->setIcon(look::icon(tool.icon, tool.when == Tool::Editing ? look::accent : look::text));
        button->setIconSize({18, 18});
        button->setAutoRaise(true);
        // A click must not take the focus from the box or grid that has it.
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolTip(QString("%1 (%2)").arg(tool.tip, tool.keys.join(", ")));
        connect(button, &QToolButton::clicked, this, [this, &tool] { perform([&] { tool.run(*this); }); });
        // Runs at each refresh, so a button follows the form between browsing and editing.
        onRefresh([this, &tool, button] { button->setEnabled(mayUse(tool)); });
        line->addSpacing(tool.beginsGroup ? 8 : 0);
        line->addWidget(button);
    }
    line->addStretch();
    return strip;
}

void RecordForm::addHotKeys()
{
    for (const Tool& tool : tools()) {
        // A copy, because the structure's own keys are added to the tool's usual ones; the shared
        // table must not change.
        QStringList keys = tool.keys;
        for (const HotKey& own : m_structure.keys)
            if (own.action == tool.name)
                keys << own.key;
        for (const QString& key : keys)
            hotKey(key, [this, &tool] {
                // Asked before the run, which may itself begin or end editing. The result says
                // whether the key was used: of the two tools on PgDown, the one that does not fit
                // the state returns false.
                const bool usable = mayUse(tool);
                if (usable)
                    tool.run(*this);
                return usable;
            });
    }
}

} // namespace talvoro
