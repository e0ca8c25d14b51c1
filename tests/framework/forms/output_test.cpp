/*
 * Works the output dialogs as a user would, by keys and by the captions of their controls, and
 * judges them by what comes out: the window left open, the messages, the texts in the viewer, the
 * files and the printer port. The fixture lays out a folder with a report layout, a finished list
 * and a port that is an ordinary file, so that printing can be read back. Answers to questions and
 * file choosers are queued before the key or button that leads to them. Messages are taken away by
 * reading said(), while the viewer's texts stay in user.texts until a test clears them. The later
 * tests turn to files that must survive: on a full disk, on a failing share and under other names.
 */
#include "../printing/cards.h"

#include "framework/forms/output_entries.h"
#include "framework/kept_files.h"
#include "platform/desktop/path.h"
#include "rows/setup.h"
#include "support/forms/driver.h"
#include "support/forms/widgets.h"
#include "support/main/full_disk.h"
#include "support/main/links.h"
#include "support/share/fault_share.h"

#include <QDir>
#include <QFileInfo>

#include <QApplication>

#include <iostream>

namespace talvoro::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Not;

class OutputDialogs : public Cards {
protected:
    OutputDialogs()
    {
        // The dialogs are opened by name, so their entries must be in the catalogue before the
        // first ui.open.
        addOutputEntries(context.catalogue);
        threeItems();
        writeFile(folder / "riport/karton.toml", voucherLayout);
        // LPT2 leads to the file port, which the next line creates empty; what a test finds there
        // was printed by that test.
        writeFile(folder / "printers.mem", "[Defaults]\npr_kesk = 15\n[Ports]\nLPT2 = " + port.toUtf8());
        writeFile(port, "");
        // Two pages, parted by a form feed and a carriage return. The literal is split after \x0f
        // because a hex escape swallows all hex digits that follow, and the e of "egy" is one.
        writeFile(folder / "kesz.lst", "   1.oldal \x0f"
                                       "egy\f\r   2.oldal más");
    }

    void openOutput(const QString& layout = "karton") { ui.open("outputbox2", {OutputRequest{layout, data}}); }

    // Opens the dialog afresh and sends the output off. An answer to the question about an
    // existing file must be queued before the call, since the last press already leads to it.
    void send(const QString& kind, const QString& destination)
    {
        openOutput();
        ui.press(kind);
        ui.press(destination);
        ui.press("Nyomtat");
    }

    const QString port = folder / "lp1";
    Driver ui{*this};
};

TEST_F(OutputDialogs, FitTheSmallestScreenAndLeaveOnEscape)
{
    const Argument request = OutputRequest{"karton", data};
    const Argument list = QString("kesz.lst");
    // The first two dialogs take a request for a report, the last two the name of a finished list.
    for (const auto& [name, argument] : {std::pair{"outputbox2", request},
                                         {"report_out", request},
                                         {"outputdos", list},
                                         {"lista_out", list}}) {
        ui.open(name, {argument});
        EXPECT_THAT(ui.clipped(), ElementsAre()) << name;
        // Escape is the very first key here, so it has to work from the control that has the focus
        // on opening.
        ui.keys("<Esc>");
        EXPECT_FALSE(ui.isOpen(name)) << name;
    }
    EXPECT_THAT(said(), ElementsAre());
}

