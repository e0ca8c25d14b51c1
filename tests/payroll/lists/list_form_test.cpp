/*
 * Opens the form "blista" under different codes and checks its boxes, the inputs it refuses and
 * what the "Rendben" button sets going. The tests type and press through ui, then read the outcome
 * from said() for messages, printed for reports and ran for started programs. Programs have to be
 * put in the catalogue with record() before the button is pressed. The clock is fixed, because the
 * month offered depends on it.
 */
#include "payroll/forms/entries.h"
#include "platform/desktop/path.h"
#include "rows/ber.h"
#include "rows/szem_ev.h"
#include "rows/szemely.h"
#include "support/forms/driver.h"
#include "support/office/office.h"
#include "support/report/printed.h"

#include <QFile>

namespace talvoro::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

struct ListForm : testing::Test, Office {
    ListForm() : Office({addPayrollEntries}, 2025)
    {
        // With 5 April as today, last month is March, which is where the "03" expected below comes
        // from.
        context.clock = [] { return Timestamp{{2025, 4, 5}}; };
    }

    /// Stands in for a program of the catalogue and notes what it was given.
    void record(const QString& name)
    {
        // The name is captured by value because the entry is called long after the caller's string
        // is gone.
        context.catalogue.add(name, [this, name](Context&, const Arguments& given) {
            QStringList texts{name};
            // The name and its arguments become one entry, such as "berkonyveles 04 001 999", so a
            // missing or extra argument shows up as well.
            for (int index = 0; index < given.size(); ++index)
                texts << given[index].text();
            ran << texts.join(u' ');
        });
    }

    QStringList ran;
    Driver ui{*this};
};

TEST_F(ListForm, EachCodeHasItsCaptionBoxesAndMonths)
{
    struct Case {
        Arguments arguments;
        const char* caption;
        bool tick;
        const char* month;
    };
    // No code at all gives the ticket form, and a small "b2" is accepted. The month argument "7"
    // is padded to "07" under T, while B still opens on "01" although it is given "07".
    const Case cases[] = {
        {{}, "Tikett nyomtatás", true, "03"},
        {{"T", "005", "7"}, "Tikett nyomtatás", true, "07"},
        {{"H1"}, "Havi kimutatás", false, "03"},
        {{"U"}, "Utalási jegyzék", false, "03"},
        {{"B", "001", "07"}, "Bérkarton", false, "01"},
        {{"b2"}, "Bérkarton részletezve", false, "01"},
        {{"O"}, "Összesítő", false, "01"},
        {{"K"}, "Könyvelés", false, "03"},
        {{"2508"}, "2508A-M feladás", false, "03"},
        {{"2558"}, "2558 feladás", false, "03"},
        {{"1508"}, "1508A-M feladás", false, "03"},
        {{"1008M"}, "1008M feladás", false, "03"},
        {{"1212"}, "1212 feladás", false, "03"},
    };
    for (const Case& given : cases) {
        ui.open("blista", given.arguments);
        EXPECT_EQ(ui.caption(), given.caption);
        EXPECT_TRUE(ui.isShown("Hónap"));
        EXPECT_EQ(ui.isShown("Előző havi kísérőlap"), given.tick) << given.caption;
        EXPECT_EQ(ui.value("Hónap"), given.month) << given.caption;
        ui.keys("<Esc>");
    }
    // V stands outside the table because the loop expects a month box for each code.
    ui.open("blista", {"V"});
    EXPECT_FALSE(ui.isShown("Hónap"));
    EXPECT_EQ(ui.caption(), "Távollétek");
    EXPECT_THAT(ui.clipped(), IsEmpty());
}

TEST_F(ListForm, DoesNotOpenWithoutItsTables)
{
    const QString path = joinPath(context.datapath, "ledolgoz.dbf");
    removeFile(path);
    ui.open("blista", {"H1"});
    EXPECT_FALSE(ui.isOpen("blista"));
    // Only the path is looked for, so the rest of the message may be worded freely.
    EXPECT_THAT(said().join(u' ').toStdString(), testing::HasSubstr(path.toStdString()));
}

TEST_F(ListForm, AJanuaryOpeningOffersDecember)
{
    // Going back from month 1 has to wrap round to "12" and not give "00". The clock must be
    // replaced before the form opens.
    context.clock = [] { return Timestamp{{2025, 1, 20}}; };
    ui.open("blista", {"H1"});
    EXPECT_EQ(ui.value("Hónap"), "12");
}

TEST_F(ListForm, AReturnCodeRunsItsProgramsWithTheMonthAgainAndAgain)
{
    for (const char* name : {"exp2508m", "exp2508a", "exp2558", "berkonyveles"})
        record(name);
    ui.open("blista", {"2508"});
    ui.fill("Hónap", "7");
    ui.fill("Személykód", "005");
    ui.press("Rendben");
    // The second press comes without reopening, so the form must stay open and keep its month.
    // This is why the 2508 pair appears twice in ran.
    ui.press("Rendben");
    ui.keys("<Esc>");
    ui.open("blista", {"2558"});
    ui.press("Rendben");
    ui.keys("<Esc>");
    ui.open("blista", {"K"});
    ui.fill("Hónap", "4");
    ui.press("Rendben");
    // The "005" typed above reaches neither 2508 program, which get the month alone. 2558 was left
    // untouched and runs with the offered "03".
    EXPECT_THAT(ran, ElementsAre("exp2508m 07", "exp2508a 07", "exp2508m 07", "exp2508a 07", "exp2558 03",
                                 "berkonyveles 04 001 999"));
    EXPECT_THAT(said(), IsEmpty());
}

