/*
 * Tests the login, the setting up of the first user, and the rights kept as text. A login fills
 * the context with the user's code, and hasRight() answers from the rights then held. withRight()
 * builds such a text one right at a time, and mayHandOut() judges a change from one text to
 * another by what the holder has.
 */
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
    // Emptied so that a refused login can be seen to leave it empty.
    context.fkod = {};
    // A wrong password, none at all, an unknown name, and a user who has no password: the last
    // must not get in with an empty one. All get the same message, which does not tell whether the
    // name or the password was wrong.
    for (const auto& [name, password] : std::vector<std::pair<QString, QString>>{
             {userName, "Titok"}, {userName, ""}, {"Próba", userPassword}, {"Jelszó nélküli", ""}})
        EXPECT_FALSE(logIn(context, name, password));
    EXPECT_THAT(said(), Each("Hibás felhasználónév vagy jelszó!"));
    EXPECT_EQ(context.fkod, "");

    // The case of the user's name does not matter.
    ASSERT_TRUE(logIn(context, userName.toLower(), userPassword));
    EXPECT_EQ(context.fkod, "01");
    EXPECT_TRUE(context.hasRight(usersRightsCode, Right::Delete));
    EXPECT_FALSE(readFile(tablePath<Login>(context)).contains(userPassword.toUtf8()));
}

TEST_F(Users, ThereIsOnlyOneFirstUser)
{
    // The office already has a user, so the call is refused, and neither the users nor the name of
    // the firm may change.
    EXPECT_FALSE(setUpOffice(context, {"Másik Bt."}, "Betolakodó", "x"));
    EXPECT_EQ(stored<Login>().size(), 1u);
    EXPECT_EQ(stored<Kv>().at(0).cegnev, "Könyvelő Iroda Bt.");
}

TEST_F(Users, ARightTouchesOnlyItsOwnItem)
{
    // Gives Query on item 3 and takes Add from item 1. Item 1 keeps its Open, and item 2, which
    // lies between them, gains nothing.
    holdRights(withRight(withRight("?", 3, Right::Query, true), 1, Right::Add, false));
    EXPECT_TRUE(context.hasRight(3, Right::Query));
    EXPECT_TRUE(context.hasRight(1, Right::Open));
    EXPECT_FALSE(context.hasRight(1, Right::Add));
    EXPECT_FALSE(context.hasRight(2, Right::Query));
    EXPECT_FALSE(context.hasRight(3, Right::Open));
}

TEST_F(Users, RightsAreChangedOnlyByWhoMayModifyUsersAndNobodyGrantsOneThatHeLacks)
{
    const auto with = [](std::initializer_list<std::pair<int, Right>> rights) {
        QString text;
        for (const auto& [item, right] : rights)
            text = withRight(text, item, right, true);
        return text;
    };
    const QString openAndAdd = with({{1, Right::Open}, {1, Right::Add}});
    const QString administrator = with({{1, Right::Open}, {1, Right::Add}, {1, Right::Modify}});
    // An empty refusal means that the change is allowed. Texts that do not differ pass even
    // without Modify. Whoever has Modify may grant only what he holds himself, yet may take away
    // more: in the last case Delete on item 1 and Query on item 2 go, though the administrator has
    // neither.
    const struct {
        QString holder, before, after, refusal;
    } cases[] = {
        {openAndAdd, "", "", ""},
        {openAndAdd, "", with({{1, Right::Open}}), "Nincs joga a jogok módosításához!"},
        {openAndAdd, administrator, administrator, ""},
        {openAndAdd, with({{1, Right::Open}}), "", "Nincs joga a jogok módosításához!"},
        {administrator, "", with({{1, Right::Open}, {1, Right::Modify}}), ""},
        {administrator, "", with({{1, Right::Delete}}),
         "Olyan jogot nem adhat, amellyel maga sem rendelkezik!"},
        {administrator, with({{1, Right::Open}}), with({{1, Right::Open}, {2, Right::Query}}),
         "Olyan jogot nem adhat, amellyel maga sem rendelkezik!"},
        {administrator, with({{1, Right::Delete}, {2, Right::Query}}), with({{1, Right::Open}}), ""},
    };
    for (const auto& [holder, before, after, refusal] : cases) {
        holdRights(holder);
        EXPECT_EQ(mayHandOut(context, before, after), refusal.isEmpty()) << after.toStdString();
        // Also proves that an allowed change says nothing.
        EXPECT_EQ(said(), refusal.isEmpty() ? QStringList() : QStringList{refusal}) << after.toStdString();
    }
}

} // namespace
} // namespace talvoro::test
