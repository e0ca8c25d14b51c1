#include "platform/desktop/path.h"
#include "rows/ceg.h"
#include "shell/rules/clients.h"
#include "shell/rules/installation.h"
#include "shell/rules/installer.h"
#include "shell/rules/users.h"
#include "shell/start_up.h"
#include "shell/subsystems.h"
#include "support/forms/driver.h"
#include "support/office/office.h"

#include <QDir>

#include <iostream>
#include <thread>

namespace talvoro::test {
namespace {

using testing::ElementsAre;

/// The ini keys of a workstation that starts as the office's user, without the login.
const QByteArray ownUser = "Code=01\nPassword=" + userPassword.toUtf8();

/// A test office, on the local disk or on a file server (`OfficeOnShare`).
template <typename Installation>
struct StartOf : testing::Test, Installation {
    StartOf() : Installation({addAllEntries})
    {
        this->context.enter({}, {});
        becomeUser(this->context, {});
    }

    /// A workstation's folder whose ini file names the folders under `shared`.
    QString workstation(const QString& name, const QString& shared, const QByteArray& moreKeys = {})
    {
        const TempFolder& folder = this->folder;
        makeFolder(folder / name);
        const QString ini = "[Defaults]\nTorzsPath=%1/adat\nStrukturaPath=%1/struktura\nRiportPath=%1/riport\n"
                            "RegistryPath=%1/registry\n";
        writeFile(joinPath(folder / name, iniFileName), ini.arg(shared).toUtf8() + moreKeys);
        return folder / name;
    }

    void start(const QString& programFolder)
    {
        ui.run([this, programFolder] { guard = startUp(this->context, programFolder); });
    }

