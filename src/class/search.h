#pragma once

#include "class/a_form.h"

namespace talvoro {

/// Puts the handle on the first row whose key, in the handle's order, begins with what was typed, in whichever
/// case; in an order of numbers or dates, on the nearest row. When there is none, the handle stays.
bool seekTyped(Table& table, const QString& typed);

/// The box of an incremental search. It keeps what was typed in sight, also when no row begins with it: the
/// handle then stays where the text last led, and nothing may be chosen by the text until the user corrects it,
/// turns to another order or moves to a row. A member of its form.
class IncrementalSearch {
public:
    IncrementalSearch(a_form& form, Table& table, const QString& caption = "Keresett szöveg:");

    TextBox& box() const { return m_box; }
    /// The user has moved to a row: the text has done its work.
    void clear();
    /// As if the text had been typed into the empty box.
    void type(const QString& text);
    /// Seeks the text in the handle's order now, after the order has changed.
    void seekAgain();
    /// Whether the handle's row is the one that the box leads to: the box is empty, or a row begins with its
    /// text. When not, the status line says why nothing is chosen.
    [[nodiscard]] bool leadsToTheRow() const;

private:
    void seek();

    a_form& m_form;
    Table& m_table;
    QString m_text;
    bool m_finds = true;
    TextBox& m_box;
};

} // namespace talvoro
