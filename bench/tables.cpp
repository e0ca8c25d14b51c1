/*
 * Compares our tables with SQLite on a million posted items: appending them, totalling them per
 * account and building a tag, besides the memory that the totals take and the cost of a small
 * commit. largeBooks makes both copies on first use, timing the appending as it goes, and the
 * comparisons share them. compareTotals needs the same items on both sides, while
 * secondsPerVoucher adds 400 to our table alone, so the totals have to be compared before the
 * small commits are measured.
 */
#include "comparison.h"
#include "sqlite.h"

#include "platform/table/change.h"

#include <QHash>

#include <random>

namespace talvoro::bench {
namespace {

constexpr int million = 1'000'000;

/// A posted item of the usual size, independent of the dictionary so that the figures stay comparable.
struct Item {
    QString account, counterAccount, journal, voucher, partner, description, costCentre, user;
    int serial = 0;
    Date day;
    Money debit, credit;

    // Must equal the name of the tag on account and day in type(), since compareTagBuilding
    // locates by it.
    static constexpr TagName byAccount{"szsz"};

    // The last list ties each field to a member by its offset and runs in the order of the fields,
    // so a new field needs an entry at the same place in both. Inside this function the names Date
    // and Money mean enumerators of Held, not the value types. The type is built once, on the
    // first call.
    static const RowType& type()
    {
        using enum RowType::Held;
        const auto text = [](const char* name, int width) { return Field{name, FieldType::Text, width}; };
        static const RowType type{
            "item",
            {{text("szsz", 10),
              text("ellen", 10),
              text("naplo", 3),
              text("bizszam", 15),
              text("partner", 8),
              text("szoveg", 40),
              text("khely", 6),
              text("fkod", 3),
              {"belso", FieldType::Integer},
              {"datum", FieldType::Date},
              {"tartozik", FieldType::Currency},
              {"kovetel", FieldType::Currency}},
             {{"szsz", {"szsz", "datum"}}, {"belso", {"belso"}}, {"bizszam", {"naplo", "bizszam"}}}},
            {{Text, offsetof(Item, account)},
             {Text, offsetof(Item, counterAccount)},
             {Text, offsetof(Item, journal)},
             {Text, offsetof(Item, voucher)},
             {Text, offsetof(Item, partner)},
             {Text, offsetof(Item, description)},
             {Text, offsetof(Item, costCentre)},
             {Text, offsetof(Item, user)},
             {Int, offsetof(Item, serial)},
             {Date, offsetof(Item, day)},
             {Money, offsetof(Item, debit)},
             {Money, offsetof(Item, credit)}}};
        return type;
    }
};

// The columns stand in the order in which appendToPeer binds its values, because its insert names
// none.
constexpr auto createTable =
    "create table item (szsz text, ellen text, naplo text, bizszam text, partner text,"
    "szoveg text, khely text, fkod text, belso int, datum int, tartozik int, kovetel int)";
// Kept apart from the other indexes because compareTagBuilding drops this one and times its
// making.
constexpr auto createAccountIndex = "create index szsz on item (szsz, datum)";
constexpr auto createOtherIndexes =
    "create index belso on item (belso); create index bizszam on item (naplo, bizszam)";

/// A year of vouchers of four lines, on 500 accounts.
std::vector<Item> yearOfItems(int count)
{
    std::mt19937 random(1);
    // The remainder is taken before the multiplication, so the codes lie 17 apart: code(1000, 500)
    // gives 1000, 1017 and so on up to 9483.
    const auto code = [&](int first, int choices) { return QString::number(first + random() % choices * 17); };
    const QStringList journals{"B01", "P01", "S01", "V01"};
    const QString description = "Irodaszer és nyomtatvány beszerzése", user = "KA";
    std::vector<Item> items;
    items.reserve(count);
    for (int line = 0; line < count; ++line) {
        const int voucher = line / 4;
        const Money amount = random() % 1'000'000;
        items.push_back({code(1000, 500), code(1000, 500), journals[voucher % 4],
                         "2026/" + zeroPadded(voucher, 6), code(100, 2000), description, code(10, 20), user,
                         voucher, Date(2026, 1, 1) + static_cast<int>(365LL * line / count),
                         line % 2 ? 0 : amount, line % 2 ? amount : 0});
    }
    return items;
}

// Locates once in each tag with an empty key, so that the work of bringing the tags up to date is
// done here and not at some later use.
void useEveryTag(const Table& table)
{
    for (int tag = 1; tag <= std::ssize(table.schema().tags); ++tag)
        table.locate(Order::numbered(tag), {});
}

// All the items go into one commit. The tags are used within the same call, so its time can be set
// against SQLite's inserts, which maintain the indexes as they go.
void append(Workstation& workstation, const TableOf<Item>& table, std::span<const Item> items)
{
    Change change(workstation);
    for (const Item& item : items)
        change.add(table, item);
    change.commit();
    useEveryTag(table);
}

/// The same items in a table of ours and in the peer, with the time that it took each to append them.
struct Books {
    explicit Books(int count)
    {
        const std::vector<Item> items = yearOfItems(count);
        Workstation workstation;
        // The empty table is made and committed ahead of the clock, as the peer's table is below.
        Change change(workstation);
        const TableOf<Item> table = change.create<Item>(path);
        change.commit();
        ourAppending = secondsOf([&] { append(workstation, table, items); });

        // The indexes exist before the inserts, so the peer's time includes keeping them up to
        // date.
        for (const char* sql : {createTable, createAccountIndex, createOtherIndexes})
            peer.execute(sql);
        peerAppending = secondsOf([&] { appendToPeer(items); });
    }

