/*
 * Tests the file and system layer of the program on real files: finding paths, replacing files,
 * bounded reading, INI files, started programs, ports, the single-copy guard and links. Names are
 * given in another case or with backslashes on purpose, because a file must be found and replaced
 * under the spelling it has on the disk, not doubled. Where a write can fail, writeFile and
 * FolderWriter go through the same cases, and the earlier content has to survive in both. Errors
 * come as Failure, whose message names the path and the reason.
 */
#include "platform/desktop/ini_file.h"
#include "platform/desktop/own_file.h"
#include "platform/desktop/path.h"
#include "platform/desktop/programs.h"
#include "platform/desktop/single_copy_guard.h"
#include "platform/value/failure.h"
#include "platform/value/text.h"
#include "support/main/full_disk.h"
#include "support/main/links.h"
#include "support/main/temp_folder.h"
#include "support/share/fault_share.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <utime.h>

#include <QDir>
#include <QFile>

namespace talvoro::test {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// Compares the whole message, line breaks included, where HasSubstr would accept a part of it.
// Used for the refusals of links, whose full wording is part of the check.
auto failsWith(const QString& words)
{
    return testing::ThrowsMessage<Failure>(testing::StrEq(words.toStdString()));
}

class Desktop : public testing::Test {
protected:
    Desktop()
    {
        // The folder has to come first, as writeFile does not create a missing one but throws.
        makeFolder(folder / "Cég/2026");
        writeFile(table, "régi");
    }

