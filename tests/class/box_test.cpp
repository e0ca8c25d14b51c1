#include "class/boxes.h"
#include "class/club.h"
#include "class/screen.h"
#include "class/search.h"
#include "lib/dvk_boxes.h"
#include "platform/value/text.h"

namespace talvoro::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using namespace Qt::StringLiterals;

/// One box of each kind that a voucher has: a day that its binding writes in two digits, a whole-forint amount,
/// a rate with four decimals, a date whose month and day are selected on entry, a tax number and a member's
/// code.
class Boxes : public Club {
protected:
    Boxes()
    {
        show([this](a_form& form) {
            return Form{form.a_textbox(dayOfMonth(day)).caption("Nap:").mask("99"),
                        br,
                        form.a_textbox(amount).caption("Összeg:").mask("999,999,999"),
                        br,
                        form.a_textbox(rate).caption("Árfolyam:").mask("9,999.9999"),
                        br,
                        dvkdate(form, date).selectsFrom(5).caption("Kelte:"),
                        br,
                        form.a_textbox(taxNumber).caption("Adószám:").mask("99999999-9-99"),
                        br,
                        form.a_textbox(form.bind([this]() -> ProbaTag& { return member; }, &ProbaTag::kod))
                            .caption("Tagkód:"),
                        br,
                        form.a_textbox(internal).caption("Belső szám:").mask(QString(10, u'X')),
                        br,
                        form.a_textbox(note).caption("Megjegyzés:").mask(QString(20, u'X')),
                        br,
                        form.a_textbox(fee).caption("Díj:").mask("999,999.99"),
                        br,
                        form.a_textbox(month).withSpinner().range(0, 14).mask("99").caption("Hányadik hónap"),
                        br,
                        form.a_textbox(copies).mask("999").caption("Példányszám:"),
                        br,
                        form.a_textbox(form.bind([this]() -> ProbaTag& { return member; }, &ProbaTag::neve))
                            .caption("Név:"),
                        br,
                        (new MemoBox(form, form.bind(lines)))->caption("Sorok:"),
                        br,
                        form.a_textbox(secret).password().caption("Jelszó:")};
        });
    }

    int day = 0;
    Money amount;
    Money rate;
    Date date{2026, 3, 5};
    QString taxNumber;
    ProbaTag member;
    QString internal;
    QString note;
    Money fee;
    int month = 0;
    int copies = 0;
    QString lines;
    QString secret;
};

TEST_F(Boxes, ABindingThatPadsItsValueTakesEveryDayAndPadsItOnlyWhenLeft)
{
    for (const auto& [typed, stored, shown] : std::vector<std::tuple<QString, int, QString>>{
             {"2", 2, "02"}, {"10", 10, "10"}, {"25", 25, "25"}, {"31", 31, "31"}, {"09", 9, "09"}}) {
        ui.focus("Nap");
        ui.keys(typed.left(1));
        EXPECT_EQ(ui.value("Nap"), typed.left(1)) << "rewritten under the cursor";
        ui.keys(typed.mid(1) + "<Enter>");
        EXPECT_EQ(day, stored) << typed.toStdString();
        EXPECT_EQ(ui.value("Nap"), shown) << typed.toStdString();
    }
    EXPECT_THAT(said(), IsEmpty());
}

/// A figure typed into a box, and what the box holds once it is left.
struct TypedFigure {
    QString box;
    QString keys;
    QString stored; ///< the variable's value as text; empty: the value held before the typing
    QString shown;  ///< what the box shows once left
    QString said;   ///< the message that refuses the figure, if any
};

const QString fillerRefused = "Ebbe a mezőbe csak egész szám írható, fillér (tizedes) nem: „%1”!";
const QString ambiguous =
    "Nem egyértelmű szám: „%1”. Az ezreseket ponttal vagy szóközzel tagolja („1.250”, „1 250”), a tizedesjel a vessző!";

