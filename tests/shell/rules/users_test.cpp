#include "platform/desktop/path.h"
#include "shell/rules/users.h"
#include "support/office/office.h"

namespace talvoro::test {
namespace {

using testing::Each;

struct Users : testing::Test, Office {};

TEST_F(Users, OnlyTheRightPasswordLogsInAndItIsNotStored)
{
    given<Login>({{.kod = "02", .userid = "Jelszó nélküli"}});
    context.fkod = {};
    for (const auto& [name, password] : std::vector<std::pair<QString, QString>>{
             {userName, "Titok"}, {userName, ""}, {"Próba", userPassword}, {"Jelszó nélküli", ""}})
        EXPECT_FALSE(logIn(context, name, password));
    EXPECT_THAT(said(), Each("Hibás felhasználónév vagy jelszó!"));
    EXPECT_EQ(context.fkod, "");

    ASSERT_TRUE(logIn(context, userName.toLower(), userPassword));
    EXPECT_EQ(context.fkod, "01");
    EXPECT_TRUE(context.hasRight(usersRightsCode, Right::Delete));
    EXPECT_FALSE(readFile(tablePath<Login>(context)).contains(userPassword.toUtf8()));
}

TEST_F(Users, ThereIsOnlyOneFirstUser)
{
    EXPECT_FALSE(setUpOffice(context, {"Másik Bt."}, "Betolakodó", "x"));
    EXPECT_EQ(stored<Login>().size(), 1u);
    EXPECT_EQ(stored<Kv>().at(0).cegnev, "Könyvelő Iroda Bt.");
}

TEST_F(Users, ARightTouchesOnlyItsOwnItem)
{
    context.fkodjog = withRight(withRight("?", 3, Right::Query, true), 1, Right::Add, false);
    EXPECT_TRUE(context.hasRight(3, Right::Query));
    EXPECT_TRUE(context.hasRight(1, Right::Open));
    EXPECT_FALSE(context.hasRight(1, Right::Add));
    EXPECT_FALSE(context.hasRight(2, Right::Query));
    EXPECT_FALSE(context.hasRight(3, Right::Open));
}

} // namespace
} // namespace talvoro::test
