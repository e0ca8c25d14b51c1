/*
 * Checks, by simulated keys and by direct calls, who may be stored as a user and who may log in.
 * The form tests type through the driver, then compare the messages heard with the stored Login
 * rows or with `context.fkod`, which is empty while nobody is logged in. Reading `said()` also
 * empties it, so an expectation on it clears the messages for the next step. Rows that the form
 * would refuse are put in with `given`.
 */
#include "class/a_formk.h"
#include "shell/entries.h"
#include "shell/rules/users.h"
#include "support/forms/driver.h"
#include "support/office/office.h"

#include <thread>

namespace talvoro::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Users : testing::Test, Office {
    Users() : Office({addShellEntries}) {}

    /// Adds a user on the users' form by the keyboard, as the administrator would.
    void addUser(const QString& kod, const QString& name, const QString& password)
    {
        ui.open("login");
        ui.keys("<Ins>" + kod + "<Enter>" + name + "<Enter>" + password + "<Enter>" + password + "<PgDown>");
    }

    QStringList storedNames()
    {
        QStringList names;
        for (const Login& login : stored<Login>())
            names << login.kod + " " + login.userid;
        return names;
    }

    Driver ui{*this};
};

TEST_F(Users, ANameIsOneUserWhateverItsCase)
{
    addUser("02", "Kovács Éva", "alma");
    ASSERT_THAT(said(), IsEmpty());
    ui.closeAll();

    struct Case {
        const char* kod;
        const char* name;
        const char* heard;
    };
    // The first two names are 02's and the third is that of the office's own user 01, with
    // accented letters in another case, so the comparison must treat É and é alike. Évi differs
    // from Éva by a letter and is accepted.
    const Case cases[] = {{"03", "KOVÁCS ÉVA", "Van már ilyen tétel! Név: KOVÁCS ÉVA"},
                          {"04", "kovács éva", "Van már ilyen tétel! Név: kovács éva"},
                          {"05", "PRÓBA piroska", "Van már ilyen tétel! Név: PRÓBA piroska"},
                          {"06", "Kovács Évi", nullptr}};
    for (const Case& tried : cases) {
        ui.open("login");
        ui.keys("<Ins>" + QString(tried.kod) + "<Enter>" + tried.name + "<Enter>");
        EXPECT_EQ(said(), tried.heard ? QStringList{tried.heard} : QStringList()) << tried.name;
        EXPECT_EQ(ui.focused(), tried.heard ? "Név" : "Új jelszó") << tried.name;
        if (!tried.heard)
            ui.keys("körte<Enter>körte<PgDown>");
        // An answer that no question takes up stays queued, but Yes is also what an empty queue
        // gives, so it cannot change a later step.
        user.willAnswer({Answer::Yes});
        ui.closeAll();
    }
    EXPECT_THAT(storedNames(), ElementsAre("01 " + userName, "02 Kovács Éva", "06 Kovács Évi"));

    // The login drops the blanks before a name too.
    addUser("07", " Kovács Éva", "körte");
    EXPECT_THAT(said(), ElementsAre("Van már ilyen tétel! Név: Kovács Éva"));
    user.willAnswer({Answer::Yes});
    ui.closeAll();
    addUser("07", "  Kovács Ede", "körte");
    EXPECT_THAT(said(), IsEmpty());
    ui.closeAll();
    EXPECT_THAT(storedNames(),
                ElementsAre("01 " + userName, "02 Kovács Éva", "06 Kovács Évi", "07 Kovács Ede"));

    // Only its own spelling changes, so the user keeps the name.
    ui.open("login");
    ui.run([&] { dynamic_cast<RecordForm&>(ui.form()).eleje(); });
    ui.run([&] { dynamic_cast<RecordForm&>(ui.form()).hatra(); });
    ui.run([&] { dynamic_cast<RecordForm&>(ui.form()).javit(); });
    ui.fill("Név", "KOVÁCS ÉVA");
    ui.keys("<PgDown>");
    // The new name equals the old one but for case, so a check that counted the corrected record
    // itself would refuse it.
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_THAT(storedNames(),
                ElementsAre("01 " + userName, "02 KOVÁCS ÉVA", "06 Kovács Évi", "07 Kovács Ede"));

    // Another's name in another spelling is refused on a correction too.
    ui.run([&] { dynamic_cast<RecordForm&>(ui.form()).hatra(); });
    ui.run([&] { dynamic_cast<RecordForm&>(ui.form()).javit(); });
    ui.fill("Név", "kovács éva");
    // `fill` finishes the typing, which brings the first refusal; PgDown checks the same name
    // again and brings the second, and the record keeps its name.
    EXPECT_THAT(said(), ElementsAre("Van már ilyen tétel! Név: kovács éva"));
    ui.keys("<PgDown>");
    EXPECT_THAT(said(), ElementsAre("Van már ilyen tétel! Név: kovács éva"));
    EXPECT_THAT(storedNames(),
                ElementsAre("01 " + userName, "02 KOVÁCS ÉVA", "06 Kovács Évi", "07 Kovács Ede"));
}

