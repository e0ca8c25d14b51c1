/*
 * Builds expressions from source text, evaluates them, and checks the values, types, widths, slots
 * and errors that come out. Names are resolved in two steps over one table of fields: symbolOf
 * gives a slot, a type and a width when the expression is built, and valueOf gives that slot's
 * value when it is evaluated. Most cases go through expectResults, which joins the two. Further
 * tests use very long, deeply nested and random sources, where the outcome has to be a value or an
 * ExpressionError.
 */
#include "platform/expression/expression.h"

#include "support/main/printers.h"

#include <random>

namespace talvoro {
namespace {

// The type defaults to that of the value, so it must stay declared after it: members are
// initialised in the order of declaration. A field without a value can still state its type, as
// kitöltetlen does.
struct Field {
    QString name;
    Value value;
    int width = 0;
    ValueType type = value.type();
};

// A field's index is its slot, so the order matters: the check of slotsRead expects brutto at 0
// and db at 1. The last two fields are both empty, but típustalan has no type and is refused as an
// unknown name, while kitöltetlen is a number and adds as 0.
const Field fields[] = {
    {"brutto", 1270},
    {"db", 0},
    {"szszam", "3111", 8},
    {"cégnév", "Őri Kft.", 40},
    {"_vevo.vneve", "Kiss"},
    {"kelt", Date(2026, 1, 31)},
    {"mikor", Timestamp{Date(2026, 1, 31), 3600}},
    {"fizetve", true},
    {"típustalan", Value()},
    {"kitöltetlen", Value(), 0, ValueType::Number},
};

std::optional<Symbol> symbolOf(const QString& name)
{
    // This match is case-sensitive and the table is in lower case, so BRUTTO and CÉGNÉV are found
    // only if the expression asks for them in lower case.
    const auto* field = std::ranges::find(fields, name, &Field::name);
    return field == std::end(fields) ? std::nullopt
                                     : std::optional(Symbol{int(field - fields), field->type, field->width});
}

Value valueOf(int slot)
{
    return fields[slot].value;
}

void expectResults(std::initializer_list<std::pair<QString, Value>> cases, ExpressionOptions options = {})
{
    for (const auto& [source, expected] : cases) {
        // The type of the expected value is also the type asked of the expression, so a mismatch,
        // such as a number where a logical is wanted, throws here and fails the test.
        const Expression expression(source, symbolOf, expected.type(), options);
        EXPECT_EQ(expression.evaluate(valueOf), expected) << source.toStdString();
    }
}

TEST(Expression, ArithmeticIsExactUntilTheEnd)
{
    // Rounding to four decimals comes last: 2/3 gives 0.6667, yet 100 / 3 * 3 is 100, and
    // 0.000005, which alone would round to 0, still makes 5. The remainder takes the divisor's
    // sign, so -7 % 3 is -7 + 9 = 2, and halves round away from zero.
    expectResults({
        {"1 + 2 * 3 - 4 - -1", 4},
        {"(1+2)*3", 9},
        {"BRUTTO / 1.27 * .27", 270},
        {"100 / 3 * 3", 100},
        {"2/3", 0.6667_m},
        {"0.000005 * 1000000", 5},
        {"int(254/127)", 2},
        {"int(-1.5)", -1},
        {"floor(-1.5)", -2},
        {"ceiling(1.1)", 2},
        {"-7 % 3", 2},
        {"round(-2.5)", -3},
        {"round(1250, -2)", 1300},
        {"round(1/3, 6) * 1000000", 333'333},
        {"max(1, abs(-3), 2) + min(5, 4)", 7},
        {"kitöltetlen + 1", 1},
    });
}

TEST(Expression, ConditionsBindAsUsualAndRunOnlyWhatTheyNeed)
{
    // db is 0, so the cases that divide by it give a value only if that division is not run;
    // evaluated, it would throw. The negation binds looser than a comparison: !brutto=1 means
    // !(brutto=1). An empty text is contained in nothing, and 1/100000 is not empty although it
    // would round to 0.
    expectResults({
        {".T. .OR. .T. .AND. .F.", true},
        {"not fizetve or fizetve", true},
        {"!brutto=1", true},
        {"fizetve.and.brutto>1.and..not.db#0", true},
        {"!'x'$cégnév", true},
        {"'' $ cégnév", false},
        {"db <> 0 and brutto / db > 1", false},
        {"db = 0 or brutto / db > 1", true},
        {"iif(db = 0, 0, brutto / db)", 0},
        {"1 + iif(db != 0, 1, iif(fizetve, 2, 3))", 3},
        {"between(kelt, {2026.01.01}, mikor)", true},
        {"inlist(szszam, '311', '3111')", true},
        {"inlist(1, 2)", false},
        {"empty({}) and empty(' ') and !empty(1/100000)", true},
    });
}

TEST(Expression, TextsCompareWholeExceptInAQuery)
{
    expectResults({{"szszam = '31'", false},
                   {"szszam = '3111  '", true},
                   {"szszam > '31'", true},
                   {"cégnév < 'P'", true},
                   {"begins(szszam, '31')", true}});
    // Here a text equals a shorter one on the right that it begins with, so '3111' = '31' holds,
    // and > fails while <= holds. Blanks on the right now count, so '31 ' doesn't match, and ==
    // still compares whole.
    expectResults({{"szszam = '31'", true},
                   {"szszam # '31'", false},
                   {"szszam > '31'", false},
                   {"szszam <= '31'", true},
                   {"szszam == '31'", false},
                   {"szszam = '31 '", false},
                   {"szszam = '31110'", false},
                   {"'3111' $ '1,3111'", true}},
                  {.comparesBeginnings = true});
}

TEST(Expression, TextFunctions)
{
    // Positions count from 1, and a length or start out of range gives less text, not an error:
    // 31, the whole 3111 and an empty text make 313111. str pads on the left, as in "  0.67", but
    // 12345 in a width of 2 keeps its digits.
    expectResults({
        {"upper(CÉGNÉV) + ' ' + lower(_Vevo.vneve)", "ŐRI KFT. kiss"},
        {R"('d''A' + """.or.")", "d'A\".or."},
        {"left(szszam, 2) + right(szszam, 9) + left(szszam, -1)", "313111"},
        {"substr(cégnév, 5) + substr(cégnév, 2, 2) + substr('a', 9)", "Kft.ri"},
        {"ltrim(' a ') + trim(' b ') + alltrim(' c ') + '|'", "a  bc|"},
        {"padl(7, 3, '0') + padr('abc', 2) + padr('x', 3)", "007abx"},
        {"at('Kft', cégnév) + len(space(2))", 7},
        {"strtran('1-2-3', '-') + replicate('ab', 2)", "123abab"},
        {"str(2/3, 6, 2) + str(12345, 2)", "  0.6712345"},
        {"str(0.49999, 1)", "0"},
        {"pus(brutto)", "      1 270"},
        {"transform(10000/3, '999,999.99') + transform(kelt)", "3 333.332026.01.31"},
        {"val('12.5 Ft')", 12.5_m},
    });
}

TEST(Expression, DateFunctions)
{
    // From January 31, 30 days lead past the 28 of February to March 2, while gomonth stops at the
    // last day of February. A date that doesn't exist becomes an empty one, which dtos writes as 8
    // blanks. A Date and a Timestamp in the two branches of iif make a Timestamp at midnight.
    expectResults({
        {"kelt + 30", Date(2026, 3, 2)},
        {"1 + kelt - 2", Date(2026, 1, 30)},
        {"kelt - {^2025-12-31}", 31},
        {"gomonth(kelt, 1)", Date(2026, 2, 28)},
        {"date(year(mikor), month(kelt), day(kelt) - 1)", Date(2026, 1, 30)},
        {"ctod('2026.02.30')", Date()},
        {"ctot('2026.01.31 01:00') = mikor", true},
        {"dow(kelt)", 6},
        {"dtos({}) + dtos(kelt) + dtoc(kelt)", "        202601312026.01.31"},
        {"iif(fizetve, kelt, mikor)", Timestamp{Date(2026, 1, 31)}},
    });
}

TEST(Expression, KnowsItsWidthAndWhatItReads)
{
    // Widths add up when each part has one: 8 + 1 + 8 = 17, and 3 + 10 + 4 = 17 with str's default
    // of 10. One part without a width, such as _vevo.vneve or a padr whose length comes from a
    // field, makes the whole 0.
    const std::pair<QString, int> widths[] = {
        {"upper(szszam) + '-' + dtos(kelt)", 17},
        {"left(cégnév, 3) + str(db) + str(db, 4)", 17},
        {"substr(szszam, 2)", 8},
        {"iif(fizetve, '', cégnév)", 40},
        {"szszam + _vevo.vneve", 0},
        {"padr(szszam, db)", 0},
        {"brutto", 0},
    };
    for (const auto& [source, width] : widths)
        EXPECT_EQ(Expression(source, symbolOf).width(), width) << source.toStdString();
    // A slot is listed once, in the order of first use, though db occurs twice.
    EXPECT_THAT(Expression("db + brutto * db", symbolOf).slotsRead(), testing::ElementsAre(1, 0));
}

TEST(Expression, ErrorsSayWhatAndWhere)
{
    // Positions count characters from 0: in "1 + brutto / db" the division sign is at 11. A source
    // that ends too early is reported at its length, as "1 +" at 3. The last two cases must stop
    // at a depth of 200, long before 100'000 levels could use up the stack.
    const std::tuple<QString, int, QString> cases[] = {
        {"", 0, "Hiányzik egy érték"},
        {"1 +", 3, "Hiányzik egy érték"},
        {"(1", 2, "zárójel"},
        {"1 2", 2, "Nem várt"},
        {"1 + Netto", 4, "Ismeretlen név: Netto"},
        {"típustalan", 0, "Ismeretlen név"},
        {"run('x')", 0, "Ismeretlen függvény"},
        {"db = 'a", 5, "záró jel"},
        {"db; 1", 2, "Érvénytelen jel"},
        {"{2026.13.01}", 0, "dátum"},
        {"{ma}", 0, "dátum"},
        {"db + szszam", 3, "(szám, szöveg)"},
        {"db .AND. fizetve", 3, ".AND."},
        {"left(szszam)", 0, "(szöveg)"},
        {"abs(1, 2)", 0, "abs"},
        {"max()", 0, "max"},
        {"iif(fizetve, 1, 'a')", 0, "iif"},
        {"inlist(1, 2, 'a')", 0, "inlist"},
        {"1 + brutto / db", 11, "Nullával"},
        {"1000000000 * 1000000000", 0, "túl nagy"},
        {"space(99999999)", 0, "Túl hosszú"},
        {"kelt + 9999999", 5, "naptár"},
        {QString(100'000, u'('), 200, "Túl mély"},
        {QString(100'000, u'-'), 200, "Túl mély"},
    };
    for (const auto& [source, position, reason] : cases) {
        SCOPED_TRACE(source.left(40).toStdString());
        try {
            // Built and evaluated inside the same try, as some errors, such as the division by db,
            // depend on values that are known only in evaluation.
            Expression(source, symbolOf).evaluate(valueOf);
            ADD_FAILURE();
        } catch (const ExpressionError& error) {
            EXPECT_EQ(error.position(), position);
            EXPECT_THAT(error.reason().toStdString(), testing::HasSubstr(reason.toStdString()));
        }
    }
    EXPECT_THROW(Expression("brutto", symbolOf, ValueType::Logical), ExpressionError);
    EXPECT_THROW(Expression("abs(brutto)", symbolOf, {.allowsFunctions = false}), ExpressionError);
}

TEST(Expression, ALongChainNeedsNoDeepStack)
{
    // The 50'000 additions stand side by side and don't nest, so the depth limit that stops
    // brackets and minus signs at 200 must not apply to them.
    expectResults({{"0" + QString("+1").repeated(50'000), 50'000}});
}

TEST(Expression, AnyJumbleGivesAValueOrAnError)
{
    const QStringList pieces =
        QString("( ) ) , , + - * / % = < $ ! .and. .or. iif( max( left( substr( padl( round( str( date( "
                "0 2.5 99999999999999999999 '' szszam kelt mikor fizetve {}")
            .split(u' ');
    // The fixed seed makes the same 20'000 sources in each run, so a failure can be repeated.
    std::mt19937 random(1);
    for (int round = 0; round < 20'000; ++round) {
        QString source;
        for (auto count = random() % 7 + 1; count > 0; --count)
            source += pieces[random() % pieces.size()] + u' ';
        try {
            const Expression expression(source, symbolOf, {.comparesBeginnings = round % 2 == 0});
            // The type told before evaluation has to hold for the value too. An exception other
            // than ExpressionError is not caught below and fails the test.
            ASSERT_EQ(expression.evaluate(valueOf).type(), expression.type()) << source.toStdString();
        } catch (const ExpressionError& error) {
            ASSERT_LE(error.position(), source.size());
        }
    }
}

} // namespace
} // namespace talvoro
