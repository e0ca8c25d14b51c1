/*
 * Holds a table's fields in one normal form and finds them by name. A layout brings its fields to
 * that form once, when it is built, and then shares them unchanged with its copies. Lookups,
 * comparisons and the names given to expressions all rest on that form.
 */
#include "platform/table/layout.h"

#include <QHash>

namespace talvoro {

namespace {

/// The field as a table holds it: its name in lower case and its width filled in.
void normalise(Field& field)
{
    field.name = field.name.toLower();
    // Numeric returns early to keep its decimals and Currency to keep its fixed 4; the types that
    // break out of the switch lose theirs.
    switch (field.type) {
    case FieldType::Text: field.width = field.width > 0 ? field.width : 254; break;
    case FieldType::Numeric: field.width = field.width > 0 ? field.width : 20; return;
    case FieldType::Currency:
        field.width = 8;
        field.decimals = 4;
        return;
    case FieldType::Date:
    case FieldType::Timestamp: field.width = 8; break;
    case FieldType::Integer:
    case FieldType::Memo: field.width = 4; break;
    case FieldType::Logical: field.width = 1; break;
    }
    field.decimals = 0;
}

QString numberPattern(int width, int decimals)
{
    if (decimals == 0)
        return QString(width, u'9');
    // The point takes one place of the width: 10 with 2 decimals gives seven nines, the point and
    // two nines. At least one digit stays before the point, so width 2 with 2 decimals gives
    // "9.99".
    return QString(std::max(width - decimals - 1, 1), u'9') + u'.' + QString(decimals, u'9');
}

} // namespace

ValueType Field::valueType() const
{
    switch (type) {
    case FieldType::Text:
    case FieldType::Memo: return ValueType::Text;
    case FieldType::Date: return ValueType::Date;
    case FieldType::Logical: return ValueType::Logical;
    case FieldType::Timestamp: return ValueType::Timestamp;
    default: return ValueType::Number;
    }
}

Mask Field::displayMask() const
{
    if (!mask.isEmpty())
        return mask;
    switch (type) {
    case FieldType::Text: return QString(width, u'X');
    case FieldType::Numeric: return numberPattern(width, decimals);
    case FieldType::Currency: return "999,999,999,999";
    case FieldType::Integer: return "9999999999";
    default: return {};
    }
}

bool Field::isStoredAs(const Field& other) const
{
    // Works on copies brought to normal form, so a Numeric field of width 0 equals one of width
    // 20. Caption and mask do not count.
    const auto stored = [](Field field) {
        normalise(field);
        return std::tuple(field.name, field.type, field.width, field.decimals);
    };
    return stored(*this) == stored(other);
}

// The keys of `indexes` are views into the names in `fields`, so the fields must not be renamed or
// moved once the index is filled.
struct Layout::Shared {
    std::vector<Field> fields;
    QHash<QStringView, int> indexes;
    QString origin;
};

Layout::Layout()
{
    // Empty layouts share this one, so the other methods can read `m_shared` without a check for
    // null.
    static const auto none = std::make_shared<const Shared>();
    m_shared = none;
}

Layout::Layout(std::vector<Field> fields) : Layout(std::move(fields), {}) {}

Layout::Layout(std::vector<Field> fields, QString origin)
{
    auto shared = std::make_shared<Shared>(Shared{std::move(fields), {}, std::move(origin)});
    // Backwards, so that the first of two fields of one name is the one that is found.
    for (int index = static_cast<int>(shared->fields.size()); index-- > 0;) {
        // The name must have its final, lower-case form before the index takes a view of it.
        normalise(shared->fields[index]);
        shared->indexes.insert(shared->fields[index].name, index);
    }
    m_shared = std::move(shared);
}

const std::vector<Field>& Layout::fields() const
{
    return m_shared->fields;
}

std::optional<int> Layout::find(QStringView name) const
{
    // The name is tried as it stands first, which spares making a lower-case copy when it already
    // fits.
    int index = m_shared->indexes.value(name, -1);
    if (index < 0)
        index = m_shared->indexes.value(name.toString().toLower(), -1);
    return index < 0 ? std::nullopt : std::optional(index);
}

int Layout::indexOf(QStringView name) const
{
    if (const auto index = find(name))
        return *index;
    // A damaged file may give no name at all, which must show as such.
    const QString shown = name.trimmed().isEmpty() ? QString("(üres)") : name.toString();
    if (origin().isEmpty())
        throw Failure(QString("Nincs ilyen mező: %1").arg(shown));
    throw Failure(QString("Nincs ilyen mező: %1\nFájl: %2").arg(shown, origin()));
}

const QString& Layout::origin() const
{
    return m_shared->origin;
}

Layout Layout::withOrigin(QString origin) const
{
    // The shared part is const and may serve other layouts, so a new one is built from a copy of
    // the fields.
    return Layout(fields(), std::move(origin));
}

bool Layout::isStoredAs(const Layout& other) const
{
    // The order of the fields counts, and layouts of different sizes are unequal.
    return std::ranges::equal(fields(), other.fields(), &Field::isStoredAs);
}

Names Layout::names() const
{
    // The function holds its own copy of the layout, so it stays valid after this one is gone.
    return [layout = *this](const QString& name) -> std::optional<Symbol> {
        const auto index = layout.find(name);
        if (!index)
            return std::nullopt;
        const Field& field = layout[*index];
        return Symbol{*index, field.valueType(), field.type == FieldType::Text ? field.width : 0};
    };
}

} // namespace talvoro
