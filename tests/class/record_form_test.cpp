/*
 * Works a record form over the members by its keys: adding, copying, correcting, deleting,
 * searching, ordering and walking, and a child form of payments that follows it. Every test starts
 * with the form already open, sends keys or calls the form inside ui.run, then compares the boxes
 * with the rows read from the table. Saves are also tried against records that were locked,
 * changed or deleted elsewhere after the edit began. The order of walking matters: the form opens
 * by its first tag, so tests that name records by number first switch to the order of entry.
 */
#include "class/club.h"
#include "platform/desktop/path.h"

namespace talvoro::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class RecordFormTest : public Club {
protected:
    void SetUp() override { ui.open("proba_tag"); }

    QStringList rows()
    {
        // The expected rows in the tests list their values in this order of fields.
        return lines(members, {"kod", "neve", "varos", "belepett", "tagdij", "fizmod", "aktiv"});
    }
    void press(const QString& tip) { ui.keys(keyOf(tip)); }
    /// Stands on the member entered last, with the rows in the order of their entry, as a test that counts the
    /// rows by their record numbers wants.
    void walkInEntryOrder()
    {
        press("Sorrend");
        ui.fill("Sorrend", "Rögzítés sorrendje");
        ui.keys("<Enter>");
        // keyOf matches the beginning of a tip, so a part of it is enough.
        press("Állomány végé");
    }
    QStringList codesShown()
    {
        QStringList codes;
        for (const QString& row : ui.gridRows())
            codes << row.section(u'|', 0, 0);
        return codes;
    }

    /// As the tool's tip tells it.
    QString keyOf(const QString& tip)
    {
        for (const QAbstractButton* tool : ui.form().findChildren<QAbstractButton*>())
            if (tool->toolTip().startsWith(tip))
                return '<' + tool->toolTip().section(u'(', 1).section(u')', 0, 0).section(u',', 0, 0) + '>';
        return "<No such tool>";
    }
};

TEST_F(RecordFormTest, AddsDuplicatesModifiesAndDeletesByKeyboard)
{
    // The code is typed small and stored as a capital, "őr" is enough to find Őriszentpéter, the
    // date needs no points, and <PgDown> saves the record.
    ui.keys("<Ins>t4<Enter>Új Ernő<Enter><Enter>őr<Enter>20260105<Enter>1234567<Enter>k<Enter><Space><PgDown>");
    EXPECT_EQ(rows().back(), "T4|Új Ernő|ORI|2026.01.05|1234567|K|I");
    EXPECT_EQ(ui.value("Tagdíj"), "1 234 567");
    EXPECT_THAT(ui.texts(), Contains("Őriszentpéter"));
    EXPECT_EQ(ui.caption(), "Tagok   4 / 4");
    EXPECT_THAT(ui.clipped(), IsEmpty());

    // The copy keeps the other fields of T4, so a new code is all that has to be typed.
    press("Duplikálás");
    ui.keys("t5<PgDown>");
    press("Módosítás");
    // <Enter> passes over the code, and typing then replaces the whole name.
    ui.keys("<Enter>Más Ernő<PgDown>");
    EXPECT_EQ(rows().back(), "T5|Más Ernő|ORI|2026.01.05|1234567|K|I");

    // The answers are used up in order: the first deletion is declined and leaves five rows, the
    // second is confirmed.
    user.willAnswer({Answer::No, Answer::Yes});
    press("Törlés");
    EXPECT_EQ(rows().size(), 5);
    press("Törlés");
    EXPECT_EQ(rows().size(), 4);
    EXPECT_EQ(ui.value("kod"), "T4");
}

