#include "closing/forms/entries.h"
#include "ledger/forms/entries.h"
#include "rows/tetel.h"
#include "rows/xtetel.h"
#include "support/office/office.h"

#include <gmock/gmock.h>

#include <iostream>

namespace talvoro::test {
namespace {

using testing::HasSubstr;
using testing::Not;

/// A client on a file server with three general vouchers.
struct SharedClosing : testing::Test, OfficeOnShare {
    SharedClosing() : OfficeOnShare({addLedgerEntries, addClosingEntries})
    {
        const std::pair<const char*, const char*> accounts[] = {{"381", "411"}, {"511", "454"}, {"541", "384"}};
        int number = 0;
        for (const auto& [debit, credit] : accounts)
            given<Xtetel>({{.bbizszam = "X" + context.shortYear() + "-9" + zeroPadded(++number, 4),
                            .bizkelt = Date(context.year(), 3, 10),
                            .naplo = "X0",
                            .szsz = debit,
                            .tartozik = 100'000,
                            .eszsz = credit,
                            .kovetel = 100'000}});
    }

    /// Runs a menu point and gives what it said.
    QString told(const char* work)
    {
        context.run(work);
        return said().join(u'|');
    }
};

TEST_F(SharedClosing, RepostingWhileTheShareFailsTellsTheShareAndPostsEachVoucherOnce)
{
    if (!share.isMounted())
        GTEST_SKIP() << "no share: " << share.whyNotMounted().toStdString();
    share.clear();
    ASSERT_THAT(told("ujra").toStdString(), HasSubstr("Újra könyvelés kész!"));
    const std::vector<FaultShare::Fault> faults = share.faults();
    const auto posted = stored<Tetel>().size();
    ASSERT_EQ(posted, 3U);
    int runs = 0;
    for (const FaultShare::Fault& kind : faults) {
        for (const int position : FaultShare::sweep(kind.positions, 3)) {
            SCOPED_TRACE(testing::Message() << kind.name << " " << position);
            ASSERT_THAT(told("urit").toStdString(), Not(HasSubstr("hiba")));
            kind.set(share, position);
            const std::string said = told("ujra").toStdString();
            share.comeBack();
            ++runs;
            for (const char* wrong : {"másik program", "Hiányzik", "Nincs meg", "Transport endpoint"})
                EXPECT_THAT(said, Not(HasSubstr(wrong)));
            if (!said.starts_with("Újra könyvelés kész!"))
                std::cout << "share, reposting: " << kind.name << " " << position << ": told \"" << said
                          << "\", " << stored<Tetel>().size() << " posted\n";
            // Once the share is back, posting what is left posts each voucher once.
            told("ujra");
            EXPECT_EQ(stored<Tetel>().size(), posted);
        }
    }
    std::cout << "share sweep of the reposting: " << runs << " runs\n";

    // A share unmounted while the tables are open and mounted anew: what is told is that, not a change by
    // another program.
    told("urit");
    share.goAwayAt(FaultShare::Call::Any, faults.front().positions / 2, FaultShare::Gone::Unmounted);
    const std::string said = told("ujra").toStdString();
    share.comeBack();
    const std::string again = told("ujra").toStdString();
    for (const std::string& words : {said, again})
        EXPECT_THAT(words, Not(HasSubstr("másik program")));
    std::cout << "share, reposting unmounted: told \"" << said << "\", then \"" << again << "\", "
              << stored<Tetel>().size() << " posted\n";
}

} // namespace
} // namespace talvoro::test
