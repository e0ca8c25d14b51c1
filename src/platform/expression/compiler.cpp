#include "platform/expression/compiler.h"

#include "platform/expression/scanner.h"

namespace talvoro::expression {

namespace {

using Code = Step::Code;

/// How tightly an operator binds, the loosest first.
enum Level { Or, And, Not, Comparison, Sum, Product, Sign };

constexpr std::pair<QStringView, Level> infixOperators[] = {
    {u"or", Or},        {u"and", And},       {u"=", Comparison}, {u"==", Comparison}, {u"<>", Comparison},
    {u"<", Comparison}, {u"<=", Comparison}, {u">", Comparison}, {u">=", Comparison}, {u"$", Comparison},
    {u"+", Sum},        {u"-", Sum},         {u"*", Product},    {u"/", Product},     {u"%", Product},
};

std::optional<Level> infixLevel(const Token& token)
{
    for (const auto& [sign, level] : infixOperators) {
        if (token.kind == Token::Kind::Sign && token.text == sign)
            return level;
    }
    return std::nullopt;
}

Shape shapeOf(const Operand& literal)
{
    constexpr int widestKnownText = 9999;
    Shape shape{literal.type()};
    if (shape.type == ValueType::Text)
        shape.width = int(literal.text().size());
    if (shape.type == ValueType::Number && literal.number() <= widestKnownText)
        shape.constant = literal.count();
    return shape;
}

/// Checks the types and writes the steps in one pass over the tokens.
class Compiler {
public:
    Compiler(const QString& source, const Names& names, ExpressionOptions options)
        : m_source(source), m_names(names), m_options(options), m_tokens(scan(source))
    {}

    Program program()
    {
        const Shape result = expression(Or);
        if (ahead().kind != Token::Kind::End)
            fail("Nem várt folytatás: " + written(ahead()), ahead());
        return {std::move(m_steps), result};
    }

private:
    /// Reads on as long as the operators bind at least as tightly as `loosest`.
    Shape expression(int loosest)
    {
        constexpr int deepestNesting = 200;
        if (++m_depth > deepestNesting)
            fail("Túl mélyen egymásba ágyazott kifejezés", ahead());

        Shape left = operand();
        for (auto level = infixLevel(ahead()); level && *level >= loosest; level = infixLevel(ahead())) {
            const Token& sign = next();
            left = *level <= And ? connective(sign, *level, left) : infix(sign, *level, left);
        }
        --m_depth;
        return left;
    }

    Shape operand()
    {
        const Token& token = next();
        if (token.kind == Token::Kind::Literal) {
            add({.code = Code::Push, .constant = token.literal});
            return shapeOf(token.literal);
        }
        if (token.kind == Token::Kind::Name)
            return take(u"(") ? call(token) : name(token);
        if (token.text == u"not")
            return apply(token, {expression(Not)});
        if (token.text == u"-" || token.text == u"+")
            return apply(token, {expression(Sign)});
        if (token.text != u"(")
            fail("Hiányzik egy érték", token);
        const Shape inner = expression(Or);
        expect(u")");
        return inner;
    }

    Shape name(const Token& token)
    {
        const auto symbol = m_names(token.text);
        if (!symbol || symbol->type == ValueType::Null)
            fail("Ismeretlen név: " + written(token), token);
        add({.code = Code::Read, .number = symbol->slot, .type = symbol->type});
        return {symbol->type, symbol->width > 0 ? std::optional(symbol->width) : std::nullopt};
    }

    Shape call(const Token& function)
    {
        if (!m_options.allowsFunctions)
            fail("Itt nem használható függvény: " + written(function), function);
        if (function.text == u"iif")
            return choice(function);
        if (!isOperation(function.text))
            fail("Ismeretlen függvény: " + written(function), function);

        std::vector<Shape> arguments;
        if (!take(u")")) {
            do
                arguments.push_back(expression(Or));
            while (take(u","));
            expect(u")");
        }
        return apply(function, arguments);
    }

    /// Only the chosen branch runs, so `iif(db = 0, 0, ertek / db)` is safe.
    Shape choice(const Token& function)
    {
        const Shape condition = expression(Or);
        expect(u",");
        const auto toSecond = add({Code::JumpUnless});
        const Shape first = expression(Or);
        expect(u",");
        const auto toEnd = add({Code::Jump});
        land(toSecond);
        const Shape second = expression(Or);
        expect(u")");
        land(toEnd);
        if (condition.type != ValueType::Logical || !agree(first.type, second.type))
            failOnTypes(function, {condition, first, second});
        return oneOf(std::array{first, second});
    }

    Shape connective(const Token& sign, Level level, const Shape& left)
    {
        const auto toEnd = add({level == And ? Code::And : Code::Or});
        const Shape right = expression(level + 1);
        land(toEnd);
        if (left.type != ValueType::Logical || right.type != ValueType::Logical)
            failOnTypes(sign, {left, right});
        return right;
    }

    Shape infix(const Token& sign, Level level, const Shape& left)
    {
        const Shape right = expression(level + 1);
        const bool comparesTexts = level == Comparison && left.type == ValueType::Text && sign.text != u"$";
        if (comparesTexts && m_options.comparesBeginnings && sign.text != u"==")
            add({Code::CutLeft});
        return apply(sign, {left, right});
    }

    Shape apply(const Token& token, const std::vector<Shape>& arguments)
    {
        const Operation* operation = findOperation(token.text, arguments);
        if (!operation)
            failOnTypes(token, arguments);
        add({.code = Code::Apply,
             .number = int(arguments.size()),
             .operation = operation,
             .position = token.position});
        return operation->resultFor(arguments);
    }

    std::size_t add(Step step)
    {
        m_steps.push_back(std::move(step));
        return m_steps.size() - 1;
    }

    /// Aims an earlier jump at the step that comes next.
    void land(std::size_t jump) { m_steps[jump].number = int(m_steps.size()); }

    const Token& ahead() const { return m_tokens[m_next]; }
    const Token& next() { return m_tokens[m_next++]; }

    bool take(QStringView sign)
    {
        const bool found = ahead().kind == Token::Kind::Sign && ahead().text == sign;
        m_next += found;
        return found;
    }

    void expect(QStringView sign)
    {
        if (!take(sign))
            fail(sign == u"," ? "Hiányzik egy vessző" : "Hiányzik a záró zárójel", ahead());
    }

    QString written(const Token& token) const { return m_source.sliced(token.position, token.length); }

    [[noreturn]] void failOnTypes(const Token& token, const std::vector<Shape>& arguments) const
    {
        QStringList types;
        for (const Shape& argument : arguments)
            types.append(nameOf(argument.type));
        fail("A(z) " + written(token) + " nem alkalmazható erre: (" + types.join(", ") + ")", token);
    }

    [[noreturn]] void fail(const QString& reason, const Token& token) const
    {
        throw ExpressionError(reason, m_source, token.position);
    }

    const QString& m_source;
    const Names& m_names;
    const ExpressionOptions m_options;
    const std::vector<Token> m_tokens;
    std::size_t m_next = 0;
    int m_depth = 0;
    std::vector<Step> m_steps;
};

} // namespace

Program compile(const QString& source, const Names& names, ExpressionOptions options)
{
    return Compiler(source, names, options).program();
}

QString nameOf(ValueType type)
{
    constexpr const char* names[] = {"üres", "szöveg", "szám", "logikai", "dátum", "időpont"};
    return names[int(type)];
}

} // namespace talvoro::expression
