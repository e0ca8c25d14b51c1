#include "platform/expression/expression.h"

#include "platform/expression/compiler.h"

#include <QVarLengthArray>

namespace talvoro {

using expression::Operand;
using expression::Step;

ExpressionError::ExpressionError(const QString& reason, const QString& source, int position)
    : Failure(reason + "\nA kifejezés " + QString::number(position + 1) + ". karakterénél: " + source),
      m_reason(reason), m_position(position)
{}

struct Expression::Compiled {
    using Stack = QVarLengthArray<Operand, 16>;

    QString source;
    expression::Program program;

    Operand run(const Slots& slots) const
    {
        Stack stack;
        for (std::size_t next = 0; next < program.steps.size();) {
            const Step& step = program.steps[next];
            next = perform(step, stack, slots) ? next + 1 : step.number;
        }
        return std::move(stack.back());
    }

    /// False when the step jumps.
    bool perform(const Step& step, Stack& stack, const Slots& slots) const
    {
        switch (step.code) {
        case Step::Code::Push: stack.append(step.constant); break;
        case Step::Code::Read: stack.emplace_back(slots(step.number), step.type); break;
        case Step::Code::Apply: apply(step, stack); break;
        case Step::Code::CutLeft: {
            Operand& left = stack[stack.size() - 2];
            left = left.text().left(stack.back().text().size());
            break;
        }
        case Step::Code::Jump: return false;
        case Step::Code::JumpUnless: {
            const bool holds = stack.back().logical();
            stack.removeLast();
            return holds;
        }
        case Step::Code::And:
        case Step::Code::Or:
            if (stack.back().logical() == (step.code == Step::Code::Or))
                return false;
            stack.removeLast();
            break;
        }
        return true;
    }

    void apply(const Step& step, Stack& stack) const
    {
        Operand* arguments = stack.end() - step.number;
        *arguments = at(step.position, [&] { return step.operation->apply({arguments, stack.end()}); });
        stack.erase(arguments + 1, stack.end());
    }

    /// Gives a failure of the arithmetic its place in the source.
    template <typename Calculation>
    std::invoke_result_t<Calculation> at(int position, Calculation calculate) const
    {
        try {
            return calculate();
        } catch (const Failure& failure) {
            throw ExpressionError(failure.message(), source, position);
        }
    }
};

Expression::Expression(const QString& source, const Names& names, ExpressionOptions options)
    : m_compiled(std::make_shared<Compiled>(Compiled{source, expression::compile(source, names, options)}))
{}

Expression::Expression(const QString& source, const Names& names, ValueType wanted, ExpressionOptions options)
    : Expression(source, names, options)
{
    using expression::nameOf;
    if (type() != wanted)
        throw ExpressionError("Az eredmény típusa " + nameOf(wanted) + " helyett " + nameOf(type()), source, 0);
}

const QString& Expression::source() const
{
    return m_compiled->source;
}

ValueType Expression::type() const
{
    return m_compiled->program.result.type;
}

int Expression::width() const
{
    return type() == ValueType::Text ? m_compiled->program.result.width.value_or(0) : 0;
}

std::vector<int> Expression::slotsRead() const
{
    std::vector<int> slots;
    for (const Step& step : m_compiled->program.steps) {
        if (step.code == Step::Code::Read && std::ranges::find(slots, step.number) == slots.end())
            slots.push_back(step.number);
    }
    return slots;
}

Value Expression::evaluate(const Slots& slots) const
{
    const Operand result = m_compiled->run(slots);
    // One branch of a choice may be a date where the other is a timestamp.
    if (type() == ValueType::Timestamp)
        return result.moment();
    return m_compiled->at(0, [&] { return result.value(); });
}

Fraction Expression::evaluateExactly(const Slots& slots) const
{
    return type() == ValueType::Number ? m_compiled->run(slots).number() : evaluate(slots).number();
}

bool Expression::holds(const Slots& slots) const
{
    return evaluate(slots).logical();
}

} // namespace talvoro