TEST_F(OutputDialogs, TabAndShiftTabReachEveryControlThatCountsInTheOrderOfTheLayout)
{
    // Kind and destination are given in advance because they decide which controls are there: the
    // printer brings its name and the number of copies, a file brings its name and the button that
    // browses for it.
    const auto request = [this](OutputKind kind, Destination destination) {
        return Arguments{OutputRequest{"karton", data, kind, destination}};
    };
    const Argument list = QString("kesz.lst");
    const QString closes = "Ablak zárása a művelet után";
    for (const auto& [name, arguments, controls] :
         {std::tuple{"outputbox2", request(OutputKind::Report, Destination::Printer),
                     QStringList{"Jelentés", "Nyomtatóra", "Nyomtató", "Példányszám", "Teljes riport", closes,
                                 "Nyomtat", "Mégse"}},
          {"outputbox2",
           request(OutputKind::Pdf, Destination::File),
           {"PDF (Acrobat Reader) file", "Állomány", "Teljes riport", "Állomány neve", "Állomány neve ...",
            closes, "Nyomtat", "Mégse"}},
          {"report_out",
           request(OutputKind::Report, Destination::Printer),
           {"Nyomtatóra", "Nyomtató", "Példányszám", "Teljes riport", "Nyomtat", "Mégse"}},
          {"outputdos",
           {list, Destination::Printer},
           {"Nyomtatóra", "Port", "Példányszám", "Teljes riport", "Nyomtat", "Mégse"}},
          {"lista_out", {list}, {"Képernyős szemle", "Printervezérlők elnyomása", "Nyomtat", "Mégse"}}}) {
        ui.open(name, arguments);
        // Starts with the control focused on opening and gains one per Tab. Four controls give
        // five entries, the fifth being the first control again, which shows that the ring closes.
        QStringList onward{ui.focused()};
        for (int stop = 0; stop < controls.size(); ++stop) {
            QWidget* here = ui.desk().focusWidget();
            // Taken before Tab moves on and compared with the same control afterwards. Two equal
            // pictures would mean that a keyboard user cannot see where the focus is.
            const QImage focusedLook = here->grab().toImage();
            ui.keys("<Tab>");
            onward << ui.focused();
            EXPECT_NE(here->grab().toImage(), focusedLook)
                << name << ": the focus is not seen on " << qPrintable(controls[stop]);
        }
        EXPECT_EQ(onward, controls + QStringList{controls.front()}) << name;
        // The focus is back on the first control, so Shift+Tab goes to the last one and walks up
        // from there. Prepending turns that into layout order, ready to be compared with the same
        // list.
        QStringList back;
        for (int stop = 0; stop < controls.size(); ++stop) {
            ui.keys("<Shift+Tab>");
            back.prepend(ui.focused());
        }
        EXPECT_EQ(back, controls) << name;
        ui.keys("<Esc>");
    }
}

TEST_F(OutputDialogs, TheKeyboardAloneTakesEachDialogFromOpeningToItsOutput)
{
    const Argument request = OutputRequest{"karton", data};
    const Argument list = QString("kesz.lst");
    // The list has its first page heading at the very start, with no form feed before it. This
    // sequence therefore appears in the port only where a second copy begins.
    const QString secondCopy = "\f\r   1.oldal";
    // One dialog driven by one string of keys. Fields left out at the end of a case are empty and
    // are checked as such: no window left open, no message, no file and nothing in the viewer.
    struct Case {
        const char* dialog;
        Arguments arguments;
        const char* keys;
        QString caption; ///< of the window that is left open
        QStringList said;
        QString file;
        QString printed; ///< in the file, or in the viewer without one
    };
    // In the longest case Down picks the text list, two more Downs pick the file as destination,
    // and the typed "uj" becomes uj.lst by the extension of that kind. Cases that end in Escape
    // must leave nothing behind.
    const Case cases[] = {
        {"outputbox2", {request}, "<Enter><Enter><Enter><Enter>", "Szemle"},
        // Enter passes the tick that closes the window by; its letter presses the button from anywhere.
        {"outputbox2", {request}, "<Enter><Enter><Enter>", "Szemle"},
        {"outputbox2", {request}, "<Alt+N>", "Szemle"},
        {"report_out", {request}, "<Tab><Alt+N>", "Szemle"},
        {"outputbox2", {request}, "<Ctrl+S>", "Szemle"},
        {"outputbox2", {request}, "<Tab><Tab><Tab><Space>", "Szemle"},
        {"outputbox2", {request}, "<Shift+Tab><Shift+Tab><Enter>", "Szemle"},
        {"outputbox2",
         {request},
         "<Down><Enter><Down><Down><Enter>uj<Enter><Enter><Enter>",
         "",
         {"Állomány kész!"},
         folder / "uj.lst",
         "1 540 000"},
        {"outputbox2", {request}, "<Tab><Tab><Esc>"},
        {"report_out", {request}, "<Enter><Enter>", "Szemle"},
        {"report_out", {request}, "<Ctrl+S>", "Szemle"},
        {"report_out",
         {request},
         "<Right><Enter><Enter><Enter><Enter>",
         "",
         {"Állomány kész!"},
         folder / "karton.pdf",
         "%PDF"},
        {"report_out", {request}, "<Tab><Esc>"},
        {"outputdos",
         {list, Destination::Printer},
         "<Enter><Down><Enter>2<Enter><Enter><Enter>",
         "",
         {},
         port,
         secondCopy},
        {"outputdos", {list}, "<Ctrl+S>", "", {}, {}, "egy"},
        {"lista_out", {list}, "<Enter><Space><Enter><Enter>", "", {}, {}, "<keskeny>egy"},
        {"lista_out", {list}, "<Enter><Esc>"},
    };
    for (const Case& each : cases) {
        const std::string title = std::string(each.dialog) + ' ' + each.keys;
        ui.open(each.dialog, each.arguments);
        ui.keys(each.keys);
        EXPECT_EQ(ui.caption(), each.caption) << title;
        EXPECT_EQ(said(), each.said) << title;
        // A case that names a file is judged by that file, one with text alone by the viewer, and
        // the others must have left the viewer unused. Latin-1 gives one character per byte, so
        // the binary PDF can be searched as well.
        if (!each.file.isEmpty())
            EXPECT_THAT(QString::fromLatin1(readFile(each.file)), Prints(each.printed)) << title;
        else if (!each.printed.isEmpty())
            EXPECT_THAT(user.texts, ElementsAre(Prints(each.printed))) << title;
        else
            EXPECT_THAT(user.texts, ElementsAre()) << title;
        // A preview may still be open after the keys, so Escape is repeated until no window is
        // left for the next case to start on.
        while (ui.desk().activeForm())
            ui.keys("<Esc>");
        // Unlike said(), these texts are not emptied by reading, and a leftover would fail the
        // next case.
        user.texts.clear();
    }
}

