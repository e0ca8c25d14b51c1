#pragma once

#include "platform/value/value.h"

#include <map>
#include <vector>

// A workbook keeps numbers and dates alike in binary floating point, and only a cell's format tells them apart.
// They become exact values here, at the door.

namespace talvoro {

/// The shortest decimal text that reads back as `stored`, which is what was typed: 0.1, not
/// 0.1000000000000000055. Empty for an infinity or a NaN.
QString shortestDecimal(double stored);

/// `decimal` with its point moved `places` to the left, in the text: "7" in hundredths is "0.07".
QString pointMovedLeft(const QString& decimal, int places);

/// Nothing for a value that is no number, and for a date before the workbook's calendar begins.
std::optional<double> storedNumberOf(const Value& value);

/// What a workbook's formats say about its numbers.
struct NumberFormats {
    std::map<int, QString> codes;  ///< of the formats that the book defines, by their number
    std::vector<int> ofCellFormat; ///< the number format of each cell format
    bool daysFrom1904 = false;

    /// A number that is too large for an amount, such as a bank account's, comes as its digits.
    Value valueOf(double stored, int cellFormat) const
    {
        return valueOfDecimal(shortestDecimal(stored), cellFormat);
    }
    /// The same of a number given as its exact decimal text. An infinity or a NaN, which has no decimal text,
    /// is no number that a cell can show: it comes as the error that a spreadsheet shows for it, "#NUM!", and
    /// never as an empty cell, which an amount column would take for 0.
    Value valueOfDecimal(const QString& decimal, int cellFormat) const;
};

} // namespace talvoro
