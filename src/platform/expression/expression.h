#pragma once

#include "platform/value/failure.h"
#include "platform/value/value.h"

#include <functional>
#include <memory>
#include <vector>

namespace talvoro {

/// What a name in an expression stands for. The slot is the caller's own number for it.
struct Symbol {
    int slot = 0;
    ValueType type = ValueType::Null;
    int width = 0; ///< of a text field; 0 when it has none
};

/// Resolves a name, given in lower case, perhaps with its table before it: "brutto", "vevo.vneve".
using Names = std::function<std::optional<Symbol>(const QString& name)>;

/// Gives the current value of a slot.
using Slots = std::function<Value(int slot)>;

class ExpressionError : public Failure {
public:
    ExpressionError(const QString& reason, const QString& source, int position);

    const QString& reason() const { return m_reason; }
    /// The offending character's index in the source.
    int position() const { return m_position; }

private:
    QString m_reason;
    int m_position;
};

struct ExpressionOptions {
    /// A query's comparisons read only as much of the left text as the right one has, so `szszam = "31"` means
    /// "begins with 31". `==` compares whole values either way.
    bool comparesBeginnings = false;
    bool allowsFunctions = true;
};

/// The small typed language of tag keys, dictionary checks, filters, layouts and computed query fields.
///
/// It reaches nothing but the names that it is given. Numbers are exact fractions until the result is taken.
/// docs/expressions.md has the syntax.
class Expression {
public:
    /// Parses and checks the types; throws `ExpressionError`.
    Expression(const QString& source, const Names& names, ExpressionOptions options = {});
    /// The same, for an expression that must give one type.
    Expression(const QString& source, const Names& names, ValueType wanted, ExpressionOptions options = {});

    const QString& source() const;
    ValueType type() const;
    /// The longest text that it can give; 0 when that is not known.
    int width() const;
    /// The slots that it reads, each once.
    std::vector<int> slotsRead() const;

    /// A number comes rounded to four decimals, a text without its trailing blanks. A division by zero or an
    /// overflow throws `ExpressionError`.
    Value evaluate(const Slots& slots) const;
    Fraction evaluateExactly(const Slots& slots) const;
    bool holds(const Slots& slots) const;

private:
    struct Compiled;
    std::shared_ptr<const Compiled> m_compiled;
};

} // namespace talvoro
