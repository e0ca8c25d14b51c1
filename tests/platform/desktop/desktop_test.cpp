#include "platform/desktop/ini_file.h"
#include "platform/desktop/path.h"
#include "platform/desktop/programs.h"
#include "platform/desktop/single_copy_guard.h"
#include "platform/value/failure.h"
#include "platform/value/text.h"
#include "support/main/full_disk.h"
#include "support/main/temp_folder.h"

namespace talvoro::test {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class Desktop : public testing::Test {
protected:
    Desktop()
    {
        makeFolder(folder / "Cég/2026");
        writeFile(table, "régi");
    }

    const TempFolder folder;
    const QString table = folder / "Cég/2026/SZTUKOR.DBF";
};

TEST_F(Desktop, PathsAreFoundWhateverTheirSlashesAndCase)
{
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
    EXPECT_EQ(filesIn(folder.path(), "ns?.dbf"), (QStringList{"NS0.DBF", "ns1.dbf"}));
    EXPECT_EQ(foldersIn(folder.path()), QStringList{"Cég"});
    EXPECT_TRUE(matchesPattern("ŐR[1].txt", "őr[1]*"));
}

TEST_F(Desktop, WritingAndRenamingReplaceTheFileOfAnotherSpelling)
{
    writeFile(table.toLower(), "új");
    EXPECT_EQ(readFile(table), "új");
    writeFile(folder / "másik", "másik");
    renameFile(folder / "MÁSIK", table.toLower());
    EXPECT_EQ(readFile(table), "másik");

    removeFile(table.toLower());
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
            SCOPED_TRACE(testing::Message() << "writer " << writer << ", size " << size << ", room " << left);
            const QByteArray later(size, 'x');
            const QString path = disk / "Cég_2665_0303.xml";
            writeFile(path, earlier);
            disk.fill(left);
            try {
                write(path, later);
                ADD_FAILURE() << "a write that found no room passed for done";
            } catch (const Failure& failure) {
                EXPECT_THAT(failure.message().toStdString(), testing::HasSubstr(path.toStdString()));
                EXPECT_THAT(failure.message().toStdString(), testing::HasSubstr(disk.refusal().toStdString()));
            }
            disk.empty();
            EXPECT_EQ(readFile(path).toStdString(), earlier.toStdString());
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
    EXPECT_EQ(readOutsideFile(folder / "lista.csv", 2 << 20).size(), 2 << 20);
    EXPECT_THAT([&] { readOutsideFile(folder / "lista.csv", 1 << 20); },
                ThrowsMessage<Failure>(HasSubstr("lista.csv állomány túl nagy: 2 MB, legfeljebb 1 MB lehet.")));

    writeFile(folder / "sorok.csv", "első;sor\r\n" + QByteArray(100, 'x') + "\r\nharmadik");
    EXPECT_EQ(readOutsideText(folder / "sorok.csv", 1 << 20, 101),
              "első;sor\r\n" + QString(100, u'x') + "\r\nharmadik");
    EXPECT_THAT(
        [&] { readOutsideText(folder / "sorok.csv", 1 << 20, 100); },
        ThrowsMessage<Failure>(HasSubstr("sorok.csv állomány 2. sora túl hosszú: több mint 100 bájt.")));
}

TEST_F(Desktop, IniFilesAreReadInEitherEncoding)
{
    const QString text = "[DEFAULTS]\r\n;Név=megjegyzés\r\nNÉV = Őri=Győző \r\nnév=második\r\nút=c:\\new\\\r\n"
                         "jel=\" x \"\r\nhosszú="
                         + QString(200, u'x') + "\n[más]\nkulcs=1";
    const QString path = folder / "a.ini";
    for (const QByteArray& bytes : {encode(text), text.toUtf8(), QByteArray("\xEF\xBB\xBF" + text.toUtf8())}) {
        writeFile(path, bytes);
        EXPECT_EQ(txt_sor_be("név", path), "Őri=Győző");
        EXPECT_EQ(txt_sor_be("út", path), "c:\\new\\");
        EXPECT_EQ(txt_sor_be("jel", path), " x ");
        EXPECT_EQ(txt_sor_be("hosszú", path).size(), 160);
        EXPECT_EQ(txt_sor_be("kulcs", path), "");
        EXPECT_EQ(IniFile(path).value("Más", "Kulcs"), "1");
    }
    EXPECT_EQ(txt_sor_be("név", folder / "nincs.ini"), "");
}

TEST_F(Desktop, ArgumentsReachAProgramUntouched)
{
    EXPECT_EQ(runAndWait("touch", {"a b; $(c)"}, folder / "cég"), 0);
    EXPECT_EQ(filesIn(folder / "Cég"), QStringList{"a b; $(c)"});
    EXPECT_EQ(runAndWait("false", {}), 1);
    EXPECT_THROW(runAndWait(folder / "nincs", {}), Failure);
    EXPECT_THROW(openWithAssociatedProgram(folder / "nincs.xls"), Failure);
}

TEST_F(Desktop, APrinterThatTakesNothingIsAFailure)
{
    sendToPort(table, "\x1B@");
    EXPECT_EQ(readFile(table), "régi\x1B@");
    for (const QString& port : {folder / "lp0", QString("/dev/full"), QString("nincs-ilyen-sor")})
        EXPECT_THROW(sendToPort(port, "x"), Failure) << port.toStdString();
}

TEST_F(Desktop, OnlyOneGuardHoldsAFileAtATime)
{
    std::optional<SingleCopyGuard> first(folder / "fut.lck");
    EXPECT_TRUE(first->isOnlyCopy());
    EXPECT_FALSE(SingleCopyGuard(folder / "fut.lck").isOnlyCopy());
    first.reset();
    EXPECT_TRUE(SingleCopyGuard(folder / "fut.lck").isOnlyCopy());
}

} // namespace
} // namespace talvoro::test
