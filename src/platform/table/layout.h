#pragma once

#include "platform/expression/expression.h"
#include "platform/value/mask.h"
#include "platform/value/value.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace talvoro {

/// Each has the letter that stands for it in a table file.
enum class FieldType : char {
    Text = 'C',
    Numeric = 'N',
    Date = 'D',
    Logical = 'L',
    Currency = 'Y',
    Timestamp = 'T',
    Integer = 'I',
    Memo = 'M',
};

struct Field {
    QString name; ///< lower case, at most 10 characters in a file, accents allowed
    FieldType type = FieldType::Text;
    int width = 0; ///< may be left 0 for the types whose width is fixed
    int decimals = 0;
    // A file does not hold these two: they come from the schema that the table is opened or made with.
    QString caption;
    Mask mask;

    ValueType valueType() const;
    /// Its own mask, else the one that its type and width imply.
    Mask displayMask() const;
    /// Equal in all that a file holds.
    bool isStoredAs(const Field& other) const;
};

/// The fields of a table in their order. Cheap to copy.
class Layout {
public:
    Layout();
    Layout(std::vector<Field> fields);
    Layout(std::initializer_list<Field> fields) : Layout(std::vector<Field>(fields)) {}

    const std::vector<Field>& fields() const;
    int size() const { return static_cast<int>(fields().size()); }
    const Field& operator[](int index) const { return fields()[index]; }

    /// Names match without regard to case.
    std::optional<int> find(QStringView name) const;
    /// Throws a `Failure` that names the missing field, and the file when the layout is one's.
    int indexOf(QStringView name) const;

    /// The file whose fields these are, for the messages about them; empty for the program's own layouts.
    const QString& origin() const;
    Layout withOrigin(QString origin) const;

    bool isStoredAs(const Layout& other) const;

    /// The fields as an expression's names; a slot is a field's index.
    Names names() const;

private:
    Layout(std::vector<Field> fields, QString origin);

    struct Shared;
    std::shared_ptr<const Shared> m_shared;
};

/// An index order. Its key is compared part by part; a part is a field name or an expression.
struct Tag {
    QString name;
    QStringList parts;
    /// A promise that the record form checks. The tag itself holds every row.
    bool unique = false;
};

/// All that it takes to make a table.
struct Schema {
    Layout layout;
    std::vector<Tag> tags;
};

} // namespace talvoro
