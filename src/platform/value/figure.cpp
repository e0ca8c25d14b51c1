#include "platform/value/figure.h"

#include "platform/value/text.h"

#include <algorithm>
#include <vector>

namespace talvoro {

namespace {

constexpr int currencyDecimals = 4;

/// The digits between two marks, and the mark before them.
struct Run {
    QChar mark;
    QString digits;
};

/// A blank between groups: a space of any width, but no tab or line break, which stand between fields.
bool isBlank(QChar character)
{
    return character.isSpace() && character.category() != QChar::Other_Control;
}

/// Groups of thousands: a first group of one to three digits that is no lone nought's lead, then groups of
/// three.
bool areGroups(const std::vector<Run>& runs)
{
    const QString& first = runs.front().digits;
    if (first.isEmpty() || first.size() > 3 || (first.size() > 1 && first.front() == u'0') || first == u"0")
        return false;
    return std::all_of(runs.begin() + 1, runs.end(), [](const Run& run) { return run.digits.size() == 3; });
}

bool marksAll(const std::vector<Run>& runs, QChar mark)
{
    return std::all_of(runs.begin() + 1, runs.end(),
                       [mark](const Run& run) { return mark == u' ' ? isBlank(run.mark) : run.mark == mark; });
}

Figure figureOf(bool negative, const std::vector<Run>& whole, QString decimals, int placeDecimals)
{
    while (decimals.endsWith(u'0'))
        decimals.chop(1);
    QString digits;
    for (const Run& run : whole)
        digits += run.digits;
    if (decimals.size() > currencyDecimals)
        return {std::nullopt, FigureFault::TooPrecise};
    std::optional<Money> amount = Money::parse((negative ? "-" : "") + digits + u'.' + decimals);
    if (!amount)
        return {std::nullopt, FigureFault::Unreadable};
    return {amount, decimals.size() > placeDecimals ? FigureFault::TooPrecise : FigureFault::None};
}

} // namespace

Figure readFigure(QStringView text, int decimals)
{
    const Figure unreadable{std::nullopt, FigureFault::Unreadable};
    text = text.trimmed();
    bool negative = false;
    if (text.startsWith(u'-') || text.startsWith(u'+')) {
        negative = text.front() == u'-';
        text = text.sliced(1).trimmed();
    }
    if (std::none_of(text.begin(), text.end(), isAsciiDigit))
        return unreadable;

    // A decimal mark in front stands for a nought before it: ",5" and ".250" are below one.
    std::vector<Run> runs{{QChar(), text.front() == u',' || text.front() == u'.' ? "0" : ""}};
    for (const QChar character : text) {
        if (isAsciiDigit(character)) {
            runs.back().digits += character;
        } else if (character == u',' || character == u'.' || isBlank(character)) {
            if (runs.back().digits.isEmpty())
                return unreadable; // two marks side by side
            runs.push_back({character, {}});
        } else {
            return unreadable;
        }
    }

    const auto comma = std::find_if(runs.begin(), runs.end(), [](const Run& run) { return run.mark == u','; });
    if (comma != runs.end()) {
        // Behind the decimal comma stand only decimals; "1,250,000" and "1,250.50" are not Hungarian figures.
        if (comma + 1 != runs.end())
            return unreadable;
        const std::vector<Run> whole(runs.begin(), comma);
        if (whole.size() > 1 && (!areGroups(whole) || !(marksAll(whole, u'.') || marksAll(whole, u' '))))
            return unreadable;
        if (whole.size() == 1 && comma->digits.size() == 3 && decimals < 3 && areGroups({whole.front()}))
            return {std::nullopt, FigureFault::Ambiguous};
        return figureOf(negative, whole, comma->digits, decimals);
    }

    if (runs.back().digits.isEmpty())
        return unreadable; // a group or a decimal is yet to come
    if (runs.size() == 1)
        return figureOf(negative, runs, {}, decimals);

    const auto points =
        std::count_if(runs.begin(), runs.end(), [](const Run& run) { return run.mark == u'.'; });
    if (points == 1 && runs.back().mark == u'.') {
        const std::vector<Run> before(runs.begin(), runs.end() - 1);
        const bool mayGroup = runs.back().digits.size() == 3 && areGroups(runs);
        if (!mayGroup || (decimals >= 3 && before.size() == 1)) {
            if (before.size() > 1 && !areGroups(before))
                return unreadable;
            return figureOf(negative, before, runs.back().digits, decimals);
        }
        if (before.size() > 1)
            return {std::nullopt, FigureFault::Ambiguous}; // "1 234 567.891"
        return figureOf(negative, runs, {}, decimals);
    }
    if (!areGroups(runs) || !(marksAll(runs, u'.') || marksAll(runs, u' ')))
        return unreadable;
    return figureOf(negative, runs, {}, decimals);
}

QString figureRefusal(QStringView text, FigureFault fault, int decimals)
{
    const QString quoted = "„" + text.trimmed().left(40).toString() + "”";
    switch (fault) {
    case FigureFault::None: break;
    case FigureFault::Unreadable: return "Hibás szám: " + quoted + "!";
    case FigureFault::Ambiguous:
        return "Nem egyértelmű szám: " + quoted
               + ". Az ezreseket ponttal vagy szóközzel tagolja („1.250”, „1 250”), a tizedesjel a vessző!";
    case FigureFault::TooPrecise:
        if (decimals <= 0)
            return "Ebbe a mezőbe csak egész szám írható, fillér (tizedes) nem: " + quoted + "!";
        return QString("Ebbe a mezőbe legfeljebb %1 tizedes írható: ").arg(decimals) + quoted + "!";
    }
    return {};
}

} // namespace talvoro
