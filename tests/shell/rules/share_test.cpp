#include "platform/desktop/path.h"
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

} // namespace
} // namespace talvoro::test
