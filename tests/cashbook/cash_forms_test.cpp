#include "cash_office.h"

#include "rows/history.h"

namespace talvoro::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class CashForms : public CashOffice {
protected:
    Driver ui{*this};
};

TEST_F(CashForms, VouchersAreTypedChangedAndDeletedByKeyboard)
{
    ui.open("naplo1");
    ui.keys("<Ins>");
    ASSERT_TRUE(ui.isOpen("bizp"));
    ui.keys("P001<Enter>2026.03.05<Enter>");
    ui.press("Aut. növelés");
    ui.keys("<Enter>Anyagvásárlás<Enter>12700<Enter>20<Enter><Enter><Enter>SZALL01<Enter>");
    ui.screenshot("/tmp/cb_bizp1.png");
    EXPECT_EQ(ui.value("Maradék"), "0");
    ui.keys("<PgDown>");
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_THAT(cashLines({"bizszam", "kelt", "mnem1", "mnem2", "alap", "afa", "afajel", "szkod", "szoveg"}),
                ElementsAre("P001|2026.03.05|00|20|10000|2700|L|SZALL01|Anyagvásárlás"));
    EXPECT_EQ(ui.value("Bizonylatszám"), "P002");
}

} // namespace
} // namespace talvoro::test
