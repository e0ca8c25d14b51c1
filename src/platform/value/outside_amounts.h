#pragma once

#include "platform/value/failure.h"
#include "platform/value/money.h"
#include "platform/value/value.h"

#include <optional>

// Amounts that other programs write into the files they hand over. An amount that cannot be read must never
// become 0 on its way into the books: its file is refused whole, with a message that says where it stands.

namespace talvoro {

/// Where an amount stands in another program's file, as its refusal names it.
struct AmountPlace {
    QString file;  ///< the file's name: "szamlak.csv"
    QString row;   ///< "3. sorában", "munkafüzet 3. sorában", "állomány 2. számlájában"
    QString field; ///< "W oszlop", "bruttoarossz elem", "osszeg mező"
};

/// Whether the file's kind lets an amount be left empty, and then it counts as 0.
enum class Blank { IsZero, IsMissing };

/// The amount read from `text`, or a `Failure` that names the place: when `read` is nothing (the text is no
/// amount, or one too large for the currency), or when the text is blank and the amount may not be missing.
Money outsideAmount(QStringView text, std::optional<Money> read, Blank blank, const AmountPlace& place);

/// An amount of another program's table or workbook: a number as it is, and a text (a number that the program
/// kept as text) only when it reads whole as an amount. Anything else, a date or an error such as "#NUM!",
/// refuses the file as `outsideAmount` of a text does.
Money outsideAmount(const Value& value, Blank blank, const AmountPlace& place);

/// What every refusal of an outside file ends with: nothing of it reached the books.
inline constexpr const char* nothingTaken = "\nAz állományból semmit sem vettem át!";

} // namespace talvoro
