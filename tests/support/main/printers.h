/*
 * Gives GoogleTest readable text for values. It finds `PrintTo` by argument-dependent lookup, so
 * each overload stands in its type's namespace: the global one for `QString`, `talvoro` for the
 * others.
 */
#pragma once

#include "platform/value/value.h"

#include <ostream>

// How a failed expectation shows our values.

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace talvoro {

inline void PrintTo(Money amount, std::ostream* out)
{
    *out << amount.text().toStdString();
}

inline void PrintTo(Date date, std::ostream* out)
{
    *out << '{' << date.text().toStdString() << '}';
}

inline void PrintTo(const Value& value, std::ostream* out)
{
    *out << value.text().toStdString();
}

} // namespace talvoro
