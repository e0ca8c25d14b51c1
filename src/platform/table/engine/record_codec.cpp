/*
 * Moves values between a record's raw bytes and a `Value`, a `Record` or a caller's row, choosing
 * the conversion by the column's letter. `value` and `put` handle one field, and the `read` and
 * `write` overloads go through them except where a row's member can be filled or stored directly.
 * A memo's text lives in the memo file, while the record holds just its block number. Bytes that
 * cannot be read end in a failure that names the table or memo file, and a number too large in a
 * `FieldOverflow`.
 */
#include "platform/table/engine/record_codec.h"

#include "platform/desktop/path.h"
#include "platform/table/engine/field_bytes.h"

namespace talvoro {

using namespace field_bytes;
using Held = RowType::Held;

namespace {

// The letters whose content `readMember` may put straight into a `Money` member.
bool holdsNumber(const Column& column)
{
    return column.letter == 'Y' || column.letter == 'N' || column.letter == 'I' || column.letter == 'B';
}

} // namespace

RecordCodec::RecordCodec(const TableFormat& format, MemoFile& memos, QString path,
                         std::function<void()> beforeMemo)
    : m_format(format), m_memos(memos), m_path(std::move(path)), m_beforeMemo(std::move(beforeMemo))
{}

void RecordCodec::throwUnreadable(int field) const
{
    throwDamaged(m_path, QString("Olvashatatlan érték ebben a mezőben: %1").arg(m_format.layout[field].name));
}

Money RecordCodec::number(const char* record, int field) const
{
    const auto number = readNumber(record, m_format.columns[field]);
    if (!number)
        throwUnreadable(field);
    return *number;
}

void RecordCodec::putNumber(char* record, int field, Money number) const
{
    // `Change::Pending::writerOf` catches this very type to spoil the whole change, so it must
    // stay distinct from other failures.
    if (!writeNumber(record, m_format.columns[field], number))
        throw FieldOverflow(QString("A szám nem fér el a mezőben: %1\nTábla: %2, mező: %3")
                                .arg(number.text(), baseNameOf(m_path).toLower(), m_format.layout[field].name));
}

QByteArray RecordCodec::memo(const char* record, int field) const
{
    // No block number at all means a damaged record, block 0 an empty memo, and a block that the
    // memo file cannot deliver a damaged memo.
    const auto block = readMemoBlock(record, m_format.columns[field]);
    if (!block)
        throwUnreadable(field);
    if (*block == 0)
        return {};
    if (auto text = m_memos.read(*block))
        return *std::move(text);
    throwDamaged(m_memos.path().isEmpty() ? m_path : m_memos.path(),
                 QString("Csonka vagy hibás a(z) %1 mező megjegyzése.").arg(m_format.layout[field].name));
}

void RecordCodec::putMemo(char* record, int field, QByteArrayView text)
{
    // An empty text writes block 0 and leaves the memo file untouched, so `m_beforeMemo` has
    // nothing to prepare then.
    if (!text.isEmpty())
        m_beforeMemo();
    writeMemoBlock(record, m_format.columns[field], text.isEmpty() ? 0 : m_memos.add(text));
}

Value RecordCodec::value(const char* record, int field) const
{
    const Column& column = m_format.columns[field];
    switch (column.letter) {
    case 'C': {
        QString text;
        readText(record, column, m_format.codePage, text);
        return text;
    }
    case 'M': return decode(memo(record, field), m_format.codePage);
    case 'D': return readDate(record, column);
    case 'T': return readTimestamp(record, column);
    case 'L': return readLogical(record, column);
    default: return number(record, field);
    }
}

void RecordCodec::put(char* record, int field, const Value& value)
{
    const Column& column = m_format.columns[field];
    switch (column.letter) {
    case 'C': return writeText(record, column, m_format.codePage, value.text());
    case 'D': return writeDate(record, column, value.date());
    case 'T': return writeTimestamp(record, column, value.timestamp());
    case 'L': return writeLogical(record, column, converted(value, ValueType::Logical).logical());
    case 'M':
        // The texts are compared as encoded bytes, the form in which they are stored. The old memo
        // is read for this, so the record must already hold a readable block number, or the call
        // throws.
        if (const QByteArray text = encode(value.text(), m_format.codePage); text != memo(record, field))
            putMemo(record, field, text);
        return;
    default:
        // Another program's field may hold more decimals than we read from it.
        if (const Money amount = value.number(); amount.isZero() || readNumber(record, column) != amount)
            putNumber(record, field, amount);
    }
}

void RecordCodec::read(const char* record, Record& into) const
{
    for (int field = 0; field < std::ssize(m_format.columns); ++field)
        into.set(field, value(record, field));
}

void RecordCodec::write(char* record, const Record& from)
{
    // Fields that the table lacks are skipped, and table fields that `from` lacks keep their
    // bytes.
    for (int index = 0; index < from.layout().size(); ++index)
        if (const auto field = m_format.layout.find(from.layout()[index].name))
            put(record, *field, from[index]);
}

const std::vector<int>& RecordCodec::fieldsFor(const RowType& type) const
{
    // The names are matched once per row type and remembered under the type's address, so a
    // `RowType` must stay where it is while the codec lives. The map's references survive later
    // insertions, so the returned list stays valid.
    const auto [entry, isNew] = m_fieldsByType.try_emplace(&type);
    if (isNew)
        for (const Field& member : type.schema.layout.fields())
            entry->second.push_back(m_format.layout.find(member.name).value_or(-1));
    return entry->second;
}

void RecordCodec::readMember(const char* record, int field, const RowType& type, int member, void* row) const
{
    // A member without a field in the table keeps what the row held before.
    if (field < 0)
        return;
    const Column& column = m_format.columns[field];
    const RowType::Member& place = type.members[member];
    // The three direct cases spare the detour through a `Value`. Other pairings, such as a memo
    // read into a text, are left to `type.set`.
    if (place.held == Held::Text && column.letter == 'C')
        readText(record, column, m_format.codePage, place.in<QString>(row));
    else if (place.held == Held::Money && holdsNumber(column))
        place.in<Money>(row) = number(record, field);
    else if (place.held == Held::Date && column.letter == 'D')
        place.in<Date>(row) = readDate(record, column);
    else
        type.set(row, member, value(record, field));
}

void RecordCodec::read(const char* record, const RowType& type, void* row, std::span<const int> fields) const
{
    const std::vector<int>& own = fieldsFor(type);
    // `fields` holds positions in the row type, not in the table; `own` translates them. An empty
    // span means the whole row.
    for (const int member : fields)
        readMember(record, own[member], type, member, row);
    if (fields.empty())
        for (int member = 0; member < std::ssize(own); ++member)
            readMember(record, own[member], type, member, row);
}

void RecordCodec::write(char* record, const RowType& type, const void* row)
{
    const std::vector<int>& own = fieldsFor(type);
    for (int member = 0; member < std::ssize(own); ++member) {
        if (own[member] < 0)
            continue;
        const Column& column = m_format.columns[own[member]];
        const RowType::Member& place = type.members[member];
        // Only text in a C field is written directly. The rest takes `put`, so that unchanged
        // memos and numbers are left alone here too.
        if (place.held == Held::Text && column.letter == 'C')
            writeText(record, column, m_format.codePage, place.in<QString>(row));
        else
            put(record, own[member], type.get(row, member));
    }
}

void RecordCodec::adoptMemos(char* record, const RecordCodec& from)
{
    // The copied record still holds block numbers of the other table's memo file, so each text is
    // fetched there and stored here under a new block. `put` would not do, because it looks the
    // old number up in this table's file. For the same reason this must run just once per copied
    // record.
    for (int field = 0; field < std::ssize(m_format.columns); ++field)
        if (m_format.columns[field].letter == 'M')
            putMemo(record, field, from.memo(record, field));
}

} // namespace talvoro