TEST_F(Boxes, EveryKindOfNumberBoxReadsThousandsDecimalsAndCountsAsAHungarianWritesThem)
{
    const std::map<QString, std::function<QString()>> variables{
        {"Összeg", [this] { return amount.text(); }},
        {"Díj", [this] { return fee.text(); }},
        {"Árfolyam", [this] { return rate.text(); }},
        {"Hányadik hónap", [this] { return QString::number(month); }},
        {"Példányszám", [this] { return QString::number(copies); }},
        {"Nap", [this] { return QString::number(day); }},
        {"Kelte", [this] { return date.text(); }}};
    const TypedFigure cases[] = {
        // whole forints: points and blanks between groups of three are thousands
        {"Összeg", "1.250", "1250", "1 250"},
        {"Összeg", "1 250", "1250", "1 250"},
        {"Összeg", "12.700", "12700", "12 700"},
        {"Összeg", "1.250.000", "1250000", "1 250 000"},
        {"Összeg", "999.999.999", "999999999", "999 999 999"},
        {"Összeg", "-1.250", "-1250", "-1 250"},
        {"Összeg", "1.250-", "-1250", "-1 250"},
        {"Összeg", "127 000 -", "-127000", "-127 000"},
        {"Összeg", "1250", "1250", "1 250"},
        {"Összeg", "1250,00", "1250", "1 250"},
        {"Összeg", "1250,", "1250", "1 250"},
        // fillér in whole forints, and a figure that may be a thousand or a unit, are refused
        {"Összeg", "1250,50", "", "500", fillerRefused.arg("1250,50")},
        {"Összeg", "1250.49", "", "500", fillerRefused.arg("1250,49")},
        {"Összeg", "-1250,5", "", "500", fillerRefused.arg("-1250,5")},
        {"Összeg", ",4", "", "500", fillerRefused.arg(",4")},
        {"Összeg", "1,250", "", "500", ambiguous.arg("1,250")},
        {"Összeg", "12,700", "", "500", ambiguous.arg("12,700")},
        // a figure that is none, or wider than the box, is refused as it was typed
        {"Összeg", "1234567890", "", "500", "Ebbe a mezőbe legfeljebb 9 jegyű szám fér: „1234567890”!"},
        {"Összeg", "-1 250-", "", "500",
         "Hibás szám: „-1 250-”! Egy előjele lehet, a szám előtt vagy mögött („-127 000”, „127 000-”)."},
        // two decimals
        {"Díj", "1.250,50", "1250.5", "1 250,50"},
        {"Díj", "1 250,5", "1250.5", "1 250,50"},
        {"Díj", "1250.5", "1250.5", "1 250,50"},
        {"Díj", "1.250", "1250", "1 250,00"},
        {"Díj", "1.25", "1.25", "1,25"},
        {"Díj", "125.000", "125000", "125 000,00"},
        {"Díj", "12,5", "12.5", "12,50"},
        {"Díj", "0.255", "", "5,00", "Ebbe a mezőbe legfeljebb 2 tizedes írható: „0,255”!"},
        {"Díj", "1,250", "", "5,00", ambiguous.arg("1,250")},
        // four decimals: a lone point is the decimal mark, shown as a comma as it is typed
        {"Árfolyam", "400", "400", "400,0000"},
        {"Árfolyam", "400.1234", "400.1234", "400,1234"},
        {"Árfolyam", "1.250", "1.25", "1,2500"},
        {"Árfolyam", "1,250", "1.25", "1,2500"},
        {"Árfolyam", "1234,56789", "", "1,0000", "Ebbe a mezőbe legfeljebb 4 tizedes írható: „1234,56789”!"},
        // counts take no decimal mark, as they take no letter
        {"Hányadik hónap", "12", "12", "12"},
        {"Hányadik hónap", "1,5", "", "3", "Az érték 0 és 14 között lehet!"},
        {"Hányadik hónap", "1.2", "12", "12"},
        {"Példányszám", "1,5", "15", "15"},
        {"Nap", "1,5", "15", "15"},
        {"Nap", "05", "5", "05"},
        // dates, with or without their points
        {"Kelte", "20260310", "2026.03.10", "2026.03.10"},
        {"Kelte", "2026.03.10", "2026.03.10", "2026.03.10"},
        {"Kelte", "2026,03,10", "2026.03.10", "2026.03.10"},
        {"Kelte", "2026. 03. 27.", "2026.03.27", "2026.03.27"},
        {"Kelte", "2026-03-31", "2026.03.31", "2026.03.31"},
        {"Kelte", "03.10", "2026.03.10", "2026.03.10"},
        {"Kelte", "2025.12.31.", "2025.12.31", "2025.12.31"},
    };
    const QStringList leavings{"<Enter>", "<Tab>", "click"};
    int turn = 0;
    for (const auto& [box, keys, stored, shown, message] : cases) {
        const QString leaving = leavings[turn++ % leavings.size()];
        const QString what = box + " / " + keys + " / " + leaving;
        amount = 500;
        fee = 5;
        rate = 1;
        month = 3;
        copies = 1;
        ui.focus("Megjegyzés");
        const QString before = variables.at(box)();
        ui.focus(box);
        user.statuses.clear();
        ui.keys(keys);
        // A day or a count refuses the decimal mark as a letter, and says so while it is typed.
        const bool countWithMark = QStringList{"Hányadik hónap", "Példányszám", "Nap"}.contains(box)
                                   && (keys.contains(u',') || keys.contains(u'.'));
        EXPECT_EQ(user.statuses,
                  countWithMark ? QStringList{"Ide egész szám kell, tizedesjel nélkül!"} : QStringList())
            << what.toStdString();
        if (leaving == "click")
            ui.click("Megjegyzés");
        else
            ui.keys(leaving);
        if (message.isEmpty()) {
            EXPECT_THAT(said(), IsEmpty()) << what.toStdString();
        } else {
            EXPECT_THAT(said(), ElementsAre(message)) << what.toStdString();
            EXPECT_EQ(ui.focused(), box) << what.toStdString();
        }
        if (message.startsWith("Az érték")) // out of its range: the box keeps the figure, to be corrected
            ui.keys("<Ctrl+A>" + shown + "<Enter>");
        EXPECT_EQ(variables.at(box)(), stored.isEmpty() ? before : stored) << what.toStdString();
        EXPECT_EQ(ui.value(box), shown) << what.toStdString();
    }
    EXPECT_THAT(said(), IsEmpty());
}

