/*
 * Follows layouts from their text to the printed pages: what the keys do, how mistakes are
 * reported, how a layout is written back, which file wins for a name, and where pages break. Most
 * tests run a layout string over the rows of Cards and compare the text that comes out; the paging
 * tests split that text at its form feeds. Where a failure is expected, or must not occur,
 * failureOf turns it into a string to compare.
 */
#include "cards.h"

#include "framework/plain_list.h"
#include "platform/desktop/path.h"
#include "platform/report/printout.h"

namespace talvoro::test {
namespace {

using testing::AllOf;
using testing::Not;

// An empty result means that the work went through. Only Failure is caught; any other exception
// leaves the function and fails the test.
QString failureOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const Failure& failure) {
        return failure.message();
    }
    return {};
}

using Layouts = Cards;

TEST_F(Layouts, EveryShippedLayoutCompilesAgainstWhatItDeclares)
{
    QStringList names;
    for (const QString& path : shippedLayouts()) {
        // Files are told apart by base name alone, so two layouts of the same name in different
        // folders count as a clash.
        EXPECT_FALSE(names.contains(baseNameOf(path))) << "installed over another: " << path.toStdString();
        names << baseNameOf(path);
        EXPECT_EQ(failureOf([&] { paginate(context, runReport(context, layoutNamed(context, path), {})); }),
                  "");
    }
}

TEST_F(Layouts, EveryStructurePrintsAsAPlainList)
{
    for (const Structure* structure : context.dictionary.structures()) {
        Table rows = Table::inMemory(structure->schema);
        // One blank record makes the list print a row, so the expressions of its columns are
        // evaluated and not just parsed.
        rows.append(Record(rows.layout()));
        const QString layout = plainListLayout(*structure);
        EXPECT_EQ(
            failureOf([&] { printedText(*runReport(context, parseLayout(layout, structure->name), {rows})); }),
            "");
    }
}

TEST_F(Layouts, AGroupedListHasItsFurnitureRunningBalancesAndTotals)
{
    threeItems();
    // The opening value 5 shows in the running balances only: 1 270 005, then 1 000 005, and 5 - 1
    // 000 000 = -999 995 once account 911 starts afresh. The totals leave it out.
    data.values = {{"tol", Date(2026, 1, 1)}, {"nyito", 5}};
    // The ruled lines are stripped before comparing. Dashes go in pairs, and the single one left
    // from a rule of odd length is removed at the end of its line; the minus sign of an amount
    // stands alone before a digit and survives.
    EXPECT_THAT(
        text(cardLayout).remove(u'=').remove("--").remove(" -\n").replace("\n-\n", "\n"),
        Prints("Tűzkő Kft. 2026. év 2026.06.15 Főkönyvi karton Időszak: 2026.01.01 – 2026.06.15 "
               "Forgalom Kelt Szöveg Tartozik Követel Egyenleg "
               "311 (2 tétel) 2026.03.15 Őszi számla 1 270 000 1 270 005 "
               "2026.03.15 Befizetés 270 000 1 000 005 311 összesen 1 270 000 270 000 1 000 000 "
               "911 (1 tétel) 2026.03.15 Árbevétel 1 000 000 -999 995 911 összesen 1 000 000 -1 000 000 "
               "Mindösszesen 1 270 000 1 270 000 0 1.oldal / 1"));
}

TEST_F(Layouts, EachKeyDoesWhatItSays)
{
    threeItems();
    // Some results need working out. A division by zero leaves the cell blank, so the first 311
    // has no ratio after it. Rows that are not printed still count in the total: 270 000 + 1 000
    // 000. The average takes in the zero credit: 1 270 000 / 3 = 423 333,33. running(1, 0) goes on
    // through all groups (1, 2, 3), running(1) restarts in each (1, 2, 1), and count(1) already
    // knows the whole group (2, 2, 1).
    const std::pair<const char*, const char*> cases[] = {
        {"columns = ['szoveg']\nwhere = 'kov > 0'\norder = '-kov'", "Árbevétel Befizetés"},
        {"columns = [{ value = 'szsz', once = true }, 'szoveg']", "311 Őszi számla Befizetés 911"},
        {"columns = ['szsz', { value = 'szoveg', when = 'tart > 0' }]", "311 Őszi számla 311 911"},
        {"columns = ['szsz', { value = 'szoveg', shown = false }]", "311 311 911"},
        {"columns = ['szsz', 'Arány: round(tart / kov, 1)']", "311 311 0 911 0"},
        {"columns = ['kov+']\nrow = { when = false }", "Mindösszesen 1 270 000"},
        {"summary = '{{{lowest(szoveg)}} {average(kov)} {2026:9} {sum(tart):999,999.99}'",
         "{Árbevétel} 423 333,33 2026 1 270 000,00"},
        {"detail = '{running(1, 0)}/{running(1)}/{count(1)}'\n[[group]]\nby = 'szsz'", "1/1/2 2/2/2 3/1/1"},
        // An inner group ends with the outer one, although its own value goes on.
        {"[[group]]\nby = 'szsz'\n[[group]]\nby = 'kelt'\nfoot = '{szsz}: {count()}'", "311: 2 911: 1"},
        {"records = { p = 'setup' }\nvalues = { nincs = 'N' }\nhead = '<*{nincs}'", "*0"},
    };
    for (const auto& [layout, expected] : cases)
        EXPECT_THAT(text(layout), Prints(expected)) << layout;
}

