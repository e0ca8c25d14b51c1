/*
 * Checks how the folder of the DOS cash-book program is taken over: the lines of `naplo.dbf` by
 * `takeOverCashBook`, the columns and codes by `takeOverCodes`. The fixture writes a sound folder
 * with a few awkward lines, and the tests replace or spoil its files before the call. A refused
 * takeover must leave the present cash book as it was. Vouchers that share a number after the
 * takeover are told apart by `jav_biz`, which runs as a separate step on the stored lines.
 */
#include "dos_files.h"

#include "cashbook/rules/dos_takeover.h"
#include "platform/desktop/path.h"
#include "rows/oszlop.h"

namespace talvoro::test {
namespace {

using namespace Qt::StringLiterals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// 25 characters, the full width of `BIZ_SZAM`, so that no suffix such as "/1" fits behind it.
const QString longNumber = "ABCDEFGHIJKLMNOPQRSTUVWX1";

class DosTakeover : public CashOffice {
protected:
    DosTakeover()
    {
        makeFolder(dos);
        writeFile(joinPath(dos, "ceg.mem"), memoryFile("2026"));
        // The lines hold month and day only; the year comes from `ceg.mem`. Number 12 stands on
        // three different days, 12/1 is in use already, 30 February does not exist, and the long
        // number occurs on two days.
        writeFile(joinPath(dos, "naplo.dbf"),
                  dosCashTable(lineFields,
                               {{"00", "20", "1000", "270", "03", "15", "12", "Árvíztűrő tükörfúrógép", "1"},
                                {"00", "90", "500", "0", "03", "15", "12", "Posta", "2"},
                                {"01", "19", "300", "0", "04", "02", "12", "Bérleti díj", "1"},
                                {"01", "19", "200", "0", "02", "30", "13", "Rossz nap", "1"},
                                {"00", "90", "100", "0", "05", "01", "12", "Harmadik", "1"},
                                {"00", "90", "50", "0", "03", "15", "12/1", "Foglalt", "1"},
                                {"00", "90", "7", "0", "07", "01", longNumber, "Hosszú", "1"},
                                {"00", "90", "8", "0", "07", "02", longNumber, "Hosszú", "1"}}));
    }

    /// The vouchers as sets of lines: "number date: texts".
    QStringList vouchers()
    {
        // The map sorts by number, while the lines under a number keep their record order. A line
        // without a valid date shows nothing in its place, which leaves two spaces after the
        // colon.
        std::map<QString, QStringList> byNumber;
        for (const Naplo& line : stored<Naplo>())
            byNumber[line.bizszam] << line.kelt.text() + " " + line.szoveg + " " + line.alap.text();
        QStringList shown;
        for (const auto& [number, lines] : byNumber)
            shown << number + ": " + lines.join(", ");
        return shown;
    }