TEST_F(ListForm, TheASheetIsNotWrittenAfterTheMSheetsWereRefused)
{
    // The failure's text must reach the user unchanged, end the sequence before exp2508a and leave
    // the form open for another try.
    context.catalogue.add("exp2508m", [](Context&) { throw Failure("Nincs megadva a neme."); });
    record("exp2508a");
    ui.open("blista", {"2508"});
    ui.press("Rendben");
    EXPECT_THAT(said(), ElementsAre("Nincs megadva a neme."));
    EXPECT_THAT(ran, IsEmpty());
    EXPECT_TRUE(ui.isOpen("blista"));
}

TEST_F(ListForm, AWrongMonthRunsNothing)
{
    for (const char* name : {"exp2508m", "exp2508a", "berkonyveles"})
        record(name);
    const std::pair<const char*, const char*> cases[] = {{"2508", "13"}, {"2508", "00"}, {"K", "0"},
                                                         {"T", "13"},    {"H1", "13"},   {"B", "14"}};
    for (const auto& [code, month] : cases) {
        ui.open("blista", {code});
        ui.fill("Hónap", month);
        ui.press("Rendben");
        // Exactly one message is expected each time round, so those of earlier cases must not
        // linger in said().
        EXPECT_THAT(said(), ElementsAre("Hibás hónap!")) << code << month;
        ui.keys("<Esc>");
    }
    EXPECT_THAT(ran, IsEmpty());
    EXPECT_THAT(printed, IsEmpty());

    // Month "00" given as an argument is valid for T and prints one report, although a typed "00"
    // is refused for 2508.
    ui.open("blista", {"T", "001", "00"});
    ui.press("Rendben");
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_EQ(printed.size(), 1);
}

TEST_F(ListForm, AFirstMonthAfterTheLastIsRefusedAndTheBoxesStayApart)
{
    given<Szemely>({{.szekod = "001", .szeneve = "Zöld Zoltán"}});
    given<SzemEv>({{.szekod = "001"}});
    // The two gross sums differ so that the printed text shows which months were listed.
    given<Ber>(
        {{.szekod = "001", .ho = "05", .brutto = 123'000}, {.szekod = "001", .ho = "06", .brutto = 456'000}});
    // The box of the last month is reached by Tab from "Hónap", so this helper relies on the tab
    // order.
    const auto typeLastMonth = [&](const QString& month) {
        ui.focus("Hónap");
        ui.keys("<Tab>" + month + "<Enter>");
    };
    const auto list = [&] {
        // Clearing first means that an empty result can only come from this press, not from an
        // earlier report.
        printed.clear();
        ui.press("Rendben");
        return printed.empty() ? QString() : printedText(context, printed.back());
    };

    // The register opens on last month alone, March on this clock; May typed into the first box alone would
    // list May to March, which holds nothing, and is refused rather than printed empty.
    ui.open("blista", {"H1"});
    ui.fill("Hónap", "5");
    EXPECT_EQ(list(), "");
    EXPECT_THAT(said(), ElementsAre("A kezdő hónap nem lehet későbbi a záró hónapnál!"));
    typeLastMonth("06");
    EXPECT_THAT(list(), AllOf(Prints("123 000"), Prints("456 000")));
    // The first box still holds May, so moving the last month back from 06 to 05 drops June alone.
    typeLastMonth("05");
    EXPECT_THAT(list(), AllOf(Prints("123 000"), Not(Prints("456 000"))));

    // The cards open on the whole year; a first month moves only the start.
    ui.keys("<Esc>");
    ui.open("blista", {"B"});
    ui.fill("Hónap", "6");
    EXPECT_THAT(list(), AllOf(Not(Prints("123 000")), Prints("456 000")));
    EXPECT_THAT(said(), IsEmpty());
}

TEST_F(ListForm, AReportFolderProgramIsStartedWithTheMonthOrMissed)
{
    ui.open("blista", {"1508"});
    ui.press("Rendben");
    // The code starts two programs, but the first one missing ends the run, hence a single message
    // naming exp1508M.
    EXPECT_THAT(said(),
                ElementsAre("Nem találom a(z) " + joinPath(context.riportpath, "exp1508M") + " programot!"));

#ifndef Q_OS_WIN
    // A program that notes its argument where the second one can see it.
    const QString note = joinPath(folder.path(), "ran.txt");
    for (const char* name : {"exp1508M", "exp1508A"}) {
        const QString path = joinPath(context.riportpath, name);
        // The >> appends, so the note keeps the order of the runs. Both markers are filled in one
        // call, so a percent sign in the folder's path is not replaced again.
        writeFile(path, QString("#!/bin/sh\necho %1 \"$1\" >> '%2'\n").arg(name, note).toUtf8());
        // The script needs the execute right to be started; the rights it already has are kept.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    }
    ui.fill("Hónap", "9");
    ui.press("Rendben");
    // The note is read straight after the press, so both programs must have finished by then.
    EXPECT_EQ(readTextFile(note), "exp1508M 09\nexp1508A 09\n");
#endif
}

} // namespace
} // namespace talvoro::test