TEST_F(Boxes, TheSearchOfANumericKeyReadsThousandsAsABoxDoes)
{
    Table byAmount = payments;
    byAmount.setOrder(Order::numbered(2));
    for (const auto& [typed, found] : {std::pair<QString, Money>{"5.000", 5000},
                                       {"7 000", 7000},
                                       {"700", 700},
                                       {"6.000", 7000},
                                       {"1.25", 700}}) {
        EXPECT_TRUE(seekTyped(byAmount, typed)) << typed.toStdString();
        EXPECT_EQ(byAmount.record()["osszeg"].number(), found) << typed.toStdString();
    }
}

TEST_F(Boxes, ADateBoxTakesAWholeDateAndItsMonthAndDayAlsoAfterARefusal)
{
    for (const auto& [typed, stored] : std::vector<std::pair<QString, Date>>{{"0131", {2026, 1, 31}},
                                                                             {"20250228", {2025, 2, 28}},
                                                                             {"1231", {2025, 12, 31}},
                                                                             {"20240229", {2024, 2, 29}},
                                                                             {"2026.04.30", {2026, 4, 30}}}) {
        ui.focus("Kelte");
        ui.keys(typed + "<Enter>");
        EXPECT_EQ(date, stored) << typed.toStdString();
    }
    EXPECT_THAT(said(), IsEmpty());

    // After the message the month and day are selected again, so that they can be typed again.
    for (const QString retyped : {"0315", "20260315"}) {
        ui.focus("Kelte");
        ui.keys("1345<Enter>");
        EXPECT_THAT(said(), ElementsAre("Hibás dátum: „2026.13.45”! Ilyen nap nincs a naptárban."));
        EXPECT_EQ(ui.focused(), "Kelte");
        ui.keys(retyped + "<Enter>");
        EXPECT_THAT(said(), IsEmpty()) << retyped.toStdString();
        EXPECT_EQ(date, Date(2026, 3, 15)) << retyped.toStdString();
    }
    // Only over the month and day: a digit too many after a whole date is no date of another year.
    ui.keys("<Shift+Tab><Ctrl+A>202604150<Enter>");
    EXPECT_THAT(said(), ElementsAre("Hibás dátum: „2026.04.150”! Így írhatja: 2026.03.31, 2026. 03. 31., "
                                    "2026-03-31 vagy 20260331."));
    EXPECT_EQ(ui.value("Kelte"), "2026.04.150");
}