    void appendToPeer(const std::vector<Item>& items)
    {
        // Without one transaction around the inserts, each of them would be a commit with its own
        // flush.
        peer.execute("begin");
        auto insert = peer.prepare("insert into item values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const Item& item : items)
            insert.run(item.account, item.counterAccount, item.journal, item.voucher, item.partner,
                       item.description, item.costCentre, item.user, item.serial, item.day, item.debit,
                       item.credit);
        peer.execute("commit");
    }

    // Members are initialised in this order and destroyed in reverse: path and peer need the
    // folder's name, and the peer's connection is released before the folder object goes.
    WorkFolder folder;
    QString path = folder / "item";
    Sqlite peer{folder / "peer.db"};
    double ourAppending = 0;
    double peerAppending = 0;
};

Books& largeBooks()
{
    static Books books(million);
    return books;
}

using Totals = QHash<QString, std::pair<Money, Money>>;

/// On a workstation that has not seen the table before.
Totals ourTotals(const Books& books)
{
    Workstation workstation;
    const CommittedState state(workstation, books.folder.path());
    const TableOf<Item> table(workstation.open(books.path));
    Totals totals;
    // Only the three fields that the totals need are asked for. An account met for the first time
    // gets a new pair in the hash, to which its amounts are added.
    for (const Row<Item>& item : table.rows().only(&Item::account, &Item::debit, &Item::credit)) {
        auto& [debit, credit] = totals[item->account];
        debit += item->debit;
        credit += item->credit;
    }
    return totals;
}

// The SQL has to select the account, the debit sum and the credit sum, in this order.
Totals peerTotals(Books& books, const char* sql)
{
    Totals totals;
    for (auto query = books.peer.prepare(sql); query.step();)
        totals[query.text(0)] = {Money::fromUnits(query.integer(1)), Money::fromUnits(query.integer(2))};
    return totals;
}

double compareTotals()
{
    Books& books = largeBooks();
    Totals ours, theirs;
    const double ourTime = bestSecondsOf(2, [&] { ours = ourTotals(books); });
    // The peer is given the faster of its two ways.
    double peerTime = std::numeric_limits<double>::max();
    // The first query leaves the choice of index to SQLite, the second forbids one and so scans
    // the table. The totals checked below are those of the last query run.
    for (const char* sql : {"select szsz, sum(tartozik), sum(kovetel) from item group by szsz",
                            "select szsz, sum(tartozik), sum(kovetel) from item not indexed group by szsz"})
        peerTime = std::min(peerTime, bestSecondsOf(2, [&] { theirs = peerTotals(books, sql); }));
    require(ours == theirs, "the totals differ");
    return ratioOf(ourTime, peerTime);
}

double compareTotalsMemory()
{
    const Books& books = largeBooks();
    return ratioOf(peakMebibytesOf([&] { ourTotals(books); }), 400, "MiB");
}

double compareTagBuilding()
{
    // A new Workstation has nothing open yet, so our time covers opening the table as well as the
    // tag. The peer drops its index outside the clock and has it back afterwards.
    Books& books = largeBooks();
    const double ourTime = secondsOf([&] { Workstation().open(books.path).locate(Item::byAccount, {}); });
    books.peer.execute("drop index szsz");
    return ratioOf(ourTime, secondsOf([&] { books.peer.execute(createAccountIndex); }));
}

double secondsPerVoucher(const Books& books)
{
    constexpr int vouchers = 100, lines = 4;
    Workstation workstation;
    const TableOf<Item> table(workstation.open(books.path));
    // Brings the tags up to date before the clock starts, so that the first voucher does not carry
    // that cost.
    useEveryTag(table);
    const std::vector<Item> items = yearOfItems(vouchers * lines);
    std::vector<double> times;
    // Each voucher is a commit of four lines: voucher 3 takes items 12 to 15.
    for (int voucher = 0; voucher < vouchers; ++voucher)
        times.push_back(
            secondsOf([&] { append(workstation, table, std::span(items).subspan(voucher * lines, lines)); }));
    std::ranges::sort(times);
    // After sorting, element 50 of 100 is the median, which a few slow flushes do not move.
    return times[vouchers / 2];
}

// Both times were taken while largeBooks was being built, so nothing is appended again here.
const Comparison appending("table: appending a million items / SQLite", 0.5,
                           [] { return ratioOf(largeBooks().ourAppending, largeBooks().peerAppending); });
const Comparison totals("table: totals per account / SQLite", 0.5, compareTotals);
const Comparison totalsMemory("table: memory for the totals / 400 MiB", 1, compareTotalsMemory);
const Comparison tagBuilding("table: opening and building a tag / SQLite", 1, compareTagBuilding);
// The small books are a temporary that lives until the ratio has been computed; making them is not
// part of either time.
const Comparison smallCommit("table: a small commit on a million items / on a thousand", 2, [] {
    return ratioOf(secondsPerVoucher(largeBooks()), secondsPerVoucher(Books(1000)));
});

} // namespace
} // namespace talvoro::bench
