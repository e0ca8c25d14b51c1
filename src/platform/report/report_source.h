#pragma once

#include "platform/report/report_data.h"
#include "platform/report/report_layout.h"

#include <deque>

namespace talvoro {

/// What every report is given without asking.
struct Surroundings {
    QString client;
    QString year;
    Timestamp now;
    /// Records that a layout need not declare.
    std::map<QString, Record> records;
    /// The fields of a dictionary entry, with their column heads as captions.
    std::function<std::optional<Layout>(const QString& entry)> fieldsOf;
};

/// Called again and again during long work, so that a status window can keep moving.
using Heartbeat = std::function<void()>;

/// Where in the report a line stands.
struct ReportPosition {
    int row = 0;     ///< whose fields it reads
    int level = 0;   ///< of the group that its totals cover; 0 is the whole report
    int printed = 0; ///< how many rows a running total has behind it
    int page = 0;
    int pages = 0;
};

struct ReportFormula {
    Expression expression;
    QString origin;
    /// When it is no more than a field's name.
    std::optional<Field> field;
};

/// A text with its expressions compiled.
struct TextPattern {
    struct Piece {
        QString before;
        std::optional<ReportFormula> formula;
        Mask mask;
        bool blankZero = false;
    };
    std::vector<Piece> pieces;
};

/// The rows of a report in their groups, and all that the layout's expressions can name.
class ReportSource {
public:
    ReportSource(const ReportLayout& layout, const ReportData& data, const Surroundings& surroundings,
                 const Heartbeat& heartbeat);
    ReportSource(const ReportSource&) = delete;
    ReportSource& operator=(const ReportSource&) = delete;

    // A mistake in the layout is a `Failure` that says where it stands.

    ReportFormula formula(const Phrase& phrase, std::optional<ValueType> wanted = {});
    TextPattern pattern(const Phrase& text);

    Value evaluate(const ReportFormula& formula, const ReportPosition& position) const;
    /// The blanks within an amount are no-break spaces.
    QString text(const TextPattern& pattern, const ReportPosition& position) const;

    /// Rows `first` to `end`, without `end`.
    struct Range {
        int first = 0;
        int end = 0;
        friend bool operator==(Range, Range) = default;
    };
    /// The group of that level that holds the row; level 0 is the whole report.
    Range groupOf(int row, int level) const;
    int depth() const { return int(m_groupStarts.size()); }

private:
    using Reader = std::function<Value(const ReportPosition&)>;
    struct Named {
        Symbol symbol;
        std::optional<Field> field;
    };
    /// An expression's value on every row, computed when a total first needs it.
    struct Series {
        ReportFormula formula;
        std::vector<Money> sumsBefore;
    };

    void name(const QString& name, ValueType type, Reader reader, std::optional<Field> field = {});
    void nameConstant(const QString& name, const Value& value, std::optional<Field> field = {});
    void nameSupplied(const Surroundings& surroundings);
    void nameValues(const ReportLayout& layout, const ReportData& data);
    void nameRecord(const QString& name, const Layout& fields, const Record& record);
    void nameFields(const Layout& fields, const Layout& declared);

    void readRows(const Table& table, const Phrase& where, const Heartbeat& heartbeat);
    std::vector<std::vector<Value>> keysOfRows(const std::vector<Phrase>& parts);
    void sortRows(const std::vector<Phrase>& order);
    void findGroups(const std::vector<ReportGroup>& groups);

    QString expanded(const Phrase& phrase, int nesting);
    QString nameTotal(const QString& function, QStringList arguments, const QString& origin);
    Money sumOver(Series& series, Range range) const;
    Value extremeOver(const ReportFormula& formula, Range range, bool highest) const;

    std::map<QString, Phrase> m_definitions;
    std::map<QString, Named> m_names;
    std::vector<Reader> m_readers;
    std::deque<Series> m_series;
    std::vector<Record> m_rows;
    std::vector<std::vector<int>> m_groupStarts;
    bool m_isGrouped = false;
};

} // namespace talvoro
