#pragma once

#include "platform/report/medium.h"

#include <QSizeF>

#include <memory>

class QFont;

namespace talvoro {

inline constexpr char standardFont[] = "Liberation Sans";

/// An A4 sheet, measured in points. Its type is measured and drawn unhinted and many times enlarged, so a line
/// breaks at the same word on the screen, on the printer and in a PDF.
class Paper : public Medium {
public:
    static constexpr double margin = 40;
    /// A painter that draws with `font` counts so many units to the point.
    static constexpr int fineness = 20;

    explicit Paper(bool landscape);
    ~Paper() override;

    /// The whole sheet, with its margins.
    QSizeF size() const { return {measures.width + 2 * margin, measures.height + 2 * margin}; }
    const QFont& font(const Typeface& type) const;

    double widthOf(QStringView text, const Typeface& type) const override;
    double rowHeight(const Typeface& type) const override { return type.size * 1.2; }
    double down(int millimetres) const override { return millimetres * measures.millimetre; }
    double heightAt(double widening) const override { return measures.height * widening; }
    QString pageLabel(int page, int pages) const override;

private:
    struct Face;
    const Face& face(const Typeface& type) const;

    mutable std::vector<std::unique_ptr<Face>> m_faces;
};

} // namespace talvoro
