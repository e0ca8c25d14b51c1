/*
 * Drives the shell's forms by keys, boxes and buttons, then checks the stored tables, the focus
 * and the messages. The fixture joins an Office, which holds the context and its tables, with a
 * Driver that acts on the open form. said() gives the messages since its last call, so a check of
 * it also clears the way for the next one. Several tests write to a table from another workstation
 * between opening a form and saving it, so the order of those steps is what they test.
 */
#include "class/a_formk.h"
#include "class/grid_view.h"
#include "class/look.h"
#include "platform/desktop/path.h"
#include "rows/eszkoz.h"
#include "rows/u_setup.h"
#include "rows/ugyfel.h"
#include "shell/entries.h"
#include "shell/rules/clients.h"
#include "shell/rules/installation.h"
#include "shell/rules/users.h"
#include "support/forms/driver.h"
#include "support/office/office.h"

#include <QFile>
#include <QtEndian>

#include <fcntl.h>
#include <sys/stat.h>

namespace talvoro::test {
namespace {

using testing::ElementsAre;

struct ShellForms : testing::Test, Office {
    ShellForms() : Office({addShellEntries}) {}

    /// Another workstation blanks the user's rights, or deletes her.
    void blankRightsElsewhere(const QString& kod, bool deletes = false)
    {
        // A workstation of its own opens the table by path, so the write does not pass through the
        // context under test, which has to find it out for itself.
        Workstation other;
        const TableOf<Login> theirs(other.open(tablePath<Login>(context)));
        const RecordNumber hers = theirs.find(kod)->number();
        Change change(other);
        std::optional<Record> row = change.rlc(theirs, hers);
        row->set("jogok", QString());
        // The row was read through the same change, so an update alters nothing but jogok. For a
        // deletion the edited row goes unused.
        deletes ? change.remove(theirs, hers) : change.update(theirs, hers, *row);
        change.commit();
    }

