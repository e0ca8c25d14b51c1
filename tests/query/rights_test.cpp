#include "framework/forms/output_entries.h"
#include "ledger/forms/entries.h"
#include "platform/desktop/path.h"
#include "query/forms/entries.h"
#include "query/rules/query_run.h"
#include "query/rules/saved_query.h"
#include "rows/login.h"
#include "shell/entries.h"
#include "shell/rules/users.h"
#include "support/forms/driver.h"
#include "support/office/office.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace talvoro::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The office's administrator, and Kata, who has no right at all.
struct Rights : testing::Test, Office {
    Rights() : Office({addShellEntries, addQueryEntries, addLedgerEntries})
    {
        given<Login>({{"02", "Kata", passwordHash("alma"), ""}});
    }

    /// The users' table as a road from `folder` spells it.
    QString loginFrom(const QString& folder) const
    {
        return QDir(folder).relativeFilePath(tablePath<Login>(context)).chopped(4);
    }

    /// Everything that a road has let the user see, as text.
    QString seen()
    {
        QString all = said().join(u'\n');
        for (const OutputRequest& request : printed)
            if (request.data.rows.isOpen())
                request.data.rows.forEach([&](const Record& row) {
                    for (int field = 0; field < row.layout().size(); ++field)
                        all += u'|' + row[field].text();
                });
        printed.clear();
        return all;
    }

    /// A query over the items that also reads each user's rights, made where its maker may read them.
    QString savedJoiningTheUsers()
    {
        Query query(context, "tetel", defaultFormats(context));
        query.visit("login");
        Kivmezo rights = query.newComputedField();
        rights.strunev = "login";
        rights.fejlec = rights.lekfej = "Jogai";
        rights.gen_ertek = "userid + jogok";
        query.choose(query.add(rights));
        const QString path = joinPath(context.programpath, "masik/jogok.alk");
        makeFolder(folderOf(path));
        for (const QString& copy : {path, joinPath(context.riportpath, "jogok.alk")})
            EXPECT_TRUE(context.transact([&](Change& change) { saveQuery(change, query, copy); }));
        return path;
    }

    QueryResult run(Query& query, const QString& tfile = {})
    {
        QuerySources sources(context, tfile);
        sources.tickByMask("????????");
        prepareColumns(query);
        return collect(context, query, query.conditions, sources);
    }

    Driver ui{*this};
};

