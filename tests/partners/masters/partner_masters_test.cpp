/*
 * Checks the forms that keep customers, suppliers and their items, and the yearly jobs run on
 * those items. Tests type into the forms through the driver, then compare the stored rows, the
 * printed list or the messages. The archive test is one long sequence in which each step depends
 * on the state left by the one before it.
 */
#include "class/a_formk.h"
#include "partners/forms/entries.h"
#include "rows/btetel.h"
#include "rows/folyo.h"
#include "rows/szallito.h"
#include "rows/vevo.h"
#include "support/forms/driver.h"
#include "support/office/office.h"
#include "support/report/printed.h"

namespace talvoro::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct PartnerMasters : testing::Test, Office {
    PartnerMasters() : Office({addPartnersEntries}) {}

    // The form on top must be a RecordForm, as the cast does not check it.
    QString printedList()
    {
        ui.run([&] { static_cast<RecordForm&>(ui.form()).riport(); });
        return printedText(context, printed.back());
    }

    // Takes all waiting messages and returns the last, so a later said() sees only what came after
    // this run.
    QString archive()
    {
        context.run("foly_arch");
        return said().last();
    }

    Driver ui{*this};
};

TEST_F(PartnerMasters, StoreAndPrintAPartner)
{
    for (const char* form : {"vevo", "szallito"}) {
        ui.open(form);
        EXPECT_FALSE(ui.form().isModalForm());
        EXPECT_THAT(ui.clipped(), IsEmpty());
        ui.keys("<Ins>alfa<Enter>Alfa Kft.<Enter>Alfa<Enter>1052<Enter>Budapest<PgDown>");
        EXPECT_THAT(printedList(), Prints("ALFA Alfa Kft. 1052 Budapest"));
        ui.keys("<Esc>");
        ui.open(form, {form});
        EXPECT_TRUE(ui.form().isModalForm());
        ui.keys("<Esc>");
    }
    EXPECT_THAT(said(), IsEmpty());
}

/// A new customer saved by PgDown on a share that refuses every write from a step of the save on, until room is
/// made, or only that one step. A save told as failed stored nothing, and one that stored the customer says so
/// or nothing; PgDown again, with room, leaves the customer stored once either way.
TEST_F(PartnerMasters, ACustomerToldAsNotSavedIsNotStoredAndOneThatIsStoredIsStoredOnce)
{
    int customers = 0, toldStored = 0;
    for (const bool untilRoomIsMade : {true, false}) {
        // Moves the refusal one step further each round, under a new customer code, so earlier
        // rounds do not disturb the count. The loop ends when the save took fewer steps than the
        // refused one, which means that nothing was refused and each step had its turn.
        for (int refused = 1;; ++refused) {
            const QString code = "K" + QString::number(++customers);
            SCOPED_TRACE(code.toStdString() + (untilRoomIsMade ? " refused from step " : " refused at step ")
                         + std::to_string(refused));
            const auto stored = [&] { return std::ranges::count(this->stored<Vevo>(), code, &Vevo::vkod); };
            ui.open("vevo");
            ui.keys("<Ins>" + code + "<Enter>Kék Kft.<Enter>Kék<Enter>1052<Enter>Budapest");
            int step = 0;
            // The gate answers true to let a write through. With refused at 3, steps 1 and 2 pass
            // and 3 fails; later steps fail too until room is made, or pass if only the one step
            // is refused. It refers to the local step, so it is taken off before the round ends.
            context.workstation.setWriteGate(
                [&] { return ++step < refused || (!untilRoomIsMade && step > refused); });
            ui.keys("<PgDown>");
            context.workstation.setWriteGate({});
            const QString told = said().join(u'\n');
            if (stored() == 0) {
                EXPECT_FALSE(told.isEmpty());
            } else if (!told.isEmpty()) {
                ++toldStored;
                EXPECT_TRUE(told.startsWith("A mentés tárolva van")) << told.toStdString();
            }
            ui.keys("<PgDown>");
            said();
            EXPECT_EQ(stored(), 1);
            ui.closeAll();
            if (step < refused)
                break;
        }
    }
    // Without this the check of the "stored" message could pass by never being reached.
    EXPECT_GT(toldStored, 0);
}