TEST_F(Layouts, TheSpareRoomGoesToANameAndNeverToAFlag)
{
    threeItems();
    // The patterns measure room by counting spaces. The flag is the "3" of 311; in the second case
    // at least 20 spaces must follow the name, although its width is given as 12, and at most 12
    // may follow the flag.
    const std::pair<const char*, const char*> cases[] = {
        // Without a name, every column gets its share.
        {"'Jel: left(szsz, 1)', 'kelt', 'tart'", "^ *3 {1,30}2026\\.03\\.15 {1,40}1 270 000$"},
        // A width that the layout states is still a name's.
        {"'kelt', { value = 'szoveg', width = 12 }, 'Jel: left(szsz, 1)', 'tart'",
         "^ *2026\\.03\\.15 {1,8}Őszi számla {20,}3 {1,12}1 270 000$"},
    };
    for (const auto& [columns, row] : cases) {
        const QStringList lines = text(QString("hide = ['client', 'year', 'date', 'page']\ntotal = false\n"
                                               "columns = [%1]")
                                           .arg(columns))
                                      .split(u'\n');
        // With totals switched off, the first line holding "1 270" is the row of the first item.
        const auto first =
            std::ranges::find_if(lines, [](const QString& line) { return line.contains("1 270"); });
        ASSERT_NE(first, lines.end()) << columns;
        EXPECT_THAT(first->toStdString(), testing::MatchesRegex(row)) << columns;
    }
}

TEST_F(Layouts, AMistakeNamesItsFileAndLine)
{
    // Each text has its mistake on the second line, since the check below asks for "2. sor" every
    // time; a new case has to keep to that. The first one shows that the line is that of the wrong
    // element and not of the key it belongs to.
    const std::pair<const char*, const char*> cases[] = {
        {"columns = ['szsz',\n 'nincs']", "nincs"},
        {"\nhead = '{tart + szsz}'", "tart + szsz"},
        {"\nhead = '{tart'", "Hiányzik a záró"},
        {"columns = ['kov']\nrow = { bold = 'tart' }", "tart"},
        {"\ncolums = []", "Ismeretlen kulcs: colums"},
        {"\nsize = 'nagy'", "egész számot"},
        {"\nrows = 'nincs'", "Nincs ilyen struktúra"},
        {"\nlike = 'nincs'", "Nincs ilyen riport"},
        {"\nwhere = 'sum(tart) > 0'", "nem állhat összesítés"},
        {"\nhead = '{sum(tart, 1)}'", "Hibás paraméterek"},
        {"head = '{a}'\ndefine = { a = 'a + 1' }", "körben"},
        {"columns = ['tart']\nhead = [{ under = { kov = '1' } }]", "Nincs ilyen oszlop"},
        {"\ntitle = 'vége nincs", "Hibás a fájl szerkezete"},
    };
    for (const auto& [layout, reason] : cases)
        EXPECT_THAT(failureOf([&] { run(layout); }), AllOf(Prints("lista.toml, 2. sor"), Prints(reason)))
            << layout;
}

TEST_F(Layouts, AWrittenLayoutReadsBackTheSame)
{
    threeItems();
    for (const char* source : {cardLayout, voucherLayout}) {
        ReportLayout layout = parseLayout(source, "lista.toml");
        // The literal gathers characters that mean something in a phrase or in TOML: a leading
        // asterisk, quotes, a backslash, a line break and braces. They must come back as plain
        // text.
        layout.summary = {{.cells = {{Phrase::literal("*\"a\\b\"\n{c}")}}}};
        const QString written = layoutText(layout);
        // The written text may differ from the source, so it is compared by what it prints.
        // Writing it a second time must then change nothing.
        EXPECT_EQ(text(written), printedText(*runReport(context, layout, data)));
        EXPECT_EQ(layoutText(parseLayout(written, "lista.toml")), written);
    }
}

TEST_F(Layouts, TheNearestFolderWinsAndLikeStartsFromAnother)
{
    const auto titleFound = [&](LayoutSearch search) {
        return loadLayout(context, "setup", search)->title.text;
    };
    // With no file of that name yet, the title comes from the caption of the structure in the
    // dictionary.
    EXPECT_EQ(titleFound(LayoutSearch::Standard), context.dictionary["setup"].caption);
    // The file is named in capitals and asked for in small letters, so the search must not depend
    // on case.
    writeFile(folder / "riport/SETUP.toml", "title = 'közös'\nlandscape = true");
    makeFolder(folder / "riport/spec");
    // Here "like" names the layout's own name and has to mean the next one outward, the common
    // file. The title is replaced, while landscape is inherited from there.
    writeFile(folder / "riport/spec/setup.toml", "like = 'setup'\ntitle = 'spec'");
    EXPECT_EQ(titleFound(LayoutSearch::Standard), "közös");
    EXPECT_EQ(titleFound(LayoutSearch::WithSpec), "spec");
    EXPECT_TRUE(loadLayout(context, "setup", LayoutSearch::WithSpec)->landscape);
    // A file directly in the folder comes before both the spec and the common one.
    writeFile(folder / "setup.toml", "title = 'saját'");
    EXPECT_EQ(titleFound(LayoutSearch::WithSpec), "saját");

    // No other layout has this name, so "like" can only lead back to the same file.
    writeFile(folder / "kor.toml", "like = 'kor'");
    EXPECT_THAT(failureOf([&] { loadLayout(context, "kor"); }), Prints("körben"));
    EXPECT_FALSE(loadLayout(context, "nincs"));
}