TEST_F(Users, TwoUsersOfOneNameStoredEarlierLogInOnlyByTheirOwnSpelling)
{
    given<Login>({{"02", "Kata", passwordHash("alma"), ""}, {"03", "KATA", passwordHash("körte"), ""}});

    struct Case {
        const char* name;
        const char* password;
        const char* kod; // nullptr: refused
    };
    // When two names differ only by case, the exact spelling decides, and each password fits its
    // own row only. "kata" is refused although "alma" is 02's password, since it is spelled like
    // neither. The blanks around " KATA " are dropped before comparing.
    const Case cases[] = {{"Kata", "alma", "02"},     {"KATA", "körte", "03"},   {"KATA", "alma", nullptr},
                          {"Kata", "körte", nullptr}, {"kata", "alma", nullptr}, {" KATA ", "körte", "03"}};
    for (const Case& tried : cases) {
        // Nobody is logged in before a try, so a code left by the last success cannot pass for a
        // new one.
        becomeUser(context, {});
        const bool in = logIn(context, tried.name, tried.password);
        EXPECT_EQ(in, tried.kod != nullptr) << tried.name << " " << tried.password;
        EXPECT_EQ(context.fkod, QString(tried.kod ? tried.kod : "")) << tried.name << " " << tried.password;
        EXPECT_EQ(said(), tried.kod ? QStringList() : QStringList{"Hibás felhasználónév vagy jelszó!"});
    }
}

