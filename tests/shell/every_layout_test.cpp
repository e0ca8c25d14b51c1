/*
 * Prints the shipped report layouts that name a row structure, one made-up row apiece, and checks
 * that they give at least one page and a PDF with content. The values come from the two fullValue
 * overloads, which fullRecord gathers into a record and oneRowFor into the data of one report. The
 * test then passes that data through runReport, paginate and writePdf, in that order. No stored
 * rows are needed, since the table is built in memory from the dictionary's structure.
 */
#include "framework/context.h"
#include "platform/desktop/path.h"
#include "platform/report/printout.h"
#include "shell/subsystems.h"
#include "support/office/office.h"
#include "support/report/printed.h"

namespace talvoro::test {
namespace {

/// A value that fills the field, so that a column too narrow for it shows.
Value fullValue(const Field& field)
{
    switch (field.type) {
    case FieldType::Text:
    // The phrase is 22 characters long, so a field without a width gets all of it, as does a wider
    // one, and a field of 9 gets its first word.
    case FieldType::Memo: return QString("Árvíztűrő tükörfúrógép").left(field.width > 0 ? field.width : 22);
    case FieldType::Numeric: {
        // Two positions besides the decimals stay free: width 12 with 2 decimals gives eight
        // eights. Nine is the cap, and a field too narrow for one digit, such as width 3 with 2
        // decimals, gets 1.
        const int places = std::min(field.width - field.decimals - 2, 9);
        return places > 0 ? Money(QString(places, u'8').toLongLong()) : Money(1);
    }
    case FieldType::Integer: return Money(888'888);
    case FieldType::Currency: return Money(888'888'888);
    case FieldType::Date: return Date(2026, 3, 15);
    case FieldType::Timestamp: return Timestamp{{2026, 3, 15}};
    case FieldType::Logical: return true;
    }
    return {};
}

Value fullValue(ValueType type)
{
    switch (type) {
    case ValueType::Text: return "Árvíztűrő tükörfúrógép";
    case ValueType::Number: return Money(8'888'888);
    case ValueType::Logical: return true;
    case ValueType::Date: return Date(2026, 3, 15);
    case ValueType::Timestamp: return Timestamp{{2026, 3, 15}};
    case ValueType::Null: break;
    }
    return {};
}

Record fullRecord(const Layout& layout)
{
    Record record(layout);
    for (int field = 0; field < layout.size(); ++field)
        record.set(field, fullValue(layout[field]));
    return record;
}

struct EveryLayout : testing::Test, Office {
    EveryLayout() : Office({addAllEntries}) {}

    /// One row of the layout's structure, with every record and value that the layout declares.
    std::optional<ReportData> oneRowFor(const ReportLayout& layout)
    {
        const Structure* rows = context.dictionary.find(layout.rows.text);
        if (!rows)
            return std::nullopt;
        ReportData data;
        data.rows = Table::inMemory(rows->schema);
        data.rows.append(fullRecord(rows->schema.layout));
        // Unlike a missing row structure, which ends the test, a record whose structure the
        // dictionary lacks is left out of the data.
        for (const auto& [name, entry] : layout.records)
            if (const Structure* structure = context.dictionary.find(entry.text))
                data.records[name] = fullRecord(structure->schema.layout);
        for (const auto& [name, type] : layout.values)
            data.values[name] = fullValue(type);
        return data;
    }
};

// Set TALVORO_SHOTS to a folder to keep the PDFs and look at them.
TEST_F(EveryLayout, EveryShippedLayoutWithRowsPrintsItsPages)
{
    const QString pictures = qEnvironmentVariable("TALVORO_SHOTS", folder.path());
    int printed = 0;
    for (const QString& path : shippedLayouts()) {
        const ReportLayout layout = layoutNamed(context, path);
        if (layout.rows.isEmpty())
            continue;
        const std::optional<ReportData> data = oneRowFor(layout);
        ASSERT_TRUE(data) << "no structure " << layout.rows.text.toStdString() << " for " << path.toStdString();
        const QString pdf = joinPath(pictures, baseNameOf(path) + ".pdf");
        // A Failure is noted against its layout and the loop goes on, so one run reports the other
        // layouts too.
        try {
            const auto printout = paginate(context, runReport(context, layout, *data));
            EXPECT_GE(printout->pageCount(), 1) << path.toStdString();
            writePdf(context, *printout, pdf);
        } catch (const Failure& failure) {
            ADD_FAILURE() << path.toStdString() << ": " << failure.message().toStdString();
        }
        EXPECT_GT(QFileInfo(pdf).size(), 0) << path.toStdString();
        ++printed;
    }
    // Without this, an empty or shortened list of layouts would pass unnoticed.
    EXPECT_GT(printed, 50);
}

} // namespace
} // namespace talvoro::test
