/*
 * Sorts rows, crosses two keys into a table and gathers rows into groups. sortRows and tablazat
 * both replace values by their ranks from ranksIn and work on integers from there. Summary is fed
 * row by row through add() and then read through listing(), which works out the results from the
 * running sums. Its groups come out in no set order, so a list that needs one must be sorted
 * afterwards.
 */
#include "query/rules/listing.h"

#include <numeric>

namespace talvoro {

namespace {

/// Each row's place among the different values of the column. Collating is slow, so each is collated once.
std::vector<int> ranksIn(const std::vector<Values>& rows, int column)
{
    std::map<Value, int> ranks;
    for (const Values& row : rows)
        ranks.try_emplace(row[column]);
    std::vector<std::pair<const Value, int>*> ordered;
    for (auto& entry : ranks)
        ordered.push_back(&entry);
    // Other types keep the order of the map, and the first row's type decides for the whole
    // column. For the values B, A, B the ranks become 1, 0, 1.
    if (!rows.empty() && rows.front()[column].type() == ValueType::Text)
        std::ranges::stable_sort(ordered, [](auto* left, auto* right) {
            return compareHungarian(left->first.text(), right->first.text()) < 0;
        });
    for (int rank = 0; auto* entry : ordered)
        entry->second = rank++;

    std::vector<int> ofRows;
    for (const Values& row : rows)
        ofRows.push_back(ranks[row[column]]);
    return ofRows;
}

int rankCount(const std::vector<int>& ranks)
{
    // Ranks run from 0 without gaps, so the highest plus one is the number of different values.
    return ranks.empty() ? 0 : std::ranges::max(ranks) + 1;
}

bool isCalculated(const Kivmezo& column)
{
    return isAmount(column) || column.kezelfunk.contains(u'C') || column.totaltype2 == int(Calculation::Count);
}

Calculation calculationOf(const Kivmezo& column)
{
    using enum Calculation;
    const auto asked = Calculation(column.totaltype2);
    // A sum, average, deviation or variance of something other than a number becomes None, for
    // which Summary keeps the last value.
    const bool suitsAnyType = asked == Count || asked == Minimum || asked == Maximum;
    const bool isPossible = suitsAnyType || storedField(column).valueType() == ValueType::Number;
    return isCalculated(column) && isPossible ? asked : None;
}

/// The column as one of numbers that add up at the end of the list.
Kivmezo asCounts(Kivmezo column)
{
    column.field_type = "N";
    column.picturepar = "999,999,999";
    column.alighment = 2;
    column.totaltype2 = int(Calculation::Sum);
    return column;
}

/// To the nearest ten-thousandth.
Money squareRoot(const Fraction& square)
{
    // The factor 4 yields twice the root in units, which leaves a half to round by. For 2, with
    // 10,000 units to a whole, whole is 800,000,000, twice ends at 28,284 and the result is 14,142
    // units, or 1.4142. For zero the loop is skipped, as it would divide by zero.
    const Fraction scaled = square * (4 * Money::unitsPerWhole * Money::unitsPerWhole);
    const Fraction::Wide whole = scaled.numerator() / scaled.denominator();
    Fraction::Wide twice = whole;
    while (twice > 0 && twice > whole / twice)
        twice = (twice + whole / twice) / 2;
    return Money::fromUnits(std::int64_t((twice + 1) / 2));
}

} // namespace

void sortRows(std::vector<Values>& rows, const std::vector<SortKey>& keys)
{
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable sorts from the least important key to the first leave the first key in charge.
    // Negating the rank, unlike reversing the list, keeps equal rows in the order in which they
    // came.
    for (const SortKey& key : keys | std::views::reverse) {
        const std::vector<int> ranks = ranksIn(rows, key.column);
        std::ranges::stable_sort(order, {}, [&](int row) { return key.descending ? -ranks[row] : ranks[row]; });
    }
    std::vector<Values> sorted;
    sorted.reserve(rows.size());
    for (const int row : order)
        sorted.push_back(std::move(rows[row]));
    rows = std::move(sorted);
}

Listing tablazat(const Listing& list)
{
    constexpr int mostColumns = 250;
    const std::vector<int> rowOf = ranksIn(list.rows, 0);
    const std::vector<int> columnOf = ranksIn(list.rows, 1);
    const int keys = rankCount(columnOf);
    if (keys > mostColumns)
        throw Failure(QString("A táblázatnak legfeljebb %1 oszlopa lehet!").arg(mostColumns));

    // Values that are not numbers are counted, one for each row, instead of being added up.
    const bool counts = storedField(list.columns[2]).valueType() != ValueType::Number;
    Kivmezo figures = counts ? asCounts(list.columns[2]) : list.columns[2];
    figures.kezelfunk = figures._group = QString();
    // One column for the row key, one for each column key and one for the total. Cells start as 0,
    // so a pair that never occurs shows 0. Rows (A, X, 5), (A, Y, 7) and (B, X, 1) give A 5 7 12
    // and B 1 0 1.
    Listing table{std::vector(keys + 2, figures), std::vector(rankCount(rowOf), Values(keys + 2, 0))};
    table.columns.front() = list.columns.front();
    table.columns.back().field_name = "_SUMX";
    table.columns.back().lekfej = "Összesen";

    for (std::size_t index = 0; index < list.rows.size(); ++index) {
        const Values& item = list.rows[index];
        const int column = columnOf[index] + 1;
        table.columns[column].field_name = "C_" + QString::number(column);
        table.columns[column].lekfej = rightAligned(item[1].text(), int(figures.picturepar.size()));
        Values& row = table.rows[rowOf[index]];
        row.front() = item[0];
        for (Value* cell : {&row[column], &row.back()})
            *cell = cell->number() + (counts ? 1 : item[2].number());
    }
    return table;
}

Summary::Summary(std::vector<Kivmezo> columns)
    : m_columns(std::move(columns)), m_key(std::ranges::find_if(m_columns, isCalculated) - m_columns.begin())
{
    // When no column is calculated, m_key spans them all and the list holds each different row
    // once. The calculation is stored before asCounts changes totaltype2 to Sum, so the column is
    // still counted.
    for (Kivmezo& column : m_columns | std::views::drop(m_key.size()))
        if (m_calculations.emplace_back(calculationOf(column)) == Calculation::Count)
            column = asCounts(column);
}

std::size_t Summary::KeyHash::operator()(const Values& key) const
{
    std::size_t hash = 0;
    for (const Value& value : key)
        hash = value.type() == ValueType::Text
                   ? qHash(value.text(), hash)
                   : qHashMulti(hash, value.number().units(), value.date().julianDay());
    return hash;
}

[[gnu::flatten]] void Summary::add(const Values& row)
{
    using enum Calculation;
    // m_key is a buffer reused between calls; the map copies it when a group is new.
    std::copy_n(row.begin(), m_key.size(), m_key.begin());
    Group& group = m_groups[m_key];
    const bool isFirst = group.count++ == 0;
    group.cells.resize(m_calculations.size());
    for (std::size_t index = 0; index < m_calculations.size(); ++index) {
        const Value& value = row[m_key.size() + index];
        Cell& cell = group.cells[index];
        switch (m_calculations[index]) {
        case Deviation:
        case Variance: cell.squares += Fraction(value.number()) * Fraction(value.number()); [[fallthrough]];
        case Sum:
        case Average: cell.sum += value.number(); break;
        // The first row sets the extreme, because a default-built Value could otherwise win the
        // comparison.
        case Minimum: cell.kept = isFirst ? value : std::min(cell.kept, value); break;
        case Maximum: cell.kept = isFirst ? value : std::max(cell.kept, value); break;
        default: cell.kept = value;
        }
    }
}

Value Summary::resultOf(Calculation calculation, const Cell& cell, std::int64_t count)
{
    // The count is at least 1, since groups come into being in add(). Squares and mean stay
    // fractions until the end: 2 and 4 have the variance 20/2 - 3*3 = 1.
    const Fraction mean = Fraction(cell.sum) / count;
    switch (calculation) {
    case Calculation::Count: return count;
    case Calculation::Sum: return cell.sum;
    case Calculation::Average: return roundToCurrency(mean);
    case Calculation::Deviation: return squareRoot(cell.squares / count - mean * mean);
    case Calculation::Variance: return roundToCurrency(cell.squares / count - mean * mean);
    default: return cell.kept;
    }
}

Listing Summary::listing() const
{
    Listing list{m_columns};
    for (const auto& [key, group] : m_groups) {
        Values& row = list.rows.emplace_back(key);
        for (std::size_t index = 0; index < m_calculations.size(); ++index)
            row.push_back(resultOf(m_calculations[index], group.cells[index], group.count));
    }
    return list;
}

} // namespace talvoro