    std::unique_ptr<SingleCopyGuard> guard;
    Driver ui{*this};
};

using StartUp = StartOf<Office>;

TEST_F(StartUp, FirstStartAsksForTheOfficeItsUserAndAClient)
{
    const QString fresh = workstation("fresh", ".");
    ASSERT_TRUE(install(context, fresh, sourcePath("")));
    start(fresh);

    EXPECT_THAT(ui.clipped(), ElementsAre());
    ui.keys("Új Iroda<Enter>06-1/234-5678<Enter>Anna<Enter>alma<Enter>körte<Enter><Enter>");
    EXPECT_THAT(said(), ElementsAre("A két jelszó nem egyezik!"));
    ui.fill("Jelszó még egyszer", "alma");
    ui.press("Rendben");
    ui.keys("Első Bt.<Enter>2025<Enter><Enter>");

    EXPECT_TRUE(guard);
    EXPECT_EQ(QDir::cleanPath(context.datapath), fresh + "/adat/ElsőBt_/2025");
    EXPECT_EQ(stored<Kv>().at(0).cegnev, "Új Iroda");
    // The office's telephone is the preparer's in the VAT return.
    EXPECT_EQ(u_setup(context, "KVTEL").text(), "06-1/234-5678");
    EXPECT_TRUE(logIn(context, "Anna", "alma"));
    EXPECT_EQ(ui.desk().windowTitle(),
              "Talvoro ügyviteli rendszer - verzió:" + context.verz + " - Első Bt. - 2025");
}

TEST_F(StartUp, WrongPasswordIsAskedAgainAndCancellingEndsTheProgram)
{
    const QString second = workstation("second", "..", "UserId=" + userName.toUtf8());
    writeFile(second + "/vevo_a.sel", "");
    start(second);
    ui.keys("rossz<Enter>");
    EXPECT_THAT(said(), ElementsAre("Hibás felhasználónév vagy jelszó!"));
    ui.keys("<Esc>");
    EXPECT_FALSE(guard);
    EXPECT_FALSE(fileExists(second + "/vevo_a.sel"));

    // The start again shares the catalogue, and so the wait after the wrong try, of the first.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    start(second);
    ui.keys(userPassword + "<Enter><Enter><Enter>");
    EXPECT_TRUE(guard);
    EXPECT_EQ(context.fkod, "01");
    EXPECT_EQ(stored<Ceg>().at(0).cégnév, "Minta Kft.");
}

TEST_F(StartUp, QuittingAsksBeforeItDropsAnUnsavedRecord)
{
    start(workstation("first", "..", ownUser));
    ui.keys("<Enter><Enter>");
    ui.open("login");
    ui.keys("<Ins>02");
    user.willAnswer({Answer::No, Answer::Yes});
    ui.menu("Kilépés");
    EXPECT_TRUE(ui.isOpen("login"));
    EXPECT_TRUE(ui.desk().isVisible());
    ui.menu("Kilépés");
    EXPECT_FALSE(ui.desk().isVisible());
}

TEST_F(StartUp, OneCopyRunsOnEachIniFile)
{
    start(workstation("first", "..", ownUser));
    ui.keys("<Enter><Enter>");
    const auto firstCopy = std::move(guard);
    ASSERT_TRUE(firstCopy);

    start(folder / "first");
    EXPECT_FALSE(guard);
    EXPECT_THAT(said(), ElementsAre("Egyszer már belépett ebbe a rendszerbe!"));

    start(workstation("second", "..", ownUser));
    ui.keys("<Enter><Enter>");
    EXPECT_TRUE(guard);
    EXPECT_THAT(said(), ElementsAre());
}

TEST_F(StartUp, TheWorkstationsOwnUserStartsWithoutTheLoginOnlyByThePassword)
{
    given<Login>({{"02", "Másik Iroda Admin", passwordHash("másik"), ""}});
    struct Case {
        const char* keys;
        QStringList heard;
        const char* asked; // the user on the login form; nullptr: it did not open
    };
    const Case cases[] = {
        {"Code=01\nPassword=titok", {}, nullptr},
        {"Code=01", {}, "Próba Piroska"},
        {"Code=01\nPassword=rossz", {}, "Próba Piroska"},
        {"Code=01\nPassword=titok ", {}, nullptr},
        {"Code=01\nPassword=TITOK", {}, "Próba Piroska"},
        {"Code=02\nPassword=titok", {}, "Másik Iroda Admin"},
        {"Code=02\nUserId=Próba Piroska", {}, "Másik Iroda Admin"},
        {"Code=99\nUserId=Próba Piroska", {"Nincs ilyen kódú felhasználó: 99"}, "Próba Piroska"},
    };
    int number = 0;
    for (const Case& tried : cases) {
        const QString station = workstation(QString("station%1").arg(++number), "..", tried.keys);
        becomeUser(context, {});
        start(station);
        EXPECT_EQ(said(), tried.heard) << tried.keys;
        EXPECT_EQ(ui.isOpen("log_in"), tried.asked != nullptr) << tried.keys;
        if (tried.asked) {
            EXPECT_EQ(context.fkod, "") << tried.keys;
            EXPECT_EQ(ui.value("Felhasználó"), tried.asked) << tried.keys;
            EXPECT_EQ(ui.value("Jelszó"), "") << tried.keys;
            EXPECT_EQ(ui.focused(), "Jelszó") << tried.keys;
            ui.keys("<Esc>");
            EXPECT_FALSE(guard) << tried.keys;
        } else {
            EXPECT_EQ(context.fkod, "01") << tried.keys;
            ui.keys("<Enter><Enter>");
            EXPECT_TRUE(guard) << tried.keys;
        }
        guard.reset();
        ui.closeAll();
    }

    // The password typed on the form that the code opened logs in as any typed one.
    start(workstation("typed", "..", "Code=01"));
    ui.keys(userPassword + "<Enter><Enter><Enter>");
    EXPECT_TRUE(guard);
    EXPECT_EQ(context.fkod, "01");
}

/// A workstation of the local disk whose ini names the folders of a file server, started while the server goes
/// at a call of a sound start, by turns as a server that no longer answers and as a share unmounted lazily. A
/// start that stops says so in the share's words; nothing is made on the local disk under the share's path; and
/// once the share is back the workstation starts.
using SharedStartUp = StartOf<OfficeOnShare>;

TEST_F(SharedStartUp, AStartWhileTheShareGoesStopsInTheSharesWordsAndMakesNothingUnderItsPath)
{
    if (!share.isMounted())
        GTEST_SKIP() << "no share: " << share.whyNotMounted().toStdString();
    const QString local = workstation("helyi", share.path(), ownUser);
    const auto startAndChoose = [&] {
        start(local);
        // The client's choice and its year, where the start came so far.
        try {
            ui.keys("<Enter><Enter>");
        } catch (const std::exception&) {
        }
        return said().join(u'|');
    };
    share.clear();
    ASSERT_EQ(startAndChoose(), "");
    ASSERT_TRUE(guard);
    const int calls = share.count(FaultShare::Call::Any);
    guard.reset();
    int runs = 0, started = 0;
    for (const FaultShare::Gone how : {FaultShare::Gone::NotConnected, FaultShare::Gone::Unmounted}) {
        for (const int call : FaultShare::sweep(calls, 6)) {
            const char* name = how == FaultShare::Gone::Unmounted ? "unmounted" : "gone";
            SCOPED_TRACE(testing::Message() << name << " at call " << call << " of " << calls);
            share.goAwayAt(FaultShare::Call::Any, call, how);
            const QString told = startAndChoose();
            ui.closeAll();
            if (share.isGone() && how == FaultShare::Gone::Unmounted) {
                EXPECT_THAT(filesIn(share.path()), testing::IsEmpty());
                EXPECT_THAT(foldersIn(share.path()), testing::IsEmpty());
            }
            share.comeBack();
            ++runs;
            std::cout << "share, start " << name << " at call " << call << " of " << calls << ": told \""
                      << told.toStdString() << "\", " << (guard ? "started" : "not started") << "\n";
            for (const char* wrong : {"Hiányzik", "Nincs meg az inicializáló", "Transport endpoint",
                                      "másik program", "éve ennek az"})
                EXPECT_FALSE(told.contains(wrong)) << told.toStdString();
            if (guard)
                ++started;
            else
                EXPECT_FALSE(told.isEmpty()) << "a start that stopped said nothing";
            guard.reset();
            ASSERT_EQ(startAndChoose(), "");
            EXPECT_TRUE(guard);
            guard.reset();
            ui.closeAll();
        }
    }
    std::cout << "share sweep of the start: " << runs << " runs, " << started << " started\n";
}

/// "Éves nyitás" from the menu of a started workstation while the share goes at a few calls of a sound opening,
/// by turns as a server that no longer answers and as a share unmounted lazily: once the share is back, 2027 is
/// chosen by the client's choice exactly where "Nyitás kész!" was said.
TEST_F(SharedStartUp, AYearOpenedFromTheMenuWhileTheShareGoesIsThereExactlyWhereItSaysSo)
{
    if (!share.isMounted())
        GTEST_SKIP() << "no share: " << share.whyNotMounted().toStdString();
    start(workstation("helyi", share.path(), ownUser));
    ui.keys("<Enter><Enter>");
    ASSERT_TRUE(guard);
    ASSERT_THAT(said(), ElementsAre());
    const QString onServer = share.server() + "/adat/MintaKft_/2027";
    const auto openNextYear = [&] {
        ui.menu("Zárások", "Éves nyitás");
        QStringList told = said();
        told.removeAll("A 2027 év nyitása indulhat?");
        return told.join(u'|');
    };
    const auto chosen = [&] {
        const bool isChosen = chooseYear(context, "MintaKft_", "2027");
        said();
        EXPECT_TRUE(chooseYear(context, "MintaKft_", "2026"));
        return isChosen;
    };
    const auto takeBackTheYear = [&] {
        context.workstation.forgetClosedTables();
        ASSERT_TRUE(QDir(onServer).removeRecursively());
    };
    share.clear();
    ASSERT_EQ(openNextYear(), "Nyitás kész!");
    const int calls = share.count(FaultShare::Call::Any);
    ASSERT_TRUE(chosen());
    takeBackTheYear();
    int runs = 0, opened = 0;
    for (const FaultShare::Gone how : {FaultShare::Gone::NotConnected, FaultShare::Gone::Unmounted}) {
        for (const int call : FaultShare::sweep(calls, 4)) {
            const char* name = how == FaultShare::Gone::Unmounted ? "unmounted" : "gone";
            SCOPED_TRACE(testing::Message() << name << " at call " << call << " of " << calls);
            share.goAwayAt(FaultShare::Call::Any, call, how);
            const QString told = openNextYear();
            if (share.isGone() && how == FaultShare::Gone::Unmounted && QFileInfo::exists(context.cegpath))
                ADD_FAILURE() << "the client's folder was made on the local disk";
            share.comeBack();
            ui.closeAll();
            ++runs;
            const bool isChosen = chosen();
            std::cout << "share, year opening from the menu " << name << " at call " << call << " of " << calls
                      << ": told \"" << told.toStdString() << "\", "
                      << (isChosen ? "2027 chosen" : "2027 not there") << "\n";
            EXPECT_EQ(isChosen, told.endsWith("Nyitás kész!")) << told.toStdString();
            if (isChosen) {
                ++opened;
                takeBackTheYear();
            }
        }
    }
    std::cout << "share sweep of the year opening from the menu: " << runs << " runs, " << opened
              << " opened\n";
}

} // namespace
} // namespace talvoro::test