    // Bases are constructed before members, so the Office handed to the driver is already
    // complete.
    Driver ui{*this};
};

TEST_F(ShellForms, FitTheSmallestScreen)
{
    // Every form in the list must also close on a single Esc, and none may leave a message behind,
    // which is checked once after the loop.
    for (const char* form : {"cegvalt", "new_client", "ceg", "setup", "login", "log_in", "javit", "help"}) {
        ui.open(form);
        EXPECT_THAT(ui.clipped(), ElementsAre()) << form;
        ui.keys("<Esc>");
        EXPECT_FALSE(ui.isOpen(form)) << form;
    }
    EXPECT_THAT(said(), ElementsAre());
}

TEST_F(ShellForms, ChoosingAnotherClientClosesTheOpenForms)
{
    // The client found below then stands at 2025, so that choosing 2026 is a real change of its
    // year. The second client gives the search something to choose between.
    changeYear(2025);
    ASSERT_TRUE(createClient(context, "Alfa Bt.", 2024));
    // This form stays open beneath the chooser, so the empty list of forms at the end proves that
    // both were closed.
    ui.open("javit");
    ui.open("cegvalt");
    // A name that no client's begins with stays in sight and chooses none.
    ui.keys("mix<Enter><Enter>");
    EXPECT_EQ(ui.value("Keresés"), "mix");
    EXPECT_TRUE(ui.isOpen("cegvalt"));
    EXPECT_EQ(user.statuses.back(),
              "Nem találom: „mix” (sorrend: Név). Javítsa, váltson sorrendet, vagy lépjen "
              "a sorára!");
    ui.focus("Keresés");
    // Ctrl+A replaces the refused text. "min" differs from "mix" in its last letter alone, so a
    // search content with the first two letters would have failed above.
    ui.keys("<Ctrl+A>min<Enter>");
    EXPECT_EQ(ui.value("Üzleti év"), "2025");
    ui.fill("Üzleti év", "2026");
    ui.press("Rendben");

    EXPECT_EQ(context.datapath, folder / "adat/MintaKft_/2026");
    EXPECT_THAT(ui.desk().forms(), ElementsAre());
}

TEST_F(ShellForms, ClosedClientIsListedOnlyOnRequest)
{
    ui.open("cegvalt");
    // The office's own client is closed here, so the list is empty until closed clients are asked
    // for, and then holds that one row.
    ui.press("Lezár / újranyit");
    EXPECT_THAT(ui.gridRows(), ElementsAre());
    ui.press("Lezárt ügyfelek is");
    EXPECT_EQ(ui.gridRows().size(), 1);
}

TEST_F(ShellForms, CompanyIsSavedOrDiscardedAsAWhole)
{
    ui.open("ceg");
    // Enter has already accepted the name in its box when Esc is pressed, yet nothing of it may
    // reach the table.
    ui.keys("Elvetett Kft.<Enter><Esc>");
    EXPECT_EQ(stored<Ceg>().at(0).cégnév, "Minta Kft.");

    ui.open("ceg");
    ui.keys("Új Név Kft.<Enter>87654321113<Enter>");
    ui.press("Rendben");
    // The tax number is typed as eleven digits and stored with its hyphens: 87654321113 becomes
    // 87654321-1-13.
    EXPECT_THAT(lines(nuse<Ceg>(context), {"cégnév", "adószáma"}), ElementsAre("Új Név Kft.|87654321-1-13"));
    // The new name is carried over to the list of clients, but the folder keeps its name, since
    // the client's data lies there.
    EXPECT_THAT(lines(nuse<Ugyfel>(context), {"nev", "konyvtar"}), ElementsAre("Új Név Kft.|MintaKft_"));
}

TEST_F(ShellForms, TheStatisticalCodeIsTypedInItsWrittenFormAndStoredAsItsSeventeenDigits)
{
    // Typed with its hyphens, with blanks, and as digits alone: the county code at its end is never cut.
    for (const QString typed : {"12345676-6920-113-01", "12345676692011302", "12345676 6920 113 03"}) {
        ui.open("ceg");
        ui.focus("Statisztikai számjel");
        user.statuses.clear();
        ui.keys(typed);
        // The last digit differs in each round, so a value left by the round before cannot pass
        // for this one.
        EXPECT_EQ(ui.value("Statisztikai számjel"), "12345676-6920-113-0" + typed.right(1));
        EXPECT_EQ(ui.focused(), "Statisztikai számjel") << "a full box moves on only when its form is typed";
        // The written form fills the box: 8 + 4 + 3 + 2 digits and three hyphens make 20
        // characters. The 9 is therefore refused with one status message and changes nothing.
        ui.keys("9<Enter>");
        EXPECT_THAT(user.statuses, ElementsAre("Ez a mező legfeljebb 20 karaktert tart!"));
        ui.press("Rendben");
        // The hyphens are dropped on saving, so 12345676-6920-113-01 is stored as
        // 12345676692011301. Opening the form again below must put them back.
        EXPECT_EQ(stored<Ceg>().at(0).statiszjel, "1234567669201130" + typed.right(1));
        ui.open("ceg");
        EXPECT_EQ(ui.value("Statisztikai számjel"), "12345676-6920-113-0" + typed.right(1));
        ui.keys("<Esc>");
    }
    // A name longer than its field says so rather than being cut without a word.
    ui.open("ceg");
    ui.focus("Neve");
    user.statuses.clear();
    // Ctrl+A first selects the old name, so 61 characters go into an emptied box: the sixty N stay
    // and the X is refused.
    ui.keys("<Ctrl+A>" + QString(60, u'N') + "X");
    EXPECT_EQ(ui.value("Neve"), QString(60, u'N'));
    EXPECT_THAT(user.statuses, ElementsAre("Ez a mező legfeljebb 60 karaktert tart!"));
    ui.keys("<Esc>");
    EXPECT_THAT(said(), ElementsAre());
}

TEST_F(ShellForms, EachParameterGetsTheBoxOfItsType)
{
    // The values after the 4 in the last two rows are the ones on offer: 1, 12 and 99 for SZAM,
    // Havi and Éves for VALAS.
    given<USetup>({{"SZOVE", "C", "", "Szöveg", 4},
                   {"DATUM", "D", "", "Dátum", 4},
                   {"SZAM", "N", "3", "Szám", 4, "1", "12", "99"},
                   {"VALAS", "A", "Havi", "Választás", 4, "Havi", "Éves"}});
    ui.open("u_setup");
    ui.press("Egyéb");
    ui.fill("Szöveg", "C:\\import\\");
    ui.fill("Dátum", "20260331");
    ui.fill("Választás", "Éves");
    ui.focus("Szám");
    // 13 is not among the values given for SZAM, so Enter keeps the focus in the box until 12 is
    // entered.
    ui.keys("13<Enter>");
    EXPECT_EQ(ui.focused(), "Szám");
    ui.fill("Szám", "12");
    ui.press("Rendben");

    EXPECT_EQ(u_setup(context, "SZOVE"), "C:\\import\\");
    // u_setup hands each value back in the type of its parameter, so the typed 20260331 compares
    // equal to a Date and SZAM to a number.
    EXPECT_EQ(u_setup(context, "DATUM"), Date(2026, 3, 31));
    EXPECT_EQ(u_setup(context, "SZAM"), 12);
    EXPECT_EQ(u_setup(context, "VALAS"), "Éves");
}

TEST_F(ShellForms, ALocalTextParameterTakesAWholeExportFolder)
{
    given<USetup>({{"ADATC", "C", "", "Importfájlok mappája", 4}});
    // Within this test the name hides the fixture's own folder.
    const QString folder =
        "\\\\szerver\\könyvelés\\2026\\bevallások\\Minta Kft. és társai\\importálandó fájlok";
    // The 160 letters alone fill the parameter, so with the folder before them the text is too
    // long whatever the folder's length.
    const QString tooLong = folder + "\\" + QString(160, u'x');
    ui.open("u_setup");
    ui.press("Egyéb");
    ui.focus("Importfájlok mappája");
    ui.keys(tooLong + "<Enter>");
    ui.press("Rendben");
    EXPECT_THAT(said(), ElementsAre());
    // What goes beyond 160 characters is cut without a message box, as the empty said() above
    // shows.
    EXPECT_EQ(u_setup(context, "ADATC"), tooLong.left(160));

    ui.open("u_setup");
    ui.press("Egyéb");
    ui.fill("Importfájlok mappája", folder);
    ui.press("Rendben");
    EXPECT_EQ(u_setup(context, "ADATC"), folder);
}

TEST_F(ShellForms, ASaveOverWhatAnotherWorkstationStoredMeanwhileIsRefusedAndShowsItAsItIsNow)
{
    ui.open("ceg");
    ui.fill("Neve", "Új Név Kft.");
    // The form has already read the row, so this write makes its copy out of date before the save.
    changeElsewhere(nuse<Ceg>(context), 1, [](Record& row) { row.set("telefon", "06-1-555-1234"); });
    ui.press("Rendben");
    EXPECT_THAT(said(), ElementsAre("A rekordot időközben módosították."));
    EXPECT_THAT(lines(nuse<Ceg>(context), {"cégnév", "telefon"}), ElementsAre("Minta Kft.|06-1-555-1234"));
    ASSERT_TRUE(ui.isOpen("ceg"));
    // The refusal loads the row anew: the typed name is gone, the other workstation's telephone
    // number is in sight, and the name has to be entered again.
    EXPECT_EQ(ui.value("Neve"), "Minta Kft.");
    EXPECT_EQ(ui.value("telefon"), "06-1-555-1234");
    ui.fill("Neve", "Új Név Kft.");
    ui.press("Rendben");
    EXPECT_THAT(said(), ElementsAre());
    // The second save starts from the current row and so keeps the telephone number stored
    // elsewhere.
    EXPECT_THAT(lines(nuse<Ceg>(context), {"cégnév", "telefon"}), ElementsAre("Új Név Kft.|06-1-555-1234"));

    // Of the parameters, only one that was entered here and stored there meanwhile refuses the save.
    const TableOf<USetup> parameters =
        given<USetup>({{"SZOVE", "C", "régi", "Szöveg", 4}, {"MAS", "C", "más", "Másik", 4}});
    ui.open("u_setup");
    ui.press("Egyéb");
    ui.fill("Szöveg", "új");
    ui.fill("Másik", "újabb");
    // SZOVE is now changed on both sides, MAS on this one alone.
    changeElsewhere(parameters,
                    parameters.findIf([](const USetup& row) { return row.kod == "SZOVE"; })->number(),
                    [](Record& row) { row.set("ertek", "máshol"); });
    ui.press("Rendben");
    EXPECT_THAT(said(), ElementsAre("A paramétert időközben módosították."));
    EXPECT_EQ(u_setup(context, "SZOVE"), "máshol");
    // The save is refused as a whole, so MAS keeps its old value too, although nobody else touched
    // it.
    EXPECT_EQ(u_setup(context, "MAS"), "más");
    ASSERT_TRUE(ui.isOpen("u_setup"));
    EXPECT_EQ(ui.value("Szöveg"), "máshol");
    // Unlike the company form, this one keeps what was typed in the boxes that are not in
    // conflict, and the second press stores it.
    EXPECT_EQ(ui.value("Másik"), "újabb");
    ui.press("Rendben");
    EXPECT_THAT(said(), ElementsAre());
    EXPECT_EQ(u_setup(context, "SZOVE"), "máshol");
    EXPECT_EQ(u_setup(context, "MAS"), "újabb");
}

TEST_F(ShellForms, NewUserHasAPasswordAndOnlyTheRightsGiven)
{
    ui.open("login");
    // PgDown tries to save the new row, which is refused as long as it has no password.
    ui.keys("<Ins>02<Enter>Béla<Enter><PgDown>");
    EXPECT_THAT(said(), ElementsAre("Jelszót kérek!"));
    ui.fill("Új jelszó", "kulcs");
    ui.fill("Még egyszer", "kulcs");
    ui.keys("<PgDown><Esc>");

    // The user was entered as Béla, so logging in disregards the case of the name.
    ASSERT_TRUE(logIn(context, "béla", "kulcs"));
    ui.open("login");
    // Béla is now the current user, and as no right was ticked for him, he is refused the very
    // form that created him.
    EXPECT_THAT(said(), ElementsAre("Nincs joga a belépéshez!"));
}

TEST_F(ShellForms, WhoMayOnlyAddUsersHandsOutNoRight)
{
    given<Login>(
        {{"02", "Kata", passwordHash("alma"),
          withRight(withRight({}, usersRightsCode, Right::Open, true), usersRightsCode, Right::Add, true)}});
    // Row 0 is the administrator whom the office starts with, so Kata is row 1.
    becomeUser(context, stored<Login>().at(1));
    ui.open("login");
    ui.keys("<Ins>03<Tab>Cili<Tab>");
    for (const char* right : {"Belépés", "Felvitel", "Módosítás", "Törlés", "Lekérdezés"})
        EXPECT_FALSE(ui.isEnabled(right)) << right;
    ui.fill("Új jelszó", "kulcs");
    ui.fill("Még egyszer", "kulcs");
    ui.keys("<PgDown>");
    EXPECT_THAT(said(), ElementsAre());
    ASSERT_EQ(stored<Login>().size(), 3u);
    EXPECT_EQ(stored<Login>().at(2).jogok, "");

    // A copy of the administrator would carry his rights.
    ui.keys("<Ctrl+Home><Ctrl+D>04<Tab>Dezső<Tab>");
    ui.fill("Új jelszó", "kulcs");
    ui.fill("Még egyszer", "kulcs");
    ui.keys("<PgDown>");
    EXPECT_THAT(said(), ElementsAre("Nincs joga a jogok módosításához!"));
    ui.keys("<Esc><Esc>");
    EXPECT_EQ(stored<Login>().size(), 3u);
}

TEST_F(ShellForms, WhoMayModifyUsersSetsThePasswordOfNobodyWhoHoldsARightThatHeLacks)
{
    const QString usersOnly =
        withRight(withRight({}, usersRightsCode, Right::Open, true), usersRightsCode, Right::Modify, true);
    given<Login>({{"02", "Kata", passwordHash("alma"), usersOnly}, {"03", "Bea", passwordHash("körte"), ""}});
    becomeUser(context, stored<Login>().at(1));
    const std::vector<Login> before = stored<Login>();
    ui.open("login");
    const auto setPassword = [&](const QString& name, const QString& password) {
        ui.keys("<Ctrl+Home>");
        // The bound of three steps ends the search even if the name is not there.
        for (int row = 0; row < 3 && ui.value("Név").trimmed() != name; ++row)
            ui.keys("<PgDown>");
        // The cast is to a reference, so a form that is not a RecordForm throws here instead of
        // going on with a null pointer.
        ui.run([&] { dynamic_cast<RecordForm&>(ui.form()).javit(); });
        ui.fill("Új jelszó", password);
        ui.fill("Még egyszer", password);
        ui.keys("<PgDown>");
    };

    // With the administrator's password she would log in with every right that he holds.
    setPassword(userName, "kulcs");
    EXPECT_THAT(said(),
                ElementsAre("Olyan felhasználó jelszavát nem módosíthatja, akinek Önnél több joga van!"));
    ui.keys("<Esc>");
    // The message alone would not prove the refusal, so the stored hash is compared with the one
    // read before.
    EXPECT_EQ(stored<Login>().at(0).jelszo, before.at(0).jelszo);

    // Her own and those of a user without rights she may set.
    for (const int row : {1, 2}) {
        setPassword(before.at(row).userid, "kulcs");
        EXPECT_THAT(said(), ElementsAre()) << row;
        EXPECT_TRUE(isPasswordOf(stored<Login>().at(row), "kulcs")) << row;
    }
}

TEST_F(ShellForms, ARightTakenAwayOnAnotherWorkstationHoldsAtOnce)
{
    QString administers;
    for (const Right right : {Right::Open, Right::Add, Right::Modify})
        administers = withRight(administers, usersRightsCode, right, true);
    const Login kata{"02", "Kata", passwordHash("alma"), administers};
    const auto toHerRow = [&] {
        ui.keys("<Ctrl+Home>");
        for (int row = 0; row < 2 && ui.value("Név").trimmed() != "Kata"; ++row)
            ui.keys("<PgDown>");
    };
    const struct {
        const char* road;
        // "before" runs while Kata still holds her rights, "after" once they are gone, and "told"
        // is the one message that "after" must bring.
        std::function<void()> before, after;
        QString told;
    } roads[] = {
        {"the users' form", [] {}, [&] { ui.open("login"); }, "Nincs joga a belépéshez!"},
        {"a new user on the form opened before", [&] { ui.open("login"); }, [&] { ui.keys("<Ins>"); },
         "Nincs joga az új tétel felviteléhez!"},
        {"a correction begun before",
         [&] {
             ui.open("login");
             toHerRow();
             ui.run([&] { dynamic_cast<RecordForm&>(ui.form()).javit(); });
             ui.fill("Név", "Kata Kovács");
         },
         [&] { ui.keys("<PgDown>"); }, "Nincs joga a módosításhoz!"},
    };
    for (const bool deletes : {false, true}) {
        for (const auto& [road, before, after, told] : roads) {
            {
                // The round before has blanked or deleted Kata, so she is put back with full
                // rights. Removing any former row first keeps her from standing in the table
                // twice.
                const TableOf<Login> users = nuse<Login>(context);
                Change change(context.workstation);
                if (const std::optional<Row<Login>> former = users.find("02"))
                    change.remove(*former);
                change.add(users, kata);
                change.commit();
            }
            becomeUser(context, kata);
            before();
            // The preparation must be silent, so that the message checked below can come from
            // nothing but the refused step.
            EXPECT_THAT(said(), ElementsAre()) << road;
            blankRightsElsewhere("02", deletes);
            // Taken after the other workstation's write, so the comparison at the end of the round
            // shows that the refused step stored nothing.
            const std::vector<Login> meanwhile = stored<Login>();
            after();
            EXPECT_THAT(said(), ElementsAre(told)) << road << (deletes ? ", deleted" : ", blanked");
            // The first road is refused before its form opens, so there are no boxes to check.
            if (ui.isOpen("login")) {
                for (const char* right : {"Belépés", "Felvitel", "Módosítás"})
                    EXPECT_FALSE(ui.isEnabled(right)) << road << right;
            }
            ui.closeAll();
            // Throws away whatever closing the forms has said, which would otherwise fail the next
            // round's check.
            said();
            EXPECT_EQ(stored<Login>(), meanwhile) << road;
        }
    }
}

TEST_F(ShellForms, ARightTakenAwayHoldsAtOnceThoughTheUsersTableKeepsItsTimeAndSize)
{
    // The rights field keeps its width, so a blanked right leaves the size; the time a write leaves may be that
    // of the write before within the disk's granularity, or be set back.
    const Login kata{"02", "Kata", passwordHash("alma"), withRight({}, usersRightsCode, Right::Open, true)};
    given<Login>({kata});
    becomeUser(context, stored<Login>().at(1));
    // Asking once beforehand makes sure that the right was held, and that anything remembered from
    // this answer is out of date after the write.
    ASSERT_TRUE(context.hasRight(usersRightsCode, Right::Open));
    const QByteArray file = QFile::encodeName(tablePath<Login>(context));
    struct stat before {};
    ASSERT_EQ(::stat(file.constData(), &before), 0);
    blankRightsElsewhere("02");
    const timespec times[] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.constData(), times, 0), 0);
    struct stat after {};
    ASSERT_EQ(::stat(file.constData(), &after), 0);
    // If the size had changed, the last check would prove nothing. With size and modification time
    // as they were, those two cannot tell that the table was written.
    ASSERT_EQ(after.st_size, before.st_size);
    EXPECT_FALSE(context.hasRight(usersRightsCode, Right::Open));
}

