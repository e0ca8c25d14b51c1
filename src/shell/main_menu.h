#pragma once

#include "class/action.h"

#include <QStringList>

namespace talvoro {

class Context;

/// A pad, a sub-menu or a bar of the main menu; without a caption, a separator.
struct MenuItem {
    using Rule = bool (*)(const Context&);

    MenuItem() = default;
    /// In an argument, "{yy}" stands for the business year's last two digits and "{client}" for the client's
    /// folder.
    MenuItem(QString caption, const char* entry, QStringList arguments = {});
    MenuItem(QString caption, std::vector<MenuItem> items);

    /// Replaces the usual condition, which is that a client has been chosen. A sub-menu's holds for its bars.
    MenuItem when(Rule rule) &&;
    /// Leaves the bar off its menu while the rule does not hold.
    MenuItem shownWhen(Rule rule) &&;

    QString caption;
    QString entry; ///< of the catalogue
    QStringList arguments;
    std::vector<MenuItem> items;
    Rule condition = nullptr;
    Rule visibility = nullptr;
};

std::vector<MenuItem> mainMenu();

/// The arguments as the entry gets them now.
QStringList argumentsOf(const MenuItem& bar, const Context& context);

/// The main menu as the desk takes it.
std::vector<Bar> mainMenuPads(Context& context);

} // namespace talvoro
