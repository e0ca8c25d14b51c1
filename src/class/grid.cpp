/*
 * Shows a table's rows around its current one, moves the table through them, and lets the user
 * type into cells or turn ticks. Grid hands its work to Parts, which joins the view that draws,
 * the window of rows read last, and one line editor laid over the cell being typed in. A refresh
 * fits the columns to the table, reads the rows and displays them. Changes of row go through
 * move(), which first stores an open cell and then steps the table inside the form's perform().
 * Typed text passes CellTyping on its way into the editor, and typedValue() and store() on its way
 * to the table.
 */
#include "class/grid.h"

#include "class/a_form.h"
#include "class/grid_cells.h"
#include "class/grid_view.h"
#include "class/row_window.h"
#include "class/typed_text.h"
#include "platform/value/figure.h"
#include "platform/value/text.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>
#include <QValidator>

#include <set>

namespace talvoro {

namespace {

// steeredFrom() binds these same keys to a box. A key added here needs a branch in
// takesMovingKey() too, where it would otherwise count as a page down.
constexpr std::array movingKeys{Qt::Key_Up,       Qt::Key_Down, Qt::Key_PageUp,
                                Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};

/// The number pad's keys count as the others.
QKeyCombination keyOf(const QKeyEvent& event)
{
    // With the keypad modifier left in, Down on the pad would match no sequence in `keys` and
    // would fail the test for modifiers in takesKey().
    return QKeyCombination{event.modifiers() & ~Qt::KeypadModifier,
                           event.key() == Qt::Key_Enter ? Qt::Key_Return : Qt::Key(event.key())};
}

/// A text cell takes what its field can hold, as a text box does.
class CellTyping : public QValidator {
public:
    using Conform = std::function<std::optional<QString>(const QString&)>;

    CellTyping(QLineEdit& editor, a_form& form) : QValidator(&editor), m_form(form)
    {
        // textChanged also comes for a text set by code, so `m_before` is the editor's last
        // content however it got there, and validate() can compare the next edit with it.
        connect(&editor, &QLineEdit::textChanged, this, [this](const QString& text) { m_before = text; });
        // The editor counts a text that was put in place of the typed one as unchanged.
        connect(&editor, &QLineEdit::textEdited, &editor, [&editor] { editor.setModified(true); });
    }

    /// Of the cell being typed; 0 when it sets no limit.
    int room() const { return m_room; }

    /// For the cell that typing begins in; an empty `conform` takes anything.
    void begin(int room, Conform conform)
    {
        m_room = room;
        m_conform = std::move(conform);
    }

    // The editor calls this with the text as an edit would leave it. Acceptable lets it in,
    // perhaps rewritten through `text` and `position`; Invalid keeps the former text.
    State validate(QString& text, int& position) const override
    {
        if (!m_conform || text == m_before)
            return Acceptable;
        const TypedText typed = takeTyped(m_before, text, m_room, m_conform);
        // Shown at once, the message would interrupt the editor halfway through its change, so it
        // waits for the event loop. With `this` as context it is dropped if the validator is gone
        // by then.
        if (!typed.message.isEmpty())
            QTimer::singleShot(0, this,
                               [this, message = typed.message] { m_form.context.messagebox2(message); });
        if (!typed.text)
            return Invalid;
        // The cursor shifts by as much as the text grew or shrank: at 6 in a text of 6 that is cut
        // to 5, it goes to 6 + (5 - 6) = 5. This needs the old size, so it comes before `text` is
        // replaced.
        position = std::clamp(position + int(typed.text->size() - text.size()), 0, int(typed.text->size()));
        text = *typed.text;
        return Acceptable;
    }

private:
    a_form& m_form;
    QString m_before;
    int m_room = 0;
    Conform m_conform;
};

} // namespace

// Holds what Grid's setters configure, in the public members, and the state of showing, moving and
// editing. `m_window` is what was read for the screen and `m_table` the live handle: locks are
// judged on the former, while store() starts from the latter's record.
class Grid::Parts {
public:
    using Store = std::function<bool(const Record&)>;

