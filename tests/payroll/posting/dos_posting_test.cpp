/*
 * Takes payroll posting files, small dBASE tables built here byte by byte, into the journal as
 * vouchers. The helpers make the rows and write them to the office's folder; the tests then hand
 * the file to takeOverDosPosting or to the "berfel" entry and compare journal rows, the counter of
 * journal X, the messages and whether the file still exists. A successful takeover deletes the
 * file and raises the counter, a refused one leaves both as they were.
 */
#include "support/main/dos_table.h"

#include "ledger/forms/entries.h"
#include "payroll/forms/entries.h"
#include "payroll/rules/dos_posting.h"
#include "platform/desktop/path.h"
#include "rows/fejek.h"
#include "rows/xtetel.h"
#include "support/forms/driver.h"
#include "support/main/damaged_files.h"
#include "support/office/office.h"

namespace talvoro::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Name, type, width and decimals, in the order in which postingRow joins its parts: 8 + 12 + 8 + 8
// + 30 + 3 after the deletion mark, 70 bytes a row. A width changed here has to be changed there
// too.
const std::vector<DosField> postingFields{{"BIZKELT", 'D', 8}, {"TARTOZIK", 'N', 12, 2}, {"SZSZ", 'C', 8},
                                          {"ESZSZ", 'C', 8},   {"BIZSZOV", 'C', 30},     {"NSZAM", 'C', 3}};

QByteArray postingRow(char mark, const char* date, const char* amount, const char* debit, const char* credit,
                      QByteArray text)
{
    // Padding never shortens, so a value longer than its width would shift the fields behind it.
    const auto padded = [](QByteArray value, int width, bool right = false) {
        return right ? value.rightJustified(width, ' ') : value.leftJustified(width, ' ');
    };
    return QByteArray(1, mark) + date + padded(amount, 12, true) + padded(debit, 8) + padded(credit, 8)
           + padded(text, 30) + "600";
}

// "Bérköltség április", "Járulék 2025 ősz", "Üdülési hozzájárulás" in code page 852.
const QByteArray wages = "B\x82rk\x94lts\x82g \xa0prilis";
const QByteArray contributions = "J\xa0rul\x82k 2025 \x8bsz";
// The literal is split because a hex escape runs on over hex digits: \x9a followed by d would be
// read as one longer escape.
const QByteArray holiday = "\x9a"
                           "d\x81l\x82si hozz\xa0j\xa0rul\xa0s";

struct DosPosting : testing::Test, Office {
    DosPosting() : Office({addLedgerEntries, addPayrollEntries}, 2025)
    {
        // With the counter at 3 the first voucher taken over has to be number 4, so the tests see
        // that the stored value is continued.
        const TableOf<Fejek> heads = nuse<Fejek>(context);
        const auto general = heads.findIf([](const Fejek& head) { return head.naplo == u"X"; });
        EXPECT_TRUE(context.transact(
            [&](Change& change) { change.update(*general, [](Fejek& head) { head.bbizsor = 3; }); }));
    }

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = joinPath(folder.path(), name);
        writeFile(path, bytes);
        return path;
    }

    // Three rows to post and one marked deleted with '*', whose 999.00 must not turn up in the
    // journal. The last row has a date of its own, which it keeps within the common voucher.
    QString postingFile(const QString& name)
    {
        return write(
            name, dosTable(postingFields, {postingRow(' ', "20250531", "420000.00", "541", "471", wages),
                                           postingRow('*', "20250531", "999.00", "541", "471", "torolt sor"),
                                           postingRow(' ', "20250531", "77700.00", "471", "473", contributions),
                                           postingRow(' ', "20250530", "12500.50", "551", "471", holiday)}));
    }

    int counter()
    {
        return nuse<Fejek>(context)
            .findIf([](const Fejek& head) { return head.naplo == u"X"; })
            ->fields.bbizsor;
    }

    QStringList journal()
    {
        return lines(nuse<Xtetel>(context), {"bbizszam", "bizszam", "bizkelt", "naplo", "szoveg", "szsz",
                                             "tartozik", "eszsz", "kovetel", "konyvelt"});
    }
};

TEST_F(DosPosting, TakesTheFileAsOneUnpostedVoucherAndDeletesIt)
{
    const QString first = postingFile("BERAPR25.fel");
    Driver ui(*this);
    ui.willChooseFile(first);
    context.run("berfel");
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_THAT(journal(),
                ElementsAre("X25-00004|BERAPR25|2025.05.31|X0|Bérköltség április|541|420000|471|420000|",
                            "X25-00004|BERAPR25|2025.05.31|X0|Járulék 2025 ősz|471|77700|473|77700|",
                            "X25-00004|BERAPR25|2025.05.30|X0|Üdülési hozzájárulás|551|12500.5|471|"
                            "12500.5|"));
    EXPECT_EQ(counter(), 4);
    EXPECT_FALSE(fileExists(first));

    // The next file is the next voucher; an empty one still takes its number.
    ASSERT_TRUE(takeOverDosPosting(context, postingFile("kifizetes_majus.fel")));
    ASSERT_TRUE(takeOverDosPosting(context, write("ures.fel", dosTable(postingFields, {}))));
    // The empty file adds no row but takes number 6, while the two vouchers before it hold three
    // rows each.
    EXPECT_EQ(journal().size(), 6);
    EXPECT_TRUE(journal().last().startsWith("X25-00005|es_majus|"));
    EXPECT_EQ(counter(), 6);
}

