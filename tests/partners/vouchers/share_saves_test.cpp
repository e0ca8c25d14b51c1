#include "ledger/forms/entries.h"
#include "partners/forms/entries.h"
#include "rows/folyo.h"
#include "rows/vevo.h"
#include "support/forms/driver.h"
#include "support/office/office.h"

#include <gmock/gmock.h>

#include <iostream>

namespace talvoro::test {
namespace {

/// A customer journal of a client whose installation is on a file server, with the customer "A".
struct SharedSales : testing::Test, OfficeOnShare {
    SharedSales() : OfficeOnShare({addLedgerEntries, addPartnersEntries})
    {
        given<Vevo>({{.vkod = "A", .vneve = "Alma Kft.", .rneve = "Alma", .fiznap = 8, .fizmod = "U"}});
    }

    /// The current-account items of an invoice, as the server holds them once the share is back.
    long itemsOf(const QString& number) { return std::ranges::count(stored<Folyo>(), number, &Folyo::szlahiv); }

    Driver ui{*this};
};

/// An invoice of 25 400 typed into "Vevő napló" and saved by PgDown on a share that fills up after a number of
/// the save's bytes, by turns from the first byte to the last. Once there is room again the bookkeeper presses
/// PgDown once more wherever the form still offers the invoice. The customer then owes for it once: a save told
/// as failed stored nothing, and one that stored it never offers it again.
TEST_F(SharedSales, AnInvoiceSavedOnAShareThatFillsUpIsOwedOnceWhateverTheShareTook)
{
    if (!share.isMounted())
        GTEST_SKIP() << "no share: " << share.whyNotMounted().toStdString();
    const auto typeAnInvoice = [&](const QString& number) {
        ui.open("vevon1", {"NV0"});
        ui.keys("<Ins>" + number + "<Enter><Enter>V27<Enter>A<Enter><Enter>25400");
    };
    typeAnInvoice("SZ0");
    share.clear();
    ui.keys("<PgDown>");
    const int bytes = int(share.written());
    ASSERT_EQ(itemsOf("SZ0"), 1);
    ui.closeAll();

    int invoices = 1, toldFailed = 0, toldStored = 0;
    for (const int room : FaultShare::sweep(bytes, 12)) {
        const QString number = "SZ" + QString::number(invoices++);
        SCOPED_TRACE(number.toStdString() + ": room for " + std::to_string(room) + " of "
                     + std::to_string(bytes) + " bytes");
        typeAnInvoice(number);
        share.roomFor(room);
        ui.keys("<PgDown>");
        share.comeBack();
        const QString told = said().join(u'|');
        const bool isOffered = ui.isOpen("biz") && ui.value("Bizonylatszám") == number;
        EXPECT_EQ(itemsOf(number), isOffered ? 0 : 1) << told.toStdString();
        if (isOffered) {
            ++toldFailed;
            EXPECT_FALSE(told.contains("tárolva")) << told.toStdString();
            ui.keys("<PgDown>");
        } else if (!told.isEmpty()) {
            ++toldStored;
            EXPECT_TRUE(told.startsWith("A mentés tárolva van")) << told.toStdString();
        }
        std::cout << "share, a sale full after " << room << " of " << bytes << " bytes: told \""
                  << told.toStdString() << "\", " << (isOffered ? "offered again" : "stored") << "\n";
        said();
        EXPECT_EQ(itemsOf(number), 1);
        ui.closeAll();
    }
    const std::vector<Folyo> items = stored<Folyo>();
    EXPECT_EQ(std::ssize(items), invoices);
    for (const Folyo& item : items)
        EXPECT_EQ(item.tartozik, 25'400) << item.szlahiv.toStdString();
    std::cout << "share sweep of a sale on a share that fills up: " << invoices - 1 << " runs, " << toldFailed
              << " told as not saved and saved again, " << toldStored << " told as stored with a note\n";
}

} // namespace
} // namespace talvoro::test