    Parts(Grid& grid, a_form& form, Table& table);

    void setColumns(Columns columns);
    void refresh();
    bool takesKey(QKeyEvent& event);
    bool takesMovingKey(int key);
    bool finishTyping();
    const GridCells* currentCells() const;
    void goToColumn(const QString& field);

    GridView& view;
    Action onMove;
    Action onActivate;
    // Keyed by a column's `source`. An entry with an empty function still makes the column
    // editable; store() then writes the field itself.
    std::map<QString, Store> editable;
    std::function<bool(const Record&)> locked;
    std::map<QString, std::function<bool(const Record&)>> lockedCells;
    std::set<QString> ticked;
    std::function<bool(const Record&)> emphasised;
    std::function<QColor(const Record&)> tint;
    std::map<QString, Action> headerActions;
    std::map<QString, Action> cellActions;
    Action anyCellAction;
    // Tried in the order they were added. When an action answers false, the next one for the same
    // key gets its turn, and after those the grid's own use of the key.
    std::vector<std::pair<QKeySequence, Action>> keys;
    bool settles = true;

private:
    void resolveColumns();
    GridView::Content content() const;
    GridView::Look lookOf(const GridCells& cells) const;
    void showScrollPosition();

    bool move(const std::function<void()>& step);
    void scroll(int action);
    void click(int line, int column);
    bool activate();
    void stepSideways(int step);
    bool stepAcross(int step);

    int currentColumn() const;
    bool isEditable(int column, bool asTick) const;
    bool isLockedCell(const QString& source, const Record& row) const
    {
        const auto condition = lockedCells.find(source);
        return condition != lockedCells.end() && condition->second(row);
    }
    bool turnTick();
    bool beginTyping();
    bool type(QKeyEvent& event);
    Value typedValue() const;
    /// `typedOver` is what the cell showed when the typing began.
    bool store(int column, const std::function<Value()>& value, const std::optional<Value>& typedOver = {});