TEST_F(OutputDialogs, ThePreviewTurnsPagesAndZoomsFromTheKeyboard)
{
    openOutput();
    ui.keys("<Ctrl+P>");
    ASSERT_EQ(ui.caption(), "Szemle");
    EXPECT_THAT(ui.clipped(), ElementsAre());
    ui.keys("<End>");
    EXPECT_EQ(ui.value("Oldal"), "2");
    // Zooming must not lose the place: the page is still the second.
    ui.keys("+");
    EXPECT_EQ(ui.value("Nagyítás"), "100%");
    EXPECT_EQ(ui.value("Oldal"), "2");
    ui.keys("<Ctrl+PgUp>");
    EXPECT_EQ(ui.value("Oldal"), "1");
    // The first Enter goes into the page box, the second takes the number typed there.
    ui.keys("<Enter>2<Enter>");
    EXPECT_EQ(ui.value("Oldal"), "2");
    ui.keys("<Home>");
    EXPECT_EQ(ui.value("Oldal"), "1");

    // The chosen name has no extension; the preview saves a PDF and adds .pdf.
    ui.willChooseFile(folder / "mentett");
    // One Escape is enough to leave no window at all, so the dialog behind the preview has already
    // closed.
    ui.keys("<Ctrl+S><Esc>");
    EXPECT_TRUE(fileExists(folder / "mentett.pdf"));
    EXPECT_THAT(ui.desk().forms(), ElementsAre());
}

TEST_F(OutputDialogs, ThePageBoxTakesAPageOfTwoDigits)
{
    // A voucher a page: fourteen pages with those of the fixture.
    for (int account = 301; account <= 312; ++account)
        item(QString::number(account), "Befizetés", 1000);
    ui.open("outputbox2", {OutputRequest{"karton", data}});
    ui.keys("<Ctrl+P>");
    ASSERT_EQ(ui.caption(), "Szemle");
    // The box is checked after each key: emptied it must stay empty, and after the 1 of 12 it must
    // read "1", not some page filled in for the user. For "3" the rest of the string is empty and
    // Enter alone follows.
    for (const QString page : {"12", "10", "3"}) {
        ui.keys("<Enter><Backspace>");
        EXPECT_EQ(ui.value("Oldal"), "") << "rewritten under the cursor";
        ui.keys(page.left(1));
        EXPECT_EQ(ui.value("Oldal"), page.left(1)) << "rewritten under the cursor";
        ui.keys(page.mid(1) + "<Enter>");
        EXPECT_EQ(ui.value("Oldal"), page);
    }
    // A number past the end goes to the last page, 12 new vouchers and the 2 of the fixture making
    // 14.
    ui.keys("<Enter>99<Enter>");
    EXPECT_EQ(ui.value("Oldal"), "14");
    ui.keys("<Esc><Esc>");
}

