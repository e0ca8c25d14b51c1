#pragma once

#include <QColor>
#include <QIcon>

class QWidget;

/// The one look of every window.
namespace talvoro::look {

inline constexpr QColor accent{0x1f, 0x5f, 0xa8};
inline constexpr QColor accentTint{0xe3, 0xee, 0xfa};
inline constexpr QColor text{0x1d, 0x25, 0x30};
inline constexpr QColor mutedText{0x5d, 0x69, 0x78};
inline constexpr QColor line{0xc9, 0xd0, 0xd9};
inline constexpr QColor window{0xf6, 0xf7, 0xf9};
inline constexpr QColor surface{0xdd, 0xe2, 0xe9};
inline constexpr QColor alert{0xc0, 0x26, 0x26};

inline constexpr int boxHeight = 22;

/// Sets the application's style, font and Hungarian texts; once is enough.
void apply();

/// "first", "previous", "next", "last", "new", "duplicate", "modify", "delete", "save", "undo", "search",
/// "filter", "order", "grid", "print", "query", "calculator", "close", "open", "position", "help", "up",
/// "down", "disk", "star", "clock".
QIcon icon(const QString& name, const QColor& colour = text);

/// The room that so many characters of ordinary text or digits take in the widget's font.
int widthOf(const QWidget& widget, int characters);

} // namespace talvoro::look