    Grid& m_grid;
    a_form& m_form;
    Table& m_table;
    Columns m_columns;
    std::optional<Layout> m_layout; ///< that the cells were made for
    // One for each shown column, in order. The index is the column number that the view,
    // `m_column` and the click handling use.
    std::vector<GridCells> m_cells;
    RowWindow m_window;
    // Empty until a click or a sideways step picks a column; currentColumn() supplies one
    // meanwhile.
    std::optional<int> m_column;
    /// The grid keeps the focus while a cell is typed in, and passes the keys on to this.
    QLineEdit& m_editor;
    CellTyping& m_typing;
    /// The field's value in the row that was shown when the typing began.
    Value m_typedOver;
    // Storing runs through the form, which may come back to finishTyping(). This makes such a call
    // answer true instead of storing the cell a second time.
    bool m_storing = false;
};

// Members are built in the order of their declaration, which matters here: the view, the editor
// inside its viewport, then the validator on the editor. Their Qt parents own them, so the
// references are not deleted by hand.
Grid::Parts::Parts(Grid& grid, a_form& form, Table& table)
    : view(*new GridView(&grid)), m_grid(grid), m_form(form), m_table(table),
      m_editor(*new QLineEdit(view.viewport())), m_typing(*new CellTyping(m_editor, form))
{
    m_editor.setValidator(&m_typing);
    m_editor.setFocusPolicy(Qt::NoFocus);
    m_editor.setStyleSheet("border-radius: 0; padding: 0 3px; min-height: 0");
    m_editor.hide();
    // A key can be refused for other reasons than a full cell, and those leave the status line
    // alone. A room of 0 means no limit.
    connect(&m_editor, &QLineEdit::inputRejected, &grid, [this] {
        if (m_typing.room() > 0 && m_editor.text().size() >= m_typing.room())
            m_form.context.status(noRoomFor(m_typing.room()));
    });

    view.clicked = [this](int line, int column) { click(line, column); };
    // A double click prefers the action, so in a grid that has both, typing begins with F2, Enter
    // or a letter.
    view.doubleClicked = [this] { static_cast<void>(onActivate ? activate() : beginTyping()); };
    view.wheeled = [this](int lines) { move([&] { skipRows(m_table, lines); }); };
    // Another height holds another number of rows, so the table is read again rather than the old
    // rows redrawn.
    view.resized = [this] { m_form.context.attempt([this] { refresh(); }); };
    connect(view.verticalScrollBar(), &QScrollBar::actionTriggered, &grid,
            [this](int action) { scroll(action); });
    // showScrollPosition() leaves the bar alone while it is dragged, so its place is put right on
    // release.
    connect(view.verticalScrollBar(), &QScrollBar::sliderReleased, &grid, [this] { showScrollPosition(); });
}

// Showing.

void Grid::Parts::setColumns(Columns columns)
{
    // Without `m_layout`, resolveColumns() builds the cells anew even for the same table. Dragged
    // widths are kept by column index and would fall on other columns, so they go too; widths to
    // be restored must be set after this.
    m_columns = std::move(columns);
    m_layout.reset();
    m_cells.clear();
    m_column.reset();
    view.draggedWidths.clear();
    resolveColumns();
}

void Grid::Parts::resolveColumns()
{
    // Cells read fields by index, so they hold for one layout. They are kept while the table is
    // stored the same way and rebuilt once the handle has been given a different one; while no
    // table is open, the old ones stay.
    if (!m_table.isOpen() || (m_layout && m_layout->isStoredAs(m_table.layout())))
        return;
    m_cells = cellsOf(m_columns, m_table.layout());
    m_layout = m_table.layout();
    m_column.reset();
}

void Grid::Parts::refresh()
{
    // The order matters: the cells must fit the table before rows are read through them, and
    // settling may move the handle, around which the window is then read.
    resolveColumns();
    if (settles && m_table.isOpen())
        settleOnRow(m_table);
    m_window.read(m_table, view.capacity());
    view.display(content());
    showScrollPosition();
}

GridView::Content Grid::Parts::content() const
{
    GridView::Content content{.currentLine = m_window.current()};
    // A column is marked only where some column is editable; elsewhere the arrow keys scroll
    // sideways instead of choosing one.
    if (!editable.empty())
        content.markedColumn = currentColumn();
    for (const GridCells& cells : m_cells)
        content.heads.push_back({cells.header, cells.characters, lookOf(cells)});
    for (const Record& row : m_window.rows()) {
        QStringList texts;
        // A ticked number is turned into a logical value first, so that its text is that of a tick
        // and not the figure.
        for (const GridCells& cells : m_cells)
            texts << cells.text(ticked.contains(cells.source) ? cells.read(row).logical() : cells.read(row));
        content.lines.push_back({texts, emphasised && emphasised(row), tint ? tint(row) : QColor()});
    }
    return content;
}

GridView::Look Grid::Parts::lookOf(const GridCells& cells) const
{
    using enum GridView::Look;
    constexpr int longestCode = 10;
    // A computed column has no type of its own, so the first row read tells it. While there are no
    // rows, its width alone decides.
    const bool askRow = cells.type == ValueType::Null && !m_window.rows().empty();
    const ValueType type = askRow ? cells.read(m_window.rows().front()).type() : cells.type;
    if (type == ValueType::Logical || ticked.contains(cells.source))
        return Tick;
    if (type == ValueType::Number)
        return Amount;
    // A timestamp is 16 characters wide by default and would pass for Text, so it is named here. A
    // code of 8 characters is Fixed by its width, a name of 30 is Text.
    return type == ValueType::Timestamp || cells.characters <= longestCode ? Fixed : Text;
}

void Grid::Parts::showScrollPosition()
{
    QScrollBar& bar = *view.verticalScrollBar();
    // Setting the value during a drag would pull the slider from under the user's hand.
    if (bar.isSliderDown())
        return;
    const bool scrolls = m_window.hasRowsAbove() || m_window.hasRowsBelow();
    // With 500 records and some rows off the screen the bar runs from 0 to 499; when all fit, the
    // range 0 to 0 leaves nothing to scroll. setValue() does not emit actionTriggered, so this
    // starts no move.
    bar.setRange(0, scrolls ? m_table.recordCount() - 1 : 0);
    bar.setPageStep(view.capacity());
    bar.setValue(scrolls && m_window.current() ? m_table.roughRank() : 0);
}

// Moving.

bool Grid::Parts::move(const std::function<void()>& step)
{
    // An open cell is stored while the handle still stands on its row, because store() writes to
    // the table's current record. If the cell or the form refuses, the row is not left.
    if (!m_table.isOpen() || !finishTyping() || !m_form.finishTyping())
        return false;
    return m_form.perform([&] {
        const RecordNumber before = m_table.recordNumber();
        step();
        // True means that nothing stood in the way, not that the row changed: Up on the first row
        // ends here without onMove, and click() carries on after a click within the current row.
        if (m_table.recordNumber() == before)
            return true;
        // What the move drives, a box that shows the row or a check of the row that was left, reads the row
        // that the grid stands on now.
        m_form.followLineGrids();
        return onMove();
    });
}

// Answers whether the key is one of the moving keys, even when the move was refused, so that a
// refused key is not passed on to do something else.
bool Grid::Parts::takesMovingKey(int key)
{
    if (std::ranges::find(movingKeys, key) == movingKeys.end())
        return false;
    move([&] {
        // With 20 lines on the screen, Up skips -1 row and PageUp -20. From past the last row,
        // every moving key but End leads to the first row.
        const int rows = key == Qt::Key_Up || key == Qt::Key_Down ? 1 : view.capacity();
        if (key == Qt::Key_End)
            m_table.last();
        else if (key == Qt::Key_Home || m_table.atEnd())
            m_table.first();
        else
            skipRows(m_table, key == Qt::Key_Up || key == Qt::Key_PageUp ? -rows : rows);
    });
    return true;
}

void Grid::Parts::scroll(int action)
{
    const QScrollBar& bar = *view.verticalScrollBar();
    switch (action) {
    case QScrollBar::SliderSingleStepAdd: takesMovingKey(Qt::Key_Down); break;
    case QScrollBar::SliderSingleStepSub: takesMovingKey(Qt::Key_Up); break;
    case QScrollBar::SliderPageStepAdd: takesMovingKey(Qt::Key_PageDown); break;
    case QScrollBar::SliderPageStepSub: takesMovingKey(Qt::Key_PageUp); break;
    default:
        // Dragging and jumps to either end come here. The rank is taken before move(), since
        // storing an open cell may refresh the grid and reset the bar. The far end, or a rank that
        // the table cannot go to, gives the last row.
        move([&, rank = bar.sliderPosition()] {
            if (rank == bar.maximum() || !m_table.goToRoughRank(rank))
                m_table.last();
        });
    }
}

void Grid::Parts::click(int line, int column)
{
    if (line == GridView::headerLine) {
        // A header action runs as a move, so an open cell is stored first, and onMove follows if
        // the action changes the row.
        if (const auto found = headerActions.find(m_cells[column].source); found != headerActions.end())
            move(found->second);
        return;
    }
    // The record number is taken before the move, since storing an open cell may read the rows
    // anew and leave `line` on another one. `m_column` is set inside the step because
    // finishTyping() stores into the current column: set earlier, a text typed in one cell would
    // go to the clicked column.
    const bool moved = move([&, number = m_window.rows()[line].number()] {
        m_column = column;
        m_table.goTo(number);
    });
    // A tick that can be turned takes the click for itself; the column's own action runs where the
    // tick is locked or there is none.
    if (moved && isEditable(column, true))
        turnTick();
    else if (const auto found = cellActions.find(m_cells[column].source); moved && found != cellActions.end())
        m_form.perform(found->second);
    if (moved && anyCellAction)
        m_form.perform(anyCellAction);
}

bool Grid::Parts::activate()
{
    if (onActivate && m_window.current())
        m_form.perform(onActivate);
    // True even when no row is current, so Enter stays with a grid that has an action. Without
    // one, the key is left to the form.
    return static_cast<bool>(onActivate);
}

void Grid::Parts::stepSideways(int step)
{
    if (editable.empty() || m_cells.empty())
        return view.horizontalScrollBar()->triggerAction(step > 0 ? QScrollBar::SliderSingleStepAdd
                                                                  : QScrollBar::SliderSingleStepSub);
    // Stops at the edges: in four columns, a step of 1 from column 3 stays at 3. The display is
    // then made from the rows already read, without the table.
    m_column = std::clamp<int>(currentColumn() + step, 0, std::ssize(m_cells) - 1);
    view.display(content());
    view.scrollTo(*m_column);
}

bool Grid::Parts::stepAcross(int step)
{
    // In a grid that is typed into, Tab goes from cell to cell as it goes from box to box; past the first or
    // last cell that takes a value it leaves the grid.
    for (int column = currentColumn() + step; column >= 0 && column < std::ssize(m_cells); column += step)
        if (editable.contains(m_cells[column].source)) {
            // The row's locks are not asked here, so Tab also stops on a cell that is locked in
            // the current row.
            stepSideways(column - currentColumn());
            return true;
        }
    return false;
}

void Grid::Parts::goToColumn(const QString& field)
{
    // stepSideways() wants a distance, so the current column is subtracted. In an editable grid, a
    // field that is not shown counts as one past the end and is clamped to the last column.
    stepSideways(std::ranges::find(m_cells, field, &GridCells::source) - m_cells.begin() - currentColumn());
}

bool Grid::Parts::takesKey(QKeyEvent& event)
{
    // An open cell gets the key before anything else, even before the actions set with onKey().
    // With no cell open those actions come first and can take over the space bar, a letter or
    // Enter.
    if (!m_editor.isHidden())
        return type(event);
    const QKeyCombination key = keyOf(event);
    for (const auto& [sequence, action] : keys)
        if (sequence == QKeySequence(key) && m_form.perform(action))
            return true;

    // In a cell that can be typed in turnTick() declines, and the space goes on to be typed like
    // any other sign.
    if (key.key() == Qt::Key_Space && turnTick())
        return true;
    // AltGr, which types many Hungarian signs, is reported as Ctrl and Alt together.
    const bool isCommand =
        event.modifiers().testFlag(Qt::ControlModifier) != event.modifiers().testFlag(Qt::AltModifier);
    // A letter beyond the first 65,536, such as an emoji, comes in two halves, which are printable only
    // together.
    if (!isCommand && !event.text().isEmpty() && QChar::isPrint(event.text().toUcs4().front()))
        return beginTyping() && type(event);
    // Shift+Tab arrives as Backtab with Shift held, so this must stand before the test for
    // modifiers.
    if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab)
        return stepAcross(key.key() == Qt::Key_Tab ? 1 : -1);
    if (key.keyboardModifiers() != Qt::NoModifier)
        return false;
    switch (key.key()) {
    case Qt::Key_Left: stepSideways(-1); return true;
    case Qt::Key_Right: stepSideways(1); return true;
    case Qt::Key_F2: return beginTyping();
    // Enter tries the cell, then the action, and is given back when there is neither.
    case Qt::Key_Return: return beginTyping() || activate();
    default: return takesMovingKey(key.key());
    }
}