TEST_F(OutputDialogs, EachKindIsSavedUnderItsOwnExtension)
{
    // No name is typed, so the dialog builds it from the layout's name and the extension of the
    // kind.
    for (const auto& [kind, file] : {std::pair{"Jelentés", "karton.txt"},
                                     {"Text alapú lista", "karton.lst"},
                                     {"Excel tábla", "karton.xls"},
                                     {"Word dokumentum", "karton.docx"},
                                     {"PDF (Acrobat Reader) file", "karton.pdf"}}) {
        send(kind, "Állomány");
        EXPECT_THAT(said(), ElementsAre("Állomány kész!")) << kind;
        EXPECT_TRUE(fileExists(folder / file)) << kind;
    }
}

TEST_F(OutputDialogs, OnAFullDiskEachKindKeepsTheEarlierFileAndSaysWhichWasNotWritten)
{
    FullDisk disk;
    QStringList earlierFiles;
    for (const auto& [kind, extension] : {std::pair{"Jelentés", ".txt"},
                                          {"Text alapú lista", ".lst"},
                                          {"Excel tábla", ".xls"},
                                          {"Word dokumentum", ".docx"},
                                          {"PDF (Acrobat Reader) file", ".pdf"}}) {
        const QString path = disk / (QString("karton") + extension);
        const QByteArray earlier = QByteArray("régi ") + kind;
        // Written while the disk still has room. The text names the kind, so one kind's file
        // cannot pass for another's.
        writeFile(path, earlier);
        // The list grows by one per round, as the earlier files stay on the disk. The folder must
        // then hold exactly these names, and a half-written file left beside them would show.
        earlierFiles << fileNameOf(path);
        disk.fill();
        openOutput();
        ui.press(kind);
        ui.press("Állomány");
        // Typed without the extension, yet the question and the complaint name the full path.
        ui.fill("Állomány neve", disk / "karton");
        user.willAnswer({Answer::Yes});
        ui.press("Nyomtat");
        // Makes room again, or the next round could not write its earlier file.
        disk.empty();
        // A text list says it in its own words first.
        const QString complaint = extension == QString(".lst") ? "File megnyitási hiba\n" : "";
        EXPECT_THAT(said(), ElementsAre(path + "\nMár van ilyen állomány. Felülírjam?",
                                        complaint + "Nem sikerült az írás: " + path + "\n" + disk.refusal()))
            << kind;
        EXPECT_EQ(readFile(path).toStdString(), earlier.toStdString()) << kind;
        EXPECT_THAT(filesIn(disk.path()), testing::UnorderedElementsAreArray(earlierFiles)) << kind;
        ui.closeAll();
    }
}