    // Must stay ahead of table, whose initializer uses it: members are built in the order of their
    // declaration.
    const TempFolder folder;
    const QString table = folder / "Cég/2026/SZTUKOR.DBF";
};

TEST_F(Desktop, PathsAreFoundWhateverTheirSlashesAndCase)
{
    // The left sides run while the array is built, so they already need the fixture's file. The
    // part of a path that exists takes its spelling from the disk, the rest stays as given:
    // "cég//" with "Új\Tetel.dbf" becomes "Cég/Új/Tetel.dbf". An absolute second part, a drive
    // letter included, wins over the first. An extension is added when the file name has none; the
    // dot in the folder "a.b" does not count.
    const std::pair<QString, QString> cases[] = {
        {joinPath(folder / "CÉG\\2026\\", "sztukor.dbf"), table},
        {joinPath(folder / "cég//", "Új\\Tetel.dbf"), folder / "Cég/Új/Tetel.dbf"},
        {joinPath("máshol", table.toLower()), table},
        {joinPath("", "nincs.dbf"), "nincs.dbf"},
        {joinPath("a", "C:\\adat\\"), "C:/adat"},
        {resolvePath("\\\\szerver\\adat"), "//szerver/adat"},
        {findInFolders({folder.path(), folder / "cég/2026"}, "sztukor.dbf").value_or(""), table},
        {fileNameOf("a\\b.c\\"), "b.c"},
        {baseNameOf("a.b/c.d.e"), "c.d"},
        {folderOf("a\\b\\"), "a"},
        {folderOf("/a"), "/"},
        {folderOf("a"), ""},
        {withDefaultExtension("a.b/c", ".dbf"), "a.b/c.dbf"},
        {withDefaultExtension("c.str", ".dbf"), "c.str"},
    };
    for (const auto& [result, expected] : cases)
        EXPECT_EQ(result, expected);
}

TEST_F(Desktop, PatternsKnowOnlyTheStarAndTheQuestionMark)
{
    for (const char* name : {"ns1.dbf", "NS0.DBF", "ns10.dbf", "ns2xdbf"})
        writeFile(folder / name, "");
    // "?" stands for exactly one character, which leaves out ns10.dbf, and the dot stands for
    // itself, which leaves out ns2xdbf.
    EXPECT_EQ(filesIn(folder.path(), "ns?.dbf"), (QStringList{"NS0.DBF", "ns1.dbf"}));
    EXPECT_EQ(foldersIn(folder.path()), QStringList{"Cég"});
    // Brackets are plain characters here, not a set as in a shell pattern.
    EXPECT_TRUE(matchesPattern("ŐR[1].txt", "őr[1]*"));
}

TEST_F(Desktop, WritingAndRenamingReplaceTheFileOfAnotherSpelling)
{
    // On a disk that tells case apart this could create a second file; reading by the first
    // spelling shows that the content went into the existing one.
    writeFile(table.toLower(), "új");
    EXPECT_EQ(readFile(table), "új");
    writeFile(folder / "másik", "másik");
    renameFile(folder / "MÁSIK", table.toLower());
    EXPECT_EQ(readFile(table), "másik");

    removeFile(table.toLower());
    // The file is already gone by now: removing a missing file is no failure, while reading or
    // renaming one is.
    removeFile(table);
    EXPECT_TRUE(filesIn(folderOf(table)).isEmpty());
    EXPECT_THROW(readFile(table), Failure);
    EXPECT_THROW(renameFile(table, folder / "x"), Failure);
    EXPECT_THROW(writeFile(folder / "nincs/x", ""), Failure);
}

TEST_F(Desktop, AFolderWriterReplacesTheFilesOfAnotherSpellingAndKeepsTheNewOnes)
{
    FolderWriter writer(folder / "cég/2026");
    writer.write("sztukor.dbf", "új");
    writer.write("Új.txt", "első");
    // Meets the file written a line earlier. The content is replaced, but the name keeps its first
    // spelling, "Új.txt".
    writer.write("ÚJ.TXT", "második");
    EXPECT_EQ(readFile(table), "új");
    EXPECT_EQ(filesIn(folderOf(table)), (QStringList{"SZTUKOR.DBF", "Új.txt"}));
    EXPECT_EQ(readFile(folderOf(table) + "/új.txt"), "második");
    EXPECT_THROW(FolderWriter(folder / "nincs").write("x", ""), Failure);
}

TEST(FullDiskWrites, LeaveTheEarlierFileWholeAndNameTheFileThatWasNotWritten)
{
    FullDisk disk;
    const QByteArray earlier = "<?xml version=\"1.0\"?><abev>régi</abev>";
    // Lambdas have types of their own; std::function gives both writers one type, so that they fit
    // in one list and one loop.
    const auto writers = {
        std::function([](const QString& path, const QByteArray& content) { writeFile(path, content); }),
        std::function([](const QString& path, const QByteArray& content) {
            FolderWriter(folderOf(path)).write(fileNameOf(path), content);
        }),
    };
    int writer = 0;
    for (const auto& write : writers) {
        // A short file is buffered whole until the end; a long one fails on the way.
        for (const auto& [size, left] : {std::pair(10'000, 0), {10'000, 4096}, {40'000, 0}, {40'000, 36'864}}) {
            // The room is smaller than the content in all four pairs, at most 4096 for 10,000
            // bytes and 36,864 for 40,000, so no write can succeed.
            SCOPED_TRACE(testing::Message() << "writer " << writer << ", size " << size << ", room " << left);
            const QByteArray later(size, 'x');
            const QString path = disk / "Cég_2665_0303.xml";
            // Has to be written while there is still room; it is the content that must outlast the
            // failed write.
            writeFile(path, earlier);
            disk.fill(left);
            try {
                write(path, later);
                ADD_FAILURE() << "a write that found no room passed for done";
            } catch (const Failure& failure) {
                EXPECT_THAT(failure.message().toStdString(), testing::HasSubstr(path.toStdString()));
                EXPECT_THAT(failure.message().toStdString(), testing::HasSubstr(disk.refusal().toStdString()));
            }
            // Makes room again, which the next round needs to write its earlier file.
            disk.empty();
            EXPECT_EQ(readFile(path).toStdString(), earlier.toStdString());
            // The single name shows that no half-written copy was left beside the file.
            EXPECT_EQ(filesIn(disk.path()), QStringList{fileNameOf(path)});
        }
        ++writer;
    }
}

TEST_F(Desktop, AnOutsideFileIsReadOnlyAsFarAsItsBound)
{
    // A device that never ends, and a file one byte too large, are refused; so is a line one byte too long.
    EXPECT_THAT(
        [] { readOutsideFile("/dev/zero", 1 << 20); },
        ThrowsMessage<Failure>(HasSubstr("A(z) /dev/zero állomány túl nagy: több mint 1 MB, legfeljebb 1 MB "
                                         "lehet.\nAz állományból semmit sem vettem át!")));
    writeFile(folder / "lista.csv", QByteArray(2 << 20, 'x'));
    // A file of exactly the bound, 2 MB here, still passes.
    EXPECT_EQ(readOutsideFile(folder / "lista.csv", 2 << 20).size(), 2 << 20);
    // A regular file is refused with its size, 2 MB; for the endless device the message could say
    // no more than "több mint 1 MB".
    EXPECT_THAT([&] { readOutsideFile(folder / "lista.csv", 1 << 20); },
                ThrowsMessage<Failure>(HasSubstr("lista.csv állomány túl nagy: 2 MB, legfeljebb 1 MB lehet.")));

    writeFile(folder / "sorok.csv", "első;sor\r\n" + QByteArray(100, 'x') + "\r\nharmadik");
    // One byte of the line end counts towards the length: the 100 letters of the second line make
    // 101, which passes under a bound of 101 and is refused under 100.
    EXPECT_EQ(readOutsideText(folder / "sorok.csv", 1 << 20, 101),
              "első;sor\r\n" + QString(100, u'x') + "\r\nharmadik");
    EXPECT_THAT(
        [&] { readOutsideText(folder / "sorok.csv", 1 << 20, 100); },
        ThrowsMessage<Failure>(HasSubstr("sorok.csv állomány 2. sora túl hosszú: több mint 100 bájt.")));
}

TEST(ShareWrites, LeaveTheEarlierFileWholeAndNoCopyOfTheWriterOnceTheShareIsBack)
{
    using Call = FaultShare::Call;
    struct Case {
        const char* fault;
        // Arms the fault on a mounted share; nothing fails until the call it names is reached.
        std::function<void(FaultShare&)> set;
        const char* reason; // empty when the write goes through
    };
    // The faults follow a write through its steps, write, fsync, close and rename, since a loss at
    // any of them must leave the earlier file in place. The last case is no fault: with 1000 bytes
    // taken per call, the 40,000 need at least 40 calls, and the writer has to carry on after each
    // short one.
    const Case cases[] = {
        {"gone at the first write", [](FaultShare& share) { share.goAwayAt(Call::Write, 1); }, "hálózat"},
        {"unmounted at the fsync",
         [](FaultShare& share) { share.goAwayAt(Call::Fsync, 1, FaultShare::Gone::Unmounted); },
         "A fájl nem található."},
        {"gone at the close", [](FaultShare& share) { share.goAwayAt(Call::Close, 1); }, "hálózat"},
        {"gone at the rename", [](FaultShare& share) { share.goAwayAt(Call::Rename, 1); }, "hálózat"},
        {"EIO from the write", [](FaultShare& share) { share.fail(Call::Write, 1); }, "Be- vagy kiviteli"},
        {"EIO from the close", [](FaultShare& share) { share.fail(Call::Close, 1); }, "Be- vagy kiviteli"},
        {"full after 3000 bytes", [](FaultShare& share) { share.roomFor(3000); }, "Megtelt a lemez."},
        {"writes cut to 1000 bytes", [](FaultShare& share) { share.cutWritesTo(1000); }, ""},
    };
    const QByteArray earlier = "régi kivonat", later(40'000, 'x');
    const auto writers = {
        std::function([](const QString& path, const QByteArray& content) { writeFile(path, content); }),
        std::function([](const QString& path, const QByteArray& content) {
            FolderWriter(folderOf(path)).write(fileNameOf(path), content);
        }),
    };
    TempFolder office;
    int writer = 0;
    for (const auto& write : writers) {
        for (const Case& test : cases) {
            SCOPED_TRACE(testing::Message() << "writer " << writer << ", " << test.fault);
            FaultShare share(office / "ugyfel");
            // Where no share can be mounted, the test is skipped rather than failed.
            if (!share.isMounted())
                GTEST_SKIP() << "no share: " << share.whyNotMounted().toStdString();
            const QString path = share / "kivonat.xls";
            writeFile(path, earlier);
            // Armed after the earlier file is written, so that the first write, close or rename
            // that counts belongs to the writer under test.
            test.set(share);
            try {
                write(path, later);
                EXPECT_STREQ(test.reason, "") << "a write that the share refused passed for done";
            } catch (const Failure& failure) {
                EXPECT_THAT(failure.message().toStdString(), testing::HasSubstr(path.toStdString()));
                // An empty reason is found in any message, so for the case that should succeed it
                // is the comparison of the content below that tells a failure.
                EXPECT_THAT(failure.message().toStdString(), testing::HasSubstr(test.reason));
            }
            share.comeBack();
            // The first character decides: an empty reason means that the write went through and
            // the new content is expected.
            EXPECT_EQ(readFile(path), *test.reason ? earlier : later);
            // A copy that the writer could not remove is known by its name, and goes at the next write.
            for (const QString& name : filesIn(share.path()))
                EXPECT_TRUE(name == "kivonat.xls" || name.endsWith(".writing")) << name.toStdString();
            // Writing a different file is enough to clear away a leftover copy, so the folder must
            // then hold just the two files.
            writeFile(share / "masik.xls", earlier);
            EXPECT_EQ(filesIn(share.path()), QStringList({"kivonat.xls", "masik.xls"}));
            // The mount has to go before the folder under it can be removed; the next case mounts
            // at the same path.
            share.unmount();
            QDir(office / "ugyfel").removeRecursively();
        }
        ++writer;
    }
}

TEST(ShareWrites, ACopyThatAnotherWriterLeftGoesOnlyOnceNobodyHoldsItAndItIsOld)
{
    TempFolder folder;
    // One name for each reason to stay or go: left is old and unheld and must go; held is old but
    // locked; recent is unheld but new; foreign is old but lacks the ending ".writing".
    const QString left = folder / "kivonat.xls.1wwnvdv.writing", held = folder / "lista.pdf.2abc.writing",
                  recent = folder / "lista.pdf.3xyz.writing", foreign = folder / "letoltes.part";
    for (const QString& path : {left, held, recent, foreign}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        if (path != recent) {
            // Sets the file's times back by 3600 seconds, an hour; recent keeps the time of its
            // creation.
            const utimbuf old{.actime = std::time(nullptr) - 3600, .modtime = std::time(nullptr) - 3600};
            ::utime(QFile::encodeName(path).constData(), &old);
        }
    }
    // A writer of another workstation holds its copy while it writes it.
    const int holder = ::open(QFile::encodeName(held).constData(), O_RDWR);
    // The members left out are zero: l_start and l_len of 0 cover the file to its end, and
    // F_OFD_SETLK demands an l_pid of 0.
    struct flock whole = {.l_type = F_WRLCK, .l_whence = SEEK_SET};
    // The lock belongs to the open file description, not to the process. An ordinary F_SETLK lock
    // would not stand in the way of writeFile, which runs in this same process, and could not play
    // the other workstation.
    ASSERT_EQ(::fcntl(holder, F_OFD_SETLK, &whole), 0);

    writeFile(folder / "kivonat.xls", "új");
    EXPECT_EQ(filesIn(folder.path()),
              QStringList({"kivonat.xls", "letoltes.part", fileNameOf(held), fileNameOf(recent)}));
    ::close(holder);
}

TEST(ShareReads, AFileOfAShareThatIsGoneIsToldAsUnreadableWithTheReasonAndNotAsMissing)
{
    TempFolder office;
    FaultShare share(office / "iroda");
    if (!share.isMounted())
        GTEST_SKIP() << "no share: " << share.whyNotMounted().toStdString();
    const QString ini = share / "talvoro.ini";
    writeFile(ini, "[Defaults]\r\nRiportPath=riport\r\n");
    makeFolder(share / "riport");
    // Several of these answer false, "" or an empty list for something that does not exist. With
    // the share gone they must throw instead, or an unreachable file would pass for an absent one.
    const std::pair<const char*, std::function<void()>> readers[] = {
        {"fileExists", [&] { fileExists(ini); }},
        {"folderExists", [&] { folderExists(share / "riport"); }},
        {"readFile", [&] { readFile(ini); }},
        {"IniFile", [&] { IniFile{ini}; }},
        {"txt_sor_be", [&] { txt_sor_be("RiportPath", ini); }},
        {"filesIn", [&] { filesIn(share / "riport"); }},
        {"foldersIn", [&] { foldersIn(share.path()); }},
        {"findInFolders",
         [&] {
             findInFolders({share / "riport", share.path()}, "talvoro.ini");
         }},
    };
    share.goAway();
    for (const auto& [reader, read] : readers) {
        SCOPED_TRACE(reader);
        try {
            read();
            ADD_FAILURE() << "read a share that is gone";
        } catch (const Failure& failure) {
            EXPECT_THAT(failure.message().toStdString(), testing::HasSubstr(share.path().toStdString()));
            EXPECT_THAT(failure.message().toStdString(),
                        testing::HasSubstr("A hálózati meghajtó nem érhető el."));
        }
    }
    share.comeBack();
    // The same call works again once the share is back: the failure has not stuck.
    EXPECT_EQ(txt_sor_be("RiportPath", ini), "riport");
    // What is not there is still no failure.
    EXPECT_FALSE(fileExists(share / "nincs.ini"));
    EXPECT_EQ(txt_sor_be("RiportPath", share / "nincs.ini"), "");
    EXPECT_THAT(filesIn(share / "nincs"), testing::IsEmpty());
}

TEST_F(Desktop, IniFilesAreReadInEitherEncoding)
{
    // The lines hold the awkward cases: a remark that looks like a key, a value that contains "="
    // and ends in a blank, a key given twice, a backslash at the end, and quotes that protect
    // blanks. The value ends up as "Őri=Győző": the split is at the first "=", the blanks around
    // it go, and the first of the two keys wins.
    const QString text = "[DEFAULTS]\r\n;Név=megjegyzés\r\nNÉV = Őri=Győző \r\nnév=második\r\nút=c:\\new\\\r\n"
                         "jel=\" x \"\r\nhosszú="
                         + QString(200, u'x') + "\n[más]\nkulcs=1";
    const QString path = folder / "a.ini";
    // The same text in the program's own encoding, in UTF-8 and in UTF-8 with a byte order mark;
    // the mark must not hide the first section.
    for (const QByteArray& bytes : {encode(text), text.toUtf8(), QByteArray("\xEF\xBB\xBF" + text.toUtf8())}) {
        writeFile(path, bytes);
        EXPECT_EQ(txt_sor_be("név", path), "Őri=Győző");
        EXPECT_EQ(txt_sor_be("út", path), "c:\\new\\");
        EXPECT_EQ(txt_sor_be("jel", path), " x ");
        // txt_sor_be cuts a value at 160 characters; 200 were written.
        EXPECT_EQ(txt_sor_be("hosszú", path).size(), 160);
        // The key stands in [más], where txt_sor_be does not look; IniFile finds it when given the
        // section, in any case.
        EXPECT_EQ(txt_sor_be("kulcs", path), "");
        EXPECT_EQ(IniFile(path).value("Más", "Kulcs"), "1");
    }
    EXPECT_EQ(txt_sor_be("név", folder / "nincs.ini"), "");
}

TEST_F(Desktop, ArgumentsReachAProgramUntouched)
{
    // With a shell in between, the blank, the semicolon and $(c) would be split or expanded; one
    // file with exactly this name shows that the argument arrived whole.
    EXPECT_EQ(runAndWait("touch", {"a b; $(c)"}, folder / "cég"), 0);
    EXPECT_EQ(filesIn(folder / "Cég"), QStringList{"a b; $(c)"});
    // A program that ran and failed reports its exit code; one that could not be started throws.
    EXPECT_EQ(runAndWait("false", {}), 1);
    EXPECT_THROW(runAndWait(folder / "nincs", {}), Failure);
    EXPECT_THROW(openWithAssociatedProgram(folder / "nincs.xls"), Failure);
}

TEST_F(Desktop, APrinterThatTakesNothingIsAFailure)
{
    sendToPort(table, "\x1B@");
    // Data for a port is added at the end, so the earlier content stays in front of it.
    EXPECT_EQ(readFile(table), "régi\x1B@");
    // Three ways to fail: a path that does not exist and must not be created, a device that opens
    // but refuses the data as if full, and a print queue of an unknown name.
    for (const QString& port : {folder / "lp0", QString("/dev/full"), QString("nincs-ilyen-sor")})
        EXPECT_THROW(sendToPort(port, "x"), Failure) << port.toStdString();
}

TEST_F(Desktop, OnlyOneGuardHoldsAFileAtATime)
{
    // Held in an optional so that reset() can end the guard in the middle of the test and free the
    // file for the last check.
    std::optional<SingleCopyGuard> first(folder / "fut.lck");
    EXPECT_TRUE(first->isOnlyCopy());
    EXPECT_FALSE(SingleCopyGuard(folder / "fut.lck").isOnlyCopy());
    first.reset();
    EXPECT_TRUE(SingleCopyGuard(folder / "fut.lck").isOnlyCopy());
}

TEST_F(Desktop, NoWriterGoesThroughALinkAndEachNamesIt)
{
    // Beside the client's folder: a file, a folder, and a name that nothing has yet.
    const QString outside = folder / "login.dbf", outsideFolder = folder / "másik", nothing = folder / "új.txt";
    writeFile(outside, "felhasználók");
    makeFolder(outsideFolder);
    const struct {
        LinkKind kind;
        QString target;
    } links[] = {{LinkKind::Symbolic, outside},
                 {LinkKind::Hard, outside},
                 {LinkKind::Symbolic, outsideFolder},
                 {LinkKind::Symbolic, nothing}};
    const QString link = folder / "Cég/2026/version.txt", own = folder / "Cég/2026/saját.txt";
    writeFile(own, "saját");
    // The second writer spells the name in capitals and must still meet the link; the renames take
    // the link once as the target and once as the source.
    const std::function<void()> writers[] = {
        [&] { writeFile(link, "1.0"); },
        [&] { FolderWriter(folderOf(link)).write("VERSION.TXT", "1.0"); },
        [&] { renameFile(own, link); },
        [&] { renameFile(link, own); },
        [&] { requireOwnFileIn(link, folder / "Cég"); },
    };
    for (const auto& [kind, target] : links) {
        ASSERT_TRUE(makeLink(kind, target, link));
        for (std::size_t writer = 0; writer < std::size(writers); ++writer) {
            SCOPED_TRACE(testing::Message()
                         << nameOf(kind) << " to " << target.toStdString() << ", writer " << writer);
            EXPECT_THAT(writers[writer], failsWith(linkRefusal(kind, link, target)));
            // After each attempt the things behind the links must be as they were. The link to a
            // missing name counts too: writing through it would have created its target.
            EXPECT_EQ(readFile(outside), "felhasználók");
            EXPECT_EQ(readFile(own), "saját");
            EXPECT_FALSE(fileExists(nothing));
            EXPECT_TRUE(filesIn(outsideFolder).isEmpty());
        }
        // Nor is anything left staged beside it.
        EXPECT_EQ(QDir(folderOf(link))
                      .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                                 QDir::Name | QDir::IgnoreCase),
                  (QStringList{"saját.txt", "SZTUKOR.DBF", "version.txt"}));
        // Removes the link itself, not its target, and frees the name for the next kind.
        ASSERT_TRUE(QFile::remove(link));
    }
    // With the link gone the same name is written normally: the refusal was for the link, not for
    // the name.
    writeFile(link, "1.0");
    EXPECT_EQ(readFile(link), "1.0");
}

TEST_F(Desktop, AFolderLinkMayNotLeadOutOfTheFolderThatItLiesIn)
{
    writeFile(folder / "login.dbf", "felhasználók");
    // 2027 leads up to the folder above "Cég" and so out of it; 2028 leads to its neighbour 2026
    // and stays inside.
    ASSERT_TRUE(makeLink(LinkKind::Symbolic, folder.path(), folder / "Cég/2027"));
    ASSERT_TRUE(makeLink(LinkKind::Symbolic, folder / "Cég/2026", folder / "Cég/2028"));
    // The message gives the canonical path, as the temporary folder may itself be reached through
    // a link.
    EXPECT_THAT([&] { requireOwnFileIn(folder / "Cég/2027/login.dbf", folder / "Cég"); },
                failsWith("A(z) " + folder / "Cég/2027/login.dbf" + " egy hivatkozott könyvtáron át a(z) "
                          + folder / "Cég" + " könyvtáron kívülre vezet: " + QDir(folder.path()).canonicalPath()
                          + "\nHivatkozáson át a program nem ír, nem cserél és nem másol."));
    EXPECT_NO_THROW(requireOwnFileIn(folder / "Cég/2028/sztukor.dbf", folder / "Cég"));
    EXPECT_NO_THROW(requireOwnFileIn(table, folder / "Cég"));
}

} // namespace
} // namespace talvoro::test
