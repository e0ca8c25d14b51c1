#include "ledger/forms/entries.h"
#include "partners/forms/entries.h"
#include "rows/tetel.h"
#include "rows/vevo.h"
#include "support/forms/driver.h"
#include "support/office/office.h"

#include <iostream>

namespace talvoro::test {
namespace {

using Call = FaultShare::Call;
using testing::HasSubstr;
using testing::Not;

/// Words that would tell of another fault than the share's.
const char* const wrongReasons[] = {"másik program", "Hiányzik", "Nincs meg", "Transport endpoint"};

/// The client of a bookkeeping office whose installation is on a file server, with the customer "A".
struct SharedJournals : testing::Test, OfficeOnShare {
    SharedJournals() : OfficeOnShare({addLedgerEntries, addPartnersEntries})
    {
        given<Vevo>({{.vkod = "A", .vneve = "Alma Kft.", .rneve = "Alma", .fiznap = 8, .fizmod = "U"}});
    }

    /// Runs a piece of work through the forms and closes them; gives what the program said.
    QString told(const std::function<void(Driver&)>& work)
    {
        {
            Driver ui(*this);
            work(ui);
        }
        // What a closing form still had to say.
        Driver(*this).run([] {});
        return said().join(u'|');
    }

    /// Types a sale of 12 700 into "Vevő napló" and saves it by PgDown.
    QString saveASale(int number)
    {
        return told([&](Driver& ui) {
            ui.open("choice", {"V"});
            ui.keys("<Ins>SZ" + QString::number(number)
                    + "<Enter>20260610<Enter>V27<Enter>A<Enter><Enter>12700<PgDown>");
        });
    }

    /// The general ledger's rows of an invoice.
    int rowsOfInvoice(int number)
    {
        int rows = 0;
        for (const Tetel& row : stored<Tetel>())
            rows += row.bizszam.trimmed() == "SZ" + QString::number(number);
        return rows;
    }

    /// Types a new customer into "Vevőtörzs" and saves it by PgDown.
    QString saveACustomer(int number)
    {
        return told([&](Driver& ui) {
            ui.open("vevo");
            ui.keys("<Ins>K" + QString::number(number)
                    + "<Enter>Kert Kft.<Enter>Kert<Enter>1052<Enter>Budapest<PgDown>");
        });
    }

    int rowsOfCustomer(int number)
    {
        int rows = 0;
        for (const Vevo& row : stored<Vevo>())
            rows += row.vkod.trimmed() == "K" + QString::number(number);
        return rows;
    }

    /// Saves a new one by `save` and finds its rows by `rowsOf`, soundly and then under each kind of fault at a
    /// few positions: told as stored only when it is, stored whole or not at all, and the next save on a sound
    /// share stores, tells nothing that blames another fault, and leaves nothing of the failed one behind.
    void sweep(const char* work, const std::function<QString(int)>& save, const std::function<int(int)>& rowsOf)
    {
        int number = 1;
        share.clear();
        ASSERT_EQ(save(number), "");
        const std::vector<FaultShare::Fault> faults = share.faults();
        const int whole = rowsOf(number);
        ASSERT_GT(whole, 0);
        int runs = 0, toldStoredButFailed = 0, toldFailedButStored = 0, toldLate = 0;
        for (const FaultShare::Fault& kind : faults) {
            for (const int position : FaultShare::sweep(kind.positions, 3)) {
                SCOPED_TRACE(testing::Message() << work << ", " << kind.name << " " << position);
                kind.set(share, position);
                const QString said = save(++number);
                share.comeBack();
                const int rows = rowsOf(number);
                ++runs;
                for (const char* wrong : wrongReasons)
                    EXPECT_THAT(said.toStdString(), Not(HasSubstr(wrong)));
                EXPECT_TRUE(rows == 0 || rows == whole) << "stored in part: " << rows << " rows";
                toldStoredButFailed += said.isEmpty() && rows == 0;
                toldFailedButStored += !said.isEmpty() && rows != 0;
                if (!said.isEmpty() || rows == 0)
                    std::cout << "share, " << work << ": " << kind.name << " " << position << ": told \""
                              << said.toStdString() << "\", stored " << rows << " rows\n";
                // What the form had still to say of the share that went may come with the next save.
                const QString next = save(++number);
                EXPECT_EQ(rowsOf(number), whole) << next.toStdString();
                for (const char* wrong : wrongReasons)
                    EXPECT_THAT(next.toStdString(), Not(HasSubstr(wrong)));
                toldLate += !next.isEmpty();
                EXPECT_THAT(share.leftOvers(), testing::IsEmpty());
            }
        }
        std::cout << "share sweep of " << work << ": " << runs << " runs, " << toldStoredButFailed
                  << " told as stored and not stored, " << toldFailedButStored << " told as failed and stored, "
                  << toldLate << " told of the fault again at the next save\n";
        EXPECT_EQ(toldStoredButFailed, 0);
    }
};

TEST_F(SharedJournals, ASaleAndACustomerSavedWhileTheShareFailsTellTheShareAndLeaveNoCopies)
{
    if (!share.isMounted())
        GTEST_SKIP() << "no share: " << share.whyNotMounted().toStdString();
    sweep(
        "a sale", [&](int number) { return saveASale(number); },
        [&](int number) { return rowsOfInvoice(number); });
    sweep(
        "a customer", [&](int number) { return saveACustomer(number); },
        [&](int number) { return rowsOfCustomer(number); });
}

} // namespace
} // namespace talvoro::test
