/*
 * Turns the tree of `mainMenu` into the bars of the desk, with the saved queries added to it.
 * Rules and arguments are bound into callbacks and worked out when the desk calls them, so a
 * change of client or year needs no new menu. The callbacks refer to the context, which must
 * therefore outlive the bars.
 */
#include "framework/context.h"
#include "query/rules/saved_query.h"
#include "shell/main_menu.h"

namespace talvoro {

namespace {

bool hasClient(const Context& context)
{
    return !context.cegpath.isEmpty();
}

std::vector<Bar> barsOf(Context& context, const std::vector<MenuItem>& items, MenuItem::Rule inherited)
{
    std::vector<Bar> bars;
    for (const MenuItem& item : items) {
        // An item's own condition replaces the inherited one, for itself and for everything below
        // it. The outermost call passes `hasClient`, so the rule is never null.
        const MenuItem::Rule rule = item.condition ? item.condition : inherited;
        Bar& bar = bars.emplace_back(Bar{.caption = item.caption, .bars = barsOf(context, item.items, rule)});
        // The item is captured by copy because the tree it comes from is gone once `mainMenuPads`
        // returns.
        if (!item.entry.isEmpty())
            bar.action = [&context, item] { context.run(item.entry, Arguments(argumentsOf(item, context))); };
        // Pads and sub-menus without a condition of their own get no test, and neither do
        // separators.
        if (!item.entry.isEmpty() || item.condition)
            bar.enabled = [&context, rule] { return rule(context); };
        if (item.visibility)
            bar.shown = [&context, shown = item.visibility] { return shown(context); };
    }
    return bars;
}

/// Marks the first letter or digit of the caption that no bar before it has taken, so that each saved query
/// of the menu has a key of its own as far as its letters go.
QString withFreeLetter(const QString& caption, QString& taken)
{
    QString marked;
    bool isMarked = false;
    for (const QChar character : caption) {
        // An ampersand of the caption itself is doubled, so that it is shown and does not mark a
        // key.
        if (character == u'&')
            marked += u'&';
        else if (const QChar letter = character.toUpper();
                 !isMarked && letter.isLetterOrNumber() && !taken.contains(letter)) {
            // Taken letters are kept in upper case. After "Vevők" has become "&Vevők", "Vevő
            // lista" becomes "V&evő lista"; a caption with no free letter stays unmarked.
            taken += letter;
            marked += u'&';
            isMarked = true;
        }
        marked += character;
    }
    return marked;
}

void addFavourites(Context& context, std::vector<MenuItem>& pads)
{
    std::vector<MenuItem> bars;
    QString taken;
    for (Sajmenu& favourite : favourites(context))
        bars.push_back({withFreeLetter(favourite.cim, taken),
                        "leker",
                        {favourite.stru, favourite.dbfek, favourite.alkok}});
    // Only the pads themselves are searched, not the sub-menus of the same caption further down.
    if (!bars.empty())
        std::ranges::find(pads, "&Listák", &MenuItem::caption)->items.emplace_back("Sa&ját listák", bars);
}

} // namespace

MenuItem::MenuItem(QString caption, const char* entry, QStringList arguments)
    : caption(std::move(caption)), entry(entry), arguments(std::move(arguments))
{}

MenuItem::MenuItem(QString caption, std::vector<MenuItem> items)
    : caption(std::move(caption)), items(std::move(items))
{}

MenuItem MenuItem::when(Rule rule) &&
{
    condition = rule;
    return std::move(*this);
}

MenuItem MenuItem::shownWhen(Rule rule) &&
{
    visibility = rule;
    return std::move(*this);
}

QStringList argumentsOf(const MenuItem& bar, const Context& context)
{
    QStringList arguments = bar.arguments;
    // The folder goes in last, so a "{yy}" within its path would stay untouched.
    return arguments.replaceInStrings("{yy}", context.shortYear())
        .replaceInStrings(clientFolderMark, context.cegpath);
}

std::vector<Bar> mainMenuPads(Context& context)
{
    std::vector<MenuItem> pads = mainMenu();
    // If the saved queries cannot be read, the menu is built without them.
    context.attempt([&] { addFavourites(context, pads); });
    return barsOf(context, pads, hasClient);
}

} // namespace talvoro
