#pragma once

#include "platform/expression/operand.h"

namespace talvoro::expression {

struct Token {
    enum class Kind { End, Literal, Name, Sign };

    Kind kind = Kind::End;
    /// A name in lower case, or a sign in its one standard spelling: ".AND." is "and", "#" is "<>".
    QString text;
    Operand literal;
    int position = 0;
    int length = 0;
};

/// The tokens of the source, closed by an `End`. Throws `ExpressionError`.
std::vector<Token> scan(const QString& source);

} // namespace talvoro::expression