// Editing.

int Grid::Parts::currentColumn() const
{
    // Until a column is chosen the first editable one counts as current, so typing can begin at
    // once; without any it is 0. In a grid without cells 0 is no valid index, so currentCells()
    // and isEditable() check for that.
    const auto first =
        std::ranges::find_if(m_cells, [this](auto& cells) { return editable.contains(cells.source); });
    return m_column.value_or(first == m_cells.end() ? 0 : first - m_cells.begin());
}

const GridCells* Grid::Parts::currentCells() const
{
    return m_cells.empty() ? nullptr : &m_cells[currentColumn()];
}

bool Grid::Parts::isEditable(int column, bool asTick) const
{
    // The order protects the later tests: row and column are checked before they serve as indices,
    // and a column without a field, computed or an expression, has nowhere to store a value.
    // `asTick` picks the kind: a logical cell passes with true, a text cell with false.
    return m_window.current() && column < std::ssize(m_cells) && m_cells[column].field
           && editable.contains(m_cells[column].source)
           && !(locked && locked(m_window.rows()[*m_window.current()]))
           && !isLockedCell(m_cells[column].source, m_window.rows()[*m_window.current()])
           && (lookOf(m_cells[column]) == GridView::Look::Tick) == asTick;
}

/// That of the current cell; from a cell that takes no typing, the row's first.
bool Grid::Parts::turnTick()
{
    int column = currentColumn();
    if (isEditable(column, false))
        return false;
    // The search ends because isEditable() answers false one past the last column: with three
    // columns it reaches 3, finds nothing there and gives up.
    if (!isEditable(column, true))
        for (column = 0; !isEditable(column, true); ++column)
            if (column >= std::ssize(m_cells))
                return false;
    // The new state follows from the table's record at the time of storing, not from the row on
    // the screen. A number shown as a tick becomes 1 or 0. Even when the store is refused, the key
    // counts as used.
    store(column, [&]() -> Value {
        const bool turned = !m_cells[column].read(m_table.record()).logical();
        return m_cells[column].type == ValueType::Logical ? Value(turned) : Value(turned ? 1 : 0);
    });
    return true;
}

