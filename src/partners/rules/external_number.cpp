#include "partners/rules/external_number.h"

#include "platform/value/text.h"

namespace talvoro {

namespace {

/// In the same width, or one place wider when every digit is a nine. It works on the text, because a number
/// may have more digits than an integer.
QString countedUp(QString digits)
{
    for (qsizetype place = digits.size(); place-- > 0;) {
        QChar& digit = digits[place];
        if (digit != u'9') {
            digit = QChar(digit.unicode() + 1);
            return digits;
        }
        digit = u'0';
    }
    return digits.isEmpty() ? digits : u'1' + digits;
}

} // namespace

QString nextExternalNumber(const QString& number, const QString& businessYear)
{
    const QString text = number.trimmed();
    const QString leading = text.left(std::ranges::find_if_not(text, isAsciiDigit) - text.begin());
    const bool isYear = leading != text && (leading == businessYear || leading == businessYear.right(2));
    if (!leading.isEmpty() && !isYear)
        return countedUp(leading).right(leading.size()) + text.mid(leading.size());

    const qsizetype trailing = std::find_if_not(text.rbegin(), text.rend(), isAsciiDigit) - text.rbegin();
    return text.chopped(trailing) + countedUp(text.right(trailing));
}

} // namespace talvoro