TEST_F(PartnerMasters, AnItemsAccountDecidesWhoItsPartnerIs)
{
    given<Vevo>({{.vkod = "A", .vneve = "Vevő Kft."}});
    given<Szallito>({{.szkod = "A", .szneve = "Szállító Bt."}});
    // The code A belongs to a customer and a supplier alike, so only the account can tell them
    // apart: 311 leads to the customer, 454 to the supplier. The 400 on this debit item must stay
    // out of the printed credit total, which is 70 and not 470.
    given<Folyo>({{.ceg = "A", .fszsz = "311", .tjel = "T", .tartozik = 1000, .kovetel = 400}});
    ui.open("folyo2");
    EXPECT_THAT(ui.clipped(), IsEmpty());
    EXPECT_EQ(ui.value("Név"), "Vevő Kft.");

    ui.keys("<Ins>454<Enter><Enter><Enter>");
    EXPECT_EQ(ui.value("Név"), "Szállító Bt.");
    ui.fill("tjel", "K");
    ui.fill("kovetel", "70");
    ui.keys("<PgDown>");
    EXPECT_THAT(printedList(), Prints("Mindösszesen 1 000 70"));
}

TEST_F(PartnerMasters, SettledItemsAreArchivedOnceAYear)
{
    given<Folyo>({{.ceg = "A",
                   .szlahiv = "SZ1",
                   .naplo = "V0",
                   .fszsz = "311",
                   .tjel = "T",
                   .tartozik = 1000,
                   .kovetel = 400},
                  {.ceg = "A", .szlahiv = "SZ1", .naplo = "B0", .fszsz = "311", .tjel = "K", .kovetel = 400}});
    EXPECT_EQ(archive(), "Szerintem ez nem egy lezárt év, itt nem javaslom az archiválást!");
    changeYear(2027);
    changeYear(2026);
    EXPECT_EQ(archive(), "Nem volt mit archiválni!");
    {
        // The returned table stays open for the length of the block, which keeps the archiving
        // from taking place; the archive opened next is therefore still absent. The row itself
        // remains and is what the later run moves.
        const Table inUse = given<Folyo>({{.ceg = "A"}}, "folyo_z");
        archive();
    }
    ui.open("folyo_archive");
    EXPECT_THAT(said(), ElementsAre("Nincs ebben az évben archív folyószámla"));

    EXPECT_EQ(archive(), "Kész a " + tablePath<Folyo>(context, "folyo_26"));
    EXPECT_THAT(stored<Folyo>("folyo_z"), IsEmpty());
    EXPECT_EQ(archive(), "Ebben az évben már archivált!Csak másik éveben teheti meg!");
    ui.open("folyo_archive");
    EXPECT_EQ(ui.value("Cég"), "A");
    // A partly paid invoice stays open as it was.
    EXPECT_THAT(lines(nuse<Folyo>(context), {"naplo", "tartozik", "kovetel"}),
                ElementsAre("V0|1000|400", "B0|0|400"));
}

TEST_F(PartnerMasters, VouchersWithoutAnItemAreListed)
{
    given<Folyo>({{.bbizszam = "B1"}});
    given<Folyo>({{.bbizszam = "B2"}}, "folyo_z");
    // B1 has its item among the open ones and B2 among the closed ones, while B4 names no partner
    // and needs none. That leaves B3. In the customer journal below, V1 names only a supplier and
    // is passed over, so V2 is reported alone.
    given<Btetel>({{.bbizszam = "B1", .vevo = "A"},
                   {.bbizszam = "B2", .vevo = "A"},
                   {.bbizszam = "B3", .szallito = "A"},
                   {.bbizszam = "B4"}},
                  "nb0");
    given<Btetel>({{.bbizszam = "V1", .szallito = "A"}, {.bbizszam = "V2", .vevo = "A"}}, "nv0");
    context.run("folyo_c");
    EXPECT_THAT(user.notices, ElementsAre("B3", "V2"));
}

} // namespace
} // namespace talvoro::test
