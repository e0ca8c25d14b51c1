#pragma once

#include "platform/table/disk/file.h"
#include "platform/table/record.h"
#include "platform/value/text.h"

namespace talvoro {

/// Where a field lies in a record, and how it is written there.
struct Column {
    /// The letter of a `FieldType`, or 'B' for another program's binary floating-point number.
    char letter = 'C';
    int offset = 0;
    int width = 0;
    int decimals = 0;
};

enum class MemoKind {
    None,
    Counted,    ///< ".fpt": a memo begins with its length
    Terminated, ///< ".dbt": a memo runs to an end mark
};

/// A field of a kind that the tables do not know. Its bytes are kept as they are, but it is not in the layout.
struct UnknownField {
    QString name;
    char letter = 0;
};

/// The header of a DBF file, and with it the shape of its records.
struct TableFormat {
    static constexpr char liveMark = ' ';
    static constexpr char deletedMark = '*';
    static constexpr QByteArrayView endMark = "\x1a";
    /// Where the bytes of `countBytes` stand in the file.
    static constexpr int countOffset = 1;

    static TableFormat inMemory(const Layout& layout);
    /// A layout that a file cannot hold is a `Failure`.
    static TableFormat forNewFile(const Layout& layout, CodePage codePage);
    static TableFormat of(const File& file, std::optional<CodePage> forced);

    /// Today's date and the count of records, as the header holds them.
    static QByteArray countBytes(RecordNumber count);
    /// Checked against the file's length.
    RecordNumber countIn(const File& file) const;
    std::int64_t offsetOf(std::int64_t number) const { return header.size() + (number - 1) * recordSize(); }
    qsizetype recordSize() const { return blankRecord.size(); }

    /// With the date and the count left zero; empty for a table in memory.
    QByteArray header;
    Layout layout;
    std::vector<Column> columns; ///< one for each field of the layout
    QByteArray blankRecord;
    CodePage codePage = CodePage::Windows1250;
    MemoKind memoKind = MemoKind::None;
    std::vector<UnknownField> unknownFields;
};

} // namespace talvoro
