/*
 * Checks the closing, from the cards to the opening of the next year, along with pairing, undoing,
 * reposting and the checks of the books. Tests put rows straight into tables or book vouchers, run
 * the work by the rules or through the form "zar", and compare stored rows and messages with
 * literal ones. Messages pile up until `said()` takes them, so its calls also separate the steps.
 * Several tests refuse writes by a gate or fill a disk, to see what a failed step leaves behind
 * and says.
 */
#include "closing_office.h"

#include "closing/rules/logical_checks.h"
#include "framework/templates.h"
#include "ledger/rules/double_entry_journal.h"
#include "platform/desktop/path.h"
#include "rows/btetel.h"
#include "support/forms/driver.h"
#include "support/main/full_disk.h"

namespace talvoro::test {
namespace {

using Closing = ClosingOffice;

Tetel item(const char* number, Date day, const char* debit, Money tartozik, const char* credit, Money kovetel)
{
    return {.bbizszam = number,
            .bizkelt = day,
            .naplo = "X0",
            .szsz = debit,
            .tartozik = tartozik,
            .eszsz = credit,
            .kovetel = kovetel};
}

// The sign of the amount picks the side: 1000 becomes a debit with "T", -400 a credit of 400 with
// "K". The journal comes from the first letter of the number, so "V1" lies in V0 and "PB27-00001"
// in P0.
Folyo open(const char* invoice, const char* number, Money amount, Date kelt = Date(2026, 2, 1))
{
    return {.ceg = "A",
            .szlahiv = invoice,
            .bbizszam = number,
            .naplo = QString(number).left(1) + "0",
            .kelt = kelt,
            .fszsz = "311",
            .tjel = amount > 0 ? "T" : "K",
            .tartozik = std::max<Money>(amount, 0),
            .kovetel = std::max<Money>(-amount, 0)};
}

TEST_F(Closing, CardsHoldRoundedItemsByPeriodAndFaultyItemsAreReported)
{
    const Date march(2026, 3, 1);
    Tetel early = item("8", {2025, 1, 1}, "381", 1, "411", 1);
    early.bizszam = "K-8";
    given<Tetel>({item("1", {2026, 1, 1}, "381", 10, "411", 10), item("2", march, "381", 0.4_m, "", 0),
                  item("3", march, "381", 0.4_m, "", 0), item("5", march, "511", 7, "000", 7),
                  item("4", march, "000", 9, "411", 9), item("6", {2027, 5, 31}, "", 0, "4671", 3),
                  item("7", {2027, 6, 1}, "381", 1, "411", 1), early});
    ASSERT_TRUE(close(13));
    // 1 January falls into period 0 and 31 May of the next year into 13; 1 June gives neither card
    // nor message. Items 2 and 3 are rounded one by one, so twice 0.4 makes 0, where the sum of
    // 0.8 would make 1. An unknown debit account drops item 4 whole, with its 9 on 411, while an
    // unknown credit account leaves the 7 of item 5 on 511.
    EXPECT_THAT(cards(), ElementsAre("381|0|10|0", "381|3|0|0", "411|0|0|10", "4671|13|0|3", "511|3|7|0"));
    EXPECT_THAT(said(), ElementsAre("000 nincs a számlatükörben! 4 2026.03.01\nKimarad!",
                                    "000 nincs a számlatükörben! X0 5 2026.03.01\nKimarad!",
                                    QString("K-8").leftJustified(16) + " 2025.01.01 hibás dátum!"));
    EXPECT_FALSE(close(14));
    EXPECT_THAT(said(), ElementsAre("Nincs ilyen időszak!"));
    // A closing makes the cards anew: after month 1 only the two of period 0 are left. The marks
    // of periods 0 to 13, 14 in all, stay from the closing of 13.
    ASSERT_TRUE(close(1));
    EXPECT_EQ(cards().size(), 2);
    EXPECT_EQ(rowsOf("idoszak", "zart").count("Z"), 14);
}

TEST_F(Closing, UnpostedRowsOnlyWarn)
{
    const Date lastDay(2026, 3, 31);
    given<Xtetel>({{.bizkelt = lastDay}});
    given<Btetel>({{.bizkelt = lastDay, .jogcim = "VEVO"}, {.bizkelt = lastDay, .jogcim = "0000"}}, "nb0");
    // The closing succeeds all the same. The unposted general voucher brings no message, and the
    // two bank rows, which differ only in `jogcim`, bring one between them.
    EXPECT_TRUE(close(3));
    EXPECT_THAT(said(), ElementsAre("Könyveletlen tételek vannak a Bank naplóban!"));
    EXPECT_EQ(user.tables.at(0).recordCount(), 1);
}

TEST_F(Closing, PairingMovesSettledGroupsAndMarksTheFirstInvoice)
{
    given<Folyo>({open("1", "N1", 1000), open("1", "B1", -400), open("1", "V1", 50), open("2", "V2", 70),
                  open("2", "B2", -70), open("3", "V3", 100), open("3", "B3", 20)});
    ASSERT_TRUE(close(12));
    // The first invoice takes the payment as credit and the payment is debited by as much, so
    // group 1 still comes to 650: 1050 - 400 before, 1450 - 800 after. B3 is a debit, hence the
    // -20 on V3. Group 2 comes to 0 and has left the table.
    EXPECT_THAT(rowsOf("folyo", "bbizszam tartozik kovetel"),
                ElementsAre("N1|1000|400", "B1|400|400", "V1|50|0", "V3|100|-20", "B3|20|20"));
    context.run("folyo_close");

    // 650 is what group 1 still owed, so it settles now and follows group 2 into foly2026, while
    // group 3 with its 120 stays open.
    given<Folyo>({open("1", "B4", -650)});
    ASSERT_TRUE(close(12));
    context.run("folyo_close");
    EXPECT_THAT(rowsOf("foly2026", "bbizszam"), ElementsAre("B2", "V2", "B1", "B4", "N1", "V1"));
    EXPECT_THAT(rowsOf("folyo_z", "bbizszam"), IsEmpty());
    EXPECT_THAT(rowsOf("folyo_n", "bbizszam"), ElementsAre("V3", "B3"));
}

TEST_F(Closing, TheMonthToCloseTakesNoDecimalMark)
{
    Driver ui(*this);
    ui.open("zar", {"1"});
    ui.focus("Hányadik hónap");
    user.statuses.clear();
    // The comma is refused as a letter is, and said so: "1,5" is no month, and no February is closed by it.
    ui.keys("1,5");
    EXPECT_THAT(user.statuses, ElementsAre("Ide egész szám kell, tizedesjel nélkül!"));
    EXPECT_EQ(ui.value("Hányadik hónap"), "15");
    // 15 fails the field's own range and leaves the form open; 14 below is within it and is
    // refused only by the closing.
    ui.press("Mehet");
    EXPECT_THAT(said(), ElementsAre("Az érték 0 és 14 között lehet!"));
    EXPECT_TRUE(ui.isOpen("zar"));
    // A month that the year's periods do not reach gives the focus back to the month, from "Mehet" reached by
    // Enter over the tick.
    ui.focus("Hányadik hónap");
    ui.keys("<Ctrl+A>14<Enter><Enter><Enter>");
    EXPECT_THAT(said(), ElementsAre("Nincs ilyen időszak!"));
    EXPECT_EQ(ui.focused(), "Hányadik hónap");
    ui.keys("<Esc>");
}

TEST_F(Closing, TheNextYearOpensWithTheClosingBalances)
{
    bookYear();
    Driver ui(*this);
    const auto closeYear = [&] {
        user.willAnswer({Answer::No});
        ui.open("zar", {"1"});
        ui.fill("Hányadik hónap", "13");
        ui.press("Mehet");
        EXPECT_THAT(ui.clipped(), IsEmpty());
        ui.press("Kilép");
        EXPECT_THAT(said(), ElementsAre("Havi zárás kész!\nKarton szemlét kér?"));
    };
    const auto write = [&](const char* option) {
        ui.open("zar", {"2"});
        ui.press(option);
        ui.press("Mehet");
        ui.press("Kilép");
        return said().first();
    };
    // The order matters: costs go from class 5 to 8, then 8 and 9 are closed, then the balance
    // accounts. Month 13 is closed again before each step, to bring what the last one posted onto
    // the cards.
    for (const char* option :
         {"Költség számlák zárása (5 -> 8)", "Eredmény számlák zárása (8,9)", "Mérleg számlák zárása (1-4)"}) {
        closeYear();
        EXPECT_TRUE(write(option).startsWith("Záró"));
        postAll();
    }
    // No closing follows the last posting, so the cards still hold the balances from before
    // classes 1-4 were closed. A balance is debit less credit, which makes the profit on 493
    // negative.
    AccountBalances closing = cardBalances(nuse<Karton>(context));
    EXPECT_EQ(closing["493"], -1'700'000);
    EXPECT_EQ(write("Mérleg számlák zárása (1-4)"),
              "A záró napló már könyvelve van, előbb törölje a bizonylatát!");

    context.run("nyit");
    context.run("nyit");
    EXPECT_THAT(said(), ElementsAre(testing::_, "Nyitás kész!", testing::_, "Már létezik ez az év!"));
    changeYear(2027);
    EXPECT_THAT(stored<Xtetel>(), IsEmpty());
    EXPECT_EQ(rowsOf("fejek", "bbizsor").count("0"), 13);
    ASSERT_TRUE(DoubleEntryJournal(context, "ntetel").atfordit());
    postAll();
    // The opening entries belong to period 0, so closing that alone puts them onto the cards.
    ASSERT_TRUE(close(0));
    AccountBalances opening = cardBalances(nuse<Karton>(context));
    // Accounts closed to zero in 2026, such as 511 with its 1 200 000, have cards there but need
    // no opening entry, so zero balances are dropped on both sides before the comparison.
    for (AccountBalances* balances : {&closing, &opening})
        std::erase_if(*balances, [](const auto& account) { return account.second.isZero(); });
    EXPECT_EQ(opening, closing);

    ui.open("logell");
    ui.press("Könyvelés");
    ui.press("Rendben");
    EXPECT_THAT(user.texts, ElementsAre(""));
}

TEST_F(Closing, AYearIsOpenedWholeOrNotAtAll)
{
    given<Xtetel>({{.bbizszam = "K26-00001"}}, "ktetel0");
    given<Xtetel>({{.bbizszam = "J26-70001"}}, "jtetel7");
    given<Fejek>({{.naplo = "B", .bkod = "7"}});
    {
        // Held only inside these braces, so that one opening meets a table in use and the later
        // ones do not.
        const auto inUse = nuse<Sztukor>(context, Access::Exclusive);
        context.run("nyit");
    }
    const QString parameters = joinPath(context.cegpath, "2027/setup.dbf");
    for (int allowed : {0, 3, 20}) {
        // Lets the first `allowed` writes through and refuses the rest. The gate refers to the
        // loop variable, so it has to be taken off before the round ends.
        context.workstation.setWriteGate([&allowed] { return allowed-- > 0; });
        context.run("nyit");
        context.workstation.setWriteGate({});
        ASSERT_FALSE(fileExists(parameters));
    }
    EXPECT_FALSE(said().contains("Nyitás kész!"));

    context.run("nyit");
    ASSERT_TRUE(fileExists(parameters));
    changeYear(2027);
    // The opening carries the row of ktetel0 over, but neither that of jtetel7 nor the `Fejek` row
    // of B with code 7.
    EXPECT_EQ(stored<Xtetel>("ktetel0").size(), 1);
    EXPECT_THAT(stored<Xtetel>("jtetel7"), IsEmpty());
    EXPECT_FALSE(nuse<Fejek>(context).contains({"B", "7"}));
}

TEST_F(Closing, AYearOpenedOnAFullDiskLeavesNoCutFileAndOpensOnceThereIsRoom)
{
    const QString year = joinPath(context.cegpath, "2027");
    FullDisk disk(year);
    if (!disk.isMounted())
        GTEST_SKIP() << "without a file system of its own every folder is full";
    const QString standard = templateFolder(context, Place::Year);
    // The rounds share one folder: an opening starts on the files left by the one before, and the
    // last one, with room enough, has to finish over them.
    for (const qint64 room : {0, 16'384, 262'144}) {
        disk.fill(room);
        context.run("nyit");
        disk.empty();
        const QStringList told = said();
        ASSERT_EQ(told.size(), 2) << room;
        EXPECT_TRUE(told[1].startsWith("Nem sikerült az írás: " + year + '/')) << told[1].toStdString();
        EXPECT_TRUE(told[1].endsWith(disk.refusal())) << told[1].toStdString();
        EXPECT_FALSE(told[1].contains(".staged")) << told[1].toStdString();
        // What was written before the disk was full is whole, and takes the place of nothing.
        for (const QString& name : filesIn(year))
            EXPECT_EQ(readFile(joinPath(year, name)), readFile(joinPath(standard, name))) << name.toStdString();
        EXPECT_FALSE(fileExists(joinPath(year, "setup.dbf")));
    }
    context.run("nyit");
    EXPECT_THAT(said(), ElementsAre(testing::_, "Nyitás kész!"));
}

TEST_F(Closing, OnAFullDiskTheCheckKeepsItsEarlierFindingsAndSaysSo)
{
    given<Tetel>({item("1", {2026, 3, 1}, "311", 10.4_m, "9113", 10.4_m)});
    FullDisk disk;
    if (!disk.isMounted())
        GTEST_SKIP() << "without a file system of its own every folder is full";
    // The findings go to hiba.txt in `programpath`, so that is pointed at the disk to be filled
    // and put back at the end.
    const QString office = std::exchange(context.programpath, disk.path());
    writeFile(disk / "hiba.txt", "régi");
    disk.fill();
    EXPECT_FALSE(context.attempt([&] { checkBookkeeping(context); }));
    disk.empty();
    EXPECT_THAT(said(), ElementsAre("Nem sikerült az írás: " + disk / "hiba.txt\n" + disk.refusal()));
    EXPECT_THAT(user.texts, IsEmpty());
    EXPECT_EQ(readFile(disk / "hiba.txt"), "régi");
    EXPECT_EQ(filesIn(disk.path()), QStringList{"hiba.txt"});
    context.programpath = office;
}

TEST_F(Closing, AWriteRefusedOnTheWayToTheClosingEntriesIsToldAsAFullDiskAndNoProgramFault)
{
    bookYear();
    Driver ui(*this);
    user.willAnswer({Answer::No});
    ui.open("zar", {"1"});
    ui.fill("Hányadik hónap", "13");
    ui.press("Mehet");
    ui.press("Kilép");
    said();
    // The form opens its tables first, and refuses to open when they cannot be had.
    const auto writeCosts = [&] {
        ui.open("zar", {"2"});
        if (ui.isOpen("zar")) {
            ui.press("Költség számlák zárása (5 -> 8)");
            ui.press("Mehet");
            ui.press("Kilép");
        }
        return said();
    };
    // A commit whose every step from the nth on is refused: some leave their change stored but not carried out,
    // for whoever opens a table of the client next, while the disk is still full.
    for (int allowed = 0; allowed < 16; ++allowed) {
        // One budget for both steps: what the commit does not use up is left to the form, and once
        // it is spent all writes are refused.
        int left = allowed;
        context.workstation.setWriteGate([&left] { return left-- > 0; });
        (void)context.transact([&](Change& change) {
            change.add(nuse<Xtetel>(context), Xtetel{.bbizszam = "X26-1", .naplo = "X0"});
        });
        said();
        const QStringList told = writeCosts();
        context.workstation.setWriteGate({});
        for (const QString& message : told) {
            EXPECT_FALSE(message.startsWith("Programhiba")) << allowed << ": " << message.toStdString();
            EXPECT_FALSE(message.startsWith("Program:")) << allowed << ": " << message.toStdString();
        }
        EXPECT_TRUE((told.size() == 1 && told[0].startsWith("Záró"))
                    || told.join(u'\n').contains("Megtelt a lemez."))
            << allowed << ": " << told.join(u'\n').toStdString();
    }
}

TEST_F(Closing, AChangeLeftUnfinishedThatCannotBeFinishedForLackOfNamesIsToldAsAFullDisk)
{
    FullDisk disk(joinPath(context.cegpath, "2027"));
    if (!disk.isMounted())
        GTEST_SKIP() << "without a file system of its own every folder is full";
    copyTemplate(context, Place::Year, disk.path());
    changeYear(2027);
    int fullDisks = 0;
    for (int allowed = 0; allowed < 16; ++allowed) {
        // Some of these leave the change stored but not carried out; carrying it out makes the lost tag file.
        int left = allowed;
        context.workstation.setWriteGate([&left] { return left-- > 0; });
        (void)context.transact(
            [&](Change& change) { change.add(nuse<Xtetel>(context), Xtetel{.bbizszam = "X27-1"}); });
        context.workstation.setWriteGate({});
        said();
        // The order counts: the tag file is removed while names can still be had, then the names
        // run out, so that the opening of the table is what meets the lack.
        context.workstation.forgetClosedTables();
        removeFile(disk / "xtetel.tag");
        disk.fillNames();
        const bool opened = context.attempt([&] { nuse<Xtetel>(context, Access::Exclusive); });
        disk.empty();
        const QStringList told = said();
        if (!opened) {
            ++fullDisks;
            // What reads first finishes the stored change, and says that one waits.
            EXPECT_EQ(told.size(), 1) << allowed;
            EXPECT_TRUE(told.value(0).endsWith("Nem nyitható meg: " + disk / "xtetel.tag\nMegtelt a lemez."))
                << allowed << ": " << told.join(u'\n').toStdString();
        }
    }
    // A round may pass, when no stored change was waiting; the count makes sure that the case came
    // up at all.
    EXPECT_GT(fullDisks, 0);
    EXPECT_TRUE(context.attempt([&] { nuse<Xtetel>(context, Access::Exclusive); }));
}

TEST_F(Closing, UndoAndRepostingTouchOnlyTheYearsOwnPostings)
{
    bookYear();
    given<Folyo>({open("7", "V25-000001", 5), open("7", "PB27-00001", -5)});
    given<Xtetel>({{.bbizszam = "K25-00001", .konyvelt = "K"}}, "ktetel0");
    given<Btetel>({{.bbizszam = "S26-000001", .konyvelt = "N"}}, "ns0");
    ASSERT_TRUE(close(12));
    const QStringList before = cards() + rowsOf("folyo", "bbizszam tartozik kovetel");
    {
        // With a table in use the undoing is refused as a whole: all six postings of `bookYear`
        // are still there.
        const auto inUse = nuse<Xtetel>(context, "ztetel");
        context.run("urit");
        EXPECT_EQ(stored<Tetel>().size(), 6);
    }
    // Dated in 2027 but numbered in 2026. The number decides, so the undoing takes it away,
    // whereas PB27-00001 stays although it is dated in February 2026.
    given<Folyo>({open("8", "V26-000009", 5, Date(2027, 1, 5))});
    said();

    context.run("urit");
    EXPECT_THAT(said(), ElementsAre("Minden vissza van könyvelve!"));
    EXPECT_THAT(rowsOf("folyo", "bbizszam"), ElementsAre("PB27-00001", "V25-000001"));
    EXPECT_THAT(rowsOf("ktetel0", "konyvelt") + rowsOf("ns0", "konyvelt"), ElementsAre("K", "N"));
    EXPECT_FALSE(rowsOf("idoszak", "zart").contains("Z"));
    postAll();
    ASSERT_TRUE(close(12));
    EXPECT_EQ(cards() + rowsOf("folyo", "bbizszam tartozik kovetel"), before);
}

TEST_F(Closing, UndoAndRepostingLeaveEachInvoiceWhatHasBeenPaidOnIt)
{
    // Of an earlier year: an invoice that this year's payment paid in part, and a settled group.
    Folyo partlyPaid = open("7", "V25-000001", 1000);
    // The 400 stands for B26-000001, a payment of this year with no voucher row to repost, so it
    // goes from the invoice with the undoing and does not return.
    partlyPaid.kovetel = 400;
    given<Folyo>({partlyPaid, open("7", "B26-000001", -400)});
    given<Folyo>({open("6", "V25-000002", 500), open("6", "B25-000002", -500)}, "folyo_z");
    const Date day(2026, 3, 10);
    given<Btetel>({{.bbizszam = "V26-000001",
                    .bizszam = "SZ1",
                    .bizkelt = day,
                    .ekelt = day + 8,
                    .jogcim = "V27",
                    .osszeg = 1270,
                    .fszsz = "9113",
                    .vevo = "A"},
                   {.bbizszam = "V26-000002",
                    .bizszam = "SZ2",
                    .bizkelt = day,
                    .ekelt = day + 8,
                    .jogcim = "V27",
                    .osszeg = 254,
                    .fszsz = "9113",
                    .vevo = "A"}},
                  "nv0");
    given<Btetel>({{.bbizszam = "B26-000002",
                    .bizkelt = day,
                    .jogcim = "VEVO",
                    .osszeg = 500,
                    .fszsz = "311",
                    .vevo = "A",
                    .szlahiv = "SZ1"},
                   {.bbizszam = "B26-000003",
                    .bizkelt = day,
                    .jogcim = "VEVO",
                    .osszeg = 100,
                    .fszsz = "311",
                    .vevo = "A",
                    .szlahiv = "SZ2"}},
                  "nb0");

    context.run("urit");
    EXPECT_THAT(said(), ElementsAre("Minden vissza van könyvelve!"));
    const auto invoices = [&] {
        QStringList marked = rowsOf("folyo", "naplo szlahiv tartozik kovetel");
        marked.removeIf([](const QString& item) { return !item.startsWith(u'V'); });
        return marked;
    };
    // The undoing brings the settled group 6 back from folyo_z and marks its invoice with the 500
    // of the earlier year's payment, which stays.
    EXPECT_THAT(invoices(), ElementsAre("V0|7|1000|0", "V0|6|500|500"));
    postAll();
    EXPECT_THAT(invoices(), ElementsAre("V0|7|1000|0", "V0|6|500|500", "V0|SZ1|1270|500", "V0|SZ2|254|100"));
    ASSERT_TRUE(close(12));
    EXPECT_THAT(invoices(), ElementsAre("V0|7|1000|0", "V0|SZ1|1270|500", "V0|SZ2|254|100"));
    // The current accounts go on into the next year as they are.
    context.run("nyit");
    changeYear(2027);
    EXPECT_THAT(invoices(), ElementsAre("V0|7|1000|0", "V0|SZ1|1270|500", "V0|SZ2|254|100"));
}

TEST_F(Closing, OnlyABalancingOneSidedRowTakesARoundingDifference)
{
    const Date day(2026, 3, 1);
    // Vouchers 1 and 2 have a one-sided row and balance in whole amounts: 1000 against 787 + 213,
    // and 787 + 213 against 1000. Voucher 3 has no such row and is out by 15 - 12.4 = 2.6, so its
    // 7.4 stays and it is listed.
    given<Tetel>({item("1", day, "311", 1000, "9113", 787.4_m), item("1", day, "", 0, "4671", 212.6_m),
                  item("2", day, "511", 787, "454", 999.6_m), item("2", day, "4661", 212.6_m, "", 0),
                  item("3", day, "511", 10, "454", 7.4_m), item("3", day, "511", 5, "454", 5)});
    checkBookkeeping(context);
    EXPECT_THAT(rowsOf("tetel", "tartozik kovetel"),
                ElementsAre("1000|787", "0|213", "787|1000", "213|0", "10|7.4", "5|5"));
    EXPECT_THAT(lines(user.tables.at(0), {"bbizszam", "egyenleg"}), ElementsAre("3|2.6"));
    EXPECT_EQ(readTextFile(joinPath(context.programpath, "hiba.txt")).count("tizedes:"), 3);
}

TEST_F(Closing, AccountsAreCheckedAgainstTheirItemsAndDayByDay)
{
    // Without a customer the second voucher reaches 311 in the ledger but not the current account.
    // So the ledger has 500 + 30 = 530, the current account 500 + 7 + 2 = 509.
    book("311", "9113", 500, "A");
    book("311", "3891", 30);
    given<Folyo>({open("2", "V26-000001", 7), open("3", "V25-000001", 2, Date(2025, 5, 5))});
    checkCurrentAccount(context, "311");
    EXPECT_THAT(said(), ElementsAre("Főkönyv:        530  Folyó:        509 Eltérés:         21"));
    // The 2 of V25-000001 counts in the sum but, being of an earlier year, is not listed here; by
    // journals it stands under FN, not V0.
    EXPECT_THAT(lines(user.tables.at(0), {"szoveg", "osszeg"}),
                ElementsAre("Nincs folyóban:X26-90002|30", "Csak a folyóban van:V26-000001|7"));
    EXPECT_THAT(lines(user.tables.at(1), {"naplo", "osszegly", "osszegfk"}),
                ElementsAre("FN|2|0", "V0|7|0", "X0|500|530"));

    // "389" takes in the accounts that begin with it: the 30 credited to 3891 shows as -30.
    checkTransferAccounts(context, "389");
    EXPECT_THAT(lines(user.tables.at(2), {"bizkelt", "egyenleg"}), ElementsAre("2026.03.10|-30"));
}

TEST_F(Closing, AnOpeningBalanceStandsForTheItemsCarriedOver)
{
    book("311", "9113", 500, "A");
    // The closing entry credits 311 with 500; turned round, it opens 2027 with a debit of 500,
    // which matches the item carried over in the current accounts.
    given<Xtetel>({{.szsz = "492", .tartozik = 500, .eszsz = "311", .kovetel = 500}}, "ztetel");
    context.run("nyit");
    changeYear(2027);
    said();
    ASSERT_TRUE(DoubleEntryJournal(context, "ntetel").atfordit());
    postAll();
    user.tables.clear();

    checkCurrentAccount(context, "311");
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_EQ(user.tables.at(0).recordCount(), 0);
    EXPECT_EQ(user.tables.at(1).recordCount(), 0);
    EXPECT_THAT(rowsOf("tetel", "bbizszam naplo szsz tartozik"), ElementsAre("N2027-1|N0|311|500"));
}

} // namespace
} // namespace talvoro::test
