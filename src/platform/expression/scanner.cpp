/*
 * Cuts the source of an expression into tokens, from left to right in a single pass. `scan` asks
 * the scanner for one token after another until the end token arrives; each call skips blanks,
 * decides from the characters ahead what follows, and moves the shared position past it. Literals
 * are turned into operands at once, and alternative spellings of a sign are brought to one. A
 * failure on the way is thrown again with the place where its token began.
 */
#include "platform/expression/scanner.h"

#include "platform/expression/expression.h"
#include "platform/value/text.h"

namespace talvoro::expression {

namespace {

struct Spelling {
    QStringView written;
    // A sign listed with one spelling is its own standard.
    QStringView standard = written;
};

/// A sign stands before the shorter ones that it begins with.
constexpr Spelling signs[] = {
    {u".and.", u"and"},
    {u".or.", u"or"},
    {u".not.", u"not"},
    {u"=="},
    {u"<>"},
    {u"!=", u"<>"},
    {u"#", u"<>"},
    {u"<="},
    {u">="},
    {u"!", u"not"},
    {u"="},
    {u"<"},
    {u">"},
    {u"$"},
    {u"+"},
    {u"-"},
    {u"*"},
    {u"/"},
    {u"%"},
    {u"("},
    {u")"},
    {u","},
};

bool beginsName(QChar character)
{
    // Letters are those of Unicode, so accented names work too.
    return character.isLetter() || character == u'_';
}

Token literal(Operand value)
{
    return {.kind = Token::Kind::Literal, .literal = std::move(value)};
}

class Scanner {
public:
    explicit Scanner(const QString& source) : m_source(source) {}

    Token next()
    {
        while (peek().isSpace())
            ++m_at;
        // Taken after the blanks, so that position and length cover the token alone.
        const int start = m_at;
        try {
            Token token = read();
            token.position = start;
            token.length = m_at - start;
            return token;
        } catch (const Failure& failure) {
            throw ExpressionError(failure.message(), m_source, start);
        }
    }

private:
    Token read()
    {
        // The default token has the kind `End`, which stops the loop in `scan`.
        if (m_at == m_source.size())
            return {};
        if (beginsName(peek()))
            return word();
        // A point followed by a digit starts a number such as ".5"; other points are left for
        // ".t.", ".f." and the dotted signs below.
        if (isAsciiDigit(peek()) || atDecimals())
            return literal(number());
        if (peek() == u'"' || peek() == u'\'')
            return literal(quotedText());
        if (take(u"{"))
            return literal(dateInBraces());
        if (take(u".t."))
            return literal(true);
        if (take(u".f."))
            return literal(false);
        if (const Spelling* sign = signAhead(); sign && take(sign->written))
            return {.kind = Token::Kind::Sign, .text = sign->standard.toString()};
        throw Failure(QString("Érvénytelen jel: ") + peek());
    }

    Token word()
    {
        const int start = m_at;
        // The point of "vevo.vneve" belongs to the name, that of "fizetve.and.lejart" does not.
        while (beginsName(peek()) || isAsciiDigit(peek())
               || (peek() == u'.' && beginsName(peek(1)) && !signAhead()))
            ++m_at;
        const QString text = m_source.sliced(start, m_at - start).toLower();
        // The bare words become the same signs as ".and.", ".or." and ".not.", in any letter case,
        // so they cannot serve as names.
        const bool isSign = text == u"and" || text == u"or" || text == u"not";
        return {.kind = isSign ? Token::Kind::Sign : Token::Kind::Name, .text = text};
    }

    Fraction number()
    {
        Fraction number;
        while (isAsciiDigit(peek()))
            number = number * 10 + m_source[m_at++].digitValue();
        // The point is taken only with a digit behind it. In "1.25" the place shrinks before each
        // digit is added, 1 + 2/10 + 5/100, and the sum stays exact.
        if (atDecimals() && take(u".")) {
            for (Fraction place = 1; isAsciiDigit(peek());)
                number += (place /= 10) * m_source[m_at++].digitValue();
        }
        return number;
    }

    /// A doubled quote stands for one.
    QString quotedText()
    {
        const QChar quote = m_source[m_at++];
        QString text = upTo(quote);
        // A quote right after the closing one continues the text: "a""b" is read as a, then a
        // quote and b are added.
        while (peek() == quote) {
            ++m_at;
            text += quote + upTo(quote);
        }
        return text;
    }

    Operand dateInBraces()
    {
        // The caret is optional and has no effect on the reading.
        take(u"^");
        const QString text = upTo(u'}');
        const auto moment = Timestamp::parse(text);
        // Blank braces give the empty date, but an empty result from a text with letters is
        // refused as a mistake.
        if (!moment || (moment->isEmpty() && std::ranges::any_of(text, [](QChar c) { return c.isLetter(); })))
            throw Failure("Érvénytelen dátum: " + text);
        // The colon decides the type: without one, the literal is a plain date.
        return text.contains(u':') ? Operand(*moment) : Operand(moment->date);
    }

    QString upTo(QChar closing)
    {
        // Returns what lies before the closing character and moves past it; the search starts at
        // the current position.
        const int end = int(m_source.indexOf(closing, m_at));
        if (end < 0)
            throw Failure(QString("Hiányzik a záró jel: ") + closing);
        const int start = std::exchange(m_at, end + 1);
        return m_source.sliced(start, end - start);
    }

    const Spelling* signAhead() const
    {
        // The first match wins, so the table's order decides between "<=" and "<".
        const auto* sign = std::ranges::find_if(signs, [&](const Spelling& s) { return isAhead(s.written); });
        return sign == std::end(signs) ? nullptr : sign;
    }

    bool take(QStringView text)
    {
        const bool found = isAhead(text);
        m_at += found ? int(text.size()) : 0;
        return found;
    }

    bool isAhead(QStringView text) const
    {
        return QStringView(m_source).sliced(m_at).startsWith(text, Qt::CaseInsensitive);
    }
    bool atDecimals() const { return peek() == u'.' && isAsciiDigit(peek(1)); }
    QChar peek(int ahead = 0) const
    {
        // Past the end this gives a null character, which is neither blank, letter nor digit, so
        // the reading loops stop there.
        return m_at + ahead < m_source.size() ? m_source[m_at + ahead] : QChar();
    }

    // Only a reference is kept, so the source must outlive the scanner.
    const QString& m_source;
    int m_at = 0;
};

} // namespace

std::vector<Token> scan(const QString& source)
{
    Scanner scanner(source);
    std::vector<Token> tokens;
    do
        tokens.push_back(scanner.next());
    while (tokens.back().kind != Token::Kind::End);
    return tokens;
}

} // namespace talvoro::expression
