#pragma once

#include "platform/expression/operand.h"

#include <span>
#include <string_view>

namespace talvoro::expression {

/// What is known of a part of an expression before any row is read.
struct Shape {
    ValueType type = ValueType::Null;
    std::optional<int> width;    ///< the longest text that it gives
    std::optional<int> constant; ///< a small whole number that is written out, like the 3 of `left(szszam, 3)`
};

using Arguments = std::span<const Operand>;
using Shapes = std::span<const Shape>;

/// An operator or a function, for one list of argument types.
struct Operation {
    QStringView name;
    /// A letter for each argument: Text, Number, Logical, Date (a timestamp will do), or A for any type that
    /// agrees with the first argument's. Those after "|" may be left out, and "*" repeats the last.
    std::string_view parameters;
    /// One of the same letters, or S for a timestamp.
    char result;
    Operand (*apply)(Arguments);
    std::optional<int> (*width)(Shapes) = nullptr;

    Shape resultFor(Shapes arguments) const;
};

bool isOperation(QStringView name);
/// Null when no operation of that name takes such arguments.
const Operation* findOperation(QStringView name, Shapes arguments);

/// Whether values of the two types can be compared, or stand in for each other.
bool agree(ValueType one, ValueType other);
/// The shape of a result that is one of the alternatives.
Shape oneOf(Shapes alternatives);

} // namespace talvoro::expression
