/*
 * Fixes how a typed figure is understood when points, commas and blanks may mean either thousands
 * or decimals, and what the user is told when it is refused. readFigure() takes the text and the
 * number of decimals that the place keeps, and returns an amount, a fault or both. figureRefusal()
 * then turns a text and its fault into a message. The first test holds the rules of reading as a
 * table of cases, the second the wording for the faults.
 */
#include "platform/value/figure.h"

#include "support/main/printers.h"

namespace talvoro {
namespace {

// One text read for one place. The same text may stand in several cases, because the decimals kept
// can alter its meaning.
struct FigureCase {
    QString text;
    int decimals; // of the place
    // Can be set along with a fault: "1250,50" in a place for whole numbers is understood as
    // 1250.5 and still refused.
    std::optional<Money> amount;
    FigureFault fault = FigureFault::None;
};

constexpr auto unreadable = FigureFault::Unreadable;
constexpr auto ambiguous = FigureFault::Ambiguous;
constexpr auto tooPrecise = FigureFault::TooPrecise;
constexpr auto character = FigureFault::Character;
constexpr auto sign = FigureFault::Sign;
constexpr auto groups = FigureFault::Groups;
constexpr auto afterComma = FigureFault::AfterComma;

// The place decides about a lone point before three digits: "1.250" is 1250 where no decimals are
// kept and 1.25 where three or four are. A lone comma there is ambiguous in a place with fewer
// than three decimals, as some writers group with it. "0,250" is not, since no thousand begins
// with a zero; it is merely too precise for a place without decimals.
TEST(Figure, ReadsThousandsAsAHungarianWritesThem)
{
    // Zeros behind the comma do no harm while they fit the four decimals of an amount: "1250,00"
    // passes for a whole number and "0,00010" for 0.0001. "0,000010" goes beyond them and yields
    // no amount at all. "1 234 567.891" stays ambiguous even where four decimals are kept, because
    // after the blanks the point may open one more group. The last two cases stand on either side
    // of the greatest whole amount.
    const FigureCase cases[] = {
        // groups of three, apart by a point or a blank (a no-break or a narrow one too)
        {"1.250", 0, 1250},
        {"1 250", 0, 1250},
        {"1\u00a0250", 0, 1250},
        {"1\u202f250\u202f000", 0, 1'250'000},
        {"12.700", 0, 12'700},
        {"12.700", 2, 12'700},
        {"1.250.000", 0, 1'250'000},
        {"1.250.000", 4, 1'250'000},
        {"-1.250", 0, -1250},
        {"+ 1 250", 0, 1250},
        {"  1250  ", 0, 1250},
        // a minus after the figure, as many bookkeepers write a negative amount
        {"127 000-", 0, -127'000},
        {"12.700-", 0, -12'700},
        {"1 250 000 -", 0, -1'250'000},
        {"1250,50-", 2, -1250.5_m},
        {"1-", 0, -1},
        {"1.250,50", 2, 1250.5_m},
        {"1 250 000,5", 2, 1'250'000.5_m},
        {"1250,", 0, 1250},
        {"1250,00", 0, 1250},
        // a point that cannot be a group is the decimal mark
        {"1250.50", 2, 1250.5_m},
        {"1.25", 2, 1.25_m},
        {"0.250", 2, 0.25_m},
        {".5", 2, 0.5_m},
        {",5", 2, 0.5_m},
        {"1 250.5", 2, 1250.5_m},
        {"12345.678", 4, 12345.678_m},
        // where three or more decimals are kept, a lone point is the decimal mark; two points still group
        {"1.250", 3, 1.25_m},
        {"1.250", 4, 1.25_m},
        {"1,250", 4, 1.25_m},
        {"0,250", 0, 0.25_m, tooPrecise},
        // fillér where whole forints are kept, and decimals beyond the place
        {"1250,50", 0, 1250.5_m, tooPrecise},
        {"1250.5", 0, 1250.5_m, tooPrecise},
        {"1,5", 0, 1.5_m, tooPrecise},
        {"1,255", 2, std::nullopt, ambiguous},
        {"1250,255", 2, 1250.255_m, tooPrecise},
        {"0.00001", 4, std::nullopt, tooPrecise},
        {"0,000010", 4, std::nullopt, tooPrecise},
        {"0,00010", 4, 0.0001_m},
        // either a thousand or a unit, depending on the writer
        {"1,250", 0, std::nullopt, ambiguous},
        {"-12,700", 2, std::nullopt, ambiguous},
        {"1 234 567.891", 0, std::nullopt, ambiguous},
        {"1 234 567.891", 4, std::nullopt, ambiguous},
        // no figure at all
        {"", 0, std::nullopt, unreadable},
        {"-", 0, std::nullopt, unreadable},
        {",", 0, std::nullopt, unreadable},
        {"1..250", 0, std::nullopt, unreadable},
        {"1.250.", 0, std::nullopt, unreadable},
        {"1250,-", 0, std::nullopt, unreadable},
        {"1,250,000", 0, std::nullopt, afterComma},
        {"1,250.50", 2, std::nullopt, afterComma},
        {"1,25,", 2, std::nullopt, afterComma},
        {"1.25.000", 0, std::nullopt, groups},
        {"1.2500.000", 0, std::nullopt, groups},
        {"1 25", 0, std::nullopt, groups},
        {"12 50", 2, std::nullopt, groups},
        {"1250 000", 0, std::nullopt, groups},
        {"1.250 000", 0, std::nullopt, groups},
        {"12 Ft", 0, std::nullopt, character},
        {"12Ft", 0, std::nullopt, character},
        {"1F250", 0, std::nullopt, character},
        {"x", 0, std::nullopt, character},
        {"1e3", 0, std::nullopt, character},
        {"--1", 0, std::nullopt, sign},
        {"-127 000-", 0, std::nullopt, sign},
        {"12-5", 0, std::nullopt, sign},
        {"1+", 0, std::nullopt, sign},
        {"2147483648", 0, 2'147'483'648},
        {"922.337.203.685.477", 0, 922'337'203'685'477},
        {"922.337.203.685.478", 0, std::nullopt, unreadable},
    };
    for (const auto& [text, decimals, amount, fault] : cases) {
        const Figure figure = readFigure(text, decimals);
        // The amount is compared even where a fault is expected, so a reading that is refused must
        // still be the right one.
        EXPECT_EQ(figure.amount, amount) << text.toStdString() << " / " << decimals;
        EXPECT_EQ(figure.fault, fault) << text.toStdString() << " / " << decimals;
        // taken() gives the amount just when there is no fault. For "1250,50" with 0 decimals the
        // amount is 1250.5, yet nothing is taken.
        EXPECT_EQ(figure.taken(), fault == FigureFault::None ? amount : std::nullopt) << text.toStdString();
    }
}

TEST(Figure, RefusalSaysWhatToWrite)
{
    // The text is quoted without the blanks around it.
    EXPECT_EQ(figureRefusal(u" 1,250 ", ambiguous, 0),
              "Nem egyértelmű szám: „1,250”. Az ezreseket ponttal vagy szóközzel tagolja („1.250”, „1 250”), a "
              "tizedesjel a vessző!");
    EXPECT_EQ(figureRefusal(u"1250,50", tooPrecise, 0),
              "Ebbe a mezőbe csak egész szám írható, fillér (tizedes) nem: „1250,50”!");
    // The message follows the fault that is handed in and not a new reading: readFigure() calls
    // this same text ambiguous for two decimals. The limit appears in the message, while a place
    // without decimals has a wording of its own, as above.
    EXPECT_EQ(figureRefusal(u"1,255", tooPrecise, 2), "Ebbe a mezőbe legfeljebb 2 tizedes írható: „1,255”!");
    // A figure that is no figure at all is told why: each thing that makes it so.
    const std::pair<const char*, const char*> unreadables[] = {
        {"1.250.", "Hibás szám: „1.250.”! A szám nem végződhet ponttal vagy vesszővel."},
        {"127 000,-", "Hibás szám: „127 000,-”! A szám nem végződhet ponttal vagy vesszővel."},
        {"1..250", "Hibás szám: „1..250”! Két jel (pont, vessző, szóköz) nem állhat egymás mellett."},
        {"1 ,5", "Hibás szám: „1 ,5”! Két jel (pont, vessző, szóköz) nem állhat egymás mellett."},
        {"-", "Hibás szám: „-”! Nincs benne számjegy."},
        {"922.337.203.685.478", "Hibás szám: „922.337.203.685.478”! Ekkora számot a program nem tart."},
    };
    for (const auto& [text, message] : unreadables) {
        // Makes sure first that the reader gives this fault for the text, so that the message
        // below belongs to a case that can occur.
        EXPECT_EQ(readFigure(QString(text), 0).fault, unreadable) << text;
        // The fault is the same for all of these, so the reason has to come from the text itself:
        // a mark at the end, two marks side by side, no digit, or a number too large. In "127
        // 000,-" the minus behind is passed over and the comma counts as the end.
        EXPECT_EQ(figureRefusal(QString(text), unreadable, 0), QString(message));
    }
    // A unit typed behind the number is refused and not cut off, so "12Ft" does not quietly become
    // 12.
    EXPECT_EQ(
        figureRefusal(u"12Ft", character, 0),
        "Hibás szám: „12Ft”! Számban csak számjegy, előjel, tizedesvessző és az ezreseket tagoló pont vagy "
        "szóköz állhat.");
    // Once a comma has stood, neither a second comma nor a point may follow, because a comma does
    // not group.
    EXPECT_EQ(
        figureRefusal(u"1,250,000", afterComma, 0),
        "Hibás szám: „1,250,000”! A tizedesjel a vessző, utána csak tizedesjegyek állhatnak; az ezreseket "
        "ponttal vagy szóközzel tagolja („1.250.000”, „1 250 000”).");
    // The middle group has two digits where three are needed.
    EXPECT_EQ(
        figureRefusal(u"1.25.000", groups, 0),
        "Hibás szám: „1.25.000”! Az ezreseket pont vagy szóköz tagolja, háromjegyű csoportokban („1.250.000”, "
        "„1 250 000”).");
    // A minus is welcome on either side, but not on both at once.
    EXPECT_EQ(figureRefusal(u"-127 000-", sign, 0),
              "Hibás szám: „-127 000-”! Egy előjele lehet, a szám előtt vagy mögött („-127 000”, „127 000-”).");
}

} // namespace
} // namespace talvoro