using Paging = Cards;

TEST_F(Paging, HeadsRepeatAndNeitherAHeadNorATotalStandsAlone)
{
    // Groups of every length bring each kind of line to the foot of some page.
    int rows = 0;
    // Group lengths from 1 to 70 make 70 * 71 / 2 = 2485 rows.
    for (int group = 1; group <= 70; ++group)
        for (int row = 0; row < group; ++row, ++rows)
            item(QString::number(100 + group), "sor", 1);
    const QString all = text(cardLayout);
    // Equality shows that no row is lost or printed twice where pages break.
    EXPECT_EQ(all.count(" sor "), rows);
    const QStringList pages = all.split(u'\f');
    for (const QString& page : pages) {
        QString kinds;
        // Reduces a page to one letter for each head, row and total, in their order; other lines
        // add nothing. "sszesen" is found in the group totals and in the grand total alike.
        for (const QString& line : page.split(u'\n'))
            kinds += line.contains("tétel)")    ? "H"
                     : line.contains(" sor ")   ? "r"
                     : line.contains("sszesen") ? "T"
                                                : "";
        // "HrrTHr" passes: a whole group, then one that goes on overleaf. A page ending in "H" has
        // a head without rows, and one starting with "r" lacks the repeated head; both fail. The
        // single "T" at the end leaves room for the grand total.
        EXPECT_THAT(kinds.toStdString(), testing::MatchesRegex("(Hr+T)*(Hr+|T)?"));
        EXPECT_THAT(page,
                    AllOf(Prints("Kelt Szöveg Tartozik"), Prints(QString(".oldal / %1").arg(pages.size()))));
        EXPECT_LE(page.count(u'\n'), 66);
    }
}

TEST_F(Paging, TheCarriedTotalGoesFromFootToHead)
{
    for (int row = 0; row < 100; ++row)
        item("311", "sor", 1);
    const QStringList pages = text("columns = ['szoveg', 'tart']\npage_head = 'Áthozat {running(tart)}.'\n"
                                   "page_foot = 'Átvitel {running(tart)}.'")
                                  .split(u'\f');
    // Each row has a debit of 1, so the rows on the first page are also the sum to carry. Counting
    // them keeps the test free of a fixed page length.
    const QString carried = QString::number(pages[0].count("sor ")) + u'.';
    EXPECT_THAT(pages, testing::ElementsAre(AllOf(Prints("Áthozat 0."), Prints("Átvitel " + carried)),
                                            AllOf(Prints("Áthozat " + carried), Prints("Átvitel 100."))));
}

TEST_F(Paging, PagesTurnWhereTheLayoutAsks)
{
    threeItems();
    // The first voucher sums debits and credits of 311: 1 270 000 + 270 000 = 1 540 000. The payer
    // line depends on that account, so the second page must lack it.
    EXPECT_THAT(text(voucherLayout).split(u'\f'),
                testing::ElementsAre(
                    AllOf(Prints("Befizető: Szűcs Győző Előleg 270 000"), Prints("Összesen 1 540 000")),
                    AllOf(Not(Prints("Befizető")), Prints("Kelt Szöveg Összeg"))));
    // The first row's wish leaves no empty page before it.
    EXPECT_EQ(text("columns = ['szoveg']\nrow = { new_page = true }").count(u'\f'), 2);

    data.rows.clear();
    for (int row = 0; row < 80; ++row)
        item(row < 40 ? "311" : "911", "sor", 1);
    // The second group does not fit whole below the first and has to move to the next page, so the
    // first page holds exactly the 40 rows of 311.
    EXPECT_EQ(
        text("columns = ['szoveg']\n[[group]]\nby = 'szsz'\ntogether = true").split(u'\f')[0].count("sor"), 40);
}

TEST_F(Paging, ATextTallerThanAPageRunsOn)
{
    // All the words belong to a single row, so the page can only break inside its text. The exact
    // count shows that nothing is dropped or repeated there, and the last word that the end is
    // reached.
    item("311", QString("szó ").repeated(5000) + "vége", 1);
    const QString all = text("columns = ['szoveg', 'tart+']");
    EXPECT_EQ(all.count("szó"), 5000);
    EXPECT_GT(all.count(u'\f'), 1);
    EXPECT_THAT(all, Prints("szó vége"));
}

} // namespace
} // namespace talvoro::test
