/*
 * Measures how the time to make a PDF grows with the report: 100,000 rows against 10,000, where
 * linear growth would give a ratio of 10. The rows are generated in memory, so no table file is
 * read.
 */
#include "comparison.h"

#include "platform/report/printout.h"

#include <numeric>

namespace talvoro::bench {
namespace {

// The field names used here must be those of the table that items makes.
constexpr char layout[] = R"toml(
title = "Főkönyvi karton"
columns = ["datum", "szoveg", "tartozik+?", "kovetel+?", "Egyenleg: running(tartozik - kovetel)"]
group = [{ by = "szsz", head = "{szsz}" }]
)toml";

ReportData items(int count)
{
    Table rows = Table::inMemory({{{"szsz", FieldType::Text, 8},
                                   {"datum", FieldType::Date},
                                   {"szoveg", FieldType::Text, 40},
                                   {"tartozik", FieldType::Currency},
                                   {"kovetel", FieldType::Currency}}});
    // Each account gets 200 rows on consecutive days, already in the order of the group: rows 0 to
    // 199 go to account 1000, and row 200 starts 1001 on 1 January again.
    for (int index = 0; index < count; ++index) {
        Record row(rows.layout());
        row.set("szsz", QString::number(1000 + index / 200));
        row.set("datum", Date(2026, 1, 1) + index % 200);
        row.set("szoveg", QString("Szolgáltatás, %1. számla").arg(index));
        row.set(index % 2 ? "tartozik" : "kovetel", index % 977 * 1270);
        rows.append(row);
    }
    return {rows};
}

double secondsForPdfOf(int rows)
{
    // The data is made before the clock starts; parsing the layout and counting the pages are
    // timed.
    const ReportData data = items(rows);
    return secondsOf([&] {
        const Printout printout(std::make_shared<Report>(parseLayout(layout, "karton"), data, Surroundings()));
        // Pages are numbered from 1, so three pages give 1, 2, 3.
        std::vector<int> pages(printout.pageCount());
        std::iota(pages.begin(), pages.end(), 1);
        require(printout.pdf(pages).size() > rows, "the PDF holds the rows");
    });
}

const Comparison pdf("PDF of 100,000 rows over one of 10,000", 12,
                     [] { return ratioOf(secondsForPdfOf(100'000), secondsForPdfOf(10'000)); });

} // namespace
} // namespace talvoro::bench