bool Grid::Parts::beginTyping()
{
    const int column = currentColumn();
    if (!isEditable(column, false))
        return false;
    const Field& field = m_table.layout()[*m_cells[column].field];
    // Scrolling comes first, since the cell's rectangle depends on how far the view stands to the
    // side.
    view.scrollTo(column);
    m_editor.setGeometry(view.cellRect(*m_window.current(), column));
    m_editor.setAlignment(field.valueType() == ValueType::Number ? Qt::AlignRight : Qt::AlignLeft);
    // A number is edited with the decimal comma that its cell shows.
    const Record& shown = m_window.rows()[*m_window.current()];
    // Lets store() tell whether the field was changed elsewhere during the typing; typedValue()
    // also takes the allowed decimals from it.
    m_typedOver = shown[*m_cells[column].field];
    const Value held = m_cells[column].read(shown);
    // Lifts the limits of the cell typed in before while this one's content goes in. Only a text
    // field gets limits below; a figure or a date is judged when it is stored.
    m_typing.begin(0, {});
    // setText() also clears the editor's modified mark, by which finishTyping() knows that nothing
    // was typed.
    m_editor.setText(held.type() == ValueType::Number ? held.text().replace(u'.', u',') : held.text());
    if (field.type == FieldType::Text)
        m_typing.begin(field.width, [mask = m_cells[column].mask, width = field.width](const QString& text) {
            return fittedToField(mask, width, text);
        });
    m_editor.show();
    // The editor does not hold the focus, so it is told that it gained it in order to show its
    // cursor.
    QFocusEvent showCursor(QEvent::FocusIn, Qt::OtherFocusReason);
    static_cast<QObject&>(m_editor).event(&showCursor);
    // With the whole content selected, the letter that opened the cell replaces it.
    m_editor.selectAll();
    return true;
}

