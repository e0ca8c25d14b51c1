#pragma once

#include "class/a_form.h"

namespace talvoro {

/// Puts the handle on the first row whose key, in the handle's order, begins with what was typed, in whichever
/// case; in an order of numbers or dates, on the nearest row. When there is none, the handle stays.
bool seekTyped(Table& table, const QString& typed);

/// The box of an incremental search, which always holds a text that a row begins with. A member of its form.
class IncrementalSearch {
public:
    IncrementalSearch(a_form& form, Table& table, const QString& caption = "Keresett szöveg:");

    TextBox& box() const { return m_box; }
    void clear() { m_text.clear(); }

private:
    QString m_text;
    TextBox& m_box;
};

} // namespace talvoro
