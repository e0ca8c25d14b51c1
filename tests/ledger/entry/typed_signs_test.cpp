#include "ledger/entry/entry_office.h"
#include "support/forms/driver.h"

namespace talvoro::test {
namespace {

/// A sign, a date or a figure typed by key events into a real box of a voucher, and what came of it.
struct TypedCase {
    QString form;
    Arguments arguments;
    QString before; ///< keys that lead to the box; the box itself is then clicked
    QString box;
    QString keys;      ///< typed, then the box is left by Tab
    QString shown;     ///< what the box shows once left
    QString stored;    ///< its variable, as text
    QString said;      ///< the message, or the status line's word while typing; empty: none
    QStringList after; ///< other boxes as they then show: "Alap=-100 000"
};

const QString supplier = "<Ins>B1<Enter><Enter><Enter>S27<Enter>ACEL001<Enter><Enter>";
const QString mixed = "B1<Enter>03.20<Enter>Vegyes<Enter>384<Enter>";
/// The second supplier invoice of the window, where the day alone is typed.
const QString second =
    "<Ins>B1<Enter>2026.04.10<Enter><Enter>S27<Enter>ACEL001<Enter><Enter>12700<Enter><Enter><Enter>"
    "<Tab>B2<Enter>";
const QString forms = "! Így írhatja: 2026.03.31, 2026. 03. 31., 2026-03-31 vagy 20260331.";

struct TypedSigns : EntryOffice {
    Driver ui{*this};
};

TEST_F(TypedSigns, EachBoxReadsASignADateAndAFigureAsAHungarianWritesThemAndSaysWhatItRefuses)
{
    const TypedCase cases[] = {
        // a minus after the figure makes it negative, and a credit note splits into negative base and VAT
        {"iktato1",
         {"NS0"},
         supplier,
         "Összeg",
         "127 000-",
         "-127 000",
         "-127000",
         "",
         {"Alap=-100 000", "ÁFA=-27 000"}},
        {"iktato1",
         {"NS0"},
         supplier,
         "Összeg",
         "-127 000",
         "-127 000",
         "-127000",
         "",
         {"Alap=-100 000", "ÁFA=-27 000"}},
        {"tetel", {"Xtetel"}, mixed, "tartozik", "12 700-", "-12 700", "-12700", ""},
        {"fejek", {}, "<Ins>", "Egyenleg", "1 250 000-", "-1 250 000", "-1250000", ""},
        // a date in each form that a Hungarian writes it, in the supplier invoice and the mixed voucher alike
        {"iktato1",
         {"NS0"},
         "<Ins>B1<Enter>",
         "Kelte",
         "2026. 03. 27.",
         "2026.03.27",
         "2026.03.27",
         "",
         {"ÁFA kelt=2026.03.27"}},
        {"iktato1", {"NS0"}, "<Ins>B1<Enter>", "Kelte", "2026.03.27.", "2026.03.27", "2026.03.27", ""},
        {"iktato1", {"NS0"}, "<Ins>B1<Enter>", "Kelte", "2026-03-31", "2026.03.31", "2026.03.31", ""},
        {"iktato1", {"NS0"}, "<Ins>B1<Enter>", "Kelte", "20260331", "2026.03.31", "2026.03.31", ""},
        {"tetel", {"Xtetel"}, "B1", "Kelte", "2026-03-31", "2026.03.31", "2026.03.31", ""},
        {"tetel", {"Xtetel"}, "B1", "Kelte", "2026. 03. 27.", "2026.03.27", "2026.03.27", ""},
        {"tetel", {"Xtetel"}, "B1", "Kelte", "20260331", "2026.03.31", "2026.03.31", ""},
        {"tetel", {"Xtetel"}, "B1", "Kelte", "0331", "2026.03.31", "2026.03.31", ""},
        // what a box cannot read, quoted as it was typed, while the voucher keeps the day that it held
        {"tetel",
         {"Xtetel"},
         "B1",
         "Kelte",
         "2026.02.30",
         "2026.02.30",
         "2026.06.15",
         "Hibás dátum: „2026.02.30”! Ilyen nap nincs a naptárban."},
        {"iktato1",
         {"NS0"},
         "<Ins>B1<Enter>",
         "Kelte",
         "2026. 03. 271",
         "2026. 03. 271",
         "2026.06.15",
         "Hibás dátum: „2026. 03. 271”" + forms},
        // a letter in a figure box is refused as it is typed, with a word
        {"bank1",
         {"NB0"},
         "<Ins>1<Enter><Enter>VEVO<Enter>A<Enter><Enter>",
         "Összeg",
         "12Ft",
         "12",
         "12",
         "Ide szám kell, „F” nem írható! | Ide szám kell, „t” nem írható!"},
        {"bank1",
         {"NB0"},
         "<Ins>1<Enter><Enter>VEVO<Enter>A<Enter><Enter>",
         "Összeg",
         "1F250",
         "1 250",
         "1250",
         "Ide szám kell, „F” nem írható!"},
        {"iktato1", {"NS0"}, supplier, "ÁFA", "x", "0", "0", "Ide szám kell, „x” nem írható!"},
        // and in a day of the month, which is a count of two digits
        {"iktato1",
         {"NS0"},
         second,
         "Nap",
         "x5",
         "05",
         "",
         "Ide egész szám kell, „x” nem írható!",
         {"Kelte=2026.04.05", "ÁFA kelt=2026.04.05"}},
        // English thousands and groups that are not of three are refused whole, as they were typed
        {"bank1",
         {"NB0"},
         "<Ins>1<Enter><Enter>VEVO<Enter>A<Enter><Enter>",
         "Összeg",
         "1,250,000",
         "1 270",
         "1270",
         "Hibás szám: „1,250,000”! A tizedesjel a vessző, utána csak tizedesjegyek állhatnak; az ezreseket ponttal "
         "vagy szóközzel tagolja („1.250.000”, „1 250 000”)."},
        {"bank1",
         {"NB0"},
         "<Ins>1<Enter><Enter>VEVO<Enter>A<Enter><Enter>",
         "Összeg",
         "1.25.000",
         "1 270",
         "1270",
         "Hibás szám: „1.25.000”! Az ezreseket pont vagy szóköz tagolja, háromjegyű csoportokban („1.250.000”, "
         "„1 250 000”)."},
        // the whole forints' mark of a price, and marks side by side, are told as what they are
        {"bank1",
         {"NB0"},
         "<Ins>1<Enter><Enter>VEVO<Enter>A<Enter><Enter>",
         "Összeg",
         "12 700,-",
         "1 270",
         "1270",
         "Hibás szám: „12 700,-”! A szám nem végződhet ponttal vagy vesszővel."},
        {"iktato1",
         {"NS0"},
         supplier,
         "Összeg",
         "12..700",
         "0",
         "0",
         "Hibás szám: „12..700”! Két jel (pont, vessző, szóköz) nem állhat egymás mellett."},
    };
    for (const TypedCase& typed : cases) {
        const std::string what = (typed.form + " / " + typed.box + " / " + typed.keys).toStdString();
        ui.closeAll();
        ui.open(typed.form, typed.arguments);
        ui.keys(typed.before);
        ui.run([&] { ui.box(typed.box).setFocus(Qt::MouseFocusReason); });
        said();
        user.statuses.clear();
        ui.keys(typed.keys);
        QStringList words = user.statuses;
        ui.keys("<Tab>");
        words += said();
        EXPECT_EQ(words.join(" | "), typed.said) << what;
        EXPECT_EQ(ui.value(typed.box), typed.shown) << what;
        if (!typed.stored.isEmpty()) {
            EXPECT_EQ(ui.box(typed.box).value().text(), typed.stored) << what;
        }
        for (const QString& other : typed.after)
            EXPECT_EQ(other.section(u'=', 0, 0) + "=" + ui.value(other.section(u'=', 0, 0)), other) << what;
    }
}

} // namespace
} // namespace talvoro::test
