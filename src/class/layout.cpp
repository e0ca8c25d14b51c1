/*
 * Turns nested descriptions of a form into Qt widgets and layouts. Each container is itself an
 * `Item` whose constructor builds its widget, so containers can stand inside one another, and
 * `attachTo` hands the outermost to the form. The caption of a box is a separate label that the
 * container has to place: `Form` lines captions up in columns, `Across` puts them before their
 * boxes, and the others wrap a captioned box through `standalone`.
 */
#include "class/layout.h"

#include "class/a_form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QTabWidget>

namespace talvoro {

namespace {

constexpr int spacing = 6;
constexpr int lineSpacing = 3;

/// A line of boxes that keeps its first caption apart, for a `Form` to put into its column of captions.
class Line : public QWidget {
public:
    // Sits in the line's own layout until `FormGrid::add` moves it into the grid. Null when the
    // line does not begin with a captioned box.
    QLabel* firstCaption = nullptr;
};

QLabel* captionOf(QWidget* widget)
{
    if (const auto* box = dynamic_cast<Box*>(widget))
        return box->label();
    if (const auto* line = dynamic_cast<Line*>(widget))
        return line->firstCaption;
    return nullptr;
}

template <typename L>
L* layOut(QWidget* widget)
{
    auto* layout = new L(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

bool expands(const QWidget* widget, Qt::Orientation direction)
{
    // The inner layout is asked too, because the plain widget round a container does not itself
    // say that something inside it wants to grow.
    return widget->sizePolicy().expandingDirections().testFlag(direction)
           || (widget->layout() && widget->layout()->expandingDirections().testFlag(direction));
}

/// Keeps the boxes together at the start when nothing in the layout wants the spare room, without asking for
/// more.
void packToStart(QBoxLayout* layout, Qt::Orientation direction)
{
    // Aligning would hold back the spare room from a part that wants it. A stretch counts as such
    // a part, so buttons placed after one still go to the far end.
    if (!layout->expandingDirections().testFlag(direction))
        layout->setAlignment(direction == Qt::Horizontal ? Qt::AlignLeft : Qt::AlignTop);
}

// Gives each item two grid columns, an even one for the caption and an odd one for the box, so
// that boxes in different lines stand under each other.
class FormGrid {
public:
    explicit FormGrid(QWidget* widget) : m_grid(layOut<QGridLayout>(widget))
    {
        m_grid->setVerticalSpacing(lineSpacing);
    }

    void add(const Item& item, bool endsLine)
    {
        QWidget* widget = item.widget();
        // An item without a widget leaves its pair of columns empty.
        if (!widget) {
            m_column += 2;
            return;
        }
        QLabel* caption = captionOf(widget);
        const bool isBox = caption || dynamic_cast<Box*>(widget);
        if (caption) {
            caption->setContentsMargins(m_column > 0 ? spacing : 0, 0, 0, 0);
            m_grid->addWidget(caption, m_row, m_column);
        }
        // A box without a caption still starts in the box column; anything else has no caption to
        // leave room for and starts in the caption column.
        const int first = m_column + (isBox ? 1 : 0);
        const Qt::Alignment alignment =
            expands(widget, Qt::Horizontal) || !isBox ? Qt::Alignment() : Qt::AlignLeft;
        // The last item of a line reaches to the end of the grid. With 6 columns, a box at column
        // 2 starts at 3 and covers 3 columns if it ends the line, otherwise 1.
        m_grid->addWidget(widget, m_row, first, 1, endsLine ? m_columns - first : m_column + 2 - first,
                          alignment);
        m_column += 2;
    }

    void addAll(const std::vector<Item>& items)
    {
        const auto endsLine = [&](std::size_t index) {
            return index + 1 == items.size() || items[index + 1].mark() == Item::Mark::Break;
        };
        // The widest line has to be known before anything is placed, because the last item of each
        // line spans up to it: lines of three items and of one make 6 columns.
        for (int inLine = 0; const Item& item : items) {
            inLine = item.mark() == Item::Mark::Break ? 0 : inLine + 1;
            m_columns = std::max(m_columns, 2 * inLine);
        }
        for (std::size_t index = 0; index < items.size(); ++index) {
            if (items[index].mark() == Item::Mark::Break) {
                ++m_row;
                m_column = 0;
            } else {
                add(items[index], endsLine(index));
            }
        }
        m_grid->setColumnStretch(m_columns - 1, 1);
        if (!m_grid->expandingDirections().testFlag(Qt::Vertical))
            m_grid->setAlignment(Qt::AlignTop);
    }

private:
    QGridLayout* m_grid;
    int m_columns = 2;
    int m_row = 0;
    int m_column = 0;
};

/// Gives a lone box its caption.
QWidget* standalone(const Item& item)
{
    // A `Line` is left as it is, since it already shows its first caption itself.
    return captionOf(item.widget()) && dynamic_cast<Box*>(item.widget()) ? Across{item}.widget()
                                                                         : item.widget();
}

} // namespace

Item::Item(const QString& label) : m_widget(new QLabel(label))
{
    // Otherwise Qt would guess the format, and a text that looks like markup would not appear as
    // written.
    static_cast<QLabel*>(m_widget)->setTextFormat(Qt::PlainText);
}

void Item::attachTo(a_form* form) const
{
    form->setContent(standalone(*this));
}

Form::Form(const std::vector<Item>& items)
{
    m_widget = new QWidget;
    FormGrid(m_widget).addAll(items);
}

Across::Across(const std::vector<Item>& items)
{
    auto* line = new Line;
    m_widget = line;
    auto* layout = layOut<QHBoxLayout>(line);
    for (const Item& item : items) {
        if (!item.widget()) {
            layout->addStretch(1);
            continue;
        }
        // Only a box's own caption is placed here; that of a nested line is already inside that
        // line.
        if (QLabel* caption = dynamic_cast<Box*>(item.widget()) ? captionOf(item.widget()) : nullptr) {
            // A stretch counts as well, so a box that follows one keeps its caption in the line
            // instead of offering it to the form.
            if (layout->count() == 0)
                line->firstCaption = caption;
            else
                caption->setContentsMargins(spacing, 0, 0, 0);
            layout->addWidget(caption);
        }
        layout->addWidget(item.widget());
    }
    const bool holdsPanels = std::ranges::any_of(items, [](const Item& item) {
        return qobject_cast<QGroupBox*>(item.widget()) || qobject_cast<QTabWidget*>(item.widget());
    });
    // Groups and pages are left to fill the width instead of being drawn together at the left.
    if (!holdsPanels)
        packToStart(layout, Qt::Horizontal);
}

Down::Down(const std::vector<Item>& items)
{
    m_widget = new QWidget;
    auto* layout = layOut<QVBoxLayout>(m_widget);
    for (const Item& item : items) {
        // Parts that want height share what is spare; the others keep their own.
        if (item.widget())
            layout->addWidget(standalone(item), expands(item.widget(), Qt::Vertical) ? 1 : 0);
        else
            layout->addStretch(1);
    }
    packToStart(layout, Qt::Vertical);
}

Group::Group(const QString& title, const Item& content)
{
    m_widget = new QGroupBox(title);
    auto* layout = layOut<QVBoxLayout>(m_widget);
    // Has to follow `layOut`, which sets all margins to 0.
    layout->setContentsMargins(spacing + 2, spacing - 2, spacing + 2, spacing);
    layout->addWidget(standalone(content));
    packToStart(layout, Qt::Vertical);
}

Pages::Pages(std::initializer_list<Page> pages)
{
    auto* tabs = new QTabWidget;
    m_widget = tabs;
    // The Tab key then goes past the row of tabs.
    tabs->setFocusPolicy(Qt::NoFocus);
    for (const Page& page : pages) {
        auto* sheet = new QWidget;
        auto* layout = layOut<QVBoxLayout>(sheet);
        layout->setContentsMargins(spacing, spacing, spacing, spacing);
        layout->addWidget(standalone(page.content));
        packToStart(layout, Qt::Vertical);
        tabs->addTab(sheet, page.title);
    }
}

} // namespace talvoro