TEST_F(ShellForms, TheUsersAreListedWithoutTheirPasswordsAndRights)
{
    ui.open("login");
    ui.keys("<Ctrl+P>");
    ASSERT_EQ(printed.size(), 1u);
    const Table& rows = printed.back().data.rows;
    // The columns must be absent from the printed table altogether, not merely blank.
    EXPECT_FALSE(rows.layout().find(u"jelszo"));
    EXPECT_FALSE(rows.layout().find(u"jogok"));
    QStringList names;
    rows.forEach([&](const Record& row) { names << row["userid"].text().trimmed(); });
    EXPECT_THAT(names, ElementsAre(userName));
}

TEST_F(ShellForms, LastAdministratorKeepsTheRight)
{
    ui.open("login");
    ui.run([&] { dynamic_cast<RecordForm&>(ui.form()).javit(); });
    // The administrator is the sole user here, so taking this right from him would leave nobody
    // able to open the users' form.
    ui.fill("Belépés", "N");
    ui.keys("<PgDown>");
    EXPECT_EQ(said().size(), 1);
    EXPECT_TRUE(grants(stored<Login>().at(0).jogok, usersRightsCode, Right::Open));
}

TEST_F(ShellForms, RepairConsoleOpensEntriesAndTablesButNotTheUsers)
{
    QStringList given;
    context.catalogue.add("probe", [&](Context&, const Arguments& arguments) {
        // The name is typed in capitals and still finds "probe", and the quotes keep the two words
        // together as one argument.
        given << arguments[0].text() << arguments[1].text();
    });
    ui.open("javit");
    ui.keys("PROBE 2 \"két szó\"<Enter>");
    EXPECT_THAT(given, ElementsAre("2", "két szó"));

    // The users' table is refused by its file name and by a path that leads to it, and a table
    // that does not exist is refused as well, with one message apiece.
    for (const QString name : {"LOGIN.dbf", "../login", "nincs"}) {
        ui.fill("Adattábla", name);
        ui.focus("Adattábla");
        ui.keys("<Enter>");
        EXPECT_EQ(said().size(), 1) << name.toStdString();
        EXPECT_FALSE(ui.isOpen("browse"));
    }

    ui.focus("Adattábla");
    ui.keys("kv<Enter>Javított Bt.<Enter><Esc>");
    EXPECT_EQ(stored<Kv>().at(0).cegnev, "Javított Bt.");
}

