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

/// The positions of a sweep: every call with TALVORO_SHARE_SWEEP set, else a few spread over the work.
std::vector<int> positions(int calls)
{
    std::vector<int> chosen;
    const bool whole = qEnvironmentVariableIsSet("TALVORO_SHARE_SWEEP");
    const int step = whole ? 1 : std::max(1, calls / 3);
    for (int position = whole ? 1 : step / 2 + 1; position <= calls; position += step)
        chosen.push_back(position);
    return chosen;
}

TEST_F(SharedJournals, ASaleSavedWhileTheShareFailsTellsTheShareAndLeavesNoCopies)
{
    if (!share.isMounted())
        GTEST_SKIP() << "no share: " << share.whyNotMounted().toStdString();
    int number = 1;
    share.clear();
    ASSERT_EQ(saveASale(number), "");
    ASSERT_EQ(rowsOfInvoice(number), 2);
    std::map<Call, int> calls;
    for (const Call call :
         {Call::Any, Call::Open, Call::Read, Call::Write, Call::Fsync, Call::Rename, Call::Close})
        calls[call] = share.count(call);
    const int bytes = int(share.written());

    struct Kind {
        const char* fault;
        int count;
        std::function<void(FaultShare&, int)> set;
    };
    const Kind kinds[] = {
        {"gone at call", calls[Call::Any], [](FaultShare& s, int n) { s.goAwayAt(Call::Any, n); }},
        {"EIO from open", calls[Call::Open], [](FaultShare& s, int n) { s.fail(Call::Open, n); }},
        {"EIO from read", calls[Call::Read], [](FaultShare& s, int n) { s.fail(Call::Read, n); }},
        {"EIO from write", calls[Call::Write], [](FaultShare& s, int n) { s.fail(Call::Write, n); }},
        {"EIO from fsync", calls[Call::Fsync], [](FaultShare& s, int n) { s.fail(Call::Fsync, n); }},
        {"EIO from rename", calls[Call::Rename], [](FaultShare& s, int n) { s.fail(Call::Rename, n); }},
        {"EIO from close", calls[Call::Close], [](FaultShare& s, int n) { s.fail(Call::Close, n); }},
        {"full after bytes", bytes, [](FaultShare& s, int n) { s.roomFor(n); }},
        {"writes cut to bytes", 3, [](FaultShare& s, int n) { s.cutWritesTo(n * 7); }},
    };
    int runs = 0, toldStoredButFailed = 0, toldFailedButStored = 0, toldLate = 0;
    for (const Kind& kind : kinds) {
        for (const int position : positions(kind.count)) {
            SCOPED_TRACE(testing::Message() << kind.fault << " " << position);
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
                std::cout << "share: " << kind.fault << " " << position << ": told \"" << told.toStdString()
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
