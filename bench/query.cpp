/*
 * Runs one query, a join with three conditions and two sums per customer, through our query engine
 * and through SQLite. fill writes the same customers and items to both sides, salesPerCustomer
 * describes the query for ours, and queryAgainstPeer holds the equivalent SQL. The two
 * descriptions have to be changed together, since the results are compared row by row before the
 * ratio of the times is returned.
 */
#include "comparison.h"
#include "sqlite.h"

#include "class/screen.h"
#include "framework/tables.h"
#include "query/rules/conditions.h"
#include "query/rules/query_run.h"
#include "rows/tetel.h"
#include "rows/vevo.h"

#include <random>

namespace talvoro::bench {
namespace {

constexpr int customerCount = 2000;

QString customerCode(int number)
{
    return u'V' + zeroPadded(number, 4);
}

// Each row object is written to both sides, so their data cannot differ. The peer's create
// statements end in a begin, which the commit at the end closes; without it every insert would be
// flushed on its own.
void fill(Context& context, Sqlite& peer)
{
    peer.execute("create table vevo (vkod text, vneve text, varos text); create index kod on vevo (vkod);"
                 "create table tetel (bbizszam text, bizszam text, bizkelt int, szoveg text, naplo text,"
                 "szsz text, tartozik int, eszsz text, kovetel int, afa int, vevo text); begin");
    Change change(context.workstation);
    const TableOf<Vevo> customers = change.create<Vevo>(tablePath<Vevo>(context));
    auto addCustomer = peer.prepare("insert into vevo values (?, ?, ?)");
    for (int number = 0; number < customerCount; ++number) {
        // One customer in four is in Pécs, so the query's condition on Budapest keeps 1500 of the
        // 2000.
        const Vevo row{.vkod = customerCode(number),
                       .vneve = QString("Vevő %1 Kft.").arg(number),
                       .varos = number % 4 ? "Budapest" : "Pécs"};
        change.add(customers, row);
        addCustomer.run(row.vkod, row.vneve, row.varos);
    }

    // The fixed seed gives the same items on every run, because the standard defines the sequence
    // of this generator.
    std::mt19937 random(1);
    const TableOf<Tetel> items = change.create<Tetel>(tablePath<Tetel>(context));
    auto addItem = peer.prepare("insert into tetel values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int line = 0; line < 1'000'000; ++line) {
        const Money net = random() % 1'000'000;
        const Money vat = roundToWhole(percentOf(net, 27));
        const Tetel row{.bbizszam = u'V' + zeroPadded(line, 8),
                        .bizszam = "2026/" + zeroPadded(line, 7),
                        .bizkelt = Date(2026, 1, 1) + line / 2740,
                        .szoveg = "Szolgáltatás díja",
                        .naplo = "V0",
                        .szsz = line % 5 ? "311" : "381",
                        .tartozik = net + vat,
                        .eszsz = "911",
                        .kovetel = net,
                        .afa = vat,
                        .vevo = customerCode(int(random() % customerCount))};
        change.add(items, row);
        addItem.run(row.bbizszam, row.bizszam, row.bizkelt, row.szoveg, row.naplo, row.szsz, row.tartozik,
                    row.eszsz, row.kovetel, row.afa, row.vevo);
    }
    change.commit();
    peer.execute("commit");
}

// The fields are chosen in the order in which queryAgainstPeer reads them by index, and this must
// also be the order of the select list in its SQL.
Query salesPerCustomer(Context& context)
{
    Query query(context, "tetel");
    query.options.listKind = 2;
    query.visit("vevo");
    for (const auto& [table, name] :
         {std::pair{"tetel", "vevo"}, {"vevo", "vneve"}, {"tetel", "kovetel"}, {"tetel", "afa"}})
        query.choose(*query.find(table, name));
    // On text, = compares the beginning of the field, as the peer's glob '31*' does: 31 keeps 311
    // and drops 381.
    query.conditions = {{.rel = ">", .ertek = "2026.01.31", .strunev = "tetel", .field_name = "bizkelt"},
                        {.rel = "=", .ertek = "31", .strunev = "tetel", .field_name = "szsz"},
                        {.rel = "=", .ertek = "Budapest", .strunev = "vevo", .field_name = "varos"}};
    return query;
}

double queryAgainstPeer()
{
    const WorkFolder folder;
    Screen screen;
    Context& context = screen.context;
    context.cegpath = context.torzspath = context.datapath = folder.path();
    Sqlite peer(folder / "peer.db");
    fill(context, peer);

    const Query query = salesPerCustomer(context);
    std::vector<Values> ours;
    // Each round opens its sources anew and clears the rows of the round before, so that just one
    // round's rows are left to compare.
    const double ourSeconds = bestSecondsOf(3, [&] {
        QuerySources sources(context, {});
        ours.clear();
        collect(context, query, query.conditions, sources).q1.forEach([&](const Record& row) {
            ours.push_back({row[0], row[1], row[2], row[3]});
        });
    });

    // The peer holds dates as Julian days, so the limit is given as one. The "order by" is needed
    // because the comparison below depends on the sequence of the rows.
    const QByteArray sql =
        "select t.vevo, v.vneve, sum(t.kovetel), sum(t.afa) from tetel t join vevo v "
        "on v.vkod = t.vevo where t.szsz glob '31*' and v.varos glob 'Budapest*' and t.bizkelt > "
        + QByteArray::number(Date(2026, 1, 31).julianDay()) + " group by 1, 2 order by 1, 2";
    std::vector<Values> theirs;
    const double theirSeconds = bestSecondsOf(3, [&] {
        theirs.clear();
        // Preparing the statement counts in the peer's time. The sums come back as units and are
        // made into Money again, to be comparable with our values.
        for (auto rows = peer.prepare(sql); rows.step();)
            theirs.push_back({rows.text(0), rows.text(1), Money::fromUnits(rows.integer(2)),
                              Money::fromUnits(rows.integer(3))});
    });
    // Two empty results would be equal as well, hence the first test.
    require(!ours.empty() && ours == theirs, "the two queries give the same rows");
    return ratioOf(ourSeconds, theirSeconds);
}

const Comparison joinedQuery("query: a million items joined, filtered and grouped", 1, queryAgainstPeer);

} // namespace
} // namespace talvoro::bench
