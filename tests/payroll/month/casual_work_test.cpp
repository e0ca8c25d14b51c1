/*
 * Tests the charge on casual work and the form that records it. A table of cases fixes the daily
 * rates; the other tests type occasions into the form, read its messages and then look at the
 * monthly pay records that follow from them. Those totals are days times the daily rate, so they
 * depend on the year the fixture opens.
 */
#include "pay_office.h"

#include "class/a_formk.h"
#include "payroll/rules/casual_work.h"

namespace talvoro::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(CasualBurden, FollowsTheKindAndTheMonth)
{
    // Each case has two days, hence twice the daily rate. Rates can change within a year: kind A
    // costs 2 * 1000 in June 2022 and 2 * 2000 in July.
    const std::tuple<int, const char*, const char*, int> cases[] = {
        {2022, "06", "A", 1'000}, {2022, "07", "A", 2'000}, {2022, "07", "F", 500},   {2022, "07", "", 500},
        {2023, "11", "A", 2'300}, {2023, "12", "", 2'700},  {2024, "01", "M", 1'200}, {2024, "12", "F", 7'000},
        {2025, "01", "A", 2'900}, {2025, "01", "T", 1'500}, {2025, "02", "T", 2'200}, {2026, "01", "A", 4'400},
        {2026, "01", "F", 8'700}};
    for (const auto& [year, ho, jelleg, daily] : cases)
        EXPECT_EQ(koztsz({.ho = ho, .nap3 = 2, .jelleg = jelleg}, year), 2 * daily) << year << ho << jelleg;
}

struct CasualWork : PayOffice {
    void act(bool (RecordForm::*action)())
    {
        // The cast to a reference throws std::bad_cast if the current form is not a RecordForm.
        auto& form = dynamic_cast<RecordForm&>(ui.form());
        ui.run([&] { form.perform([&] { return (form.*action)(); }); });
    }

    void enter(int first, int last)
    {
        ui.keys(QString("<Ins><Enter><Enter>%1<Enter>%2<Enter>1000<Enter>A<PgDown>").arg(first).arg(last));
    }

    QStringList totals() { return rows<Ber>("ho alkalmi kozteher"); }
};

TEST_F(CasualWork, EndsAtFifteenDaysAMonthAndNinetyAYear)
{
    given<Alkalmi>({{.szekod = "001", .ho = "01", .nap3 = 74}});
    ui.open("alkalmi", {"001", "03"});
    // 5 + 5 + 2 days make 12. Four more would be 16 and are refused; three, up to the 22nd, make
    // 15. The year then stands at 74 + 15 = 89, so copying those three days to April fails.
    enter(1, 5);
    enter(8, 12);
    enter(15, 16);
    enter(20, 23);
    EXPECT_THAT(said(), ElementsAre("Csak 15 napot dolgozhat egy hónapban!\nEddig:        12"));
    ui.fill("Napig", "22");
    ui.keys("<PgDown><Ins>");
    EXPECT_THAT(said(), ElementsAre("Csak 15 napot dolgozhat egy hónapban!"));
    EXPECT_THAT(totals(), ElementsAre("03|4000|66000"));

    act(&RecordForm::duplikal);
    ui.fill("Hónap", "4");
    ui.keys("<PgDown>");
    EXPECT_THAT(said(), ElementsAre("Csak 90 napot dolgozhat egy évben!\nEddig:        89"));
    EXPECT_EQ(ui.value("Alkalom"), "5");
    EXPECT_THAT(ui.clipped(), IsEmpty());
}

TEST_F(CasualWork, RefusesDaysThatMakeNoOccasion)
{
    ui.open("alkalmi", {"001", "02"});
    ui.keys("<Ins><Enter><Enter><Enter>");
    EXPECT_EQ(ui.focused(), "Naptól");
    EXPECT_THAT(std::exchange(user.statuses, {}), ElementsAre("Írja be az alkalom első napját!"));
    ui.keys("30<Enter>");
    ui.fill("Naptól", "10");
    // The 10th to the 15th is six days, one too many, and the 9th lies before the first day.
    ui.fill("Napig", "15");
    ui.fill("Napig", "9");
    ui.focus("Nettó kifizetés");
    ui.keys("<PgDown>");
    EXPECT_THAT(said(), ElementsAre("Nincs ilyen nap!", "Max 5 nap lehet 1 alkalom!", "Nincs ilyen nap!"));
    EXPECT_EQ(ui.focused(), "Napig");
    EXPECT_THAT(stored<Alkalmi>(), IsEmpty());
}

TEST_F(CasualWork, ThePayRecordsFollowAMoveAndADeletion)
{
    ui.open("alkalmi", {"001", "01"});
    enter(1, 3);
    EXPECT_THAT(totals(), ElementsAre("01|1000|8700"));
    act(&RecordForm::javit);
    ui.fill("Hónap", "2");
    ui.keys("<PgDown>");
    // Three days cost 3 * 2900 in January and 3 * 4400 in February. The month left behind keeps
    // its record, with zeros.
    EXPECT_THAT(totals(), ElementsAre("01|0|0", "02|1000|13200"));
    act(&RecordForm::torol);
    EXPECT_THAT(totals(), ElementsAre("01|0|0", "02|0|0"));
    enter(4, 4);
    EXPECT_THAT(rows<Alkalmi>("alkalom"), ElementsAre("2"));

    said();
    auto& form = dynamic_cast<RecordForm&>(ui.form());
    ui.run([&] { form.riport(); });
    EXPECT_TRUE(ui.isOpen("leker"));
    EXPECT_THAT(said(), IsEmpty());
}

} // namespace
} // namespace talvoro::test
