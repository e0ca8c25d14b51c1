#pragma once

#include "platform/desktop/path.h"
#include "platform/table/record.h"
#include "platform/value/text.h"

// The files that the tax authority's form-filling program reads. They are its format: every blank counts.

namespace talvoro {

class Context;

/// A field of a form. `22496_1` is the first occurrence of a repeatable one, written "22496[1]".
struct FieldCode {
    constexpr FieldCode(int number = 0, bool repeatable = false) : number(number), repeatable(repeatable) {}

    int number;
    bool repeatable;
};

consteval FieldCode operator""_1(unsigned long long number)
{
    return {static_cast<int>(number), true};
}

/// A text with the trailing blanks of its field.
template <RowStruct R>
QString asStored(const R& row, QString R::*field)
{
    return padded(row.*field, R::type().schema.layout[fieldIndex(field)].width);
}

/// Eight digits, or eight blanks.
QString dateField(Date date);
/// "I" or "N".
QString flagField(bool holds);

/// One filled form. Its lines stand in the order in which they are added, and a code may stand twice.
class ImportFile {
public:
    struct Header {
        QString form; ///< "2508M"
        int announcedSheets = 0;
        QStringList sheets;
        QString info;
    };

    explicit ImportFile(Header header) : m_header(std::move(header)) {}

    void add(FieldCode code, const QString& text);
    void add(FieldCode code, Date date) { add(code, dateField(date)); }
    /// Rounds to a whole number.
    void add(FieldCode code, const Fraction& amount) { add(code, roundToWhole(amount).text()); }

    QString text() const;

private:
    Header m_header;
    QString m_fields;
};

/// The folder of the parameter "ADATC". It is a plain prefix of the files' names, and is never created.
class ExportFolder {
public:
    explicit ExportFolder(Context& context);

    /// The folder, the client's folder name, "_" and the ending.
    QString nameOf(const QString& ending) const;
    /// The name as a form-filling program sees it that reaches the folder as "ADATA".
    QString seenFromElsewhere(QString name) const;

    /// Replaces the file, or leaves the old one whole and tells the user. The folder's names are read once for
    /// all the files of a run.
    bool write(const QString& name, const QString& text) const;
    /// The same, and shows the name of a written file in the status window.
    bool write(const QString& name, const ImportFile& file) const;

private:
    Context& m_context;
    QString m_prefix;
    QString m_otherPrefix;
    mutable std::optional<FolderWriter> m_writer;
};

/// The end of a person's file name, with "_" for each character that could change the path.
QString personFileEnding(const QString& namePart, const QString& szekod);

} // namespace talvoro
