/*
 * Draws a table of ready-made texts and turns the mouse into calls of its callbacks. `display`
 * stores the content and runs `layOutColumns`, which settles the column widths and leaves them in
 * `m_edges`; painting, hit testing and scrolling read positions from there. Resizing the view or
 * dragging a header edge runs the same layout again. The focus stays with the parent, which
 * therefore has to exist, and its state decides the colours. The callbacks are called without a
 * test, so they have to be set before the first event arrives.
 */
#include "class/grid_view.h"

#include "class/look.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <numeric>

namespace talvoro {

namespace {

constexpr int padding = 6;
constexpr int widestHint = 740;
/// Texts give up room down to this many characters when that lets every column fit.
constexpr int shortestText = 14;
constexpr QColor zebra{0xf7, 0xf9, 0xfb};

QFont inBold(QFont font, bool bold = true)
{
    font.setBold(bold);
    return font;
}

int sumOf(const std::vector<int>& widths)
{
    // Without a start value the sum begins at 0, which is also the result for no widths.
    return std::reduce(widths.begin(), widths.end());
}

/// Adds `amount`, which may be negative, to the widths in proportion to the shares.
void distribute(int amount, const std::vector<int>& shares, std::vector<int>& widths)
{
    // Each part is measured against the shares still left, so rounding loses nothing: 10 over the
    // shares 1, 1, 1 gives 3, 3 and 4. When all shares are 0 the widths stay as they are.
    int remaining = sumOf(shares);
    for (std::size_t i = 0; i < widths.size() && remaining > 0; ++i) {
        const int part = amount * shares[i] / remaining;
        widths[i] += part;
        amount -= part;
        remaining -= shares[i];
    }
}

void paintTick(QPainter& painter, const QRect& cell, bool ticked)
{
    const QRectF box(cell.center().x() - 5.5, cell.center().y() - 5.5, 13, 13);
    // The pen, the brush and the smoothing set here would otherwise carry over into the cells
    // painted next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(look::mutedText);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(box, 2, 2);
    painter.setPen(QPen(look::accent, 2));
    if (ticked)
        painter.drawPolyline(QPolygonF({{3, 7}, {5.5, 9.5}, {10, 3.5}}).translated(box.topLeft()));
    painter.restore();
}

} // namespace

GridView::GridView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setMouseTracking(true);
    // The current line is coloured by the parent's focus, which changes without any event reaching
    // this view.
    connect(qApp, &QApplication::focusChanged, this, [this] { viewport()->update(); });
}

void GridView::display(Content content)
{
    // Has to be read before the move replaces the old heads. Only another number of columns makes
    // the parent's layout ask for the size hint again; new lines alone do not.
    const bool hasOtherColumns = content.heads.size() != m_content.heads.size();
    m_content = std::move(content);
    if (hasOtherColumns)
        updateGeometry();
    layOutColumns();
}

int GridView::lineHeight() const
{
    return fontMetrics().height() + 6;
}

int GridView::heightFor(int lines) const
{
    return (lines + 1) * lineHeight() + 1;
}

int GridView::capacity() const
{
    // One line goes to the header: 221 pixels with lines of 20 hold 221 / 20 - 1 = 10. A view too
    // low for any line still reports 1.
    return std::max(1, viewport()->height() / lineHeight() - 1);
}

QSize GridView::sizeHint() const
{
    int width = verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < std::ssize(m_content.heads); ++column)
        width += widthFor(column, m_content.heads[column].characters);
    return {std::clamp(width, minimumSizeHint().width(), widestHint), heightFor(wantedLines)};
}

QSize GridView::minimumSizeHint() const
{
    return {160, heightFor(std::min(wantedLines, 3))};
}

int GridView::widthFor(int column, int characters) const
{
    // A dragged width wins over everything below, also over the room that an amount or a date
    // would insist on.
    if (const auto dragged = draggedWidths.find(column); dragged != draggedWidths.end())
        return dragged->second;
    const Head& head = m_content.heads[column];
    const int width = std::max(look::widthOf(*this, characters), fontMetrics().horizontalAdvance(head.text));
    // A name may be cut short; an amount, a date or a code that is cut short would mislead.
    return head.look == Look::Text ? width + 2 * padding + 1
                                   : std::max(width + 2 * padding + 1, shownWidth(column));
}

int GridView::shownWidth(int column) const
{
    int width = 0;
    // Each line is measured in the font that it is painted in, as bold text is wider.
    for (const Line& line : m_content.lines)
        width = std::max(width, QFontMetrics(inBold(font(), line.bold)).horizontalAdvance(line.cells[column]));
    return width + 2 * padding + 1;
}