TEST_F(DosPosting, ATextThatTheTablesCanHoldOnlyChangedIsNoted)
{
    // "Bérköltség ░ április" in code page 852, with a tab: the shading has no place in the tables.
    const QString path =
        write("berapr25.fel", dosTable(postingFields, {postingRow(' ', "20250531", "100.00", "541", "471",
                                                                  "B\x82rk\x94lts\x82g \xb0\t\xa0prilis")}));
    // The takeover goes through despite the loss: \xb0 becomes a question mark and the tab a
    // blank, and the message names file, row and field with both texts.
    ASSERT_TRUE(takeOverDosPosting(context, path));
    EXPECT_THAT(journal(),
                ElementsAre("X25-00004|berapr25|2025.05.31|X0|Bérköltség ? április|541|100|471|100|"));
    EXPECT_THAT(said(), ElementsAre("A(z) berapr25.fel feladva.\nA táblák kódlapjához igazított szövegek:\n"
                                    "berapr25.fel 1. sor bizszov: „Bérköltség ░␉április” helyett „Bérköltség ? "
                                    "április” (nem tárolható: „░” (U+2591))"));
}

TEST_F(DosPosting, AFileThatCannotBeReadStaysAndNothingIsWritten)
{
    const QString damaged = write("serult.fel", "ez nem egy tabla, csak szoveg");
    const QString foreign =
        write("idegen.fel",
              dosTable({{"NEV", 'C', 10}}, {QByteArray(" ") + QByteArray("Kiss Anna").leftJustified(10)}));
    // An amount that the program kept as text, but that is no amount, would be posted as 0.
    std::vector<DosField> textAmount = postingFields;
    // Index 1 is TARTOZIK. The first row has a good amount and the second has "sok", so the whole
    // file has to be checked before the first row is written.
    textAmount[1].type = 'C';
    const QString unreadable =
        write("szoveg.fel", dosTable(textAmount, {postingRow(' ', "20250531", "420000.00", "541", "471", wages),
                                                  postingRow(' ', "20250531", "sok", "541", "471", holiday)}));
    for (const QString& path : {damaged, foreign, unreadable}) {
        EXPECT_FALSE(takeOverDosPosting(context, path));
        const QStringList told = said();
        ASSERT_FALSE(told.isEmpty());
        EXPECT_TRUE(told[0].contains(fileNameOf(path))) << told.join(" / ").toStdString();
        EXPECT_TRUE(fileExists(path));
    }
    EXPECT_THAT(journal(), IsEmpty());
    EXPECT_EQ(counter(), 3);

    // An inactive head counts as none at all, even for a file that is in order.
    ASSERT_TRUE(context.transact([&](Change& change) {
        const TableOf<Fejek> heads = nuse<Fejek>(context);
        change.update(*heads.findIf([](const Fejek& head) { return head.naplo == u"X"; }),
                      [](Fejek& head) { head.aktiv = 0; });
    }));
    const QString good = postingFile("BERAPR25.fel");
    EXPECT_FALSE(takeOverDosPosting(context, good));
    EXPECT_THAT(said(), ElementsAre("Nincs ilyen naplófej:X"));
    EXPECT_TRUE(fileExists(good));
    EXPECT_THAT(journal(), IsEmpty());
}

TEST_F(DosPosting, EveryDamagedPostingFileIsReadOrRefused)
{
    const TempFolder files;
    const QString path = files / "BERAPR25.fel";
    const QByteArray sound = readFile(postingFile("BERAPR25.fel"));
    writeFile(path, sound);
    std::vector<QByteArray> copies = damagedCopiesOf(sound, 200);
    // The offsets are the header's record count, header length and record length, and the width
    // byte of the first field's descriptor, which follows the 32 bytes of the header.
    std::ranges::move(extremeCopiesOf(sound, {{4, 4}, {8, 2}, {10, 2}, {32 + 16, 1}}),
                      std::back_inserter(copies));
    const int refused =
        expectEachReadOrRefused(files.path(), path, copies, [&] { readDosPosting(context, path); });
    // Without this floor the check would also pass if every damaged copy were simply read.
    EXPECT_GT(refused, 10);
}

TEST(DosPostingVoucher, IsTheEndOfTheFileName)
{
    // The voucher is the last 8 characters of the name without folder and extension: the 15 of
    // kifizetes_majus leave es_majus, and a shorter name stays whole.
    EXPECT_EQ(dosPostingVoucher("/adat/2025/BERAPR25.fel"), "BERAPR25");
    EXPECT_EQ(dosPostingVoucher("/adat/2025/ab.fel"), "ab");
    EXPECT_EQ(dosPostingVoucher("/adat/2025/kifizetes_majus.FEL"), "es_majus");
}

} // namespace
} // namespace talvoro::test
