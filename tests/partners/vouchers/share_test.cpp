#include "ledger/forms/entries.h"
#include "partners/forms/entries.h"
#include "rows/tetel.h"
#include "rows/vevo.h"
#include "support/forms/driver.h"
#include "support/office/office.h"

#include <QDirIterator>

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

    /// Types a sale of 12 700 into "Vevő napló" and saves it by PgDown; gives what the program said.
    QString saveASale(int number)
    {
        Driver ui(*this);
        ui.open("choice", {"V"});
        ui.keys("<Ins>SZ" + QString::number(number)
                + "<Enter>20260610<Enter>V27<Enter>A<Enter><Enter>12700<PgDown>");
        return said().join(u'|');
    }

    /// The general ledger's rows of an invoice, as a workstation of its own reads them.
    int rowsOfInvoice(int number)
    {
        int rows = 0;
        for (const Tetel& row : stored<Tetel>())
            rows += row.bizszam.trimmed() == "SZ" + QString::number(number);
        return rows;
    }

    /// What a failed write left of its own: the tables' staged files and the writers' copies.
    QStringList leftOvers() const
    {
        QStringList found;
        for (QDirIterator each(share.server(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             each.hasNext();)
            if (const QString path = each.next(); path.endsWith(".staged") || path.endsWith(".writing"))
                found << path;
        return found;
    }
};

TEST_F(SharedJournals, ASaleSavedWhileTheShareFailsTellsTheShareAndLeavesNoCopies)
{
    if (!share.isMounted())
        GTEST_SKIP() << "no share: " << share.whyNotMounted().toStdString();
    int number = 1;
    share.clear();
    ASSERT_EQ(saveASale(number), "");
    const std::vector<FaultShare::Fault> faults = share.faults();
    ASSERT_EQ(rowsOfInvoice(number), 2);
    int runs = 0, toldStoredButFailed = 0, toldFailedButStored = 0, toldLate = 0;
    for (const FaultShare::Fault& kind : faults) {
        for (const int position : FaultShare::sweep(kind.positions, 3)) {
            SCOPED_TRACE(testing::Message() << kind.name << " " << position);
            ++number;
            kind.set(share, position);
            const QString told = saveASale(number);
            share.comeBack();
            const int rows = rowsOfInvoice(number);
            ++runs;
            for (const char* wrong : wrongReasons)
                EXPECT_THAT(told.toStdString(), Not(HasSubstr(wrong)));
            EXPECT_TRUE(rows == 0 || rows == 2) << "a voucher stored in part: " << rows << " rows";
            toldStoredButFailed += told.isEmpty() && rows == 0;
            toldFailedButStored += !told.isEmpty() && rows != 0;
            if (!told.isEmpty() || rows == 0)
                std::cout << "share: " << kind.name << " " << position << ": told \"" << told.toStdString()
                          << "\", stored " << rows << " rows\n";
            // The next save on a sound share is stored and leaves nothing of the failed one behind. What the
            // journal had still to say of the share that went may come with it.
            ++number;
            const QString next = saveASale(number);
            EXPECT_EQ(rowsOfInvoice(number), 2) << next.toStdString();
            for (const char* wrong : wrongReasons)
                EXPECT_THAT(next.toStdString(), Not(HasSubstr(wrong)));
            toldLate += !next.isEmpty();
            EXPECT_THAT(leftOvers(), testing::IsEmpty());
        }
    }
    std::cout << "share sweep of a sale: " << runs << " runs, " << toldStoredButFailed
              << " told as stored and not stored, " << toldFailedButStored << " told as failed and stored, "
              << toldLate << " told of the fault again at the next save\n";
    EXPECT_EQ(toldStoredButFailed, 0);
}

} // namespace
} // namespace talvoro::test
