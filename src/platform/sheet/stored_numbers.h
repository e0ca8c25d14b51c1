#pragma once

#include "platform/value/value.h"

#include <map>
#include <vector>

// A workbook keeps numbers and dates alike in binary floating point, and only a cell's format tells them apart.
// They become exact values here, at the door.

namespace talvoro {

/// Nothing for a value that is no number, and for a date before the workbook's calendar begins.
std::optional<double> storedNumberOf(const Value& value);

/// What a workbook's formats say about its numbers.
struct NumberFormats {
    std::map<int, QString> codes;  ///< of the formats that the book defines, by their number
    std::vector<int> ofCellFormat; ///< the number format of each cell format
    bool daysFrom1904 = false;

    /// A number that is too large for an amount, such as a bank account's, comes as its digits.
    Value valueOf(double stored, int cellFormat) const;
};

} // namespace talvoro