TEST(ScreenBoxes, KeysTypedOnWhileAMessageIsUpDoNotReachTheBoxBehindIt)
{
    Screen screen;
    Driver ui(screen.context);
    Date date(2026, 3, 5);
    ui.run([&] {
        a_form form(screen.context, "Próba");
        Form{dvkdate(form, date).selectsFrom(5).caption("Kelte:"), br,
             form.a_btn_ok([&form] { form.accept(); })}
            .attachTo(&form);
        form.exec();
    });
    ui.keys("1345<Enter>0115");
    EXPECT_EQ(ui.caption(), "Quelvar üzenő");
    ui.keys("<Enter>");
    EXPECT_EQ(ui.value("Kelte"), "2026.13.45");
    ui.keys("0115<Enter>");
    EXPECT_EQ(date, Date(2026, 1, 15));
    ui.keys("<Esc>");
}

TEST(ScreenBoxes, ALetterThatIsRefusedAsItIsTypedLeavesTheBoxToBeTypedOn)
{
    Screen screen;
    Driver ui(screen.context);
    QString name;
    ui.run([&] {
        a_form form(screen.context, "Próba");
        Form{form.a_textbox(name).caption("Név:").mask(QString(30, u'X')), br,
             form.a_btn_ok([&form] { form.accept(); })}
            .attachTo(&form);
        form.exec();
    });
    ui.keys("Kiss И");
    EXPECT_EQ(ui.caption(), "Quelvar üzenő");
    ui.keys("<Enter>");
    EXPECT_EQ(ui.focused(), "Név");
    ui.keys("Ilona<Enter>");
    EXPECT_EQ(name, "Kiss Ilona");
    ui.keys("<Esc>");
}

TEST_F(Boxes, AClickSelectsAFullBoxOfAFixedMaskSoThatTypingReplacesIt)
{
    ui.fill("Adószám", "12345678-2-42");
    ui.fill("Tagkód", "ab123");
    ui.fill("Belső szám", "PB26-00001");
    ui.fill("Összeg", "125000");
    ui.fill("Megjegyzés", "bérleti díj");
    ui.focus("Nap");

    ui.click("Adószám");
    ui.keys("87654321-1-13<Enter>");
    EXPECT_EQ(taxNumber, "87654321-1-13");
    ui.click("Összeg");
    ui.keys("9000<Enter>");
    EXPECT_EQ(amount, 9000);
    ui.click("Kelte");
    ui.keys("0401<Enter>");
    EXPECT_EQ(date, Date(2026, 4, 1));
    // A text that fills its mask has no room for a character beside it, so the click selects it too.
    ui.click("Belső szám");
    ui.keys("PK26-00002<Enter>");
    EXPECT_EQ(internal, "PK26-00002");
    // A code in capitals fills its field as a number does its mask.
    ui.click("Tagkód");
    ui.keys("cd7<Enter>");
    EXPECT_EQ(member.kod, "CD7");
    // In a free text the click places the cursor, for a word to be put in.
    ui.click("Megjegyzés");
    ui.keys("<End> március<Enter>");
    EXPECT_EQ(note, "bérleti díj március");
    EXPECT_THAT(said(), IsEmpty());
}