TEST_F(Users, APasswordIsTakenAsTypedAndNoneBeginsOrEndsWithABlank)
{
    const QString refused = "A jelszó nem kezdődhet és nem végződhet szóközzel!";
    struct Case {
        const char* kod;
        const char* password;
        bool taken;
    };
    const Case cases[] = {
        {"02", "alma ", false}, {"03", " alma", false}, {"04", "   ", false}, {"05", "al ma", true}};
    for (const Case& tried : cases) {
        addUser(tried.kod, QString("Felhasználó ") + tried.kod, tried.password);
        EXPECT_EQ(said(), tried.taken ? QStringList() : QStringList{refused}) << tried.password;
        user.willAnswer({Answer::Yes});
        ui.closeAll();
    }
    ASSERT_EQ(stored<Login>().size(), 2);
    EXPECT_EQ(stored<Login>().at(1).kod, "05");

    // The login form passes on the blanks too.
    for (const auto& [typed, in] : {std::pair{"al ma", true}, {"alma", false}, {" al ma", false}}) {
        becomeUser(context, {});
        ui.open("log_in");
        ui.keys(QString("Felhasználó 05<Enter>") + typed + "<Enter>");
        EXPECT_EQ(context.fkod, QString(in ? "05" : "")) << typed;
        if (!in) {
            EXPECT_THAT(said(), ElementsAre("Hibás felhasználónév vagy jelszó!")) << typed;
            ui.keys("<Esc>");
            // The program's next try waits a second after a wrong one, whichever dialog makes it.
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    }
}

TEST_F(Users, APasswordThatAnEarlierVersionStoredWithoutItsTrailingBlanksStillLogsIn)
{
    // Such a password was typed as "alma " and stored as "alma"; its user still types the blank.
    given<Login>({{"02", "Kata", passwordHash("alma"), ""}, {"03", "Béla", passwordHash(" körte"), ""}});
    EXPECT_TRUE(logIn(context, "Kata", "alma "));
    EXPECT_EQ(context.fkod, "02");
    EXPECT_TRUE(logIn(context, "Béla", " körte"));
    // A blank at the front gets no such allowance: the hash was made with it, so it must be typed.
    EXPECT_FALSE(logIn(context, "Béla", "körte"));
    EXPECT_THAT(said(), ElementsAre("Hibás felhasználónév vagy jelszó!"));
}

TEST_F(Users, AnUnknownNameCostsWhatAWrongPasswordCosts)
{
    using namespace std::chrono;
    // Gives the middle of three timings, so that one slow round does not decide: 5, 6 and 80 ms
    // count as 6. It calls `logIn` directly, because a try turned away for waiting would not
    // measure the password check.
    const auto costOf = [&](const QString& name) {
        std::vector<steady_clock::duration> times;
        for (int round = 0; round < 3; ++round) {
            const auto start = steady_clock::now();
            EXPECT_FALSE(logIn(context, name, "rossz jelszó"));
            times.push_back(steady_clock::now() - start);
        }
        std::ranges::sort(times);
        return times[1];
    };
    const steady_clock::duration wrongPassword = costOf(userName);
    const steady_clock::duration unknownName = costOf("Nincs Ilyen");
    EXPECT_THAT(said(), testing::Each("Hibás felhasználónév vagy jelszó!"));
    RecordProperty("wrongPasswordMs", int(duration_cast<milliseconds>(wrongPassword).count()));
    RecordProperty("unknownNameMs", int(duration_cast<milliseconds>(unknownName).count()));
    // Half leaves room for uneven timing: if a wrong password takes 100 ms, an unknown name must
    // take more than 50. A login that returned as soon as the name was not found would fail here.
    EXPECT_GT(unknownName, wrongPassword / 2) << duration_cast<milliseconds>(unknownName).count() << " ms, "
                                              << duration_cast<milliseconds>(wrongPassword).count() << " ms";
}

TEST_F(Users, EachWrongTryInARowWaitsLongerBeforeTheNext)
{
    using namespace std::chrono_literals;
    std::chrono::steady_clock::time_point now;
    // The clock is read through a reference to `now`, so the steps move time on without sleeping.
    LoginTries tries([&] { return now; });
    const QString wrong = "Hibás felhasználónév vagy jelszó!";
    const auto waitFor = [](int seconds) {
        return "Túl sok a hibás próbálkozás. Várjon még " + QString::number(seconds) + " másodpercet!";
    };
    // The waits after wrong tries in a row are 1, 2, 4, 8, 16 and then 30 seconds, where doubling
    // would give 32. Wrong tries at 0, 1 and 3 s leave a wait until 7 s; the one at 6.5 s is told
    // 1 second, as the half is rounded up, and does not lengthen the wait, so the good password at
    // 7 s gets in. That success starts the waits again at 1 second. During a wait even the good
    // password is turned away.
    const struct {
        std::chrono::milliseconds after;
        QString password;
        QString told; // empty: logged in
    } steps[] = {
        {0ms, "rossz", wrong},
        {0ms, userPassword, waitFor(1)},
        {1s, "rossz", wrong},
        {1s, userPassword, waitFor(1)},
        {1s, "rossz", wrong},
        {3500ms, "rossz", waitFor(1)},
        {500ms, userPassword, ""},
        {0ms, "rossz", wrong},
        {999ms, userPassword, waitFor(1)},
        {1ms, "rossz", wrong},
        {2s, "rossz", wrong},
        {4s, "rossz", wrong},
        {8s, "rossz", wrong},
        {16s, "rossz", wrong},
        {0ms, userPassword, waitFor(30)},
        {29s, "rossz", waitFor(1)},
        {1s, "rossz", wrong},
        {29s, "rossz", waitFor(1)},
        {1s, userPassword, ""},
    };
    int step = 0;
    for (const auto& [after, password, told] : steps) {
        now += after;
        becomeUser(context, {});
        EXPECT_EQ(tries.logIn(context, userName, password), told.isEmpty()) << step;
        EXPECT_EQ(said(), told.isEmpty() ? QStringList() : QStringList{told}) << step;
        ++step;
    }
    EXPECT_EQ(context.fkod, "01");
}

TEST_F(Users, TheWaitAfterAWrongTryHoldsForEveryLoginDialogOfTheProgram)
{
    // A closed dialog, or one opened again from the repair console, starts no count of its own.
    const QString wait = "Túl sok a hibás próbálkozás. Várjon még 1 másodpercet!";
    becomeUser(context, {});
    ui.open("log_in");
    ui.keys(userName + "<Enter>rossz<Enter>");
    EXPECT_THAT(said(), ElementsAre("Hibás felhasználónév vagy jelszó!"));
    ui.keys("<Esc>");
    for (const char* road : {"log_in", "javit"}) {
        if (QString(road) == "javit") {
            ui.open("javit");
            ui.keys("log_in<Enter>");
        } else {
            ui.open("log_in");
        }
        // Both roads must be tried within a second of the wrong password. The good password is
        // turned away on each, so the wait belongs to the program and not to the dialog.
        ui.keys(userName + "<Enter>" + userPassword + "<Enter>");
        EXPECT_EQ(context.fkod, "") << road;
        EXPECT_THAT(said(), ElementsAre(wait)) << road;
        ui.closeAll();
    }
}

} // namespace
} // namespace talvoro::test
