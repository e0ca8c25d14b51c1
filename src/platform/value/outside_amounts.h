#pragma once

#include "platform/value/failure.h"
#include "platform/value/figure.h"
#include "platform/value/mask.h"
#include "platform/value/money.h"
#include "platform/value/value.h"

#include <optional>

// Amounts that other programs write into the files they hand over. An amount that cannot be read must never
// become 0 on its way into the books, nor lose its fillér or its leading digits: its file is refused whole,
// with a message that says where it stands.

namespace talvoro {

/// Where an amount stands in another program's file, as its refusal names it.
struct AmountPlace {
    QString file;  ///< the file's name: "szamlak.csv"
    QString row;   ///< "3. sorában", "munkafüzet 3. sorában", "állomány 2. számlájában"
    QString field; ///< "W oszlop", "bruttoarossz elem", "osszeg mező"
};

/// Whether the file's kind lets an amount be left empty, and then it counts as 0.
enum class Blank { IsZero, IsMissing };

/// What the field that an amount goes into keeps. A forint journal's amount keeps whole forints, as many digits
/// as its mask shows; a currency field with no mask keeps four decimals and all that it holds.
struct AmountRoom {
    int wholeDigits = 0; ///< 0: no more than a currency field holds anyway
    int decimals = 4;

    /// The room that a number mask such as "999,999,999" gives.
    static AmountRoom of(const Mask& mask) { return {mask.wholeDigits(), mask.decimals()}; }
};

/// The amount that `text` gives as a figure, read for `room`'s decimals by the rule of `readFigure`; or a
/// `Failure` that names the place: for a blank text that may not be missing, a text that is no figure or one
/// that may mean a thousand as well as a unit, fillér in a whole-forint field, or more digits than it shows.
Money outsideAmount(QStringView text, const Figure& figure, Blank blank, const AmountPlace& place,
                    AmountRoom room = {});

/// An amount of another program's table or workbook: a number as it is, and a text (a number that the program
/// kept as text) only when it reads whole as a figure. Anything else, a date or an error such as "#NUM!",
/// refuses the file as `outsideAmount` of a text does.
Money outsideAmount(const Value& value, Blank blank, const AmountPlace& place, AmountRoom room = {});

/// The amount as it stands when it fits `room`; else the `Failure` that names its place and quotes the amount
/// as `written`, or as a Hungarian reads it when it came as a number: one with fillér for a whole-forint field,
/// or one with more digits than the field's mask shows.
Money fittedAmount(Money amount, QStringView written, const AmountPlace& place, AmountRoom room);

/// What every refusal of an outside file ends with: nothing of it reached the books.
inline constexpr const char* nothingTaken = "\nAz állományból semmit sem vettem át!";

} // namespace talvoro