/// Each kind saved by "Állomány" onto a file server that fails, by each kind of fault at a few positions of the
/// sound save of that kind. Where "Állomány kész!" is said, the share holds the new file whole; elsewhere the
/// earlier file byte for byte, and the dialog said which file was not written. Once the share is back, the next
/// save leaves no writer's copy.
TEST_F(OutputDialogs, OnAShareThatFailsEachKindIsToldWrittenExactlyWhereItIsWrittenWhole)
{
    FaultShare share(folder / "osztott");
    // Without a mounted share there would be nothing to fail, so the test is skipped rather than
    // passed.
    if (!share.isMounted())
        GTEST_SKIP() << "no share: " << share.whyNotMounted().toStdString();
    // The lists go into a folder of the share: the share's own root, unmounted, is a folder of the local disk
    // like any other, and no program can tell it from the share.
    makeFolder(share / "listak");
    // Filled anew by each call of save with the faults and the number of positions that run
    // offered.
    std::vector<FaultShare::Fault> counted;
    // Saves through the dialog and returns what the user was told, joined by '|'. The fault is set
    // after the form is filled in and just before the button, so it falls on the saving itself.
    const auto save = [&](const QString& kind, const std::function<void()>& fault) {
        openOutput();
        ui.press(kind);
        ui.press("Állomány");
        ui.fill("Állomány neve", share / "listak/karton");
        user.willAnswer({Answer::Yes});
        fault();
        ui.press("Nyomtat");
        counted = share.faults();
        // While the share is unmounted, its mount point is a bare local folder. If "listak" exists
        // there, the program made it and would have saved to the wrong disk.
        if (share.isGone() && QFileInfo::exists(share / "listak"))
            ADD_FAILURE() << "the share's folder was made on the local disk";
        // The share has to be back before the caller reads the result and before the next save;
        // the faults were read above, ahead of this.
        share.comeBack();
        ui.closeAll();
        QStringList told = said();
        // The question about the existing file comes in any round that has one and says nothing
        // about the outcome.
        told.removeIf([](const QString& line) { return line.endsWith("Felülírjam?"); });
        return told.join(u'|');
    };
    int runs = 0, toldWritten = 0;
    for (const auto& [kind, extension] : {std::pair{"Jelentés", ".txt"},
                                          {"Text alapú lista", ".lst"},
                                          {"Excel tábla", ".xls"},
                                          {"PDF (Acrobat Reader) file", ".pdf"}}) {
        const QString path = share / (QString("listak/karton") + extension);
        // The same file seen from the server's side, past the mount and its faults.
        const QString onServer = share.server() + "/listak/karton" + extension;
        writeFile(path, "régi");
        share.clear();
        // A save without a fault comes first: it yields the sound file and counts the positions
        // where faults can be set.
        ASSERT_THAT(save(kind, [] {}).toStdString(), testing::HasSubstr("Állomány kész!"));
        const QByteArray written = readFile(onServer);
        ASSERT_NE(written, "régi");
        // A copy, because every later save replaces counted.
        std::vector<FaultShare::Fault> faults = counted;
        // Adds the loss of the whole share to the faults that the share lists itself. It borrows
        // the number of positions of the first of them as its range.
        faults.push_back({"unmounted at call", faults.front().positions, [](FaultShare& share, int n) {
                              share.goAwayAt(FaultShare::Call::Any, n, FaultShare::Gone::Unmounted);
                          }});
        for (const FaultShare::Fault& fault : faults) {
            for (const int position : FaultShare::sweep(fault.positions, 2)) {
                SCOPED_TRACE(testing::Message()
                             << kind << ": " << fault.name << " " << position << " of " << fault.positions);
                // Put back on the server directly, so that preparing the round neither meets a
                // fault nor counts as a call.
                writeFile(onServer, "régi");
                share.clear();
                const QString told = save(kind, [&] { fault.set(share, position); });
                ++runs;
                const QByteArray stored = readFile(onServer);
                std::cout << "share, output " << kind << ": " << fault.name << " " << position << ": told \""
                          << told.toStdString() << "\", " << (stored == "régi" ? "earlier file" : "new file")
                          << "\n";
                // Success claimed and success stored must agree. After the closing message the
                // file has the length of the sound save; after anything else the earlier text is
                // intact and the message speaks of a failure.
                if (told.endsWith("Állomány kész!")) {
                    ++toldWritten;
                    EXPECT_EQ(stored.size(), written.size()) << told.toStdString();
                } else {
                    EXPECT_EQ(stored.toStdString(), "régi") << told.toStdString();
                    EXPECT_TRUE(told.contains("Nem sikerült") || told.contains("hiba")) << told.toStdString();
                }
            }
        }
    }
    // One more save with no fault, after all the broken ones, has to clear away whatever copies
    // they left on the share.
    writeFile(share / "listak/karton.lst", "régi");
    EXPECT_THAT(save("Text alapú lista", [] {}).toStdString(), testing::HasSubstr("Állomány kész!"));
    EXPECT_THAT(share.leftOvers(), testing::IsEmpty());
    std::cout << "share sweep of the output dialog: " << runs << " runs, " << toldWritten << " told written\n";
}

