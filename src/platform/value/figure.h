#pragma once

#include "platform/value/money.h"

#include <QString>

#include <optional>

// A figure as a Hungarian writes it, typed into a box or written into another program's file. The comma is the
// decimal mark. A point or a blank between groups of exactly three digits is a thousands group, and two points
// are always groups: "1.250", "1 250" and "1250" are one thousand two hundred and fifty, "1.250.000" is a
// million and a quarter. A point is a decimal mark only where it cannot be a group: "1250.50", "1.25", "0.250",
// or a lone point in a place that keeps three or more decimals, where "1.250" is one and a quarter. What may be
// meant either way is not read at all: "1,250" where fewer than three decimals are kept (a Hungarian's 1,25 or
// someone else's 1 250), or blanks and a point that could both group ("1 234 567.891"). A minus stands before
// the figure or, as many bookkeepers write a negative amount, after it: "-127 000" and "127 000-" are the same.

namespace talvoro {

/// Why a written figure gives no amount for its place.
enum class FigureFault {
    None,
    Unreadable, ///< no figure: no digit, two marks side by side, a mark at the end, too large
    Character,  ///< a letter or another character that no figure holds: "12Ft"
    Sign,       ///< a sign too many, or one inside the figure: "-127 000-", "12-5"
    Groups,     ///< thousands that are not groups of three, or are apart by both a point and a blank
    AfterComma, ///< marks after the decimal comma, as the English write thousands: "1,250,000"
    Ambiguous,  ///< a thousand or a unit, depending on who wrote it
    TooPrecise, ///< more decimals than its place keeps, such as fillér in a whole-forint place
};

/// Whether the figure is no figure at all, whatever its place.
constexpr bool isUnreadable(FigureFault fault)
{
    return fault != FigureFault::None && fault != FigureFault::Ambiguous && fault != FigureFault::TooPrecise;
}

struct Figure {
    /// What the figure is, whenever it reads: with `TooPrecise` too, unless its decimals go beyond the
    /// currency's four.
    std::optional<Money> amount;
    FigureFault fault = FigureFault::Unreadable;

    /// The amount, only when the place takes it as it stands.
    std::optional<Money> taken() const { return fault == FigureFault::None ? amount : std::nullopt; }
};

/// Reads a figure for a place that keeps `decimals` decimals (0 for whole forints and for counts, at most 4).
/// Blanks around it, a leading "+" or "-" and a trailing "-" are taken; an empty text is no figure.
Figure readFigure(QStringView text, int decimals);

/// The Hungarian message that refuses `text` for its `fault`, for a place that keeps `decimals` decimals: it
/// quotes the text and says what is wrong with it.
QString figureRefusal(QStringView text, FigureFault fault, int decimals);

} // namespace talvoro
