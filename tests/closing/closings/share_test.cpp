#include "closing/forms/entries.h"
#include "closing/rules/closing.h"
#include "ledger/forms/entries.h"
#include "platform/desktop/path.h"
#include "rows/tetel.h"
#include "rows/xtetel.h"
#include "shell/rules/clients.h"
#include "support/forms/driver.h"
#include "support/office/office.h"

#include <QDir>
#include <gmock/gmock.h>

#include <iostream>

namespace talvoro::test {
namespace {

using Call = FaultShare::Call;
using Gone = FaultShare::Gone;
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

/// The monthly closing of March by "Havi zárás" while the share fails, by each kind of fault at a few
/// positions. Before each run the year's periods are open and the cards empty. Once the share is back, the
/// cards are there and March is closed exactly where "Havi zárás kész!" was said; elsewhere neither.
TEST_F(SharedClosing, AMonthClosedWhileTheShareFailsIsClosedWhereItSaysSoAndNowhereElse)
{
    if (!share.isMounted())
        GTEST_SKIP() << "no share: " << share.whyNotMounted().toStdString();
    ASSERT_THAT(told("ujra").toStdString(), HasSubstr("Újra könyvelés kész!"));
    const auto openTheYear = [&] {
        ClosingTables tables{context};
        Change change(context.workstation);
        change.empty(tables.karton);
        for (const Row<Idoszak>& period : tables.idoszak.rows())
            change.update(period, [](Idoszak& open) { open.zart = ""; });
        ASSERT_FALSE(change.commit().has_value());
    };
    const auto closed = [&] {
        const ClosingTables tables{context};
        const bool hasCards = tables.karton.recordCount() > 0;
        const bool isClosed = (*tables.idoszak.find(3))->zart == u"Z";
        EXPECT_EQ(hasCards, isClosed) << "the cards and the periods of one closing disagree";
        return hasCards && isClosed;
    };
    Driver ui(*this);
    std::vector<FaultShare::Fault> counted;
    const auto closeMarch = [&](const std::function<void()>& fault) {
        ui.open("zar", {"1"});
        ui.focus("Hányadik hónap");
        ui.keys("<Ctrl+A>3");
        user.willAnswer({Answer::No});
        fault();
        ui.press("Mehet");
        counted = share.faults();
        if (share.isGone() && QFileInfo::exists(context.cegpath))
            ADD_FAILURE() << "the client's folder was made on the local disk";
        share.comeBack();
        ui.closeAll();
        return said().join(u'|');
    };
    openTheYear();
    share.clear();
    ASSERT_THAT(closeMarch([] {}).toStdString(), HasSubstr("Havi zárás kész!"));
    std::vector<FaultShare::Fault> faults = counted;
    faults.push_back({"unmounted at call", faults.front().positions,
                      [](FaultShare& share, int n) { share.goAwayAt(Call::Any, n, Gone::Unmounted); }});
    ASSERT_TRUE(closed());
    int runs = 0, toldClosed = 0;
    for (const FaultShare::Fault& kind : faults) {
        for (const int position : FaultShare::sweep(kind.positions, 3)) {
            SCOPED_TRACE(testing::Message() << kind.name << " " << position << " of " << kind.positions);
            openTheYear();
            share.clear();
            const QString said = closeMarch([&] { kind.set(share, position); });
            ++runs;
            const bool isClosed = closed();
            std::cout << "share, monthly closing: " << kind.name << " " << position << ": told \""
                      << said.toStdString() << "\", " << (isClosed ? "closed" : "not closed") << "\n";
            if (said.contains("Havi zárás kész!")) {
                ++toldClosed;
                EXPECT_TRUE(isClosed) << said.toStdString();
            } else {
                EXPECT_FALSE(isClosed) << said.toStdString();
                EXPECT_FALSE(said.isEmpty());
            }
            for (const char* wrong : {"másik program", "Hiányzik", "Transport endpoint"})
                EXPECT_FALSE(said.contains(wrong)) << said.toStdString();
        }
    }
    // The next closing on the sound share leaves nothing staged.
    openTheYear();
    EXPECT_THAT(closeMarch([] {}).toStdString(), HasSubstr("Havi zárás kész!"));
    EXPECT_THAT(share.leftOvers(), testing::IsEmpty());
    std::cout << "share sweep of the monthly closing: " << runs << " runs, " << toldClosed << " told closed\n";
}

/// The same client, for opening its next year.
struct SharedYearOpening : SharedClosing {
    /// The same folder as the server holds it, past the share.
    QString onServer(const QString& path) const { return share.server() + path.mid(share.path().size()); }

