#include "query/rules/conditions.h"
#include "small_client.h"

namespace talvoro::test {
namespace {

using testing::ElementsAre;
using QueryRun = SmallClient;

TEST_F(QueryRun, EachRelationTestsTheValueAsTyped)
{
    const QStringList cases[] = {
        {"szoveg", "=", "alma", "A1 A4"},
        {"szoveg", "#", "alma", "A2 A3 S1"},
        {"szoveg", "=", "a\" .or. \"b", "A2"},
        {"szoveg", ">", "a", "A3 S1"},
        {"szoveg", "<", "kö", "A1 A2 A4"},
        {"szoveg", "$", "maf", "A4"},
        {"szoveg", "%", "a", "A3"},
        {"vevo", ":", ",V1, V2", "A1 A3 A4"},
        {"vevo", "^", "V10,", "A1 A3 A4 S1"},
        {"vevo", "1", "0", "A2"},
        {"szoveg", "2", "ma", "A1"},
        {"vevo", "-", "", "S1"},
        {"afa", "*", "", "A1 A3 A4 S1"},
        {"kovetel", "=", "12.5", "A2"},
        {"kovetel", "=", "12,5", "A2"},
        {"kovetel", "=", "3.000", "A3"},
        {"kovetel", ">", "400.000", "S1"},
        {"kovetel", "=", "4.000.000", "S1"},
        {"kovetel", "<", "1 000", "A2"},
        {"bizkelt", "<", "2026.02.01", "A1 A2"},
        {"vevo.varos", "=", "Pécs", "A1 A3 A4"},
    };
    choose({"bbizszam"});
    for (const QStringList& each : cases) {
        query.conditions = {Sel()};
        where(each[0], each[1], each[2]);
        EXPECT_EQ(rows().join(u' '), each[3]) << each.join(u' ').toStdString();
    }
}

TEST_F(QueryRun, OnlyTheFirstRunOfOrRowsIsGrouped)
{
    choose({"bbizszam"});
    where("bbizszam", "=", "A1", "Vagy");
    where("bbizszam", "=", "A2");
    where("kovetel", "<", "12.6");
    EXPECT_THAT(rows(), ElementsAre("A2"));
    EXPECT_EQ(felt_hu(query.conditions),
              "Belső bizonylatszám=\"A1\" vagy Belső bizonylatszám=\"A2\" és Követel<12.6");

    query.conditions[2].kapcs = "V";
    where("bbizszam", "=", "S");
    EXPECT_THAT(rows(), ElementsAre("A2", "S1"));

    query.conditions = {Sel()};
    whereExpression("afa = 270 .or. afa = 810");
    where("t_idoszak", "=", "2");
    EXPECT_THAT(rows(), ElementsAre("A3"));
}

TEST_F(QueryRun, ATableJoinsOnWholeKeysAndOnlyWhenItIsUsed)
{
    query.visit("szallito");
    choose({"bbizszam", "vevo.vneve"});
    std::ranges::reverse(query.sorted);
    EXPECT_THAT(rows(), ElementsAre("A4|Ábel; és \"Fia\"", "A2|Cukor Kft.", "A1|Csiga Bt.", "A3|Csiga Bt."));

    where("vevo.varos", "=", "Győr", "Vagy");
    where("afa", "=", "810");
    EXPECT_THAT(rows(), ElementsAre("A2|Cukor Kft.", "A3|Csiga Bt."));
}

TEST_F(QueryRun, AnotherLinkIsAskedAboutAndALoopIsNotRecorded)
{
    query.stru_le(field("szsz"));
    query.returnTo(1);
    query.stru_le(field("eszsz"));
    EXPECT_THAT(
        said(),
        ElementsAre("Eddig az tetel   -höz kapcsolta ezt a táblát!\nInkább ehhez a táblához kapcsolja?"));
    EXPECT_EQ(query.table("sztukor")->up_field, "ESZSZ");

    query = Query(context, "jogcim");
    query.stru_le(field("eszsz"));
    query.kivmezo[field("sztukor.szszam")].torzskapcs = "jogcim";
    query.stru_le(field("sztukor.szszam"));
    EXPECT_THAT(said(), ElementsAre());
    EXPECT_EQ(query.tables.front().up_torzs, "");
}

TEST_F(QueryRun, ComputedFieldsKeepTheirPrecedenceAndReachOtherTables)
{
    computed("tetel", "Y", "kovetel + afa");
    choose({"bbizszam"});
    query.choose(computed("tetel", "Y", "_gener01 * 2"));
    query.choose(computed("", "C", "_vevo.varos + str(_tetel._gener01, 5)"));
    query.visit("vevo");
    where("._gener03", "$", "1270");
    EXPECT_THAT(rows(), ElementsAre("A1|2540|Pécs 1270"));
}

TEST_F(QueryRun, MistakesStopTheRunWithTheirPlace)
{
    choose({"bbizszam"});
    const int formula = computed("tetel", "N", "1");
    query.choose(formula);
    for (const char* expression : {"afa +", "_gener07", "_gener01 + 1", "szoveg", "1 / afa"}) {
        query.kivmezo[formula].gen_ertek = expression;
        EXPECT_TRUE(refusal().startsWith(QString("Hibás mező generálás:") + expression)) << expression;
    }
    query.unchoose(formula);
    for (const QStringList& row : {QStringList{"afa", "=", "sok"},
                                   {"bizkelt", ">", "2026.13.01"},
                                   {"afa", "$", "1"},
                                   {"afa", "=", "2,700"}}) {
        query.conditions = {Sel()};
        where("vevo", "*");
        where(row[0], row[1], row[2]);
        EXPECT_TRUE(refusal().startsWith("Hibás feltétel a(z) 2. sorban")) << row[2].toStdString();
    }
    query.conditions = {Sel()};
    EXPECT_TRUE(refusal("nincs").endsWith("nincs.dbf adattáblát !"));
    query.unchoose(field("bbizszam"));
    choose({"vevo.vneve"});
    EXPECT_EQ(refusal(), "A főtábláról (Könyvelt tételek)  legalább egy mező kell!");
}

TEST_F(QueryRun, ASummaryCalculatesAfterItsGroupColumns)
{
    query.options.listKind = 2;
    choose({"vevo", "kovetel", "szoveg"});
    where("vevo", ":", "V1");
    const QStringList expected{"3000", "2", "4000", "2000", "1000", "3000", "1000", "1000000"};
    for (int code = 0; code < expected.size(); ++code) {
        query.kivmezo[field("kovetel")].totaltype2 = code;
        EXPECT_THAT(rows(), ElementsAre("V1|" + expected[code] + "|körte")) << code;
    }
    where("afa", "<", "0");
    EXPECT_THAT(rows(), ElementsAre());
}

TEST_F(QueryRun, ACrossTableHasAColumnForEachKeyAndATotal)
{
    query.options.arrangement = 2;
    choose({"vevo.varos", "t_idoszak"});
    EXPECT_EQ(refusal(), "3 mező kell a táblázathoz!");
    choose({"afa"});
    const QueryResult table = result();
    EXPECT_THAT(rowsOf(table.q1), ElementsAre("Győr|0|0|0", "Pécs|270|100810|101080"));
    const Chart chart = graf(table);
    EXPECT_THAT(chart.labels, ElementsAre("Győr", "Pécs"));
    ASSERT_EQ(chart.series.size(), 3u);
    EXPECT_EQ(chart.series[1].name, "2");
    EXPECT_EQ(chart.series[2].name, "Összesen");
}

TEST_F(QueryRun, SpecialProgramsAreEntriesOfTheCatalogue)
{
    QStringList calls;
    context.catalogue.add("pre", [&](Context&, const Arguments& given) { calls << given[0].text(); });
    context.catalogue.add("aft_x",
                          [&](Context&, const Arguments& given) { calls += rowsOf(*given[1].get<Table>()); });
    context.catalogue.add("sajat", [](Context& own) { return nuse(own, own.dictionary["folyo"], "folyo_z"); });
    choose({"tartozik"});
    where("afa", "=", "270");
    for (const char* name : {"pre 12", "aft_x"}) {
        query.options.specquery = name;
        EXPECT_THAT(rows(), ElementsAre("1270"));
    }
    EXPECT_THAT(calls, ElementsAre("12", "1270"));
    query.options.specquery = "sajat";
    EXPECT_THAT(rows(), ElementsAre("70"));
    query.options.specquery = "/bin/ls";
    EXPECT_EQ(refusal(), "Nincs ilyen speciális lekérdezés vezérlő: /bin/ls");
}

TEST_F(QueryRun, ALocalCopyFollowsItsTable)
{
    choose({"bbizszam"});
    QuerySources sources(context, {});
    sources.keepsCopies = true;
    context.programpath = "C:/talvoro";
    const auto count = [&] { return collect(context, query, {}, sources).q1.recordCount(); };
    EXPECT_EQ(count() + count(), 10);
    EXPECT_EQ(user.statuses.count("Helyi másolat készítése:tetel"), 1);
    const Table items = nuse(context, context.dictionary["tetel"]);
    ASSERT_TRUE(context.transact([&](Change& change) { change.remove(items, 1); }));
    EXPECT_EQ(count(), 4);
}

} // namespace
} // namespace talvoro::test
