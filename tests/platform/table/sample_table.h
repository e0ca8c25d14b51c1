/*
 * Gives the table tests a sample row type, helpers that open, create and read tables of it, a
 * builder of raw table bytes, and a fixture with two workstations on one path. Writes go through
 * commit(), which wraps a Change around the caller's work. makeItems() uses it to store a new
 * table with its rows, and openItems() hands out handles for reading. The fixture makes the
 * folders but no table, so a test calls makeItems() before it opens one.
 */
#pragma once

#include "platform/desktop/path.h"
#include "platform/table/change.h"
#include "support/main/temp_folder.h"

#include <QtEndian>

#include <gmock/gmock.h>

namespace talvoro::test {

/// A row with a field of every type.
struct Item {
    QString code;
    QString name;
    int serial = 0;
    Money rate;
    Money amount;
    Date day;
    bool paid = false;
    Timestamp entered;
    QString note;

    bool operator==(const Item&) const = default;

    // These have to match the tag names in type(). There "nap" is both a field and a tag, and the
    // tag orders by the day and then by the upper-cased name.
    static constexpr TagName byCode{"kod"}, byRate{"kulcs"}, byDayAndName{"nap"};

    static const RowType& type()
    {
        using enum RowType::Held;
        // Fields and members are paired by position: the third field, "sorszam", goes with the
        // third offset, serial. A field added to one list needs its partner at the same place in
        // the other.
        static const RowType type{"item",
                                  {{{"kod", FieldType::Text, 6},
                                    {"cégnév", FieldType::Text, 20},
                                    {"sorszam", FieldType::Integer},
                                    {"kulcs", FieldType::Numeric, 6, 2},
                                    {"osszeg", FieldType::Currency},
                                    {"nap", FieldType::Date},
                                    {"fizetve", FieldType::Logical},
                                    {"mikor", FieldType::Timestamp},
                                    {"megj", FieldType::Memo}},
                                   {{"kod", {"kod"}}, {"kulcs", {"kulcs"}}, {"nap", {"nap", "upper(cégnév)"}}}},
                                  {{Text, offsetof(Item, code)},
                                   {Text, offsetof(Item, name)},
                                   {Int, offsetof(Item, serial)},
                                   {Money, offsetof(Item, rate)},
                                   {Money, offsetof(Item, amount)},
                                   {Date, offsetof(Item, day)},
                                   {Bool, offsetof(Item, paid)},
                                   {Timestamp, offsetof(Item, entered)},
                                   {Text, offsetof(Item, note)}}};
        return type;
    }
};

using Items = TableOf<Item>;

inline Items openItems(Workstation& workstation, const QString& path, Access access = Access::Shared)
{
    return Items(workstation.open(path, {.access = access}));
}

inline void commit(Workstation& workstation, const std::function<void(Change&)>& write)
{
    Change change(workstation);
    // When this throws, commit() is not reached and the exception goes on to the caller.
    write(change);
    change.commit();
}

/// A commit writes only into folders that are there: a client's year is made before its tables.
inline void makeItems(Workstation& workstation, const QString& path, const std::vector<Item>& rows = {})
{
    makeFolder(folderOf(path));
    commit(workstation, [&](Change& change) {
        // The table and its rows belong to one change, so they are stored by the same commit.
        // Without rows the table is made empty.
        const Items items = change.create<Item>(path);
        for (const Item& row : rows)
            change.add(items, row);
    });
}

/// The codes of the rows that the handle moves over, apart by blanks.
inline QString codesOf(Table table)
{
    QStringList codes;
    // Rows "a" and "b" give "a b", and an empty table gives an empty string. The order is the one
    // in which the handle moves.
    for (table.first(); !table.atEnd(); table.next())
        codes << table.record()[0].text();
    return codes.join(u' ');
}

inline auto failsWith(const char* words)
{
    // Matches a callable, so the tested work is wrapped in a lambda. It has to throw a Failure
    // whose what() contains the words.
    return testing::ThrowsMessage<Failure>(testing::HasSubstr(words));
}

struct ForeignField {
    QByteArray name;
    char type;
    char width;
    char decimals = 0;
};

/// A table as another program writes it, with a record count below 256.
inline QByteArray foreignTable(char version, char codePage, const std::vector<ForeignField>& fields,
                               const QByteArrayList& records)
{
    QByteArray bytes(32, '\0');
    bytes[0] = version;
    bytes[4] = static_cast<char>(records.size());
    qToLittleEndian<quint16>(32 * fields.size() + 33, bytes.data() + 8);
    // The first record sets the length for the whole table: there must be at least one, and the
    // others must be as long.
    qToLittleEndian<quint16>(records[0].size(), bytes.data() + 10);
    bytes[29] = codePage;
    // A descriptor takes 32 bytes: the name in 0 to 10, the type at 11, the width at 16 and the
    // decimals at 17. leftJustified() pads but does not cut, so a name over 11 bytes would shift
    // what follows.
    for (const ForeignField& field : fields)
        bytes += (field.name.leftJustified(11, '\0').append(field.type).append(4, '\0') + field.width
                  + field.decimals)
                     .leftJustified(32, '\0');
    return bytes + '\r' + records.join();
}

/// Two workstations at one client's folder.
class TwoWorkstations : public testing::Test {
protected:
    TwoWorkstations()
    {
        makeCommitRoot(folder.path());
        makeFolder(folderOf(path));
        // Ten milliseconds keep a test short when it expects a lock to be refused.
        here.setLockPatience(std::chrono::milliseconds(10));
        there.setLockPatience(std::chrono::milliseconds(10));
    }

    // The folder is declared first because path is built from it, and because the workstations are
    // then destroyed before it.
    TempFolder folder;
    const QString path = folder / "2026/item.dbf";
    Workstation here;
    Workstation there;
};

} // namespace talvoro::test