bool Grid::Parts::type(QKeyEvent& event)
{
    // Answers false only for a Tab with no further cell to go to, which then leaves the grid. Keys
    // not named here, Home, End and the sideways arrows among them, act within the text.
    switch (const Qt::Key key = keyOf(event).key()) {
    // Hiding is enough to give up, as finishTyping() stores nothing from a hidden editor.
    case Qt::Key_Escape: m_editor.hide(); return true;
    case Qt::Key_Return: finishTyping(); return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return !finishTyping() || stepAcross(key == Qt::Key_Tab ? 1 : -1);
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return takesMovingKey(key);
    default: static_cast<QObject&>(m_editor).event(&event); return true;
    }
}

Value Grid::Parts::typedValue() const
{
    const GridCells& cells = *currentCells();
    std::optional<Value> value;
    if (cells.type == ValueType::Number) {
        // A figure is read as in a box: a column of whole forints takes no fillér, and a figure that may be a
        // thousand or a unit is refused.
        const QString typed = m_editor.text();
        // A value that already has more decimals than the mask allows may keep them: with a mask
        // of 0 decimals over a value with 2, figures with 2 are accepted.
        const int decimals = std::max(cells.mask.decimals(), m_typedOver.number().decimals());
        const Figure figure = readFigure(typed, decimals);
        // A text in which digitsOf() finds nothing, and readFigure() neither an amount nor another
        // fault, is taken as Money() instead of being refused.
        if (digitsOf(typed).isEmpty() && !figure.amount && figure.fault == FigureFault::Unreadable)
            value = Money();
        else if (!figure.taken())
            throw Failure(figureRefusal(typed, figure.fault, decimals));
        else
            value = *figure.taken();
    } else if (cells.type != ValueType::Text) {
        // A text that cannot be parsed leaves `value` empty. Dates and timestamps then get a
        // message of their own, other types the general one at the end.
        value = Value::parse(m_editor.text(), cells.type);
        if (!value && (cells.type == ValueType::Date || cells.type == ValueType::Timestamp))
            throw Failure(dateRefusal(m_editor.text()));
    } else if (const std::optional<QString> text = cells.mask.conform(m_editor.text())) {
        value = trimmedRight(*text);
    }
    if (!value)
        throw Failure("Hibás adat!");
    return *value;
}

