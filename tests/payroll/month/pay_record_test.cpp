/*
 * Drives the pay record form over two stored months of employee 001. Each test opens "ber" through
 * the driver, acts by keys, by filled fields or by calling the form's own methods inside ui.run,
 * and then reads back captions, messages or table rows. said() hands out the messages since its
 * last call.
 */
#include "pay_office.h"

#include "class/a_formk.h"

namespace talvoro::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct PayRecord : PayOffice {
    PayRecord()
    {
        // February is stored ahead of January, so front() in the correction test is the February
        // row.
        given<Ber>({{.szekod = "001", .ho = "02", .eba = 1'234'567.25_m}, {.szekod = "001", .ho = "01"}});
    }

    RecordForm& form() { return dynamic_cast<RecordForm&>(ui.form()); }
    void perform(const Action& action)
    {
        ui.run([&] { form().perform(action); });
    }
};

TEST_F(PayRecord, OpensOnTheEmployeesOwnMonth)
{
    // The key is the employee's code, with the month after it if one is wanted: "00101" opens
    // January. Employee 002 has no record yet, so the month is empty.
    for (const auto& [key, month] : {std::pair{"001", "02"}, {"00101", "01"}, {"002", ""}}) {
        ui.open("ber", {"ber", key});
        EXPECT_EQ(ui.value("Hónap"), month) << key;
        ui.keys("<Esc>");
    }
}

TEST_F(PayRecord, AddsOnlyTheOpeningMonthAndDeletesNothing)
{
    ui.open("ber", {"ber", "002"});
    ui.keys("<Ins><Ins>");
    perform([&] { form().torol(); });
    EXPECT_THAT(said(), ElementsAre("Beszúrhatom a nyitó hónapot?", "Nem törölhető! Számfejtse újra"));
    EXPECT_EQ(rows<Ber>("szekod ho kezi").mid(2), QStringList{"002|00|N"});
}

TEST_F(PayRecord, ACorrectionIsMarkedAndCannotRepeatAMonth)
{
    ui.open("ber", {"ber", "001"});
    perform([&] { form().javit(); });
    // January exists already, so leaving with month 1 is answered by a message; 2 is the record's
    // own month and passes.
    ui.fill("Hónap", "1");
    ui.keys("<PgDown>");
    EXPECT_EQ(said().size(), 1);
    ui.fill("Hónap", "2");
    ui.fill("Zárt", "I");
    // The N typed here does not last: the stored row has kezi at I, the mark of a correction.
    ui.fill("Kézzel számfejtett", "N");
    ui.keys("<PgDown>");
    EXPECT_EQ(rows<Ber>("ho eba zart kezi").front(), "02|1234567.25|I|I");

    QString asked;
    context.catalogue.add("blista", [&](Context&, const Arguments& given) {
        asked = given[0].text() + given[1].text() + given[2].text();
    });
    perform([&] { form().riport(); });
    EXPECT_EQ(asked, "T00102");
}

TEST_F(PayRecord, ShowsTheTaxesOfItsYear)
{
    const std::pair<int, QStringList> years[] = {
        {2009, {"Munkaadói járulék", "EBA", "Startkártya 1.év"}},
        {2011, {"TB munkaerő p.jár", "EBA", "Startkártya 1.év"}},
        {2013, {"Szoc.kompenz", "Startkártya 1.év"}},
        {2019, {"Szoc.kompenz", "Családi kedv. EBJ"}},
        {2020, {"Szoc.kompenz", "Családi kedv. EBJ", "TB járulék"}},
    };
    for (const auto& [year, expected] : years) {
        changeYear(year);
        ui.open("ber", {"ber", "001"});
        QStringList shown;
        for (const char* caption : {"Munkaadói járulék", "TB munkaerő p.jár", "EBA", "Szoc.kompenz",
                                    "Startkártya 1.év", "Családi kedv. EBJ", "TB járulék"})
            if (ui.texts().replaceInStrings("járulék ", "járulék").contains(caption))
                shown << caption;
        EXPECT_EQ(shown, expected) << year;
        EXPECT_THAT(ui.clipped(), IsEmpty()) << year;
        ui.keys("<Esc>");
    }
}

} // namespace
} // namespace talvoro::test
