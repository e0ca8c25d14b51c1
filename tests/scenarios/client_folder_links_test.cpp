/*
 * Puts links to the office's users' file, or to whole folders, where a client's year keeps its own
 * data, and checks that the program refuses to follow them. The first test has a table that pairs
 * each road with the link it meets and the messages it must give, and runs it with each kind of
 * link. The second replaces a folder with a link and tries to choose the year. Kata logs in before
 * each attempt, and the link is removed after it.
 */
#include "framework/templates.h"
#include "platform/desktop/path.h"
#include "rows/login.h"
#include "shell/rules/clients.h"
#include "shell/rules/users.h"
#include "shell/subsystems.h"
#include "support/forms/driver.h"
#include "support/main/links.h"
#include "support/office/office.h"

#include <QDir>
#include <QFile>

#include <filesystem>

namespace talvoro::test {
namespace {

/// A client's year folder that holds a link to the office's users' file, worked by Kata, who has no right.
struct ClientFolderLinks : testing::Test, Office {
    ClientFolderLinks() : Office({addAllEntries}) { given<Login>({{"02", "Kata", passwordHash("alma"), ""}}); }

    QString users() const { return tablePath<Login>(context); }
    QString inYear(const QString& name) const { return joinPath(context.datapath, name); }

    Driver ui{*this};
};

TEST_F(ClientFolderLinks, NoRoadWritesOrCopiesTheUsersFileThroughALink)
{
    const QByteArray usersBefore = readFile(users());
    const QString nextYear = joinPath(context.cegpath, "2027");
    const auto opening = [&] {
        user.willAnswer({Answer::Yes});
        context.run("nyit");
    };
    const auto storingAnAccount = [&] {
        ui.open("sztukor");
        ui.keys("<Ins>3119<Enter>Próba vevő<PgDown>");
        ui.closeAll();
    };
    const auto checking = [&] { context.run("structure_check"); };
    // A refused version file doesn't bar the year: the question that follows is answered with Yes,
    // and the year is expected to open.
    const auto choosingTheYear = [&] {
        user.willAnswer({Answer::Yes});
        EXPECT_TRUE(chooseYear(context, "MintaKft_", "2026"));
    };
    const QString question = "A 2027 év nyitása indulhat?";
    const struct {
        const char* road;
        QString link;
        std::function<void()> tried;
        // A function, because the text of the refusal depends on the kind of link, which is known
        // only inside the loop.
        std::function<QStringList(const QString& refused, const QString& link)> told;
    } roads[] = {
        {"the year opening over the statement values", inYear("cegx.dbf"), opening,
         [&](const QString& refused, const QString&) {
             return QStringList{question, refused};
         }},
        {"the year opening over a stock journal", inYear("ktetelx.dbf"), opening,
         [&](const QString& refused, const QString&) {
             return QStringList{question, refused};
         }},
        {"the structure check's version", inYear("version.txt"), checking,
         [](const QString& refused, const QString&) { return QStringList{refused}; }},
        {"choosing the year", inYear("version.txt"), choosingTheYear,
         [](const QString& refused, const QString&) {
             return QStringList{refused,
                                "A struktúra ellenőrzés nem sikerült minden táblára, ezekbe nem kerül be "
                                "minden rögzített adat.\nMégis megnyitja az évet?"};
         }},
        {"the structure check over a journal", inYear("ns9.dbf"), checking,
         [](const QString& refused, const QString& link) {
             return QStringList{"Nem alakítható át a(z) " + link + " adattábla!\n" + refused};
         }},
        {"the year opening over a file of the year's template",
         joinPath(templateFolder(context, Place::Year), "_minta.txt"), opening,
         [&](const QString&, const QString& link) {
             // This road is refused in other words, which name the link but not its kind, so
             // `refused` isn't used.
             return QStringList{question, "A felhasználók csak a saját ablakukban nyithatók meg!\n" + link};
         }},
        {"a new account's tag file", inYear("sztukor.tag"), storingAnAccount,
         [](const QString& refused, const QString&) { return QStringList{refused}; }},
    };
    for (const LinkKind kind : linkKinds) {
        for (const auto& [road, link, tried, told] : roads) {
            SCOPED_TRACE(std::string(road) + ", " + nameOf(kind));
            // The year may hold a real file of this name, and the link needs the place free.
            removeFile(link);
            ASSERT_TRUE(makeLink(kind, users(), link));
            // Each round ends with the office's own user logged in, so Kata has to log in again.
            ASSERT_TRUE(logIn(context, "Kata", "alma"));

            tried();
            EXPECT_EQ(said(), told(linkRefusal(kind, link, users()), link));
            EXPECT_EQ(readFile(users()), usersBefore);
            // An opening that is refused must not leave a half-made year behind.
            EXPECT_FALSE(folderExists(nextYear));
            // A backup of the journal taken through the link would be a copy of the users' file in
            // the client's folder.
            EXPECT_FALSE(fileExists(inYear("_save_ns9.dbf")));
            // Shows that the users' file still works as a table, and also hands the office back to
            // its own user for the next round.
            EXPECT_TRUE(logIn(context, userName, userPassword)) << said().join(u'\n').toStdString();

            // Takes away the link itself and leaves the users' file that it leads to.
            ASSERT_TRUE(QFile::remove(link));
            removeFile(inYear("_save_ns9.dbf"));
            QDir(nextYear).removeRecursively();
            // So that each road meets the users' file whole, also where an earlier one has broken it.
            writeFile(users(), usersBefore);
        }
    }
}

TEST_F(ClientFolderLinks, AYearOrAssetFolderThatIsALinkIsNotEntered)
{
    const QString office = folderOf(users());
    // Another office's year, kept outside the client's folder.
    const QString elsewhere = joinPath(office, "atvett2025");
    // UTF-16 carries accented letters in the path over whatever the system's narrow encoding is.
    std::filesystem::copy(context.datapath.toStdU16String(), elsewhere.toStdU16String(),
                          std::filesystem::copy_options::recursive);
    const QStringList officeFiles = filesIn(office);
    // One link leads to the office's own folder, the other to a complete year, so the second can't
    // be refused for lacking a year's files.
    const std::pair<QString, QString> links[] = {{"targyi", office}, {"2025", elsewhere}};
    for (const auto& [name, target] : links) {
        SCOPED_TRACE(name.toStdString());
        const QString link = joinPath(context.cegpath, name);
        // Clears the place while it holds a real folder or nothing; the link is made only
        // afterwards, so the removal can't reach its target.
        QDir(link).removeRecursively();
        ASSERT_TRUE(makeLink(LinkKind::Symbolic, target, link));
        ASSERT_TRUE(logIn(context, "Kata", "alma"));
        // With a Yes at hand, a question left unanswered can't be what keeps the year shut.
        user.willAnswer({Answer::Yes});

        // The `targyi` link is met on the way into 2026, the other one when 2025 itself is chosen.
        EXPECT_FALSE(chooseYear(context, "MintaKft_", name == "2025" ? "2025" : "2026"));
        EXPECT_EQ(said(), QStringList{linkRefusal(LinkKind::Symbolic, link, target)});
        EXPECT_EQ(filesIn(office), officeFiles);
        // The copy was made from the current year, so the two version files are equal until one of
        // them is changed.
        EXPECT_EQ(readFile(joinPath(elsewhere, "version.txt")), readFile(inYear("version.txt")));
        ASSERT_TRUE(QFile::remove(link));
    }
}

} // namespace
} // namespace talvoro::test