/// Only the box that has the focus may look active: every other shows no selection, however it was left.
TEST_F(RecordFormTest, OnlyTheFocusedBoxShowsASelection)
{
    ui.keys("<Ins>");
    // The keys run on from box to box in one edit, forwards and back, so that the boxes are left
    // in different ways.
    for (const char* keys : {"t4<Enter>", "Új Ernő<Enter>", "<Enter>", "őr<Enter>", "20260105<Enter>",
                             "1234567<Enter>", "k<Enter>", "<Shift+Tab>", "u<Tab>", "<Shift+Tab><Up>"}) {
        ui.keys(keys);
        EXPECT_THAT(ui.selectedWithoutFocus(), IsEmpty()) << keys << " in " << ui.focused().toStdString();
    }
    ui.focus("Név");
    EXPECT_THAT(ui.selectedWithoutFocus(), IsEmpty());
}

TEST_F(RecordFormTest, SearchesAndSorts)
{
    press("Keresés");
    ui.keys("<F2>áb<Enter>");
    EXPECT_EQ(ui.value("Név"), "Ábel Ödön");
    press("Sorrend");
    ui.fill("Sorrend", "Belépés");
    ui.keys("<Enter>");
    // Changing the order keeps the form on Ábel Ödön; the next row is then the one that follows
    // him by date.
    press("Következő");
    EXPECT_EQ(ui.value("Belépett"), "2024.03.01");
}

TEST_F(RecordFormTest, WalksByItsFirstTagUntilAnOrderIsChosen)
{
    // The members were entered as T2, T3, T1.
    EXPECT_EQ(ui.value("Tagkód"), "T3");
    press("Állomány elejére");
    QStringList walked{ui.value("Tagkód")};
    // Two steps reach the last row; the third must stay there, hence the second "T3".
    for (int step = 0; step < 3; ++step) {
        press("Következő");
        walked << ui.value("Tagkód");
    }
    EXPECT_THAT(walked, ElementsAre("T1", "T2", "T3", "T3"));
    press("Táblázat");
    EXPECT_THAT(codesShown(), ElementsAre("T1", "T2", "T3"));

    // A chosen order is the one that the form opens in next time, and so is the row it was left on.
    press("Sorrend");
    ui.fill("Sorrend", "Belépés");
    ui.keys("<Enter>");
    press("Állomány elejére");
    ui.keys("<Esc>");
    ui.open("proba_tag");
    // The table view comes back as well, since the rows are read without switching to it again.
    EXPECT_THAT(codesShown(), ElementsAre("T3", "T2", "T1"));
    EXPECT_EQ(ui.value("Tagkód"), "T3");

    // Earlier versions remembered the entry order of every form that was closed, chosen or not.
    ui.closeAll();
    // The form must be closed before this is written, so that it opens from these settings. The
    // stored order 0 is passed over, but the row counts: record 3 is T1, where a first opening
    // would stand on T3.
    writeFile(joinPath(context.programpath, "formok.stp"), "[PROBA_TAG]\norder=0\nrow=3\ngrid=true\n");
    ui.open("proba_tag");
    EXPECT_THAT(codesShown(), ElementsAre("T1", "T2", "T3"));
    EXPECT_EQ(ui.value("Tagkód"), "T1");

    // Entry order, once chosen, is kept too.
    press("Sorrend");
    ui.fill("Sorrend", "Rögzítés sorrendje");
    ui.keys("<Enter>");
    ui.closeAll();
    ui.open("proba_tag");
    EXPECT_THAT(codesShown(), ElementsAre("T2", "T3", "T1"));
}

