#pragma once

#include "platform/value/mask.h"

#include <QString>

#include <functional>
#include <optional>

namespace talvoro {

/// What a one-line box takes when typing, a paste or a drop turns its text `before` into `after`. The text is
/// put into the code page of the tables (`inCodePage`): composed, near twins put in, a line break or a tab as
/// one blank and no control character. A letter that the tables cannot hold refuses the change. A paste that is
/// longer than the box's `room` gives what fits of it.
struct TypedText {
    std::optional<QString> text; ///< nothing: the box keeps what it had
    QString message;             ///< to be shown once the change is over
};

/// `conform` gives the text as the box holds it, or nothing when the box cannot; `room` is 0 when the box sets
/// no limit of its own.
TypedText takeTyped(const QString& before, const QString& after, int room,
                    const std::function<std::optional<QString>(const QString&)>& conform);

/// The same for a box of several lines, which has no room of its own.
TypedText takeTypedLines(const QString& after);

/// `text` as a text field of `width` characters (0: no limit) under `mask` holds it while it is typed, with the
/// blanks typed after it; nothing when the mask refuses it or it does not fit. With `placesOnly` the field
/// keeps the mask's places alone, as a code whose written form is longer than its field.
std::optional<QString> fittedToField(const Mask& mask, int width, const QString& text, bool placesOnly = false);

/// A text is never cut without a word: what a box or a cell says of a keystroke that its field has no room for.
QString noRoomFor(int characters);

} // namespace talvoro
