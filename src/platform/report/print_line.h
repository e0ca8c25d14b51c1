#pragma once

#include "platform/report/report_layout.h"

#include <QStringList>

// What the renderers draw. `Report` fills in the content, `Pagination` the places, in the units of its medium.

namespace talvoro {

struct Typeface {
    QString font; ///< empty: the standard one
    int size = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;

    friend bool operator==(const Typeface&, const Typeface&) = default;
};

struct PrintCell {
    QString text;
    Typeface type;
    Align align = Align::Left;
    int column = 0; ///< these two in a line that stands in the columns,
    int span = 1;
    int millimetres = 0; ///< and this in any other
    int indent = 0;
    bool wraps = true;
    bool box = false;
    bool ruleBelow = false;
    bool signature = false;

    double left = 0;
    double width = 0;
    double textLeft = 0;
    double textWidth = 0;
    double textTop = 0;
    QStringList rows; ///< the text, wrapped
};

enum class LineRule { None, Thin, Thick };

struct PrintLine {
    enum class Kind { Free, InColumns, ColumnHeads };

    Kind kind = Kind::Free;
    std::vector<PrintCell> cells;
    LineRule above = LineRule::None;
    LineRule below = LineRule::None;
    bool shade = false;
    int spaceAbove = 0; ///< these three in mm
    int leastHeight = 0;
    int chartHeight = 0;

    double top = 0; ///< of its content, between the rules
    double height = 0;
};

using PrintPage = std::vector<PrintLine>;

} // namespace talvoro