void GridView::layOutColumns()
{
    // For each text: the characters it asks for, the room it needs for what the screen shows of it, the room
    // it can give up without cutting that short, and the room it can give up at all.
    std::vector<int> widths, growth, lack, free, slack;
    for (int column = 0; column < std::ssize(m_content.heads); ++column) {
        const Head& head = m_content.heads[column];
        // A column that does not yield gets 0 in every list but `widths`, so nothing below changes
        // its width.
        const bool yields = head.look == Look::Text && !draggedWidths.contains(column);
        const int width = widthFor(column, head.characters);
        const int narrowest = yields ? widthFor(column, std::min(head.characters, shortestText)) : width;
        // Keeps narrowest <= shown <= width, so that `free` and `slack` are not negative. With a
        // width of 200 and a narrowest of 100, texts that need 150 give free 50, slack 50 and lack
        // 0; texts that need 260 give free 0, slack 100 and lack 60.
        const int shown = yields ? std::clamp(shownWidth(column), narrowest, width) : width;
        widths.push_back(width);
        growth.push_back(yields ? head.characters : 0);
        lack.push_back(yields ? std::max(0, shownWidth(column) - width) : 0);
        free.push_back(width - shown);
        slack.push_back(shown - narrowest);
    }
    // Room to spare goes first to the texts on the screen that would be cut short, then to every text. Room is
    // taken first where nothing shown is cut, and only where that spares the reader the sideways scroll: in a
    // grid that scrolls anyway, cutting a name short would hide it and gain nothing.
    const int spare = viewport()->width() - sumOf(widths);
    if (spare > 0) {
        // With 100 to spare and 60 lacking, 60 go to the texts cut short and 40 to all texts by
        // the characters they ask for. If no column yields, the room at the right stays empty.
        const int uncut = std::min(spare, sumOf(lack));
        distribute(uncut, lack, widths);
        distribute(spare - uncut, growth, widths);
    } else if (-spare <= sumOf(free) + sumOf(slack)) {
        // When the widths are 80 too wide, with free 50 and slack 50, the first call takes 50 and
        // the second the other 30.
        const int freed = std::min(-spare, sumOf(free));
        distribute(-freed, free, widths);
        distribute(spare + freed, slack, widths);
    }

    // There is one more edge than there are columns: the widths 50, 80, 30 give 0, 50, 130, 160,
    // and a column lies between its own edge and the next.
    m_edges.assign(1, 0);
    std::partial_sum(widths.begin(), widths.end(), std::back_inserter(m_edges));
    horizontalScrollBar()->setRange(0, std::max(0, m_edges.back() - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(60);
    viewport()->update();
}

QRect GridView::cellRect(int line, int column) const
{
    // The header is line -1, which puts it at height 0 and the first line just below it.
    return {m_edges[column] - horizontalScrollBar()->value(), (line + 1) * lineHeight(),
            m_edges[column + 1] - m_edges[column], lineHeight()};
}

void GridView::scrollTo(int column)
{
    QScrollBar& bar = *horizontalScrollBar();
    // The inner maximum scrolls far enough to show the right edge, the outer minimum then puts the
    // left edge first when the column is wider than the view. In a view of 300, a column from 350
    // to 450 moves the bar from 0 to 150.
    bar.setValue(std::min(m_edges[column], std::max(bar.value(), m_edges[column + 1] - viewport()->width())));
}

void GridView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
    paintHeader(painter);
    for (int line = 0; line < std::ssize(m_content.lines); ++line)
        paintLine(painter, line);
    // The frame comes last, or the backgrounds of the header and the lines would cover it.
    painter.setPen(parentWidget()->hasFocus() ? look::accent : look::line);
    painter.drawRect(viewport()->rect().adjusted(0, 0, -1, -1));
}

void GridView::paintHeader(QPainter& painter) const
{
    painter.fillRect(0, 0, viewport()->width(), lineHeight(), look::surface.lighter(104));
    for (int column = 0; column < std::ssize(m_content.heads); ++column) {
        painter.setPen(look::mutedText.darker(130));
        paintText(painter, headerLine, column, m_content.heads[column].text);
        const QRect cell = cellRect(headerLine, column);
        painter.fillRect(cell.right(), 4, 1, cell.height() - 8, look::line);
    }
    painter.fillRect(0, lineHeight() - 1, viewport()->width(), 1, look::line);
}

void GridView::paintLine(QPainter& painter, int line) const
{
    // Without a current line the comparison is false for each line.
    const bool isCurrent = line == m_content.currentLine;
    const bool isFocused = isCurrent && parentWidget()->hasFocus();
    // In a grid that is typed into, the cell that the keys reach is the one that stands out, its row only
    // tinted.
    const bool marksACell = isFocused && m_content.markedColumn.has_value();
    const QColor& tint = m_content.lines[line].tint;
    const QColor plain = tint.isValid() ? tint : line % 2 == 1 ? zebra : QColor(Qt::white);
    // The order of the cases matters: a marked cell implies the focus, and the focus implies the
    // current line.
    painter.fillRect(0, (line + 1) * lineHeight(), viewport()->width(), lineHeight(),
                     marksACell  ? look::accentTint
                     : isFocused ? look::accent
                     : isCurrent ? (tint.isValid() ? tint : look::accentTint).darker(106)
                                 : plain);
    // Has to be set before the cells, because `paintText` shortens by the metrics of the painter's
    // font. The header is painted earlier and so keeps the normal one.
    painter.setFont(inBold(font(), m_content.lines[line].bold));
    for (int column = 0; column < std::ssize(m_content.heads); ++column) {
        const QString& text = m_content.lines[line].cells[column];
        const bool isMarked = marksACell && column == m_content.markedColumn;
        if (isMarked)
            painter.fillRect(cellRect(line, column).adjusted(1, 1, -1, -1), look::accent);
        // White belongs on the accent colour: on the marked cell alone, or on the whole focused
        // line when no cell is marked.
        const bool isWhite = isMarked || (isFocused && !marksACell);
        painter.setPen(isWhite ? QColor(Qt::white) : isEnabled() ? look::text : look::mutedText);
        if (m_content.heads[column].look == Look::Tick)
            paintTick(painter, cellRect(line, column), text == "I");
        else
            paintText(painter, line, column, text);
    }
}

bool GridView::isCutShort(int line, int column) const
{
    const Line& shown = m_content.lines[line];
    // Font and room are those that `paintLine` and `paintText` use, so that the answer agrees with
    // what is drawn.
    const QFontMetrics metrics(inBold(font(), shown.bold));
    const QString& text = shown.cells[column];
    return metrics.elidedText(text, Qt::ElideRight, textRoom(line, column).width()) != text;
}

QRect GridView::textRoom(int line, int column) const
{
    return cellRect(line, column).adjusted(padding, 0, -padding, 0);
}

void GridView::paintText(QPainter& painter, int line, int column, const QString& text) const
{
    // The header's texts come through here too and so stand on the same side as their column.
    const Look look = m_content.heads[column].look;
    const QRect room = textRoom(line, column);
    const auto side = look == Look::Amount ? Qt::AlignRight
                      : look == Look::Tick ? Qt::AlignHCenter
                                           : Qt::AlignLeft;
    painter.drawText(room, side | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, room.width()));
}