    // Set before the constructor's body runs, which already writes files into this folder.
    const QString dos = joinPath(folder.path(), "dos");
};

TEST_F(DosTakeover, ATextThatTheTablesCannotHoldIsNotedInTheMessage)
{
    writeFile(joinPath(dos, "naplo.dbf"),
              dosCashTable(lineFields, {{"00", "90", "500", "0", "03", "15", "12", "Posta ░\tdíj", "1"},
                                        {"00", "90", "100", "0", "03", "16", "13", "Bérleti díj", "1"}}));
    ASSERT_TRUE(takeOverCashBook(context, dos)) << said().join(u'\n').toStdString();
    // The tab turns into a space and the character that cannot be stored into a question mark. The
    // message quotes the text before and after but names only the second as not storable. The
    // accented letters of the other line come over without a note.
    EXPECT_THAT(cashLines({"bizszam", "szoveg"}), ElementsAre("12|Posta ? díj", "13|Bérleti díj"));
    EXPECT_THAT(said(),
                ElementsAre("Kész!\nA táblák kódlapjához igazított szövegek:\n"
                            "naplo.dbf 1. sor biz_szov: „Posta ░␉díj” helyett „Posta ? díj” (nem tárolható: "
                            "„░” (U+2591))"));
}

TEST_F(DosTakeover, LinesComeOverAndRenumberingMergesNothing)
{
    ASSERT_TRUE(takeOverCashBook(context, dos)) << said().join(u'\n').toStdString();
    EXPECT_THAT(said(), ElementsAre("Kész!"));
    // Lines keep the order of the file and get 0 as `sorszam`. The line of 30 February is kept
    // with an empty date, not dropped.
    EXPECT_THAT(cashLines({"bizszam", "kelt", "szoveg", "mnem1", "mnem2", "alap", "afa", "sorszam", "al_biz"}),
                ElementsAre("12|2026.03.15|Árvíztűrő tükörfúrógép|00|20|1000|270|0|1",
                            "12|2026.03.15|Posta|00|90|500|0|0|2", "12|2026.04.02|Bérleti díj|01|19|300|0|0|1",
                            "13||Rossz nap|01|19|200|0|0|1", "12|2026.05.01|Harmadik|00|90|100|0|0|1",
                            "12/1|2026.03.15|Foglalt|00|90|50|0|0|1",
                            longNumber + "|2026.07.01|Hosszú|00|90|7|0|0|1",
                            longNumber + "|2026.07.02|Hosszú|00|90|8|0|0|1"));

    ASSERT_TRUE(jav_biz(context));
    EXPECT_THAT(user.notices, ElementsAre("12/1", longNumber + ": az új bizonylatszám nem fér el, marad!",
                                          "Átszámozott bizonylatok: 3"));
    // Lines of one number and one day stay together: both of 15 March move to 12/2, as 12/1
    // belongs to another voucher. The line of 1 May keeps 12. The long number has no room for a
    // suffix, so its two days remain under one number, and a notice says so.
    EXPECT_THAT(vouchers(),
                ElementsAre("12: 2026.05.01 Harmadik 100", "12/1: 2026.03.15 Foglalt 50",
                            "12/1/1: 2026.04.02 Bérleti díj 300",
                            "12/2: 2026.03.15 Árvíztűrő tükörfúrógép 1000, 2026.03.15 Posta 500",
                            "13:  Rossz nap 200", longNumber + ": 2026.07.01 Hosszú 7, 2026.07.02 Hosszú 8"));
    // A second run finds nothing more to do.
    ASSERT_TRUE(jav_biz(context));
    EXPECT_EQ(user.notices.back(), "Átszámozott bizonylatok: 0");
}

TEST_F(DosTakeover, AFaultyFolderIsRefusedAndLosesNothing)
{
    enter("SAJAT", {2026, 1, 2}, {{"01", "19", 100}});
    // `enter` has opened the cash book, and it is let go before the takeover works on the same
    // table.
    closeBook();
    const QString mem = joinPath(dos, "ceg.mem");
    const QString dosNaplo = joinPath(dos, "naplo.dbf");
    const QByteArray table = readFile(dosNaplo);
    // Each case pairs a way to spoil the folder with the start of the expected message; an empty
    // text stands for the damaged-file message on `naplo.dbf`. The byte edits follow the table's
    // layout: the count of records starts at byte 4, the first field's name at byte 32 and its
    // type 11 bytes later. Cutting 60 bytes off leaves the last line incomplete, as a line is 93
    // bytes long.
    const std::pair<std::function<void()>, QString> cases[] = {
        {[&] { writeFile(mem, memoryFile("2025")); },
         "Ez a könyvtár a 2025 adatait tartalmazza, az aktuális év 2026 !"},
        {[&] { removeFile(mem); }, mem + " nem olvasható!"},
        {[&] { writeFile(mem, memoryFile("2026").left(40)); }, mem + " nem olvasható!"},
        {[&] { removeFile(dosNaplo); }, "Nincs meg a " + dosNaplo + " állomány!"},
        {[&] { writeFile(dosNaplo, table.left(table.size() - 60)); }, {}},
        // A header that counts one line fewer than the file holds, and a field of a kind that is not known.
        {[&] { writeFile(dosNaplo, QByteArray(table).replace(4, 1, QByteArray(1, char(table[4] - 1)))); }, {}},
        {[&] { writeFile(dosNaplo, QByteArray(table).replace(32 + 11, 1, "V")); }, {}},
        {[&] { writeFile(dosNaplo, QByteArray(table).replace(32, 5, "MNEMX")); },
         "Nincs ilyen mező: mnem1\nFájl: " + dosNaplo},
        // An amount kept as text must read whole: "12 ezer" is no 12.
        {[&] {
             std::vector<DosField> fields = lineFields;
             fields[2].type = 'C';
             writeFile(dosNaplo,
                       dosCashTable(fields, {{"00", "20", "1 000", "0", "03", "15", "12", "Egy", "1"},
                                             {"00", "20", "12 ezer", "0", "03", "16", "13", "Két", "1"}}));
         },
         "A(z) naplo.dbf 2. sorában a(z) ertek mező értéke nem olvasható vagy túl nagy összeg: 12 ezer"},
        // The cash book keeps whole forints, as many digits as its amounts show.
        {[&] {
             // The value is refused, not rounded to 270 or 271, and the message shows it with a
             // decimal comma.
             writeFile(dosNaplo,
                       dosCashTable(lineFields, {{"00", "20", "1000", "270.5", "03", "15", "12", "Egy", "1"}}));
         },
         "A(z) naplo.dbf 1. sorában a(z) afa mező értéke fillért is tartalmaz, ide csak egész forint kerülhet: 270,5"},
        {[&] {
             // One more than a signed 32-bit number can hold, though its ten digits fit the field
             // of 12. The limit in the message is lower still, at nine digits.
             writeFile(dosNaplo, dosCashTable(lineFields,
                                              {{"00", "20", "2147483648", "0", "03", "15", "12", "Egy", "1"}}));
         },
         "A(z) naplo.dbf 1. sorában a(z) ertek mező értéke túl nagy összeg: 2 147 483 648 (legfeljebb 999 999 999)"},
        // A NUL among the digits, in a text or in a number field, would make a hundred of "1␀00", and a
        // day or a sub-number kept as text reads whole too.
        {[&] {
             std::vector<DosField> fields = lineFields;
             fields[2].type = 'C';
             // The escape takes exactly four digits, so the text is "1", a NUL and "00". The `_s`
             // literal keeps its full length, where a plain C string would end at the NUL.
             writeFile(dosNaplo,
                       dosCashTable(fields, {{"00", "20", u"1\u000000"_s, "0", "03", "15", "12", "Egy", "1"}}));
         },
         "A(z) naplo.dbf 1. sorában a(z) ertek mező értéke nem olvasható vagy túl nagy összeg: 1␀00"},
        {[&] {
             // The same characters in a field of type N count as damage to the file, so the
             // message names no line or field.
             writeFile(dosNaplo, dosCashTable(lineFields, {{"00", "20", u"1\u000000"_s, "0", "03", "15", "12",
                                                            "Egy", "1"}}));
         },
         "Sérült fájl: " + dosNaplo},
        {[&] {
             writeFile(dosNaplo,
                       dosCashTable(lineFields, {{"00", "20", "100", "0", "03", "1x", "12", "Egy", "1"}}));
         },
         "A(z) naplo.dbf 1. sorában a(z) nap mező értéke nem olvasható vagy túl nagy összeg: 1x"},
        {[&] {
             writeFile(dosNaplo, dosCashTable(lineFields, {{"00", "20", "100", "0", "03", "15", "12", "Egy",
                                                            u"1\u00002"_s}}));
         },
         "A(z) naplo.dbf 1. sorában a(z) al_biz mező értéke nem olvasható vagy túl nagy összeg: 1␀2"},
    };
    for (const auto& [spoil, message] : cases) {
        // The case before has overwritten or removed one of the two files, so both are written
        // anew; otherwise its fault would still be there and could be reported first.
        writeFile(mem, memoryFile("2026"));
        writeFile(dosNaplo, table);
        spoil();
        EXPECT_FALSE(takeOverCashBook(context, dos));
        // Kept in a variable because `said()` gives each message only once, and the text is needed
        // for both the comparison and the failure output.
        const QString told = said().join(u'\n');
        EXPECT_TRUE(told.startsWith(message.isEmpty() ? "Sérült fájl: " + dosNaplo : message))
            << told.toStdString();
        EXPECT_THAT(cashLines({"bizszam"}), ElementsAre("SAJAT"));
    }

    writeFile(dosNaplo, table);
    user.willAnswer({Answer::No});
    // The folder is sound again, so the question about overwriting is reached. Answering No leaves
    // the cash book alone, yet the call returns true: the user's choice is not a failure.
    ASSERT_TRUE(takeOverCashBook(context, dos));
    EXPECT_THAT(said(), ElementsAre("A cél napló nem üres! Felülírjam?"));
    EXPECT_THAT(cashLines({"bizszam"}), ElementsAre("SAJAT"));
}

TEST_F(DosTakeover, ColumnsAndCodesComeOverEachWhole)
{
    writeFile(joinPath(dos, "oszlop.dbf"),
              dosCashTable({{"OSZL_KOD", 'C', 3},
                            {"HELYE", 'N', 3},
                            {"CSOP", 'C', 20},
                            {"SZORZO", 'N', 2},
                            {"RONEV", 'C', 40},
                            {"ROVROV", 'C', 15},
                            {"PROVROV", 'C', 15}},
                           {{"PK", "1", "Pénz", "2", "Pénztár kiadás", "Pénztár ki", "Pt. ki"}}));
    // The columns are read before the missing code table is noticed and stay taken over, although
    // the call returns false. The codes are untouched and still number 22.
    EXPECT_FALSE(takeOverCodes(context, dos));
    EXPECT_THAT(said(), ElementsAre("Nincs meg a " + joinPath(dos, "kkod.dbf") + " állomány!"));
    EXPECT_THAT(lines(nuse<Oszlop>(context), {"oszl_kod", "helye", "csop", "szorzo", "ronev"}),
                ElementsAre("PK|1|Pénz|2|Pénztár kiadás"));
    const QString systemCodes = joinPath(context.rendszerpath, "kkod");
    EXPECT_EQ(nuse<Kkod>(context, systemCodes).recordCount(), 22);

    writeFile(joinPath(dos, "kkod.dbf"),
              dosCashTable({{"MNEM", 'C', 3}, {"AFAKOD", 'C', 1}, {"JELENTES", 'C', 30}, {"OSZL_KOD", 'C', 3}},
                           {{"K1", "L", "Kávéfőző gép", "PK"}}));
    ASSERT_TRUE(takeOverCodes(context, dos));
    // The takeover replaces the whole code table in the system folder, so one row is left of the
    // 22. The DOS table has no `partner` field, and the new row gets "N" there.
    EXPECT_THAT(lines(nuse<Kkod>(context, systemCodes), {"mnem", "afakod", "jelentes", "oszl_kod", "partner"}),
                ElementsAre("K1|L|Kávéfőző gép|PK|N"));
    ASSERT_EQ(user.tables.size(), 1);
}

} // namespace
} // namespace talvoro::test
