#include "framework/plain_list.h"

#include "platform/report/report_layout.h"

namespace talvoro {

namespace {

/// About as many characters as an upright page holds, when names are shorter than their fields.
constexpr int uprightCharacters = 130;

int widthOf(const GridColumn& column, const Layout& fields)
{
    const auto field = fields.find(column.value);
    const int width = column.width || !field ? column.width : fields[*field].width;
    return std::clamp(width, 8, 30) + 2;
}

} // namespace

QString plainListLayout(const Structure& structure)
{
    ReportLayout layout{.title = Phrase::literal(structure.caption), .rows = structure.name};
    int characters = 0;
    for (const GridColumn& column : structure.grid) {
        layout.columns.push_back(
            {.value = column.value, .header = Phrase::literal(column.header), .mask = column.mask});
        characters += widthOf(column, structure.schema.layout);
    }
    layout.landscape = characters > uprightCharacters;
    return layoutText(layout);
}

} // namespace talvoro