/// Each way that a text reaches the box: by keys, the way that it is left, and a paste.
TEST_F(Boxes, ATextTakesWhatTheTablesCanHoldAndRefusesOtherLettersByNameKeepingTheBox)
{
    const QString refusedCyrillic =
        "Ezt a karaktert nem lehet tárolni: „И” (U+0418). A mező szövege nem változott.";
    struct Case {
        QString keys;
        QString shown;
        QStringList said;
    };
    const Case cases[] = {
        {"Ștefan Țurcanu", "Ştefan Ţurcanu", {}},
        {u"Jose\u0301 Mu\u0308ller"_s, "José Müller", {}},
        {"Tõth Ûrsula", "Tőth Űrsula", {}},
        {"„Kis” – Nagy‐Kft", "„Kis” – Nagy-Kft", {}},
        {"Kiss Иbolya", "Kiss bolya", {refusedCyrillic}},
        {"Nagy 😀Péter",
         "Nagy Péter",
         {"Ezt a karaktert nem lehet tárolni: „😀” (U+1F600). A mező szövege nem változott."}},
        {u"Kx\u0302"_s,
         "Kx",
         {"Ezt a karaktert nem lehet tárolni: „◌̂” (U+0302). A mező szövege nem változott."}},
    };
    const QString leaving[] = {"<Enter>", "<Tab>", "click"};
    int turn = 0;
    for (const auto& [keys, shown, told] : cases) {
        const QString way = leaving[turn++ % 3];
        ui.fill("Név", "");
        ui.focus("Név");
        ui.keys(keys);
        EXPECT_EQ(ui.value("Név"), shown) << keys.toStdString();
        way == "click" ? ui.click("Megjegyzés") : ui.keys(way);
        EXPECT_EQ(member.neve, shown) << keys.toStdString() << " left by " << way.toStdString();
        EXPECT_EQ(ui.value("Név"), shown) << keys.toStdString();
        EXPECT_EQ(said(), told) << keys.toStdString();
    }
    // A code in capitals: the capital of "µ" is Greek.
    ui.fill("Tagkód", "");
    ui.focus("Tagkód");
    ui.keys("aµb<Enter>");
    EXPECT_EQ(member.kod, "AB");
    EXPECT_THAT(said(),
                ElementsAre("Ezt a karaktert nem lehet tárolni: „Μ” (U+039C). A mező szövege nem változott."));
}

TEST_F(Boxes, APasswordIsKeptOnlyAsItsHashAndTakesEveryLetterAsTyped)
{
    ui.focus("Jelszó");
    ui.keys(u"Иș 😀e\u0301<Enter>"_s);
    EXPECT_EQ(secret, u"Иș 😀e\u0301"_s);
    EXPECT_THAT(said(), IsEmpty());
}