TEST_F(Rights, NoRoadReadsOrChangesTheUsersWithoutTheRight)
{
    const QString saved = savedJoiningTheUsers();
    const std::vector<Login> before = stored<Login>();
    ASSERT_TRUE(logIn(context, "Kata", "alma"));
    const QString fromYear = loginFrom(context.datapath);
    const QString fromProgram = loginFrom(context.programpath);
    const QString refused = "Nincs joga a lekérdezéshez!";
    const QString ownWindowOnly = "A felhasználók csak a saját ablakukban nyithatók meg!";

    const auto console = [&](const QString& typed) {
        return [&, typed] {
            ui.open("javit");
            ui.fill("Javító ablak", typed);
            ui.focus("Javító ablak");
            ui.keys("<Enter>");
        };
    };
    const auto overItems = [&](const QString& tfile) {
        return [&, tfile] {
            Query query(context, "tetel");
            query.choose(query.find("tetel", "bbizszam").value());
            context.attempt([&] { run(query, tfile); });
        };
    };
    const struct {
        const char* road;
        std::function<void()> tried;
        QString told;
        bool leavesTheGeneratorOpen = false;
    } roads[] = {
        {"the query generator by the console", console("leker login"), refused},
        {"another spelling", console("LEKER LOGIN"), refused},
        {"a call by name", [&] { ui.open("leker", {"login"}); }, refused},
        {"a saved query from another folder",
         [&] {
             ui.open("leker", {"tetel"});
             ui.willChooseFile(saved);
             ui.press("Megnyitás");
             ui.keys("<F9>");
         },
         refused, true},
        {"a saved query by its name",
         [&] {
             ui.open("leker", {"tetel", "", "jogok"});
         },
         refused, true},
        {"another structure over the users' file", overItems(fromYear), refused},
        {"files that fit a pattern", overItems(fromYear.chopped(2) + "*"), "Nincs kiválasztott állomány!"},
        {"the caller's ready rows",
         [&] {
             ui.open("leker", {"tetel", "", "", fromProgram});
         },
         refused, true},
        {"a record form over the users' file", console("tetel2 " + fromYear), refused},
        {"a posting file that is the users' file", console("bizkarb " + fromYear), refused},
        {"a posting file by the link", console("bizkarb partner.dbf"), refused},
        {"the list viewer by name",
         [&] {
             addOutputEntries(context.catalogue);
             ui.open("lista_out", {fromProgram + ".dbf"});
         },
         refused},
        {"the console's table box",
         [&] {
             ui.open("javit");
             ui.fill("Adattábla", "LOGIN");
             ui.focus("Adattábla");
             ui.keys("<Enter>");
         },
         ownWindowOnly},
        {"the console's table box over a link",
         [&] {
             ui.open("javit");
             ui.fill("Adattábla", "Partner");
             ui.focus("Adattábla");
             ui.keys("<Enter>");
         },
         ownWindowOnly},
        {"a link spelt in capitals", overItems("PARTNER"), refused},
        {"the feeds' view over a link that looks like a feed",
         [&] {
             ui.open("kulso");
             ui.fill("Csak szemle", "I");
             ui.press("Rendben");
         },
         ownWindowOnly},
    };
    // Links in the year folder, under other names, to the users' file: one that another table would have, and
    // one that a feed would.
    const QString links[] = {joinPath(context.datapath, "partner.dbf"),
                             joinPath(context.datapath, "VF260101.ffa")};
    const std::function<bool(const QString&, const QString&)> kinds[] = {
        [](const QString& file, const QString& link) { return QFile::link(file, link); },
        [](const QString& file, const QString& link) {
            return ::link(QFile::encodeName(file).constData(), QFile::encodeName(link).constData()) == 0;
        }};
    for (const auto& makeLink : kinds) {
        for (const QString& link : links)
            ASSERT_TRUE(makeLink(tablePath<Login>(context), link)) << link.toStdString();
        for (const auto& [road, tried, told, leavesTheGeneratorOpen] : roads) {
            tried();
            const QString shown = seen();
            EXPECT_EQ(shown, told) << road;
            EXPECT_EQ(ui.isOpen("leker"), leavesTheGeneratorOpen) << road;
            EXPECT_FALSE(ui.isOpen("tetel2")) << road;
            EXPECT_FALSE(ui.isOpen("kulso") && ui.caption() != "Külső feladások fogadása") << road;
            ui.closeAll();
        }
        for (const QString& link : links)
            ASSERT_TRUE(QFile::remove(link));
    }
    EXPECT_EQ(stored<Login>(), before);
}

TEST_F(Rights, AHiddenFieldIsReadByNoFormulaFilterOrColumn)
{
    Query query(context, "login");
    EXPECT_FALSE(query.find("login", "jelszo"));
    EXPECT_FALSE(query.find("login", "jogok"));
    query.choose(query.find("login", "userid").value());

    const struct {
        QString formula, condition;
    } cases[] = {
        {"left(jelszo, 30)", ""}, {"jogok", ""}, {"userid", "jogok = ' '"}, {"userid", "jelszo = '$'"}};
    for (const auto& [formula, condition] : cases) {
        Query tried = query;
        Kivmezo made = tried.newComputedField();
        made.fejlec = made.lekfej = "Kiolvasva";
        made.gen_ertek = formula;
        tried.choose(tried.add(made));
        if (!condition.isEmpty())
            tried.conditions.insert(
                tried.conditions.begin(),
                {.fejlec = "egyedi kifejezés", .ertek = condition, .strunev = "login", .generalt = true});
        EXPECT_FALSE(context.attempt([&] { run(tried); })) << formula.toStdString();
        const QStringList told = said();
        EXPECT_EQ(told.size(), 1) << formula.toStdString();
        EXPECT_TRUE(told.value(0).startsWith("Hibás")) << told.join(u'\n').toStdString();
    }
    EXPECT_THAT(printed, IsEmpty());

    // The administrator may query the users, by the fields that are not hidden.
    QStringList names;
    run(query).q1.forEach([&](const Record& row) { names << row["userid"].text().trimmed(); });
    EXPECT_THAT(names, ElementsAre("Kata", userName));
}

} // namespace
} // namespace talvoro::test
