/*
 * Shows a printout as a scrolled column of sheets and draws those in view. The zoom gives the
 * pixels per point, from which follow the sheet's size and the pitch from one sheet to the next. A
 * new zoom or window size goes through arrange(), which resets the scroll ranges and returns to
 * the current page. Scrolling works the other way and derives the page from the scroll bar.
 */
#include "framework/forms/page_view.h"

#include "class/look.h"
#include "platform/report/printout.h"

#include <QPainter>
#include <QScrollBar>

namespace talvoro {

namespace {
constexpr int spacing = 12;
constexpr int scrollStep = 40;
} // namespace

PageView::PageView(std::shared_ptr<const Printout> printout, int zoom)
    : m_printout(std::move(printout)), m_zoom(zoom)
{
    // A bar that came and went would change the width that the sheets are fitted to.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(scrollStep);
    horizontalScrollBar()->setSingleStep(scrollStep);
}

double PageView::actualSize() const
{
    // A point is 1/72 inch: at 96 dpi the true size is 96 / 72 = 1.33 pixels a point.
    return logicalDpiX() / 72.0;
}

double PageView::pixelsPerPoint() const
{
    const QSizeF room = (viewport()->size() - QSize(2, 2) * spacing).expandedTo({100, 100});
    const double byWidth = room.width() / m_printout->sheetSize().width();
    switch (m_zoom) {
    case PageWidth: return byWidth;
    case WholePage: return std::min(byWidth, room.height() / m_printout->sheetSize().height());
    default: return actualSize() * m_zoom / 100;
    }
}

int PageView::percentage() const
{
    return qRound(100 * pixelsPerPoint() / actualSize());
}

QSize PageView::sheetSize() const
{
    return (m_printout->sheetSize() * pixelsPerPoint()).toSize();
}

int PageView::pitch() const
{
    return sheetSize().height() + spacing;
}

void PageView::showPage(int page)
{
    const int wanted = std::clamp(page, 1, m_printout->pageCount());
    // setValue() can run scrollContentsBy(), which sets m_page from the position, so the wanted
    // page is stored afterwards.
    verticalScrollBar()->setValue((wanted - 1) * pitch());
    m_page = wanted;
}

void PageView::setZoom(int zoom)
{
    m_zoom = zoom;
    arrange();
}

void PageView::arrange()
{
    // Changing a range can move the bar and with it m_page, so the page is remembered first.
    const int shown = m_page;
    const QSize view = viewport()->size();
    const int last = (m_printout->pageCount() - 1) * pitch();
    // The top of the last page stays reachable in a tall view. With 3 pages, a pitch of 800 and a
    // view 600 high the range ends at 1600 + 212 = 1812.
    verticalScrollBar()->setRange(0, last + std::max(pitch() + spacing - view.height(), 0));
    verticalScrollBar()->setPageStep(std::min(view.height(), pitch()));
    horizontalScrollBar()->setRange(0, std::max(sheetSize().width() + 2 * spacing - view.width(), 0));
    horizontalScrollBar()->setPageStep(view.width());
    showPage(shown);
    viewport()->update();
}

void PageView::resizeEvent(QResizeEvent*)
{
    arrange();
}

void PageView::scrollContentsBy(int, int)
{
    // The page is the one a third of the way down the view. With a pitch of 900, a height of 600
    // and the bar at 750, that is 950, page 2.
    const int eye = verticalScrollBar()->value() + std::min(viewport()->height(), pitch()) / 3;
    const int page = std::min(eye / pitch() + 1, m_printout->pageCount());
    viewport()->update();
    if (std::exchange(m_page, page) != page && onScrolled)
        onScrolled();
}

void PageView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), look::surface);
    const int left =
        std::max((viewport()->width() - sheetSize().width()) / 2, spacing) - horizontalScrollBar()->value();
    const int top = verticalScrollBar()->value();
    const int last = std::min((top + viewport()->height() - spacing) / pitch() + 1, m_printout->pageCount());
    for (int page = top / pitch() + 1; page <= last; ++page) {
        const QRect sheet({left, (page - 1) * pitch() + spacing - top}, sheetSize());
        painter.fillRect(sheet.adjusted(-1, -1, 2, 2), look::line);
        painter.fillRect(sheet, Qt::white);
        try {
            m_printout->paint(painter, page, sheet);
        } catch (const Failure& failure) {
            // No message box may open while a window is being painted.
            painter.drawText(sheet, Qt::AlignCenter | Qt::TextWordWrap, failure.message());
        }
    }
}

} // namespace talvoro
