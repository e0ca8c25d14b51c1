#pragma once

#include <QString>

#include <functional>
#include <vector>

class QWidget;

// A window's content is one nested expression; the keyboard walks it in the order in which it is written.
//
//     Down{Form{field(t.szszam), br,
//               field(t.neve), field(t.natur), br},
//          Across{stretch, a_btn_ok([this] { store(); }), a_btn_cancel()}}
//         .attachTo(this);

namespace talvoro {

class a_form;

/// Anything that can stand in a layout: a box, a button, a grid, a label's text, another layout.
class Item {
public:
    enum class Mark { None, Break, Stretch, Gap };

    Item(QWidget& widget) : m_widget(&widget) {}
    Item(QWidget* widget) : m_widget(widget) {}
    Item(const QString& label);
    Item(const char* label) : Item(QString(label)) {}
    constexpr Item(Mark mark) : m_mark(mark) {}

    QWidget* widget() const { return m_widget; }
    Mark mark() const { return m_mark; }

    /// Makes this the window's content.
    void attachTo(a_form* form) const;

protected:
    Item() = default;

    QWidget* m_widget = nullptr;
    Mark m_mark = Mark::None;
};

/// Ends a line of a `Form`.
inline constexpr Item br{Item::Mark::Break};
/// Takes up the spare room of an `Across` or a `Down`.
inline constexpr Item stretch{Item::Mark::Stretch};
/// In a `Form`, passes over one caption-and-box column.
inline constexpr Item gap{Item::Mark::Gap};

/// Lines of boxes, each after its caption; captions and boxes stand in columns. The last item of a short line
/// may use the rest of it. A line whose boxes are all hidden takes no room.
struct Form : Item {
    Form(std::initializer_list<Item> items) : Form(std::vector<Item>(items)) {}
    explicit Form(const std::vector<Item>& items);
};

/// Side by side. As an item of a `Form`, its first box's caption joins the column of captions.
struct Across : Item {
    Across(std::initializer_list<Item> items) : Across(std::vector<Item>(items)) {}
    explicit Across(const std::vector<Item>& items);
};

/// One below the other.
struct Down : Item {
    Down(std::initializer_list<Item> items) : Down(std::vector<Item>(items)) {}
    explicit Down(const std::vector<Item>& items);
};

/// In a frame with a title.
struct Group : Item {
    Group(const QString& title, const Item& content);
};

struct Page {
    QString title;
    Item content;
};

/// One page at a time. Ctrl+PgDown and Ctrl+PgUp turn them, and Enter moves on from one to the next.
/// Its widget is a `QTabWidget`.
struct Pages : Item {
    Pages(std::initializer_list<Page> pages);
};

} // namespace talvoro