TEST_F(OutputDialogs, ASavedFileIsReplacedOnlyWithConsent)
{
    writeFile(folder / "karton.lst", "régi");
    // Output to the screen asks nothing, even though a file of that name exists.
    send("Text alapú lista", "Képernyőre");
    EXPECT_THAT(user.texts, ElementsAre(Prints("Szűcs Győző")));
    // A No leaves the file as it was and the dialog open, so the user can choose another name.
    user.willAnswer({Answer::No});
    send("Text alapú lista", "Állomány");
    EXPECT_EQ(readFile(folder / "karton.lst"), "régi");
    EXPECT_TRUE(ui.isOpen("outputbox2"));
}

TEST_F(OutputDialogs, NoOutputReplacesAFileThatTheProgramKeepsHoweverItIsNamedOrLinked)
{
    // The type is written with its namespace because testing::Test has a member called Setup,
    // which would be found first inside a test.
    const QString table = tablePath<talvoro::Setup>(context);
    given<talvoro::Setup>({{"KEZDO", "C", "egy"}});
    const QString layout = folder / "riport/karton.toml";
    const QString ini = folder / "talvoro.ini";
    writeFile(ini, "[Defaults]\nTorzsPath=adat\n");
    ASSERT_TRUE(makeLink(LinkKind::Symbolic, table, folder / "jelkep.txt"));
    ASSERT_TRUE(makeLink(LinkKind::Hard, table, folder / "kemeny.txt"));
    ASSERT_TRUE(makeLink(LinkKind::Symbolic, context.datapath, folder / "ev"));
    // What is typed into the dialog, and the kept file it ends at. The table is reached by
    // relative and absolute paths, in capitals, by way of "..", through a linked folder and
    // through both kinds of link.
    const struct {
        QString typed, reaches;
    } targets[] = {
        {QDir(folder.path()).relativeFilePath(table), table},
        {table, table},
        {QDir(folder.path()).relativeFilePath(table).toUpper(), table},
        {"adat/Minta/../Minta/2026/setup.dbf", table},
        {"ev/setup.dbf", table},
        {"jelkep.txt", table},
        {"kemeny.txt", table},
        {"riport/karton.toml", layout},
        {"talvoro.ini", ini},
        {"printers.mem", folder / "printers.mem"},
    };
    for (const char* kind :
         {"Jelentés", "Text alapú lista", "Excel tábla", "Word dokumentum", "PDF (Acrobat Reader) file"}) {
        for (const auto& [typed, reaches] : targets) {
            const QByteArray before = readFile(reaches);
            openOutput();
            ui.press(kind);
            ui.press("Állomány");
            ui.fill("Állomány neve", typed);
            // The Yes is there to be misused: if the dialog asked instead of refusing, the file
            // would be replaced and the comparison below would fail.
            user.willAnswer({Answer::Yes});
            ui.press("Nyomtat");
            const QStringList told = said();
            const QString refusal = " a program saját állománya, kimenet nem írhatja felül!";
            // Exactly one message means that no question came before the refusal. The middle is
            // left open because it names the file.
            EXPECT_TRUE(told.size() == 1 && told[0].startsWith("A(z) ") && told[0].endsWith(refusal))
                << kind << " " << typed.toStdString() << ": " << told.join(u'|').toStdString();
            EXPECT_EQ(readFile(reaches), before) << kind << " " << typed.toStdString();
            ui.closeAll();
        }
    }
    EXPECT_EQ(stored<talvoro::Setup>().size(), 1u);
    // A file of the user's own beside them is replaced after the question, as before.
    writeFile(folder / "sajat.txt", "régi");
    // No kind is pressed, so the report is written, and the relative name is taken from the
    // fixture's folder.
    openOutput();
    ui.press("Állomány");
    ui.fill("Állomány neve", "sajat.txt");
    user.willAnswer({Answer::Yes});
    ui.press("Nyomtat");
    EXPECT_THAT(said(),
                ElementsAre(folder / "sajat.txt\nMár van ilyen állomány. Felülírjam?", "Állomány kész!"));
    EXPECT_NE(readFile(folder / "sajat.txt"), "régi");
}

