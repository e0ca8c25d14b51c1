#pragma once

#include "query/rules/terms.h"

#include <unordered_map>

// The steps that shape the selected rows into a list.

namespace talvoro {

struct Listing {
    std::vector<Kivmezo> columns;
    std::vector<Values> rows;
};

struct SortKey {
    int column;
    bool descending = false;
};

/// Texts stand in Hungarian order, and equal rows stay as they came.
void sortRows(std::vector<Values>& rows, const std::vector<SortKey>& keys);

/// One row for each row key and one column for each column key, from a list of the two keys and a value.
Listing tablazat(const Listing& list);

/// Gathers a summary list: the columns before the first calculated one make the groups.
class Summary {
public:
    explicit Summary(std::vector<Kivmezo> columns);

    int groupColumns() const { return int(m_key.size()); }
    void add(const Values& row);
    Listing listing() const;

private:
    struct Cell {
        Value kept; ///< the last value, or the extreme
        Money sum;
        Fraction squares;
    };
    struct Group {
        std::int64_t count = 0;
        std::vector<Cell> cells;
    };
    struct KeyHash {
        std::size_t operator()(const Values& key) const;
    };

    static Value resultOf(Calculation calculation, const Cell& cell, std::int64_t count);

    std::vector<Kivmezo> m_columns;
    std::vector<Calculation> m_calculations; ///< of the columns after the groups'
    Values m_key;
    std::unordered_map<Values, Group, KeyHash> m_groups;
};

} // namespace talvoro
