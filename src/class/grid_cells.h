#pragma once

#include "class/grid.h"

namespace talvoro {

/// A grid's column once its table is known: nothing is left out any more.
struct GridCells {
    GridCells(const Column& column, const Layout& layout);

    QString source; ///< the field or the expression
    QString header;
    int characters = 0;
    Mask mask;
    std::optional<int> field;
    ValueType type = ValueType::Null; ///< of a computed column it is known only from its values
    std::function<Value(const Record&)> read;

    QString text(const Value& value) const;
};

/// One for each column; without columns, one for each field.
std::vector<GridCells> cellsOf(const Columns& columns, const Layout& layout);

} // namespace talvoro