TEST_F(OutputDialogs, TheProgramItselfIsAFileThatTheProgramKeeps)
{
    // Replaced, the program would start on no workstation again.
    const QString program = QFileInfo("/proc/self/exe").canonicalFilePath();
    // /proc/self/exe leads to the running binary, here the test program itself.
    ASSERT_TRUE(makeLink(LinkKind::Symbolic, program, folder / "program.txt"));
    for (const QString& path : {program, QString(folder / "program.txt")})
        EXPECT_TRUE(isKeptFile(context, path)) << path.toStdString();
    // A longer name that begins with the program's path is another file and stays free.
    EXPECT_FALSE(isKeptFile(context, program + ".txt"));
}

TEST_F(OutputDialogs, AMissingLayoutIsAskedFor)
{
    // The dialog opens even though there is no such layout; the gap is noticed when the output
    // starts, and the file chosen then takes its place.
    openOutput("nincs");
    ui.willChooseFile(folder / "riport/karton.toml");
    ui.press("Nyomtat");
    EXPECT_THAT(said(), ElementsAre("Nincs riport file!\n" + folder / "riport/nincs.toml"));
    EXPECT_EQ(ui.caption(), "Szemle");
}

TEST_F(OutputDialogs, APdfHoldsTheChosenPages)
{
    ui.open("report_out", {OutputRequest{"karton", data}});
    // The first Right picks the PDF file, the second changes from the whole report to a range, and
    // 2 is its first page. The text of page 1 must be missing from the file.
    ui.keys("<Right><Enter><Right><Enter>2<Enter><Ctrl+P>");
    EXPECT_THAT(outputOf("pdftotext", {folder / "karton.pdf", "-"}),
                AllOf(Prints("Árbevétel"), Not(Prints("Győző"))));
}

TEST_F(OutputDialogs, ARangeWithoutPagesGivesTheFocusBackToItsFirstPage)
{
    // To a PDF file and to the printer, by the keyboard alone: the report and the list have two pages each.
    const std::tuple<const char*, Arguments, const char*> outputs[] = {
        {"report_out", {OutputRequest{"karton", data}}, "<Right><Enter><Right><Enter>3<Enter>4<Ctrl+P>"},
        {"outputdos", {QString("kesz.lst"), Destination::Printer}, "<Tab><Tab><Right><Tab>3<Tab>4<Ctrl+P>"},
    };
    for (const auto& [dialog, arguments, keys] : outputs) {
        ui.open(dialog, arguments);
        if (QString(dialog) == "outputdos")
            ui.fill("Port", "LPT2");
        // Pages 3 to 4 lie past the end of both outputs, so nothing can be printed.
        ui.keys(keys);
        EXPECT_THAT(said(), ElementsAre("Nincs ilyen oldal!")) << dialog;
        // The focus may sit on a widget inside the box, or nowhere at all, hence the search
        // outwards and the fallback text. "3" is the first page of the range, the number to be
        // typed again.
        const Box* focused = boxAround(QApplication::focusWidget());
        EXPECT_EQ(focused ? focused->shownText() : "(no box)", "3") << dialog;
        ui.closeAll();
    }
}

TEST_F(OutputDialogs, EachCopyOfAListBeginsOnItsOwnSheet)
{
    ui.open("outputdos", {QString("kesz.lst"), Destination::Printer});
    ui.fill("Port", "LPT2");
    ui.fill("Példányszám", "2");
    ui.press("Nyomtat");
    const QByteArray list = readFile(folder / "kesz.lst");
    // The form feed stands between the copies and not after the last, so two copies need one, and
    // no empty sheet follows.
    EXPECT_EQ(readFile(port), list + "\f\r" + list);
}

TEST_F(OutputDialogs, AListShowsItsControlCodesOnRequest)
{
    ui.open("lista_out", {QString("kesz.lst")});
    // With this pressed, the control codes come out as words: the \x0f before "egy" is shown as
    // <keskeny>.
    ui.press("Printervezérlők elnyomása");
    ui.press("Nyomtat");
    EXPECT_THAT(user.texts, ElementsAre(AllOf(Prints("<keskeny>egy"), Prints("Lap alja"))));
}

} // namespace
} // namespace talvoro::test
