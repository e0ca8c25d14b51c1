#pragma once

#include "platform/report/print_line.h"

namespace talvoro {

/// What a report is laid out on, in units of its own: paper in points, a text list in characters and lines.
class Medium {
public:
    struct Measures {
        double width;
        double height;
        /// How many times wider the page may be made, by smaller type, before texts are wrapped.
        double give;
        double gap;        ///< between two cells
        double padding;    ///< above and below a line's text
        double rule;       ///< the room that a rule takes
        double millimetre; ///< across the page
    };

    explicit Medium(const Measures& measures) : measures(measures) {}
    virtual ~Medium() = default;

    virtual double widthOf(QStringView text, const Typeface& type) const = 0;
    virtual double rowHeight(const Typeface& type) const = 0;
    /// So many millimetres down the page.
    virtual double down(int millimetres) const = 0;
    virtual double chartHeight(int millimetres) const { return down(millimetres); }
    /// The page's height when it has been made so many times wider.
    virtual double heightAt(double widening) const = 0;
    /// Empty when the medium numbers its pages itself.
    virtual QString pageLabel(int page, int pages) const = 0;

    /// Breaks the text at blanks and line ends, and within a word that is wider than a row; never in a number.
    QStringList wrapped(const QString& text, const Typeface& type, double width) const;
    double widestWord(const QString& text, const Typeface& type) const;
    double widestRow(const QString& text, const Typeface& type) const;

    const Measures measures;
};

} // namespace talvoro