TEST_F(ShellForms, TheRepairConsoleRefusesATableWithADamagedMemoOnce)
{
    given<Eszkoz>({{.leltari = "A", .megjegyz = "Régi megjegyzés a kartonon"}, {.leltari = "B"}});
    const QString memoFile = joinPath(context.eszkozpath, "eszkoz.fpt");
    QByteArray memos = readFile(memoFile);
    // In an FPT file the header takes 512 bytes, and a memo block begins with a four-byte type and
    // a four-byte big-endian length. This sets the first memo's length to 4, although its text is
    // far longer.
    qToBigEndian<quint32>(4, memos.data() + 512 + 4);
    writeFile(memoFile, memos);
    const QByteArray table = readFile(joinPath(context.eszkozpath, "eszkoz.dbf"));

    ui.open("javit");
    ui.focus("Adattábla");
    const QString complaint =
        "Sérült fájl: " + memoFile + "\nCsonka vagy hibás a(z) megjegyz mező megjegyzése.";
    ui.keys("eszkoz<Enter>");
    EXPECT_THAT(said(), ElementsAre(complaint));
    EXPECT_FALSE(ui.isOpen("browse"));
    // Enter, as in a grid that adds a row, only asks for the table again.
    ui.keys("<Enter><Enter>");
    // Two presses of Enter bring two complaints, one for each attempt, and no grid opens that
    // could write to the table.
    EXPECT_THAT(said(), ElementsAre(complaint, complaint));
    // Both files must be byte for byte as they were, since a refused table may not be repaired or
    // rewritten on the way.
    EXPECT_EQ(readFile(memoFile), memos);
    EXPECT_EQ(readFile(joinPath(context.eszkozpath, "eszkoz.dbf")), table);
}

