/*
 * Times the posting of a million journal rows and sets it against SQLite inserting the very items
 * that the posting produced. comparePosting creates the books in a work folder, posts them, then
 * copies the resulting tetel and folyo rows into a peer database that has the same columns and an
 * index for each tag. The peer can be filled only after the posting, and its time holds none of
 * the work of deriving the items.
 */
#include "comparison.h"
#include "nobody_there.h"
#include "sqlite.h"

#include "ledger/rules/partner_posting.h"

namespace talvoro::bench {
namespace {

constexpr int journalRows = 1'000'000;

/// Invoices of two rows with VAT, to 2000 customers.
PartnerRow invoiceRow(int row)
{
    const int invoice = row / 2;
    const Date day = Date(2026, 1, 1) + static_cast<int>(365LL * row / journalRows);
    // With k = 1 + row % 9973, gross is 127k and the VAT below is 27k, which leaves a net of 100k
    // at 27 percent. Row 0 has 127 gross, 27 VAT and 100 net.
    const Money gross = 127 * (1 + row % 9973);
    return {.bbizszam = "V26-" + zeroPadded(invoice, 6),
            .bizszam = "2026/" + zeroPadded(invoice, 6),
            .bizkelt = day,
            .ekelt = day + 8,
            .jogcim = "V27",
            .szoveg = "Áruértékesítés",
            .bevet = gross,
            .osszeg = gross,
            .afa = 27 * (1 + row % 9973),
            .afajel = "H",
            .fszsz = "9113",
            .aszsz = "4671",
            .vevo = zeroPadded(invoice * 37 % 2000, 5),
            .fizmod = "U",
            .ki = "01",
            .mikor = {day}};
}

// One Change makes the tables and fills the journal, and its commit must come before
// comparePosting opens the books.
void createBooks(Context& context)
{
    makeCommitRoot(context.cegpath);
    Change change(context.workstation);
    change.create<Fejek>(tablePath<Fejek>(context));
    change.create<Sztukor>(tablePath<Sztukor>(context));
    change.create<Tetel>(tablePath<Tetel>(context));
    for (const char* items : {"folyo", "folyo_z"})
        change.create<Folyo>(tablePath<Folyo>(context, items));
    // V27 is the code that invoiceRow puts in the jogcim of its rows.
    change.add(change.create<Jogcim>(tablePath<Jogcim>(context)), {.jogcim = "V27", .konyvelni = "K"});
    const auto journal = change.create<PartnerRow>(tablePath<PartnerRow>(context, "nv0"));
    for (int row = 0; row < journalRows; ++row)
        change.add(journal, invoiceRow(row));
    change.commit();
}

// The time includes one locate in every tag of both tables, because the peer's inserts also keep
// its indexes up to date within its own time. Tags are numbered from 1.
double secondsToPost(Books& books)
{
    return secondsOf([&] {
        require(postPartnerJournal(books, {.naplo = "V", .bkod = "0", .fszsz = "311"}), "the posting failed");
        for (const Table& table : {Table(books.tetel), Table(books.folyo)})
            for (int tag = 1; tag <= std::ssize(table.schema().tags); ++tag)
                table.locate(Order::numbered(tag), {});
    });
}

// The insert statement names no columns and run binds by position, so the values must stand in the
// order of the table's layout, from which createInPeer takes the columns. The same holds for the
// overload for Folyo.
void insert(Sqlite::Statement& into, const Tetel& item)
{
    into.run(item.bbizszam, item.bizszam, item.bizkelt, item.szoveg, item.naplo, item.szsz, item.tartozik,
             item.eszsz, item.kovetel, item.mszsz, item.mszszk, item.afa, item.afajel, item.afa_tvk,
             item.afa_sor, item.afakelt, item.szamlafa, item.vevo, item.szallito, item.szlahiv, item.t_idoszak,
             item.ki, item.mikor.date);
}

void insert(Sqlite::Statement& into, const Folyo& item)
{
    into.run(item.ceg, item.szlahiv, item.bbizszam, item.bizszam, item.naplo, item.kelt, item.fizhat,
             item.fizmod, item.fszsz, item.tjel, item.tartozik, item.kovetel, item.deviza_ert);
}

/// Reading our table is not the peer's work, so it goes in portions between the timed inserts.
template <RowStruct R>
double secondsToInsert(Sqlite& peer, const TableOf<R>& table)
{
    // A layout of three fields gives "?,?,?".
    const QString places = QStringList(table.layout().size(), "?").join(u',');
    auto statement = peer.prepare(qPrintable(QString("insert into %1 values (%2)").arg(table.name(), places)));
    double seconds = 0;
    std::vector<R> portion;
    for (const Row<R>& row : table.rows()) {
        portion.push_back(*row);
        // A portion goes out at 10,000 rows, or at the row whose number equals the record count,
        // so that a short last portion is inserted too: 25,000 rows make portions of 10,000,
        // 10,000 and 5,000.
        if (portion.size() < 10'000 && row.number() < table.recordCount())
            continue;
        seconds += secondsOf([&] {
            for (const R& item : portion)
                insert(statement, item);
        });
        portion.clear();
    }
    return seconds;
}

// The columns get no type, so SQLite stores the values as they were bound. Index names must be
// unique in a SQLite database, hence the table's name in front of the tag's.
void createInPeer(Sqlite& peer, const Table& table)
{
    QStringList columns;
    for (const Field& field : table.layout().fields())
        columns << field.name;
    QString sql = QString("create table %1 (%2);").arg(table.name(), columns.join(u','));
    for (const Tag& tag : table.schema().tags)
        sql += QString("create index %1_%2 on %1 (%3);").arg(table.name(), tag.name, tag.parts.join(u','));
    peer.execute(sql.toUtf8());
}

double comparePosting()
{
    const WorkFolder folder;
    NobodyThere user;
    Context context(user);
    context.torzspath = context.cegpath = context.datapath = folder.path();
    createBooks(context);
    Books books{context};
    const double ours = secondsToPost(books);
    // Each journal row has to yield two items, two million in all; with fewer, the two sides would
    // not be doing comparable work.
    require(books.tetel.recordCount() == 2 * journalRows, "items are missing");

    Sqlite peer(folder / "peer.db");
    createInPeer(peer, books.tetel);
    createInPeer(peer, books.folyo);
    // One transaction spans the inserts into both tables, so the flush falls on the commit, whose
    // time is added to theirs below.
    peer.execute("begin");
    const double inserts = secondsToInsert(peer, books.tetel) + secondsToInsert(peer, books.folyo);
    return ratioOf(ours, inserts + secondsOf([&] { peer.execute("commit"); }));
}

const Comparison posting("posting: a million journal rows / SQLite's insert of their items", 1, comparePosting);

} // namespace
} // namespace talvoro::bench
