#include "platform/report/column_fit.h"

#include <cmath>

namespace talvoro {

namespace {

/// In characters: a text is not wrapped narrower than this, and a column is given no more air than that.
constexpr int narrowestText = 14;
constexpr int mostAir = 3;
/// In characters: a text column narrower than this holds a flag or a code, where no reader looks for room.
constexpr int shortestName = 5;

/// Three widths of a column, each at least as large as the one before.
struct Wish {
    double least = 0;
    double content = 0;
    double withHead = 0;
    bool isText = false; ///< its texts wrap, and are wider than a code
};

using Stage = double Wish::*;

double sum(const std::vector<Wish>& wishes, Stage stage)
{
    double total = 0;
    for (const Wish& wish : wishes)
        total += wish.*stage;
    return total;
}

void measure(Wish& wish, const PrintCell& cell, bool isHead, const Medium& medium, double character)
{
    const double width = medium.widestRow(cell.text, cell.type) + indentWidth(cell, medium);
    if (isHead) {
        wish.least = std::max(wish.least, medium.widestWord(cell.text, cell.type));
        wish.withHead = std::max(wish.withHead, width);
        return;
    }
    wish.least = std::max(wish.least, cell.wraps ? std::min(width, narrowestText * character) : width);
    wish.content = std::max(wish.content, width);
    wish.isText |= cell.wraps;
}

std::vector<Wish> wishesOf(const Report& report, const Medium& medium, double character,
                           const Heartbeat& heartbeat)
{
    const std::vector<int>& stated = report.columnWidths();
    std::vector<Wish> wishes(stated.size());
    for (int step = 0; step < std::ssize(report.steps()); ++step, heartbeat()) {
        const PrintLine::Kind kind = report.steps()[step].pattern->fixed.kind;
        if (kind == PrintLine::Kind::Free)
            continue;
        for (const PrintCell& cell : report.line(step).cells)
            if (cell.span == 1)
                measure(wishes[cell.column], cell, kind == PrintLine::Kind::ColumnHeads, medium, character);
    }
    for (std::size_t column = 0; column < wishes.size(); ++column) {
        Wish& wish = wishes[column];
        if (stated[column]) {
            wish.content = stated[column] * character;
            wish.withHead = 0;
        }
        wish.content = std::max(wish.content, wish.least);
        wish.isText = wish.isText && wish.content >= shortestName * character;
        wish.withHead = std::max(wish.withHead, wish.content);
        for (const Stage stage : {&Wish::least, &Wish::content, &Wish::withHead})
            wish.*stage = std::ceil(wish.*stage + medium.measures.gap);
    }
    return wishes;
}

/// Hands out the spare room a unit at a time, so that small wishes are met in full and the widest texts wrap.
template <typename Limit>
void grow(std::vector<double>& widths, double& spare, Limit limitOf)
{
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t column = 0; column < widths.size() && spare >= 1; ++column) {
            if (widths[column] < limitOf(column)) {
                ++widths[column];
                --spare;
                grew = true;
            }
        }
    }
}

} // namespace

double indentWidth(const PrintCell& cell, const Medium& medium)
{
    return cell.indent ? cell.indent * medium.widthOf(u"00", cell.type) : 0;
}

ColumnFit fitColumns(const Report& report, const Medium& medium, const Heartbeat& heartbeat)
{
    const double character = medium.widthOf(u"0", {.size = report.layout().size});
    const std::vector<Wish> wishes = wishesOf(report, medium, character, heartbeat);
    const double own = medium.measures.width;
    const double wanted = std::clamp(sum(wishes, &Wish::content), own, std::floor(own * medium.measures.give));
    ColumnFit fit{std::max(wanted, sum(wishes, &Wish::least)), {0}};
    if (wishes.empty())
        return fit;

    std::vector<double> widths;
    for (const Wish& wish : wishes)
        widths.push_back(wish.least);
    double spare = fit.width - sum(wishes, &Wish::least);
    grow(widths, spare, [&](std::size_t column) { return wishes[column].content; });
    grow(widths, spare, [&](std::size_t column) { return wishes[column].withHead; });
    grow(widths, spare, [&](std::size_t column) { return wishes[column].withHead + mostAir * character; });

    // What is left goes to the widest name or text, or, where there is none, to every column alike.
    const auto widest =
        std::ranges::max_element(wishes, {}, [](auto& wish) { return wish.isText * wish.content; });
    if (!widest->isText)
        grow(widths, spare, [&](std::size_t) { return fit.width; });
    widths[widest - wishes.begin()] += spare;

    for (const double width : widths)
        fit.edges.push_back(fit.edges.back() + width);
    return fit;
}

} // namespace talvoro