bool Grid::Parts::finishTyping()
{
    if (m_editor.isHidden() || m_storing)
        return true;
    const QScopedValueRollback storing(m_storing, true);
    // A cell that was opened but not changed is closed without writing.
    if (m_editor.isModified()
        && !store(
            currentColumn(), [this] { return typedValue(); }, m_typedOver)) {
        // A message or a click may have taken the focus, and the refused cell gets its keys
        // through the grid.
        m_grid.setFocus();
        // What another workstation has stored in the cell meanwhile is shown, to be typed over again.
        if (m_table.record()[*m_cells[currentColumn()].field] != m_typedOver)
            m_editor.hide();
        else
            m_editor.selectAll();
        return false;
    }
    m_editor.hide();
    return true;
}

bool Grid::Parts::store(int column, const std::function<Value()>& value, const std::optional<Value>& typedOver)
{
    // `value` is worked out in here rather than by the caller, so that a Failure it throws arises
    // within perform(), like one of the writing itself.
    return m_form.perform([&] {
        const int field = *m_cells[column].field;
        Record row = m_table.record();
        row.set(field, value());
        // A store given with editable() replaces all that follows, the comparison with `typedOver`
        // included.
        if (const Store& own = editable.at(m_cells[column].source))
            return own(row);
        // Only this field is written, so what another workstation has changed beside it stays; a value that it
        // has stored in the field since the typing began refuses the cell.
        Record cell(Layout{row.layout()[field]});
        // The record of one field, at index 0, serves twice: first it holds the value typed over,
        // for the comparison, then the new one for the update. When 7 is typed over 5, it holds 5
        // and then 7.
        return m_form.context.transact([&](Change& change) {
            if (typedOver) {
                cell.set(0, *typedOver);
                SeenRows(m_table, row.number(), cell).lock(change, recordStoredMeanwhile);
            }
            cell.set(0, row[field]);
            change.update(m_table, row.number(), cell);
        });
    });
}

Grid::Grid(a_form& form, Table& table, Columns columns)
    : QWidget(&form), m_parts(std::make_unique<Parts>(*this, form, table))
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(&m_parts->view);
    m_parts->setColumns(std::move(columns));
    form.onRefresh([this] { refresh(); });
}

// Defined here because Parts must be complete where the unique_ptr deletes it.
Grid::~Grid() = default;

Grid& Grid::onMove(Action action)
{
    m_parts->onMove = std::move(action);
    return *this;
}

Grid& Grid::onActivate(Action action)
{
    m_parts->onActivate = std::move(action);
    return *this;
}

// `field` must equal the `value` that the column was given, since the cells are looked up by that;
// the same holds for the other settings made for a field.
Grid& Grid::editable(const QString& field, std::function<bool(const Record&)> store)
{
    m_parts->editable[field] = std::move(store);
    return *this;
}