void GridView::resizeEvent(QResizeEvent*)
{
    // The layout comes first, so that the callback already finds the new edges.
    layOutColumns();
    resized();
}

std::optional<int> GridView::edgeAt(QPoint point) const
{
    // Edges can be grabbed in the header only, up to 4 pixels to either side; the result is the
    // column to the left of the edge.
    if (point.y() < lineHeight())
        for (int column = 0; column < std::ssize(m_content.heads); ++column)
            if (std::abs(cellRect(headerLine, column).right() - point.x()) <= 4)
                return column;
    return std::nullopt;
}

std::optional<std::pair<int, int>> GridView::cellAt(QPoint point) const
{
    const int line = point.y() / lineHeight() - 1;
    // Without columns `m_edges` holds a single 0, and the search below would get a range that ends
    // before it begins.
    if (line >= std::ssize(m_content.lines) || m_content.heads.empty())
        return std::nullopt;
    // Only the inner edges are searched, so a point to the right of the last column counts as that
    // column. With the edges 0, 50, 130, 160, position 60 finds 130 and gives column 1, and
    // position 200 gives column 2.
    const auto next =
        std::upper_bound(m_edges.begin() + 1, m_edges.end() - 1, point.x() + horizontalScrollBar()->value());
    return std::pair<int, int>(line, next - m_edges.begin() - 1);
}

void GridView::mousePressEvent(QMouseEvent* event)
{
    // The assignment is meant: it remembers the edge that was grabbed, and such a press starts a
    // drag instead of reporting a click.
    if (event->button() != Qt::LeftButton || (m_dragged = edgeAt(event->pos())))
        return;
    if (const auto cell = cellAt(event->pos()))
        clicked(cell->first, cell->second);
}

void GridView::mouseMoveEvent(QMouseEvent* event)
{
    viewport()->setCursor(m_dragged || edgeAt(event->pos()) ? Qt::SplitHCursor : Qt::ArrowCursor);
    if (!m_dragged)
        return;
    // The columns before it keep their widths, so that the edge stays under the mouse.
    for (int column = 0; column < *m_dragged; ++column)
        draggedWidths[column] = cellRect(headerLine, column).width();
    // The mouse is where the right edge should be; 18 pixels are the least, so that the column can
    // still be grabbed. The left edge is read before the new layout moves anything.
    draggedWidths[*m_dragged] =
        std::max(3 * padding, event->pos().x() - cellRect(headerLine, *m_dragged).left());
    layOutColumns();
}

void GridView::mouseReleaseEvent(QMouseEvent*)
{
    m_dragged.reset();
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The first press has already been reported through `clicked`; the second counts only on the
    // line that the content names as current.
    if (const auto cell = cellAt(event->pos()); cell && cell->first == m_content.currentLine)
        doubleClicked();
}

void GridView::wheelEvent(QWheelEvent* event)
{
    constexpr int anglePerLine = 40;
    if (std::abs(event->angleDelta().x()) > std::abs(event->angleDelta().y()))
        return QAbstractScrollArea::wheelEvent(event);
    m_wheelAngle -= event->angleDelta().y();
    // Keeps the angle that does not fill a line for the next event: two turns of 25 give no line
    // and then one, with 10 left over. A wheel step of 120 gives three lines.
    if (const int lines = std::exchange(m_wheelAngle, m_wheelAngle % anglePerLine) / anglePerLine)
        wheeled(lines);
}

} // namespace talvoro
