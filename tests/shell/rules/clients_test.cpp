/*
 * Tests how a client gets its folder, how it is created as a whole or not at all, and how a year
 * is chosen. The Office fixture starts with the client in "MintaKft_" and the year 2026. Creating
 * a client or choosing a year moves the context to the new folder, so the tests compare the
 * context's paths as well as the stored tables.
 */
#include "platform/desktop/path.h"
#include "rows/ceg.h"
#include "rows/setup.h"
#include "rows/ugyfel.h"
#include "shell/rules/clients.h"
#include "support/office/office.h"

namespace talvoro::test {
namespace {

using testing::ElementsAre;

struct Clients : testing::Test, Office {};

TEST(ClientFolder, IsShortSafeAndFree)
{
    // The first name differs in case from the "MintaKft_" that is wanted below, so the comparison
    // must ignore case.
    const QStringList taken{"mintakft_", "Hosszúnevű", "Hosszúnev0"};
    // Spaces go, and characters unfit for a path become "_". "Hosszú nevű cég" is cut to the ten
    // letters "Hosszúnevű", which is taken; a digit then replaces the last letter, and as
    // "Hosszúnev0" is taken too, the result is "Hosszúnev1". "Standard", "2026" and "Con" get a
    // digit although nobody has them: they would clash with the template's folder, a year's folder
    // and a Windows device name.
    for (const auto& [name, folder] : std::map<QString, QString>{{"Árvíz Bt.", "ÁrvízBt_"},
                                                                 {"Minta Kft.", "MintaKft_0"},
                                                                 {"Hosszú nevű cég", "Hosszúnev1"},
                                                                 {"../..\\C:*,", "______C___"},
                                                                 {"Standard", "Standard0"},
                                                                 {"2026", "20260"},
                                                                 {"Con", "Con0"}})
        EXPECT_EQ(clientFolderName(name, taken), folder);
}

TEST_F(Clients, NewClientIsWholeWhenTheSubsystemsSeeIt)
{
    QStringList seen;
    // The handlers run inside createClient() and read the new client's own tables, so its company
    // row and parameters must be there before either event is raised.
    for (const auto event : {Catalogue::Event::ClientCreated, Catalogue::Event::YearChosen})
        context.catalogue.on(event, [&](Context&) {
            seen << stored<Ceg>().at(0).cégnév + ' ' + setup(context, "ELOEV").text();
        });

    ASSERT_TRUE(createClient(context, " Második  Bt.", 2024));

    EXPECT_THAT(seen, ElementsAre("Második Bt. 2023", "Második Bt. 2023"));
    EXPECT_EQ(context.datapath, folder / "adat/MásodikBt_/2024");
    EXPECT_TRUE(folderExists(context.eszkozpath));
    EXPECT_THAT(lines(nuse<Ugyfel>(context), {"konyvtar", "ev"}),
                ElementsAre("MintaKft_|2026", "MásodikBt_|2024"));
}

TEST_F(Clients, FailedCreationLeavesNothing)
{
    // The failure comes from a subsystem's handler, when the creation is already under way, so
    // what was made up to then has to be undone.
    context.catalogue.on(Catalogue::Event::ClientCreated, [](Context&) { throw Failure("Megtelt a lemez!"); });

    EXPECT_FALSE(createClient(context, "Fél Kft.", 2025));

    EXPECT_THAT(said(), ElementsAre("Megtelt a lemez!"));
    EXPECT_EQ(stored<Ugyfel>().size(), 1u);
    EXPECT_FALSE(folderExists(folder / "adat/FélKft_"));
    EXPECT_EQ(context.datapath, folder / "adat/MintaKft_/2026");
}

TEST_F(Clients, ChosenYearGetsItsParametersAndIsRemembered)
{
    ASSERT_TRUE(
        context.transact([&](Change& change) { change.remove(*nuse<talvoro::Setup>(context).find("ELOEV")); }));
    // The year's parameters are now wrong in two ways, one missing and one with a false value,
    // beside one that is the user's own.
    setParameter("AKTEV", "1999");
    setParameter("SAJAT", 7);

    changeYear(2027);
    EXPECT_EQ(stored<Ugyfel>().front().ev, "2027");
    // Coming back to 2026 sets AKTEV to the year and ELOEV to the one before, but leaves SAJAT
    // alone.
    changeYear(2026);

    EXPECT_EQ(setup(context, "AKTEV"), "2026");
    EXPECT_EQ(setup(context, "ELOEV"), "2025");
    EXPECT_EQ(setup(context, "SAJAT"), 7);
}

TEST_F(Clients, OnlyAYearWithParametersInsideTheSystemFolderCanBeChosen)
{
    // The folder exists but holds no parameters, so it does not count as a year.
    makeFolder(folder / "adat/MintaKft_/2025");
    EXPECT_FALSE(chooseYear(context, "MintaKft_", "2025"));
    // This path leads to the very folder of the client, and is refused all the same for its form.
    EXPECT_FALSE(chooseYear(context, "../adat/MintaKft_", "2026"));
    EXPECT_THAT(said(), ElementsAre("Nincs 2025. éve ennek az ügyfélnek!",
                                    "Hibás az ügyfél könyvtárneve: ../adat/MintaKft_"));
    EXPECT_EQ(context.cegevm, "2026");
}

} // namespace
} // namespace talvoro::test