TEST_F(RecordFormTest, RefusalsLoseNothingThatWasTyped)
{
    // The 30th of February is refused on leaving the box, whereas the negative fee below is
    // refused at the save.
    ui.keys("<Ins>t9<Enter>Új Ernő<Enter>bp<Enter>20260230<Enter>");
    EXPECT_THAT(said(), ElementsAre("Hibás dátum: „2026.02.30”! Ilyen nap nincs a naptárban."));
    EXPECT_EQ(ui.focused(), "Belépett");
    ui.keys("20260228<Enter>-5<PgDown>");
    EXPECT_THAT(said(), ElementsAre("A tagdíj nem lehet negatív!"));
    ui.keys("5<Enter>");

    // One box at a time is made wrong, and it is put right before the next, so a save has a single
    // fault to report. The right values are those typed at the start.
    for (const auto& [box, wrong, right] : {std::tuple{"Név", "<Del>", "Új Ernő"}, {"Tagkód", "t1", "t9"}}) {
        ui.focus(box);
        // One side has to be a QString, as two character pointers cannot be added.
        ui.keys(wrong + QString("<PgDown>"));
        EXPECT_EQ(said().size(), 1) << box;
        EXPECT_EQ(ui.focused(), box);
        ui.fill(box, right);
    }
    // None of the refused saves may have stored a row.
    EXPECT_EQ(rows().size(), 3);
    ui.keys("<PgDown>");
    EXPECT_EQ(rows().back(), "T9|Új Ernő|BP|2026.02.28|5|U|N");
}

TEST_F(RecordFormTest, ANameIsStoredAndShownBackAsTheTableHoldsIt)
{
    ui.keys("<Ins>t7<Enter>Țurcanu Иon");
    EXPECT_THAT(said(),
                ElementsAre("Ezt a karaktert nem lehet tárolni: „И” (U+0418). A mező szövege nem változott."));
    // The box holds 10 characters, and the tab and the line end become one blank each, so the text
    // before the marks adds 7. That leaves room for 23 of the 100 marks, and 77 are dropped.
    ui.paste("\tés\r\nfia" + QString(100, u'!'));
    EXPECT_THAT(
        said(),
        ElementsAre("A mezőbe legfeljebb 40 karakter fér: a beillesztett szövegből 77 karakter lemaradt."));
    ui.keys("<Enter>bp<Enter><PgDown>");
    const QString stored = "Ţurcanu on és fia" + QString(23, u'!');
    EXPECT_EQ(rows().back(), "T7|" + stored + "|BP||0|U|N");
    // Going to another record and back makes the box show what was stored, not what was typed.
    ui.keys("<Home><End>");
    EXPECT_EQ(ui.value("Név"), stored);
}

TEST_F(RecordFormTest, ALockedOrDeletedRecordKeepsTheEdit)
{
    // In this order the form stands on record 3, the one that is locked and removed below.
    walkInEntryOrder();
    press("Módosítás");
    ui.fill("Név", "Kék Ürsula");
    {
        const LockedElsewhere lock(members, 3);
        ui.keys("<PgDown>");
        EXPECT_THAT(said(), Contains("Nem sikerült a rekordzárolás!"));
    }
    // The record goes while the edit is still open, so the save has nothing to write to; it must
    // say so, keep the typed name and not add the member again.
    ASSERT_TRUE(context.transact([&](Change& change) { change.remove(members, 3); }));
    ui.keys("<PgDown>");
    EXPECT_FALSE(said().isEmpty());
    EXPECT_EQ(ui.value("Név"), "Kék Ürsula");
    EXPECT_THAT(lines(members, {"neve"}), ElementsAre("Kiss Éva", "Ábel Ödön"));
}

