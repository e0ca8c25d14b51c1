#pragma once

#include <QWidget>

class QMenuBar;

// Finding things on a form by what the user reads there.

namespace talvoro {
class Box;
}

namespace talvoro::test {

/// Without the mark of its access key, its colon and the blanks around it.
QString plainCaption(QString caption);

/// What a box or a button answers to; the first is what the user would call it.
QStringList namesOf(const QWidget& control);

/// The box that the widget is, or is a part of.
Box* boxAround(QWidget* widget);

/// The widgets of that class, in the order of the layout.
template <typename T>
std::vector<T*> allIn(const QWidget& parent)
{
    std::vector<T*> all;
    for (QWidget* child : parent.findChildren<QWidget*>())
        if (T* widget = dynamic_cast<T*>(child))
            all.push_back(widget);
    return all;
}

template <typename T>
std::vector<T*> visibleIn(const QWidget& parent)
{
    std::vector<T*> all = allIn<T>(parent);
    std::erase_if(all, [](const T* widget) { return !widget->isVisible(); });
    return all;
}

/// Whether it is visible, or would be with its page turned up.
bool isOnSomePage(const QWidget& widget);
void turnToPageOf(QWidget& widget);

/// What cannot be seen whole, of the form's visible widgets.
QStringList clippedIn(const QWidget& form);

/// Each access key that two of the form's visible buttons, ticks, options or pages answer to, as
/// "Alt+K: Kilép, Könyvelés".
QStringList accessKeyClashesIn(const QWidget& form);
/// The same of a menu bar's pads, and of the bars of each of its menus.
QStringList accessKeyClashesIn(const QMenuBar& bar);
/// The form's visible buttons that answer to no key: neither a letter of their caption nor a key of their own.
QStringList buttonsWithoutAKeyIn(const QWidget& form);

} // namespace talvoro::test
