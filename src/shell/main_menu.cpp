/*
 * Holds the main menu as plain data: a tree in which pads contain bars and sub-menus, and a bar
 * names an entry of the catalogue with its arguments. Nothing is opened or tested while the tree
 * is built: rules are stored as function pointers, and texts in braces stay as they are written.
 * `mainMenuPads` takes a fresh tree, adds the saved queries and turns it into the desk's bars.
 * Only those bars call the rules and fill in the arguments, with the context as it is at that
 * moment.
 */
#include "shell/main_menu.h"

#include "framework/context.h"

namespace talvoro {

namespace {

using Items = std::vector<MenuItem>;

// For bars that must work before a client is chosen, such as the one that chooses it. An item
// without a condition of its own inherits the test for a client, so leaving this rule off such a
// bar would disable it until then.
bool always(const Context&)
{
    return true;
}

// The VAT above which an invoice is reported by itself was halved for 2015; before a year is chosen both
// thresholds stand on the menu.

bool until2014(const Context& context)
{
    // The year is 0 while none is chosen, and 0 passes this test without a case of its own. A
    // context in 2014 gets the 2MFt sub-menu alone, and one in 2015 no longer gets it.
    return context.year() <= 2014;
}

bool from2015(const Context& context)
{
    // Here 0 has to be named, because it would fail the comparison with 2015. Together the two
    // rules leave no gap: 2014 satisfies only the other one, 2015 only this one, and 0 both.
    // Whoever moves the boundary has to change both functions, or a year would show two sub-menus
    // or none.
    return context.year() == 0 || context.year() >= 2015;
}

// The client's folder is not known when the menu is built, so the pattern carries a mark that
// `argumentsOf` replaces at each click. With a client in C:/adat/KISBT the entry receives
// ",C:/adat/KISBT/folyo*.dbf". The mark has to match the one that is searched for there, otherwise
// it would reach the entry unreplaced. The comma in front belongs to the argument and is passed on
// with it. Queries for customers and for suppliers share this text and differ in the argument
// before it.
constexpr const char* allCurrentAccounts = ",{client}/folyo*.dbf";

} // namespace

// clang-format off
std::vector<MenuItem> mainMenu()
{
    // A caption with a text is a bar that runs that entry, a caption with `Items` is a sub-menu,
    // and empty braces are a separator. Many bars share one entry and differ only in their
    // arguments: "choice" gets "P" for one journal and "B" for another, so the arguments matter as
    // much as the name. "afa65_{yy}" becomes "afa65_15" in 2015. Bars without `when` need a
    // client. `shownWhen` only decides whether a sub-menu appears; its bars still need the client.
    // The caption of the pad "&Listák" is also a search key for `addFavourites`, so the two must
    // be changed together.
    return {
        {"&Cég", Items{
            MenuItem{"Ügyfél és év &választás", "cegvalt"}.when(always),
            {"&Cég törzsadatok", "ceg"},
            {},
            {"Évi &paraméterek", "setup"},
            MenuItem{"&Helyi paraméterek", "u_setup"}.when(always),
            MenuItem{"&Felhasználók", "login"}.when(always),
            {},
            MenuItem{"&Súgó", "help"}.when(always),
        }},
        {"&Törzsek", Items{
            {"&Számlatükör", "sztukor"},
            {"&Kontírozó kódok", "jogcim"},
            {"&Vevőtörzs", "vevo"},
            {"Szá&llítótörzs", "szallito"},
            {},
            {"Könyvelési &időszak", "idoszak"},
            {"&Telephely", "telep"},
            {"&Analitikus kódok", "anal"},
            {"&Bankok", "bankok"},
            {},
            {"Á&FA kulcsok", "afak"},
            {"&65-ös bevallás sorai", "afa65", {"afa65_{yy}"}},
            {"Különle&ges ÁFA kezelés", "kulafa"},
        }},
        {"&Főkönyv", Items{
            {"&Pénztár napló", "choice", {"P"}},
            {"&Bank napló", "choice", {"B"}},
            {"&Vevő napló", "choice", {"V"}},
            {"&Szállító napló", "choice", {"S"}},
            {},
            {"Ve&gyes napló", "tetel", {"Xtetel"}},
            {"&Jövedelem napló", "choice", {"J"}},
            {"&Eszköz napló", "choice", {"E"}},
            {"&Készlet napló", "choice", {"K"}},
            {"Különeges ÁF&A", "choice", {"A"}},
            {"&Nyitó napló", "tetel", {"Ntetel"}},
            {"&Záró napló", "tetel", {"Ztetel"}},
            {},
            {"Napló&fejek", "fejek"},
            {"Könyvelt &tételek", "tetel2"},
            {},
            {"Kü&lső feladás fogadása", "kulso"},
            {"NAV &import", "navtol"},
        }},
        {"F&olyószámla", Items{
            {"&Lekérdezés", "folyleker"},
            {"&Korosító listák", "lejart2"},
            {"Lekérdezés minden állományból &vevökkel", Items{
                {"Á&ltalános", "leker", {"folyo", allCurrentAccounts}},
                {"Vevönként,idöszakra &tételes", "leker", {"folyo", allCurrentAccounts, "mvevo"}},
                {"Vevönkénti ö&sszesítő", "leker", {"folyo", allCurrentAccounts, "vevo_forg"}},
            }},
            {"Lekérdezés minden állományból &szállítóval", Items{
                {"Á&ltalános", "leker", {"folyos", allCurrentAccounts}},
                {"Szállitóra, időszakra &tételes", "leker", {"folyos", allCurrentAccounts, "mszallito"}},
                {"Szállitóra ö&sszesen", "leker", {"folyos", allCurrentAccounts, "szall_forg"}},
            }},
            {},
            {"Kéz&i korrekció", "choice", {"F"}},
            {"&Automatikus korrekció", "foly_korr"},
            {"Ko&mpenzálások", "choice", {"Y"}},
            {},
            {"&Folyószámlás tételek", "folyo2"},
            {"&Zárt folyószámlás tételek", "folyo2", {"folyo_z"}},
            {"A&rchivált folyószámla", "folyo_archive"},
            {"Zárt folyószámla ar&chiválása", "foly_arch"},
        }},
        {"&Listák", Items{
            {"ÁFA k&ulcsos analitika", "nlista", {"A", "afa_tet"}},
            {"&65-s ÁFA részletes analitika", "nlista", {"A", "afa_tsor"}},
            {"6&5 -ös egyösszegű", "nlista", {"A", "afa_t1"}},
            {"ÁFA s&zámlaszámos", "nlista", {"A", "afa_tszsz"}},
            {"Szá&llítók ÁFA-s számlái", "leker", {"tetel", "tetel", "sz_0mf"}},
            MenuItem{"&2MFt ÁFA-s", Items{
                {"&Szállító egy összeg", "leker", {"tetel", "tetel", "sz_2mf"}},
                {"S&zállító összesen", "nlista", {"S", "2MFt"}},
            }}.shownWhen(until2014),
            MenuItem{"&1MFt ÁFA-s", Items{
                {"&Szállító egy összege", "leker", {"tetel", "tetel", "sz_1mf"}},
                {"S&zállító összesen", "nlista", {"S", "1MFt"}},
                {"&Vevő egy összege", "leker", {"tetel", "tetel", "v_1mf"}},
                {"V&evő összesen", "nlista", {"V", "1MFt"}},
            }}.shownWhen(from2015),
            {"1&00eFt ÁFA-s", Items{
                {"&Szállító egy összege", "leker", {"tetel", "tetel", "sz_100ef"}},
                {"S&zállító összesen", "nlista", {"S", "100eFt"}},
                {"&Vevő egy összege", "leker", {"tetel", "tetel", "v_100ef"}},
                {"V&evő összesen", "nlista", {"V", "100eFt"}},
            }},
            {},
            {"Karton &szemle", "kart_kuk"},
            {"&Karton tételei", "listak", {"2"}},
            {"&Főkönyvi kivonat", "listak", {"1"}},
            {"&Eredmény kimutatás", "listak", {"0"}},
            {"&Napi egyenlegek", "listak", {"6"}},
            {},
            {"&Rendezetlen szállító számlák", "nlista1", {"S", "nyszall"}},
            {"&Analitikus lista", "leker", {"stetel", "ns*.dbf", "anal"}},
            {"&Tételek általános lekérdezése", "leker", {"tetel"}},
        }},
        {"&Zárások", Items{
            {"&Havi zárás", "zar", {"1"}},
            {"&Logikai ellenőrzés", "logell"},
            {},
            {"Mérleg &beállítása", "merlegbe"},
            {"&Mérleg nyomtatása", "merlegny"},
            {},
            {"Éves &zárás", "zar", {"2"}},
            {"Éves &nyitás", "nyit"},
            {"Zárt &folyószámla zárás", "folyo_close"},
            {},
            {"Könyvelés &vissza", "urit"},
            {"Ú&jra könyvelés", "ujra"},
        }},
        {"Tár&gyieszköz", Items{
            {"&Kartonok", "eszkoz"},
            {"É&rtékcsökkentés", "ecs"},
            {"Eszköz&csoportok", "jellemzo"},
            {"Eszköz &mozgásnemek", "mozgnem"},
            {"&Befektetési tükör", "nlista", {"T", "btukor"}},
            {"Écs.&főkönyvi feladás,kontír lista", "nlista", {"T", "ecs_kont"}},
            {"&Aktiválás feladása", "nlista", {"T", "akt_kont"}},
            {"K&isértékű eszközök", "kisertek"},
            {"&Leltár", "eszkoz_lel"},
        }},
        {"Pé&nztárkönyv", Items{
            {"&Napló", "naplo1"},
            {"&Mozgásnemek", "kkod"},
            {"&Oszlopok", "oszlop"},
            {"&Listák", Items{
                {"&Bizonylat lista", "nlista", {"Y1"}},
                {"&Könyvelési kódonként", "nlista", {"Y2"}},
                {"&Tételes ÁFA lista", "nlista", {"Y3"}},
            }},
            {},
            {"Átemelés &DOS-ból", "nf_conv_naplo"},
        }},
        {"Bé&r", Items{
            {"&Karton", "szemely"},
            {"&Import", "caf_imp"},
            {"&Listák", Items{
                {"&Kifizetési jegyzék", "blista", {"H1"}},
                {"KIfizetési jegyzék &aláírással", "blista", {"H2"}},
                {"&Tikettt", "blista", {"T"}},
                {"&Utalási jegyzék", "blista", {"U"}},
                {"&Nyugdíjpénztár", "bernyp"},
                {"&Bérkarton", "blista", {"B"}},
                {"Bérö&sszesítő", "blista", {"O"}},
                {"Tá&vollét", "blista", {"V"}},
                {"N&Y29", "blista", {"NY29"}},
            }},
            {"&Pótlékok lekérdezése", "leker", {"berpot"}},
            {},
            {"&Befizetés meghatározása", "berfiz0"},
            {"Kö&nyvelés", "blista", {"K"}},
            {"&Export", Items{
                {"2508A-M", "blista", {"2508"}}, {"2558", "blista", {"2558"}},
                {"2408A-M", "blista", {"2408"}}, {"2458", "blista", {"2458"}},
                {"2308A-M", "blista", {"2308"}}, {"2358", "blista", {"2358"}},
                {"2208A-M", "blista", {"2208"}}, {"2258", "blista", {"2258"}},
                {"2108A-M", "blista", {"2108"}}, {"2158", "blista", {"2158"}},
                {"2008A-M", "blista", {"2008"}}, {"2058", "blista", {"2058"}},
                {"1908A-M", "blista", {"1908"}}, {"1958", "blista", {"1958"}},
            }},
            {},
            {"&Törzsek", Items{
                {"Fo&gl.jogcímek", "berjogv"},
                {"&Magánnyugdíjpénztárak", "mpenztar"},
                {"&FEOR", "feor"},
                {"&Városok", "varos"},
                {"&Jövedelmek", "berjov"},
                {"&Levonások", "berlevt"},
                {"&Cafetériák", "cafet"},
                {"Év &paraméterek", "evpar", {"evpar{yy}"}},
                {"Év &napjai", "ev_napjai"},
                {"&Kilépés módja", "kilepo"},
                {"&Országok", "orszag"},
                {"Közterület &tipus", "kozter"},
                {"Könyvelés &beállítása", "berkonyv"},
            }},
        }},
        {"Sz&ervíz", Items{
            {"&Indexelés", "reindex"},
            {"&Struktúra ellenőrzés", "structure_check"},
            {"&Javító program", "javit"},
            {},
            {"&Audit XML export", "audit"},
            {"&Bér feladás DOS-ból", "berfel"},
            {"Jogcím &25-27%", "afa27"},
        }},
        MenuItem{"&Kilépés", "quit"}.when(always),
    };
}
// clang-format on

} // namespace talvoro
