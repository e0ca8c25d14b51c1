#include "small_client.h"

#include "query/forms/entries.h"
#include "query/rules/conditions.h"
#include "rows/folyo.h"
#include "rows/szallito.h"
#include "rows/tetel.h"
#include "rows/vevo.h"

namespace talvoro::test {

namespace {

Tetel item(const char* number, Date day, const char* text, Money net, Money vat, const char* customer)
{
    return {.bbizszam = number,
            .bizkelt = day,
            .szoveg = text,
            .szsz = "311",
            .tartozik = net + vat,
            .eszsz = "911",
            .kovetel = net,
            .afa = vat,
            .afa_tvk = "K",
            .vevo = customer,
            .t_idoszak = day.month()};
}

Folyo accountItem(const char* partner, Date day, const char* account, const char* side, Money debit,
                  Money credit)
{
    return {.ceg = partner, .kelt = day, .fszsz = account, .tjel = side, .tartozik = debit, .kovetel = credit};
}

} // namespace

SmallClient::SmallClient() : Office({addQueryEntries})
{
    given<Vevo>({{.vkod = "V1", .vneve = "Csiga Bt.", .varos = "Pécs"},
                 {.vkod = "V10", .vneve = "Cukor Kft.", .varos = "Győr"},
                 {.vkod = "V2", .vneve = "Ábel; és \"Fia\"", .varos = "Pécs"}});
    given<Szallito>({{.szkod = "S1", .szneve = "Papír Zrt."}});
    Tetel purchase = item("S1", {2026, 3, 31}, "papír", 4'000'000, 1'000'000, "");
    purchase.szallito = "S1";
    given<Tetel>({item("A1", {2026, 1, 1}, "alma", 1000, 270, "V1"),
                  item("A2", {2026, 1, 31}, "a\" .or. \"b", 12.5_m, 0, "V10"),
                  item("A3", {2026, 2, 1}, "körte", 3000, 810, "V1"),
                  item("A4", {2026, 2, 10}, "almafa", 400'000, 100'000, "V2"), purchase});
    given<Folyo>({accountItem("V1", {2026, 1, 1}, "311", "T", 1270, 500),
                  accountItem("V1", {2026, 2, 1}, "311", "K", 500, 500),
                  accountItem("S1", {2026, 3, 31}, "454", "K", 0, 9000)});
    given<Folyo>({accountItem("V2", {2026, 2, 10}, "311", "T", 70, 70)}, "folyo_z");
}

int SmallClient::field(const QString& name)
{
    const QString table = name.contains(u'.') ? name.section(u'.', 0, 0) : query.sfile();
    if (!table.isEmpty())
        query.visit(table);
    return query.find(table, name.section(u'.', -1)).value();
}

void SmallClient::choose(const QStringList& names)
{
    for (const QString& name : names)
        query.choose(field(name));
}

void SmallClient::where(const QString& name, const QString& relation, const QString& value, const QString& then)
{
    const int index = field(name);
    Sel row = conditionOn(query.kivmezo[index]);
    row.rel = relation;
    row.ertek = value;
    row.kapcs = then;
    query.conditions.insert(query.conditions.end() - 1, row);
}

void SmallClient::whereExpression(const QString& expression, const QString& then)
{
    query.conditions.insert(query.conditions.end() - 1, {.fejlec = "egyedi kifejezés",
                                                         .ertek = expression,
                                                         .kapcs = then,
                                                         .strunev = "tetel",
                                                         .generalt = true});
}

int SmallClient::computed(const QString& owner, const QString& type, const QString& expression)
{
    Kivmezo made = query.newComputedField();
    made.strunev = owner;
    made.fejlec = made.lekfej = made.field_name;
    made.gen_ertek = expression;
    setComputedType(made, type);
    return query.add(made);
}

QueryResult SmallClient::result(const QString& tfile)
{
    QuerySources sources(context, tfile);
    sources.tickByMask("????????");
    prepareColumns(query);
    return collect(context, query, query.conditions, sources);
}

QStringList SmallClient::rowsOf(const Table& table)
{
    QStringList names;
    for (const Field& column : table.layout().fields())
        names << column.name;
    return lines(table, names);
}

QString SmallClient::refusal(const QString& tfile)
{
    context.attempt([&] { result(tfile); });
    return said().value(0);
}

} // namespace talvoro::test
