#include "platform/desktop/path.h"
#include "shell/rules/clients.h"
#include "shell/rules/installation.h"
#include "support/office/office.h"

namespace talvoro::test {
namespace {

using testing::HasSubstr;
using testing::Not;

struct ShareStart : testing::Test, OfficeOnShare {};

TEST_F(ShareStart, AnIniThatCannotBeReadIsToldAsUnreadableAndNotAsAMissingKeyOrFile)
{
    if (!share.isMounted())
        GTEST_SKIP() << "no share: " << share.whyNotMounted().toStdString();
    const auto start = [&] {
        ScriptedUser starter;
        Context starting{starter};
        readInstallation(starting, share.path());
    };
    share.clear();
    start();
    const int calls = share.count(FaultShare::Call::Any);
    ASSERT_GT(calls, 4);
    // The share goes at each call of the start in turn. Past the last reading it may start all the same.
    bool started = false;
    for (int call = 1; call <= calls; ++call) {
        SCOPED_TRACE(call);
        share.goAwayAt(FaultShare::Call::Any, call);
        try {
            const bool before = started;
            start();
            started = true;
            EXPECT_TRUE(before || call > calls - 5) << "started on a share that had gone";
        } catch (const Failure& failure) {
            const std::string message = failure.message().toStdString();
            EXPECT_THAT(message, HasSubstr("A hálózati meghajtó nem érhető el."));
            EXPECT_THAT(message, HasSubstr(share.path().toStdString()));
            EXPECT_THAT(message, Not(HasSubstr("Hiányzik")));
            EXPECT_THAT(message, Not(HasSubstr("Nincs meg")));
            EXPECT_FALSE(started) << "failed on a share that went after the start had read it";
        }
        share.comeBack();
    }
    start();
}

/// A year chosen while the share is unmounted under the program's feet, at calls spread over a sound choice:
/// where the client's folder has gone from under the share's path, that is what is told, and not that the
/// client has no such year.
TEST_F(ShareStart, AYearChosenWhileTheShareIsUnmountedIsRefusedForItsFolderAndNotForTheYear)
{
    if (!share.isMounted())
        GTEST_SKIP() << "no share: " << share.whyNotMounted().toStdString();
    share.clear();
    ASSERT_TRUE(chooseYear(context, "MintaKft_", "2026"));
    ASSERT_THAT(said(), testing::IsEmpty());
    const int calls = share.count(FaultShare::Call::Any);
    int refused = 0;
    for (const int call : FaultShare::sweep(calls, 24)) {
        SCOPED_TRACE(testing::Message() << "unmounted at call " << call << " of " << calls);
        share.goAwayAt(FaultShare::Call::Any, call, FaultShare::Gone::Unmounted);
        const bool chosen = chooseYear(context, "MintaKft_", "2026");
        share.comeBack();
        const std::string told = said().join(u'|').toStdString();
        if (!chosen) {
            ++refused;
            EXPECT_THAT(told, Not(HasSubstr("éve ennek az ügyfélnek")));
            EXPECT_THAT(told, HasSubstr("MintaKft_"));
        }
        ASSERT_TRUE(chooseYear(context, "MintaKft_", "2026"));
        said();
    }
    EXPECT_GT(refused, 0);
}

} // namespace
} // namespace talvoro::test