    QString nextYear() const { return joinPath(context.cegpath, "2027"); }

    /// Opens 2027 by "Éves nyitás" and gives what the program said after its question.
    QStringList openNextYear()
    {
        context.run("nyit");
        QStringList told = said();
        told.removeFirst();
        return told;
    }
};

/// "Éves nyitás" while the file server goes away at a call of the opening, by turns as a server that no longer
/// answers and as a share unmounted under the program's feet. Nothing may make the client's folder again on the
/// local disk under the share's path, and once the share is back the year list offers 2027 exactly when the
/// program said "Nyitás kész!". Where it did not, the share holds nothing of the year, and the opening is done
/// again on the sound share.
TEST_F(SharedYearOpening, AYearOpenedWhileTheShareGoesIsOpenedWhereItSaysSoAndNowhereElse)
{
    if (!share.isMounted())
        GTEST_SKIP() << "no share: " << share.whyNotMounted().toStdString();
    const QString client = fileNameOf(context.cegpath);
    const auto takeBackTheYear = [&] {
        context.workstation.forgetClosedTables();
        ASSERT_TRUE(QDir(onServer(nextYear())).removeRecursively());
    };
    share.clear();
    ASSERT_EQ(openNextYear(), QStringList{"Nyitás kész!"});
    const int calls = share.count(Call::Any);
    takeBackTheYear();

    int opened = 0, refused = 0;
    for (const Gone how : {Gone::Unmounted, Gone::NotConnected}) {
        for (const int call : FaultShare::sweep(calls, 12)) {
            SCOPED_TRACE(testing::Message() << (how == Gone::Unmounted ? "unmounted" : "gone") << " at call "
                                            << call << " of " << calls);
            share.goAwayAt(Call::Any, call, how);
            const QStringList told = openNextYear();
            if (share.isGone() && how == Gone::Unmounted) {
                EXPECT_FALSE(QFileInfo::exists(context.cegpath)) << "the client's folder was made anew";
            }
            share.comeBack();
            const bool isOffered = yearsOf(context, client).contains("2027");
            std::cout << "share, year opening " << (how == Gone::Unmounted ? "unmounted" : "gone")
                      << " at call " << call << " of " << calls << ": told \"" << told.join(u'|').toStdString()
                      << "\", " << (isOffered ? "2027 offered" : "2027 not offered") << "\n";
            if (told.contains("Nyitás kész!")) {
                ++opened;
                EXPECT_TRUE(isOffered) << told.join(u'\n').toStdString();
                takeBackTheYear();
            } else {
                ++refused;
                EXPECT_FALSE(isOffered) << told.join(u'\n').toStdString();
                // What the opening made on the share before it went stays there, but no table of the year.
                EXPECT_THAT(filesIn(onServer(nextYear()), "*.dbf"), testing::IsEmpty())
                    << told.join(u'\n').toStdString();
                EXPECT_FALSE(told.join(u'\n').contains("Programhiba")) << told.join(u'\n').toStdString();
            }
        }
    }
    EXPECT_GT(refused, 0);
    share.clear();
    EXPECT_EQ(openNextYear(), QStringList{"Nyitás kész!"});
    EXPECT_TRUE(yearsOf(context, client).contains("2027"));
}

} // namespace
} // namespace talvoro::test
