#pragma once

#include "platform/expression/expression.h"
#include "platform/expression/operations.h"

namespace talvoro::expression {

/// One step of a machine that keeps its operands on a stack.
struct Step {
    enum class Code {
        Push,       ///< `constant`
        Read,       ///< slot `number`, as `type`
        Apply,      ///< `operation` to the top `number` operands
        CutLeft,    ///< cuts the text under the top one to the top one's length
        Jump,       ///< to step `number`
        JumpUnless, ///< takes a condition off the stack
        And,        ///< jumps when the top operand settles the result, else drops it
        Or,
    };

    Code code;
    int number = 0;
    ValueType type = ValueType::Null;
    const Operation* operation = nullptr;
    int position = 0; ///< in the source, for a failure's message
    Operand constant;
};

/// A flat list of steps, so that running or destroying a long expression takes no recursion.
struct Program {
    std::vector<Step> steps;
    Shape result;
};

/// Throws `ExpressionError`.
Program compile(const QString& source, const Names& names, ExpressionOptions options);

/// The type's name in a message.
QString nameOf(ValueType type);

} // namespace talvoro::expression