/// The repair console's grid writes straight to the disk, so the cell that the keys reach must be the one that
/// stands out, and Tab goes on from cell to cell.
TEST_F(ShellForms, TheRepairConsolesGridEditsTheCellThatItHighlights)
{
    ui.open("javit");
    ui.focus("Adattábla");
    ui.keys("kv<Enter>");
    Grid& grid = ui.grid();
    const auto standsOut = [&](int column) {
        const GridView& view = *grid.findChild<GridView*>();
        const QImage picture = view.viewport()->grab().toImage();
        // The highlight is judged by what is painted: a pixel three in from the cell's top right
        // corner is compared with the accent colour.
        const QRect cell = view.cellRect(0, column);
        return picture.pixelColor(cell.right() - 3, cell.top() + 3) == look::accent;
    };
    // The steps build on one another in the same grid. After the fourth, for example, the focus is
    // back in column 1, which is why the fifth begins with Left to reach column 0.
    for (const auto& [keys, column, cegnev, telefon] : std::vector<std::tuple<QString, int, QString, QString>>{
             {"", 0, "", "1/234-5678"},
             {"<Tab>", 1, "", "1/234-5678"},
             {"<F2>123<Enter>", 1, "", "123"},
             {"<Shift+Tab>Új Bt.<Tab>", 1, "Új Bt.", "123"},
             {"<Left>Régi Bt.<Enter>", 0, "Régi Bt.", "123"}}) {
        ui.keys(keys);
        EXPECT_EQ(ui.focused(), "grid") << keys.toStdString();
        EXPECT_TRUE(standsOut(column)) << keys.toStdString();
        EXPECT_FALSE(standsOut(1 - column)) << keys.toStdString();
        // An empty cegnev in the list means that the stored name is not compared in that step.
        if (!cegnev.isEmpty()) {
            EXPECT_EQ(stored<Kv>().at(0).cegnev, cegnev) << keys.toStdString();
        }
        EXPECT_EQ(stored<Kv>().at(0).telefon, telefon) << keys.toStdString();
    }
    // The last step ended in column 0, so the first Tab goes to column 1 and the second leaves the
    // grid.
    ui.keys("<Tab><Tab>");
    EXPECT_NE(ui.focused(), "grid");
}

TEST_F(ShellForms, HelpOpensAtAHeadingAndTheContentsListEveryChapter)
{
    // The argument is a heading inside a chapter, not the title of one, and the form must find the
    // chapter that holds it.
    ui.open("help", {"Indexelés"});
    EXPECT_EQ(ui.value("Fejezet"), "Mentés és karbantartás");

    const QString contents = readTextFile(joinPath(guideFolder(context), "README.md"));
    for (const QString& chapter : filesIn(guideFolder(context)))
        EXPECT_TRUE(chapter == "README.md" || contents.contains('(' + chapter + ')')) << chapter.toStdString();
}

TEST_F(ShellForms, ReindexingStopsAtTheFirstFailure)
{
    // The handler stands in for a table in use. Its Failure must reach the user as exactly one
    // message, with nothing said by any later step.
    context.catalogue.on(Catalogue::Event::Reindex, [](Context&) { throw Failure("Foglalt!"); });
    ui.open("reindex");
    EXPECT_THAT(said(), ElementsAre("Foglalt!"));
}

} // namespace
} // namespace talvoro::test
