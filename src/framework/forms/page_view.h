#pragma once

#include <QAbstractScrollArea>

#include <functional>
#include <memory>

namespace talvoro {

class Printout;

/// A printout's sheets one below the other. Only those in sight are laid out and drawn.
class PageView : public QAbstractScrollArea {
public:
    /// Zooms that follow the window's size; any other is a percentage.
    enum Fit { WholePage = -1, PageWidth = -2 };

    PageView(std::shared_ptr<const Printout> printout, int zoom);

    /// The page in the upper part of the view, from 1.
    int page() const { return m_page; }
    void showPage(int page);
    int zoom() const { return m_zoom; }
    void setZoom(int zoom);
    /// The size at which the sheets are shown, whichever the zoom.
    int percentage() const;

    std::function<void()> onScrolled;

    QSize sizeHint() const override { return {760, 440}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    double actualSize() const;
    double pixelsPerPoint() const;
    QSize sheetSize() const;
    int pitch() const;
    void arrange();

    std::shared_ptr<const Printout> m_printout;
    int m_zoom;
    int m_page = 1;
};

} // namespace talvoro
