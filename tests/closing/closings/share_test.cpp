#include "closing/forms/entries.h"
#include "ledger/forms/entries.h"
#include "platform/desktop/path.h"
#include "shell/rules/clients.h"
#include "support/office/office.h"

#include <QDir>

namespace talvoro::test {
namespace {

using Call = FaultShare::Call;
using Gone = FaultShare::Gone;

struct SharedClosing : testing::Test, OfficeOnShare {
    SharedClosing() : OfficeOnShare({addLedgerEntries, addClosingEntries}) {}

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
TEST_F(SharedClosing, AYearOpenedWhileTheShareGoesIsOpenedWhereItSaysSoAndNowhereElse)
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
    const int stride = qEnvironmentVariableIsSet("TALVORO_SHARE_SWEEP") ? 1 : std::max(1, calls / 12);
    for (const Gone how : {Gone::Unmounted, Gone::NotConnected}) {
        for (int call = 1 + stride / 2; call <= calls; call += stride) {
            SCOPED_TRACE(testing::Message() << (how == Gone::Unmounted ? "unmounted" : "gone") << " at call "
                                            << call << " of " << calls);
            share.goAwayAt(Call::Any, call, how);
            const QStringList told = openNextYear();
            if (share.isGone() && how == Gone::Unmounted) {
                EXPECT_FALSE(QFileInfo::exists(context.cegpath)) << "the client's folder was made anew";
            }
            share.comeBack();
            const bool isOffered = yearsOf(context, client).contains("2027");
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
