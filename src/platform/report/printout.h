#pragma once

#include "platform/report/pagination.h"
#include "platform/report/paper.h"

class QPagedPaintDevice;
class QPainter;
class QRectF;

namespace talvoro {

/// A report on A4 sheets: for the preview, the printer and PDF.
class Printout {
public:
    explicit Printout(
        std::shared_ptr<const Report> report, const Heartbeat& heartbeat = [] {});

    const Report& report() const { return *m_report; }
    int pageCount() const { return m_pages.count(); }
    /// In points.
    QSizeF sheetSize() const { return m_paper.size(); }

    /// Draws a page, counted from 1, so that its sheet fills `sheet`.
    void paint(QPainter& painter, int page, const QRectF& sheet) const;

    /// The pages in the order given; `heartbeat` follows each. A device that fails is a `Failure`.
    void print(QPagedPaintDevice& device, const std::vector<int>& pages, const Heartbeat& heartbeat) const;
    QByteArray pdf(
        const std::vector<int>& pages, const Heartbeat& heartbeat = [] {}) const;

private:
    std::shared_ptr<const Report> m_report;
    Paper m_paper;
    Pagination m_pages;
};

} // namespace talvoro