Grid& Grid::lockedWhen(std::function<bool(const Record&)> condition)
{
    m_parts->locked = std::move(condition);
    return *this;
}

Grid& Grid::lockedWhen(const QString& field, std::function<bool(const Record&)> condition)
{
    m_parts->lockedCells[field] = std::move(condition);
    return *this;
}

Grid& Grid::ticked(const QString& field)
{
    m_parts->ticked.insert(field);
    return *this;
}

Grid& Grid::tinted(std::function<QColor(const Record&)> colour)
{
    m_parts->tint = std::move(colour);
    return *this;
}

Grid& Grid::emphasise(std::function<bool(const Record&)> condition)
{
    m_parts->emphasised = std::move(condition);
    return *this;
}

Grid& Grid::skipTab()
{
    // A click can still give it the focus; Tab passes it by.
    setFocusPolicy(Qt::ClickFocus);
    return *this;
}

Grid& Grid::rowsShown(int rows)
{
    m_parts->view.wantedLines = rows;
    return *this;
}

Grid& Grid::onKey(const QString& key, Action action)
{
    m_parts->keys.emplace_back(QKeySequence(key), std::move(action));
    return *this;
}

Grid& Grid::onHeaderClick(const QString& field, Action action)
{
    m_parts->headerActions[field] = std::move(action);
    return *this;
}

Grid& Grid::onCellClick(const QString& field, Action action)
{
    m_parts->cellActions[field] = std::move(action);
    return *this;
}

Grid& Grid::onAnyCellClick(Action action)
{
    m_parts->anyCellAction = std::move(action);
    return *this;
}

Grid& Grid::steeredFrom(Box& box)
{
    skipTab();
    // Columns must be made editable before this call: the proxy hands the focus on to the box, and
    // a later editable() does not take that back.
    if (m_parts->editable.empty())
        setFocusProxy(&box);
    for (const Qt::Key key : movingKeys)
        box.onKey(QKeySequence(key).toString(), [this, key] { m_parts->takesMovingKey(key); });
    return *this;
}

Grid& Grid::mayStandOnNoRow()
{
    m_parts->settles = false;
    return *this;
}

void Grid::setColumns(Columns columns)
{
    m_parts->setColumns(std::move(columns));
    refresh();
}

void Grid::focusOn(const QString& field)
{
    m_parts->goToColumn(field);
    setFocus();
}

void Grid::refresh()
{
    m_parts->refresh();
}

QStringList Grid::shownRows() const
{
    // Taken from what was last displayed, so the table is neither read nor moved.
    QStringList rows;
    for (const GridView::Line& line : m_parts->view.content().lines)
        rows << line.cells.join(u'|');
    return rows;
}

QString Grid::currentRow() const
{
    // Without a current line the index is -1, and value() answers an index outside the list with
    // an empty text.
    return shownRows().value(m_parts->view.content().currentLine.value_or(-1));
}

QString Grid::currentField() const
{
    const GridCells* cells = m_parts->currentCells();
    return cells ? cells->source : QString();
}

QRect Grid::cellRect(int row, int column) const
{
    // The view measures from its viewport, so the rectangle is carried over into the grid's own
    // coordinates.
    return m_parts->view.cellRect(row, column).translated(m_parts->view.viewport()->mapTo(this, QPoint()));
}

std::map<int, int> Grid::draggedWidths() const
{
    return m_parts->view.draggedWidths;
}

void Grid::setDraggedWidths(std::map<int, int> widths)
{
    m_parts->view.draggedWidths = std::move(widths);
}

bool Grid::finishTyping()
{
    return m_parts->finishTyping();
}

bool Grid::takesKey(QKeyEvent* event)
{
    return m_parts->takesKey(*event);
}

void Grid::focusOutEvent(QFocusEvent* event)
{
    // Losing the focus for another reason, as to another window, leaves the cell open with its
    // text. On a refusal finishTyping() takes the focus back.
    if (event->reason() == Qt::MouseFocusReason)
        finishTyping();
}

} // namespace talvoro
