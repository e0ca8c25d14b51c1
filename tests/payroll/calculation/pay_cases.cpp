/*
 * Turns short texts of "field=value" pairs into the inputs of a pay calculation and compares its
 * result with another such text. inputsOf lays down calendar, time records, tax bands, rates and
 * an ordinary month, then applies the caller's changes; expectCases runs calculatePay on that and
 * hands the pay record to expectFields. Fields are found by name at run time, through the generic
 * record form of the rows.
 */
#include "pay_cases.h"

#include "platform/value/text.h"

namespace talvoro::test {

namespace {

std::vector<std::pair<QString, QString>> pairsOf(const QString& text)
{
    std::vector<std::pair<QString, QString>> pairs;
    // The value is the rest after the first "=", so "szuletett=" yields an empty value, which
    // clears the default. A value cannot contain a space.
    for (const QString& pair : text.split(u' ', Qt::SkipEmptyParts))
        pairs.emplace_back(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    return pairs;
}

template <RowStruct R>
bool set(R& row, const QString& field, const QString& text)
{
    Record record = toRecord(row);
    // A field that the row lacks leaves it untouched and returns false, which lets change() try
    // one row after another.
    if (!record.layout().find(field))
        return false;
    record.set(field, Value::parse(text, record[field].type()).value());
    row = fromRecord<R>(record);
    return true;
}

// Returns void because ASSERT_TRUE needs that. A name is looked up in the order written, and the
// first row that has it takes the value; the time record is the one of the calculated month.
void change(PayInputs& in, const QString& name, const QString& text)
{
    if (name == "bonus")
        in.items.allowances.push_back({{.ertek = text.toInt()}, {.jov_tip = "N", .ber = "I"}});
    else if (name == "earlier")
        in.earlierPay.push_back({.rendjov = text.toInt()});
    else if (name == "mother")
        in.claimsYoungMothersExemption = true;
    else if (name.startsWith("evpar."))
        ASSERT_TRUE(set(in.evpar, name.section(u'.', 1), text));
    else
        ASSERT_TRUE(set(in.szem_ev, name, text) || set(in.szemely, name, text) || set(in.berjogv, name, text)
                    || set(in.timeRecords[in.month - 1], name, text));
}

// The closing space matters: the changes are appended directly to this text.
constexpr auto ordinaryMonth =
    "torzsber=200000 bertip=H heti_ora=40 adojova=N szjasav=A nyug_kod=0 szuletett=1980.01.01 bevall=20 "
    "szja=1 nyj=1 egbj=1 egbjp=1 mvj=1 nyba=1 eba=1 ebap=1 maj=1 szkhj=1 ";

constexpr auto roundRates =
    "nyugdij1=10 nyugdij2=2 maganny=8 egbizjar=4 egbizjarp=3 m_vali=1.5 m_vjar=2.5 tbjar=18.5 nyugbizal=20 "
    "egalap=2 egalapp=0.5 m_adoi=1 szakkepz=1.5 start=10 start2=20 starte=5 starte2=15 eho=1950 eszo=4500 "
    "nyugmax=999999999 minber=150000 szakminber=200000 elsohazas=33335";

} // namespace

PayInputs inputsOf(int year, int month, const QString& changes)
{
    PayInputs in{.year = year, .month = month, .frameParameter = "3"};
    for (int index = 0; index < 12; ++index) {
        in.calendar[index] = {.munkanap = 20, .naptari = Date(year, index + 1, 1).daysInMonth()};
        in.timeRecords[index] = {.ledolg = 160, .n1 = 20};
    }
    // The bands start in month "01" and so hold for the whole year.
    if (year <= 2011)
        in.szjatabl = {{"01", 0, 1'700'000, 18}, {"01", 1'700'000, 999'999'999, 36}};
    else
        in.szjatabl = {{"01", 0, 999'999'999, year == 2012 ? 16 : 15}};
    for (const auto& [name, text] : pairsOf(roundRates))
        set(in.evpar, name, text);
    // Pairs are applied from left to right, so a change overrides the default of the same name.
    for (const auto& [name, text] : pairsOf(ordinaryMonth + changes))
        change(in, name, text);
    return in;
}

void expectFields(const Ber& ber, const QString& expected)
{
    const Record record = toRecord(ber);
    QStringList found;
    // Reads the fields in the order of the expected text and compares one joined string, so a
    // failure shows them together. The expected text must therefore use single spaces and the
    // record's own number format.
    for (const auto& [field, text] : pairsOf(expected))
        found << field + u'=' + record[field].text();
    EXPECT_EQ(found.join(u' ').toStdString(), expected.toStdString());
}

void expectCases(std::initializer_list<PayCase> cases)
{
    for (const PayCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << '.' << c.month << ' ' << c.changes);
        const PayResult result = calculatePay(inputsOf(c.year, c.month, c.changes));
        expectFields(result.ber, c.expected);
        // The count has to be checked apart, since an empty prefix would match whatever warning
        // came.
        EXPECT_EQ(result.warnings.size(), *c.warning ? 1 : 0);
        for (const Message& warning : result.warnings)
            EXPECT_THAT(warning.text.toStdString(), testing::StartsWith(c.warning));
    }
}

} // namespace talvoro::test
