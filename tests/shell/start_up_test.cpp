#include "platform/desktop/path.h"
#include "rows/ceg.h"
#include "shell/rules/installation.h"
#include "shell/rules/installer.h"
#include "shell/rules/users.h"
#include "shell/start_up.h"
#include "shell/subsystems.h"
#include "support/forms/driver.h"
#include "support/office/office.h"

#include <QDir>

#include <thread>

namespace talvoro::test {
namespace {

using testing::ElementsAre;

/// The ini keys of a workstation that starts as the office's user, without the login.
const QByteArray ownUser = "Code=01\nPassword=" + userPassword.toUtf8();

struct StartUp : testing::Test, Office {
    StartUp() : Office({addAllEntries})
    {
        context.enter({}, {});
        becomeUser(context, {});
    }

    /// A workstation's folder whose ini file names the folders under `shared`.
    QString workstation(const QString& name, const QString& shared, const QByteArray& moreKeys = {})
    {
        makeFolder(folder / name);
        const QString ini = "[Defaults]\nTorzsPath=%1/adat\nStrukturaPath=%1/struktura\nRiportPath=%1/riport\n"
                            "RegistryPath=%1/registry\n";
        writeFile(joinPath(folder / name, iniFileName), ini.arg(shared).toUtf8() + moreKeys);
        return folder / name;
    }

    void start(const QString& programFolder)
    {
        ui.run([this, programFolder] { guard = startUp(context, programFolder); });
    }

    std::unique_ptr<SingleCopyGuard> guard;
    Driver ui{*this};
};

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

} // namespace
} // namespace talvoro::test
