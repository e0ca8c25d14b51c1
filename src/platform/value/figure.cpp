/*
 * Reads a number typed in Hungarian form into an amount, or into the fault that explains why it
 * was refused, and words that fault for the user. Signs are taken off first, then the rest is
 * split into runs of digits, each kept with the mark before it. The order and sizes of the runs
 * decide whether a point or blank groups thousands or begins the decimals. What passes is rebuilt
 * as plain digits with a point and handed to `Money::parse`. Nothing is kept between calls.
 */
#include "platform/value/figure.h"

#include "platform/value/text.h"

#include <algorithm>
#include <vector>

namespace talvoro {

namespace {

constexpr int currencyDecimals = 4;

/// The digits between two marks, and the mark before them.
struct Run {
    // Null for the first run, so a search for a comma or a point never stops there.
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
    // A lone "0" is refused so that "0.250" is read as a decimal and not as grouped thousands.
    const QString& first = runs.front().digits;
    if (first.isEmpty() || first.size() > 3 || (first.size() > 1 && first.front() == u'0') || first == u"0")
        return false;
    return std::all_of(runs.begin() + 1, runs.end(), [](const Run& run) { return run.digits.size() == 3; });
}

bool marksAll(const std::vector<Run>& runs, QChar mark)
{
    // The first run is skipped, having no mark of its own. A `mark` of ' ' stands for blanks of
    // any width, while "1.250 000" satisfies neither mark.
    return std::all_of(runs.begin() + 1, runs.end(),
                       [mark](const Run& run) { return mark == u' ' ? isBlank(run.mark) : run.mark == mark; });
}

// `TooPrecise` comes in two kinds. Beyond `currencyDecimals` there is no amount; beyond
// `placeDecimals` alone the amount is returned with the fault, so "1,25" with one decimal allowed
// still carries 1.25.
Figure figureOf(bool negative, const std::vector<Run>& whole, QString decimals, int placeDecimals)
{
    // Closing noughts don't count as precision: "1,50" fits where one decimal is allowed.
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
    const auto isSign = [](QChar character) { return character == u'-' || character == u'+'; };
    const auto isMark = [](QChar character) {
        return character == u',' || character == u'.' || isBlank(character);
    };
    if (std::ranges::any_of(text, [&](QChar c) { return !isAsciiDigit(c) && !isMark(c) && !isSign(c); }))
        return {std::nullopt, FigureFault::Character};
    bool negative = false;
    const bool signFirst = !text.isEmpty() && isSign(text.front());
    if (signFirst) {
        negative = text.front() == u'-';
        text = text.sliced(1).trimmed();
    }
    // A minus after the figure is a sign as good as one before it; ",-" is the mark of whole forints on a
    // price, which no box reads.
    if (text.endsWith(u'-')) {
        if (signFirst)
            return {std::nullopt, FigureFault::Sign};
        negative = true;
        text = text.chopped(1).trimmed();
        if (text.endsWith(u',') || text.endsWith(u'.'))
            return unreadable;
    }
    // Catches a sign between digits, a doubled one, and a plus after the figure, since only a
    // minus is taken off the end.
    if (std::ranges::any_of(text, isSign))
        return {std::nullopt, FigureFault::Sign};
    // From here on the text has a digit, so `text.front()` below is valid.
    if (std::none_of(text.begin(), text.end(), isAsciiDigit))
        return unreadable;

    // A decimal mark in front stands for a nought before it: ",5" and ".250" are below one.
    std::vector<Run> runs{{QChar(), text.front() == u',' || text.front() == u'.' ? "0" : ""}};
    for (const QChar character : text) {
        if (isAsciiDigit(character)) {
            runs.back().digits += character;
        } else {
            if (runs.back().digits.isEmpty())
                return unreadable; // two marks side by side
            runs.push_back({character, {}});
        }
    }

    const Figure badGroups{std::nullopt, FigureFault::Groups};
    const auto comma = std::find_if(runs.begin(), runs.end(), [](const Run& run) { return run.mark == u','; });
    // `comma` is the first one, so a second comma or a later point or blank leaves a run behind
    // it.
    if (comma != runs.end()) {
        // Behind the decimal comma stand only decimals; "1,250,000" and "1,250.50" are not Hungarian figures.
        if (comma + 1 != runs.end())
            return {std::nullopt, FigureFault::AfterComma};
        const std::vector<Run> whole(runs.begin(), comma);
        if (whole.size() > 1 && (!areGroups(whole) || !(marksAll(whole, u'.') || marksAll(whole, u' '))))
            return badGroups;
        // "1,250" with two decimals allowed could be 1250 or 1.25, so it is refused. "0,250" and
        // "1234,250" can't be grouped thousands and go on as decimals.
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
        // With two decimals allowed, "1.250" is 1250 and "1.25" is 1.25; with three allowed,
        // "1.250" becomes 1.25.
        const bool mayGroup = runs.back().digits.size() == 3 && areGroups(runs);
        if (!mayGroup || (decimals >= 3 && before.size() == 1)) {
            // The only point is behind these runs and no comma is left, so blanks alone part them
            // and `marksAll` isn't needed.
            if (before.size() > 1 && !areGroups(before))
                return badGroups;
            return figureOf(negative, before, runs.back().digits, decimals);
        }
        if (before.size() > 1)
            return {std::nullopt, FigureFault::Ambiguous}; // "1 234 567.891"
        return figureOf(negative, runs, {}, decimals);
    }
    // Left are figures with blanks only, several points, or a point before a blank.
    if (!areGroups(runs) || !(marksAll(runs, u'.') || marksAll(runs, u' ')))
        return badGroups;
    return figureOf(negative, runs, {}, decimals);
}

QString figureRefusal(QStringView text, FigureFault fault, int decimals)
{
    const QString quoted = "„" + text.trimmed().left(40).toString() + "”";
    switch (fault) {
    // Gives the empty text at the end.
    case FigureFault::None: break;
    case FigureFault::Unreadable: return "Hibás szám: " + quoted + "!";
    case FigureFault::Character:
        return "Hibás szám: " + quoted
               + "! Számban csak számjegy, előjel, tizedesvessző és az ezreseket tagoló pont vagy szóköz állhat.";
    case FigureFault::Sign:
        return "Hibás szám: " + quoted
               + "! Egy előjele lehet, a szám előtt vagy mögött („-127 000”, „127 000-”).";
    case FigureFault::Groups:
        return "Hibás szám: " + quoted
               + "! Az ezreseket pont vagy szóköz tagolja, háromjegyű csoportokban („1.250.000”, „1 250 000”).";
    case FigureFault::AfterComma:
        return "Hibás szám: " + quoted
               + "! A tizedesjel a vessző, utána csak tizedesjegyek állhatnak; az ezreseket ponttal vagy szóközzel "
                 "tagolja („1.250.000”, „1 250 000”).";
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