TEST_F(RecordFormTest, ACorrectionOverARecordStoredElsewhereMeanwhileIsRefusedAndShowsItAsItIsNow)
{
    walkInEntryOrder();
    // Another workstation's save of another member leaves this correction alone.
    press("Módosítás");
    ui.fill("Név", "Kék Ürsula");
    // Record 1 is not the one being corrected, so both saves go through.
    changeElsewhere(members, 1, [](Record& row) { row.set("tagdij", 13'000); });
    ui.keys("<PgDown>");
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_THAT(lines(members, {"neve", "varos", "tagdij"}),
                ElementsAre("Kiss Éva|BP|13000", "Ábel Ödön|ERD|1250000", "Kék Ürsula|EGR|0"));

    // Its save of this very member, even of another field, refuses the whole correction, which is then made
    // on what is stored now.
    press("Módosítás");
    ui.fill("Név", "Zöld Ilona");
    ui.fill("Tagdíj", "500");
    // The town was not touched in this edit, but a form saves the record as a whole. A cell of the
    // grid is more lenient: there a change to another field of the row does no harm.
    changeElsewhere(members, 3, [](Record& row) { row.set("varos", "BP"); });
    ui.keys("<PgDown>");
    EXPECT_THAT(said(), ElementsAre("A rekordot időközben módosították."));
    EXPECT_EQ(lines(members, {"neve", "varos", "tagdij"}).back(), "Kék Ürsula|BP|0");
    // The typed name and the fee of 500 are both gone, and the boxes show the stored record with
    // its new town.
    EXPECT_EQ(ui.value("Név"), "Kék Ürsula");
    EXPECT_EQ(ui.value("Város"), "BP");
    EXPECT_EQ(ui.value("Tagdíj"), "0");

    // The edit is still open after the refusal, so the correction goes on without pressing the
    // tool again.
    ui.fill("Név", "Zöld Ilona");
    ui.keys("<PgDown>");
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_THAT(lines(members, {"neve", "varos", "tagdij"}).back(), "Zöld Ilona|BP|0");
    EXPECT_EQ(ui.caption(), "Tagok   3 / 3");
}

TEST_F(RecordFormTest, LeavingAnEditStoresNothingAndWideValuesSurviveASave)
{
    members = given<ProbaTag>({{"T7", "Nagy", "BP", {}, 12'345'678'901.25_m, "U"}});
    const QStringList before = rows();
    press("Állomány végé");
    EXPECT_EQ(ui.value("Tagdíj"), "12 345 678 901,25");
    press("Módosítás");
    // The five <Enter> keys pass through the boxes up to the fee without typing, and the save must
    // write the large amount back with its fillér.
    ui.keys("<Enter><Enter><Enter><Enter><Enter><PgDown>");
    press("Módosítás");
    ui.keys("<Enter>Más<Esc>");
    EXPECT_EQ(ui.value("Név"), "Nagy");
    ui.keys("<Ins>t8<Enter>Félbe");
    // The form is closed in the middle of a new record, which must be dropped without a message.
    ui.run([&] { ui.form().release(); });
    EXPECT_EQ(rows(), before);
    EXPECT_THAT(said(), IsEmpty());
}

TEST_F(RecordFormTest, AChildFollowsItsParentAndClosesWithIt)
{
    walkInEntryOrder();
    // Taken before the menu opens the child, because ui.form() gives the child from then on.
    auto& parent = dynamic_cast<RecordForm&>(ui.form());
    ui.menu("Tag", "Befizetések");
    ui.run([&] { dynamic_cast<RecordForm&>(ui.form()).showGrid(true); });
    EXPECT_THAT(ui.gridRows(), ElementsAre("T1|700"));

    // Two moves are made in one action. The test then reads the code where the parent ended up and
    // expects the child to show the payments of that member.
    ui.run([&] { parent.perform([&] { parent.elore(), parent.elore(); }); });
    const QString key = parent.boxes().front()->shownText();
    // The code is not typed: a new payment takes it from the parent's record.
    ui.keys("<Ins>42<PgDown>");
    EXPECT_EQ(ui.currentRow(), key + "|42");
    EXPECT_THAT(ui.gridRows(), testing::Not(Contains("T1|700")));

    ui.run([&] { parent.release(); });
    EXPECT_FALSE(ui.isOpen("proba_befiz"));
}

TEST_F(RecordFormTest, AChildStaysWithTheParentThatItWasOpenedFor)
{
    // The members' form from SetUp stands on T3, yet the new payments must go to T2, the code that
    // the child was opened with.
    ui.open("proba_befiz", {QString("T2")});
    ui.keys("<Ins>42<PgDown><Ins>43<PgDown>");
    EXPECT_THAT(lines(payments, {"kod", "osszeg"}), testing::IsSupersetOf({"T2|42", "T2|43"}));
}

TEST_F(RecordFormTest, AChildEndsItsEditBeforeItFollowsAndClosesWithTheLastParent)
{
    walkInEntryOrder();
    auto& parent = dynamic_cast<RecordForm&>(ui.form());
    ui.menu("Tag", "Befizetések");
    ui.keys("<Ins>42");
    // The parent moves to the first member while a payment for T1 is half typed.
    ui.run([&] { parent.perform([&] { parent.eleje(); }); });
    // The save still stores the payment for T1; after it the child catches up with the parent and
    // shows the 7 000 of the member it moved to.
    ui.keys("<PgDown>");
    EXPECT_EQ(lines(payments, {"kod", "osszeg"}).back(), "T1|42");
    EXPECT_EQ(ui.value("Összeg"), "7 000");

    // There are three members, so the third deletion leaves the parent without a record and the
    // child with nothing to follow.
    ui.run([&] { parent.perform([&] { parent.torol(), parent.torol(), parent.torol(); }); });
    EXPECT_FALSE(ui.isOpen("proba_befiz"));
}

TEST_F(RecordFormTest, ARowThatWasDeletedElsewhereIsNeitherEditedNorDeletedAgain)
{
    walkInEntryOrder();
    // The rows go from the last backwards: once record 3 is found deleted, the form stands on
    // record 2, which is the next to be removed.
    for (const auto& [tool, row] : {std::pair{"Módosítás", 3}, {"Törlés", 2}}) {
        // The row is copied into the capture by name, since before C++20 a lambda cannot capture a
        // structured binding itself.
        ASSERT_TRUE(context.transact([&, row = row](Change& change) { change.remove(members, row); }));
        press(tool);
        EXPECT_THAT(said(), ElementsAre("A tételt közben törölték egy másik munkahelyen!")) << tool;
    }
    EXPECT_EQ(ui.value("Név"), "Kiss Éva");
    EXPECT_EQ(rows().size(), 1);
}

TEST_F(RecordFormTest, TypingGoesOnInABoxThatWasReachedWithoutEnter)
{
    // Moves the focus directly, with the reason that a click or a program would give, so that no
    // <Enter> ends the box before.
    const auto reach = [&](const QString& box, Qt::FocusReason reason) {
        ui.run([&] { ui.box(box).setFocus(reason); });
    };
    ui.keys("<Ins>t9");
    reach("Név", Qt::MouseFocusReason);
    ui.keys("Ernő");
    reach("Tagdíj", Qt::OtherFocusReason);
    // Selects the amount already in the box, so that the typing replaces it.
    ui.keys("<Ctrl+A>125");
    reach("Belépett", Qt::MouseFocusReason);
    ui.keys("202613");
    // Leaving the box checks the date. The focus must go back to the faulty box although another
    // one was asked for, and the next date typed replaces the wrong one.
    reach("Név", Qt::MouseFocusReason);
    EXPECT_THAT(said(),
                ElementsAre("Hibás dátum: „2026.13”! Így írhatja: 2026.03.31, 2026. 03. 31., 2026-03-31 "
                            "vagy 20260331."));
    EXPECT_EQ(ui.focused(), "Belépett");
    ui.keys("20261201<PgDown>");
    EXPECT_EQ(rows().back(), "T9|Ernő||2026.12.01|125|U|N");
}

TEST_F(RecordFormTest, AMissingMasterOrFormIsReported)
{
    ui.keys("<Esc>");
    const QString path = towns.path();
    // The order counts: the test gives up its own table, the workstation then forgets the tables
    // that are closed, and after that the file is removed.
    towns = {};
    context.workstation.forgetClosedTables();
    removeFile(path);
    ui.open("proba_tag");
    EXPECT_FALSE(ui.isOpen("proba_tag"));
    // value(0) gives an empty string when there is no message, so the check fails instead of
    // reading past the end of the list.
    EXPECT_THAT(said().value(0).toStdString(), HasSubstr("proba_varos"));
    ui.open("nincs_ilyen");
    EXPECT_EQ(said().size(), 1);
}

} // namespace
} // namespace talvoro::test