TEST_F(Boxes, APasteTakesItsLineBreaksAsBlanksDropsControlsAndWhatDoesNotFitIsCutAndSaid)
{
    struct Case {
        QString held;
        QString pasted;
        QString shown;
        QStringList said;
    };
    const QString tenThousand = QString(10'000, u'é');
    const Case cases[] = {
        {"", u"Ion Ionescu\tSRL\r\nBucureşti\nSector 2"_s, "Ion Ionescu SRL Bucureşti Sector 2", {}},
        {"", u"Kő\0vári\u0007 Bt"_s, "Kővári Bt", {}},
        {"", u"Ștefan\u200B\uFEFF Țurcan"_s, "Ştefan Ţurcan", {}},
        {"Kiss",
         u" Иван Петров"_s,
         "Kiss",
         {"Ezeket a karaktereket nem lehet tárolni: „И” (U+0418), „в” (U+0432), „а” (U+0430), „н” (U+043D), "
          "„П” (U+041F), „е” (U+0435), „т” (U+0442), „р” (U+0440), „о” (U+043E). A mező szövege nem változott."}},
        {"",
         tenThousand,
         QString(40, u'é'),
         {"A mezőbe legfeljebb 40 karakter fér: a beillesztett szövegből 9960 karakter lemaradt."}},
        {"Kovács",
         QString(50, u'x'),
         "Kovács" + QString(34, u'x'),
         {"A mezőbe legfeljebb 40 karakter fér: a beillesztett szövegből 16 karakter lemaradt."}},
        {QString(40, u'a'),
         "bc",
         QString(40, u'a'),
         {"A mezőbe legfeljebb 40 karakter fér: a beillesztett szövegből nem fért el semmi."}},
    };
    for (const auto& [held, pasted, shown, told] : cases) {
        ui.fill("Név", held);
        ui.focus("Név");
        ui.keys("<End>");
        ui.paste(pasted);
        EXPECT_EQ(said(), told) << pasted.left(30).toStdString();
        EXPECT_EQ(ui.value("Név"), shown) << pasted.left(30).toStdString();
        ui.keys("<Enter>");
        EXPECT_EQ(member.neve, trimmedRight(shown)) << pasted.left(30).toStdString();
    }
    // A box of several lines keeps its line breaks, and refuses as one line does.
    ui.focus("Sorok");
    ui.paste(u"Első sor\tvége\r\nMásodik: Ștefan\0"_s);
    EXPECT_EQ(lines, "Első sor vége\nMásodik: Ştefan");
    ui.paste(u" Иван"_s);
    EXPECT_EQ(lines, "Első sor vége\nMásodik: Ştefan");
    EXPECT_THAT(
        said(),
        ElementsAre("Ezeket a karaktereket nem lehet tárolni: „И” (U+0418), „в” (U+0432), „а” (U+0430), "
                    "„н” (U+043D). A mező szövege nem változott."));
}

/// A figure or a date copied out of a spreadsheet's cell brings its line end, one out of a list a tab, and one
/// out of a word processor its non-breaking blanks between the thousands.
TEST_F(Boxes, AFigureOrADatePastedWithItsLineEndOrTabIsTakenWithoutThem)
{
    struct Case {
        QString box;
        QString pasted;
        QString shown; ///< before the box is left, its blanks aside
        std::function<QString()> stored;
        QString storedText = {}; ///< when the shown text is not that of the value
    };
    const auto stored = [this] { return amount.text(); };
    const Case cases[] = {
        {"Összeg", "1250\r\n", "1250", stored},
        {"Összeg", "1250\n", "1250", stored},
        {"Összeg", "1 250\t", "1250", stored},
        {"Összeg", u"\t1\u00A0250\u0000"_s, "1250", stored},
        {"Összeg", u"\u22121 250"_s, "-1250", stored},
        {"Árfolyam", "385,5\t", "385,5", [this] { return rate.text(); }},
        {"Kelte", "2026.01.15\r\n", "2026.01.15", [this] { return date.text(); }},
        {"Kelte", "2026.01.16\n", "2026.01.16", [this] { return date.text(); }},
        {"Adószám", "12345678-2-42\r\n", "12345678-2-42", [this] { return taxNumber; }},
        {"Nap", "15\n", "15", [this] { return QString::number(day); }},
        {"Összeg", "127 000-\r\n", "127000-", stored, "-127000"},
        {"Kelte", "2026. 03. 27.\t", "2026.03.27.", [this] { return date.text(); }, "2026.03.27"},
    };
    for (const auto& [box, pasted, shown, value, storedText] : cases) {
        ui.focus(box);
        ui.keys("<Ctrl+A>");
        ui.paste(pasted);
        EXPECT_EQ(ui.value(box).remove(u' '), QString(shown).remove(u' ')) << pasted.toStdString();
        EXPECT_FALSE(ui.value(box).contains(QRegularExpression("[\\x00-\\x1f]"))) << pasted.toStdString();
        ui.keys("<Enter>");
        EXPECT_EQ(value(), storedText.isEmpty() ? QString(shown).remove(u' ').replace(u',', u'.') : storedText)
            << pasted.toStdString();
        EXPECT_THAT(said(), IsEmpty()) << pasted.toStdString();
    }
    // A figure pasted with letters in it is refused whole, and the status line names them.
    ui.focus("Összeg");
    user.statuses.clear();
    ui.paste("1F250 Ft");
    EXPECT_THAT(user.statuses, ElementsAre("Ide szám kell, „F”, „t” nem írható!"));
    EXPECT_EQ(ui.value("Összeg"), "-127 000");
    ui.keys("<Enter>");
    EXPECT_EQ(amount, -127'000);
}

} // namespace
} // namespace talvoro::test
