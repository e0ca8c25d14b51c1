/*
 * Exports monthly sheets for employees put into the tables beforehand and compares them with lines
 * written out here. A test changes `person`, `settings` and `pay`, calls `hire` to store them,
 * adds rows of other tables and only then runs an export; a change made after `hire` doesn't reach
 * the tables. The first test compares whole files over twelve editions, while the others pick out
 * a few codes with `linesOf`.
 */
#include "returns_office.h"

namespace talvoro::test {
namespace {

using MSheets = ReturnsOffice;

// The tables stay in 2025 while the form's year goes from 2016 to 2025, so the period reads 2025
// in each edition and the differences come from the form.
TEST_F(MSheets, EveryEditionOfAnEmployeeWhoReachesEverySection)
{
    person.kilepett = {2025, 12, 20};
    person.hadoazon = "8999999999";
    person.htars = "Nagy Pál";
    settings.adojova = "F";
    settings.heti_ora = 30;
    // More than the wage of 205 000 on 12156, so that 266 660 - 205 000 = 61 660 is left over; 15
    // % of that, 9 249, shows on 25027 from edition 210 on.
    settings.gyerkedv = 266'660;
    settings.gyeroszt = "M";
    settings.start = 1;
    settings.starttip = "B";
    // Many of these amounts differ by one, so a code that carries a neighbouring column shows up:
    // `csk_tebj` comes back as 24182=11 and `csk_pebj` as 24184=12.
    pay = {.rendjov = 200'000,
           .nemrend = 10'000,
           .egyeb = 1000,
           .szja = 900,
           .szja25 = 100.5_m,
           .gyerkedv = 30'000,
           .szja30anya = 7,
           .elsohazas = 5000,
           .csk_tebj = 11,
           .csk_pebj = 12,
           .csk_nyugd = 13,
           .nyugdij8 = 14,
           .egbizt = 15,
           .egbiztp = 16,
           .munka_val = 17,
           .tbjar = 18,
           .ekho_szja = 19,
           .ekho_nyj = 20,
           .ekho_tej = 21,
           .eszo = 22,
           .nyug_biz_a = 23,
           .szocadokdv = 24,
           .munka_ado = 25,
           .start = 26,
           .start25 = 20,
           .ekho_nybj = 27,
           .ekho_ebj = 1,
           .eba_alap = 300'000,
           .nyb_alap = 1000,
           .egb_alap = 29,
           .mvj_alap = 30,
           .start_al = 100,
           .ekho_alap = 31,
           .supbr_alap = 50};
    hire();
    given<Berjov>({{.jov_kod = "10", .ber = "N", .a08 = 365},
                   {.jov_kod = "11", .ber = "I", .a08 = 365},
                   {.jov_kod = "12", .ber = "I", .a08 = 424},
                   {.jov_kod = "13", .jov_nev = "OSZTALÉK", .ber = "N", .a08 = 424}});
    // Both months need the rows, because `monthOf` exports January for some editions and July for
    // the others.
    for (const QString month : {"01", "07"})
        given<Berpot>({{"007", month, "10", 0, 5000},
                       {"007", month, "11", 0, 3000},
                       {"007", month, "12", 0, 2000},
                       {"007", month, "13", 0, 1000}});
    given<Eltart>({{.szekod = "007",
                    .gyneve = "Ede",
                    .szul_hely = "3300",
                    .adoszama = "81",
                    .orszag = "AT",
                    .lakhely = "4000",
                    .lakcimu = "Ó",
                    .lakcimhsz = "2",
                    .eltartmin = "1",
                    .jogcime = "A",
                    .valtdatum = {2024, 1, 2},
                    .kedvtip = "4",
                    .anyatip = "3"}});

    // These lines stand by themselves in each edition and come a second time, up to edition 200,
    // after 22439.
    const QString separate = "12177=1|14117=5000|12172=8000|14144=3000";
    // The groups stand in the file's order, since the whole text is compared. January and July
    // both have 31 days, which lets "2025MM31" serve either month. From 190 on the relief's base
    // on 24017 is 290 800. For 220-250, 13 % of 300 000 is 39 000 and 6.5 % of 290 800 is 18 902
    // on 24026; 39 000 - 2 x 18 902 leaves 1 196 on 24032.
    const QStringList expected{
        "$ny_azon=YY08M|$d_lapok_száma=3|$d_lap1=YY08M-09,1|$d_lap2=YY08M-10,1|$info=Minta Kft.{61}",
        "13841=12345678210|13842=|13843=Minta Kft.{60}|13844=8123456789|13845=2|13846=AT|6275=Dr.|14807=Kis Anna",
        "14808=Éva|17052=Kis|17053=Anna Éva|17054=Tóth|17055=Ida Mária|13854=Eger{30}|13855=20010510",
        "16697=2025MM01|16698=2025MM31|16672=123456789",
        "160-170:23592=N",
        "160-160:24251=N",
        "12152=12345678210|12151=|17010=Kis|17011=Anna Éva|17012=Dr.|12154=8123456789",
        separate,
        "12156=205000",
        "220-250:25142=205000",
        "160-205:22819=266660",
        "170-205:24543=266660",
        "24461=2|24456=20240102",
        "210-250:24904=4|24335=A|24334=1",
        "230-250:25288=3",
        "24318=81{10}|24319=Ede{40}",
        "160-160:24320=Eger{30}|24321={8}|24322={40}|24323=X|24324=Ausztria{30}|24325=4000|24326=Debrecen{30}",
        "160-160:24327=Ó{30}|24328={20}|24329=2{6}|24330={4}|24331={4}|24332={4}|24333={4}",
        "160-205:24334=1|24335=A|22829=180014",
        "160-195:22818=205000",
        "210-250:25099=33333|25100=33333|24257=8999999999|24256=Nagy Pál",
        "210-240:25101=300000|25102=266660",
        "250-250:25102=0|25101=266660",
        "22830=800|22831=800",
        "220-250:25141=300000",
        "230-250:25283=300000",
        "160-195:22414=12345678210|22415=|22416=8123456789|22419=Kis|22420=Anna Éva",
        "160-170:23786=20251220",
        "22494=2025MM01|22495=2025MM31|22496[1]=0|22497[1]=20|22498[1]={6}|22499[1]=001",
        "160-180:24014[1]=05",
        "190-250:24014[1]=18",
        "23698[1]=2025MM01|23699[1]=2025MM31|23771=300000|23772=23",
        "160-180:24015=75000|24016=24",
        "190-250:24017=290800|24018=24",
        "160-160:24026=9375|24032=60750",
        "170-170:24026=8250|24032=49500",
        "180-180:24026=7313|24032=43875",
        "190-190:24026=28353|24032=1794",
        "195-200:24026=25445|24032=1610",
        "205-210:24026=22537|24032=1426",
        "220-250:24026=18902|24032=1196",
        "205-250:25072=2025MM01|25073=2025MM31|25074[1]=0|25075[1]=20|25076[1]={6}|25077[1]=001|25081=I|25019=300000",
        "205-205:25017=55500|25025=13|25018=13|25024=61660",
        "210-240:25017=18",
        "250-250:25017=55500",
        "210-250:25025=9249|25027=9249|25018=13|25024=61660",
        "250-250:14144=1000|14145=150|14146=150",
        "15816=12345678210|15820=|17068=Kis|17069=Anna Éva|17070=Dr.|15819=8123456789|16494=2025MM01|16495=2025MM31",
        "13653[1]=4112|13654[1]=2025MM01|13655[1]=2025MM31|16496[1]=0",
        "210-250:24600=X",
        "16497[1]=20",
        "160-240:16498[1]={6}",
        "250-250:16498[1]=240203",
        "16499[1]=001|13659[1]=30|13660[1]=2025MM01|13661[1]=2025MM31",
        "160-160:13715[1]=23",
        "170-250:13715[1]=I",
        "20127=20251220",
        "160-200:22429=12345678210|22430=|22431=8123456789|22433=Dr.|22434=Kis|22435=Anna Éva",
        "160-200:22436=2025MM01|22437=2025MM31|22438[1]=0|22439[1]=20|" + separate,
        "160-200:22456=I|22440[1]={6}|22441[1]=001|20595[1]=22|20596[1]=1000|24185[1]=14|24181[1]=12000|24183[1]=9000",
        "160-200:24185[1]=30000|24182[1]=11|24184[1]=12|24186[1]=13|24177[1]=61660|24178[1]=9249|24180[1]=9249",
        "160-200:20822[1]=25|20832[1]=30|20834[1]=17|20826[1]=29|20828[1]=15|20829[1]=29|20831[1]=16",
        "22472=12345678210|22473=|22474=8123456789|22476=Dr.|22477=Kis|22478=Anna Éva|22479=2025MM01|22480=2025MM31",
        "22481[1]=0|22482[1]=20|22483[1]={6}|22484[1]=001|22485[1]=5|21200[1]=2025MM01|21201[1]=2025MM31",
        "23638[1]=1000|23639[1]=270|23723[1]=26|23749[1]=260|23597[1]=1000|23598[1]=170|23601[1]=1000|23602[1]=70",
        "23725[1]=20|23750[1]=100|23752[1]=0|23751[1]=0",
        "22458=12345678210|22459=|22460=8123456789|22462=Dr.|22463=Kis|22464=Anna Éva|22465=2025MM01|22466=2025MM31",
        "22467[1]=0|22468[1]=20|22469[1]={6}|22470[1]=001|23590=1|16601=31|15936=28|16603=31|15924=19|15925=20|15926=21",
    };
    for (const int edition : editions) {
        // The division drops the half-year: 190 and 195 both give "1908M", run for January and for
        // July.
        const QString form = QString::number(edition / 10) + "08M";
        context.run("exp" + form, {monthOf(edition)});
        // Editions before 200 keep the blank after "Dr" in the file name, the later ones leave it
        // out.
        expectFile(form + (edition < 200 ? "_Dr Ki007.imp" : "_DrKi007.imp"), edition, expected);
    }
    EXPECT_EQ(said(), QStringList());
}

TEST_F(MSheets, ReliefsFollowTheirLetterHoursAndAge)
{
    struct Case {
        QString letter;
        int hours;
        int daysAgo; ///< 0 is no date
        QString lines;
    };
    // 13 % of the base of 700 000 is 91 000 before the relief. With "5" at 20 hours the cap is 290
    // 800 x 20 / 40 = 145 400; 6.5 % of it is 9 451, and 91 000 - 2 x 9 451 = 72 098 stays on
    // 24032. Hours of 0 count as full time. "V" at 20 hours isn't cut but has twice the cap, 581
    // 600.
    const Case cases[] = {
        {"5", 20, 0, "24014[1]=08|24017=145400|24026=9451|24032=72098"},
        {"5", 0, 0, "24014[1]=08|24017=290800|24026=18902|24032=53196"},
        {"T", 40, 365, "24014[1]=09|24015=290800|24026=18902|24032=53196"},
        {"T", 40, 366, "24014[1]=09|24017=290800|24026=18902|24032=53196"},
        {"M", 40, 730, "24014[1]=20|24015=290800|24032=53196"},
        {"M", 40, 0, "24014[1]=20|24017=290800|24032=53196"},
        {"3", 40, 1096, "24014[1]=21|24017=290800|24032=53196"},
        {"V", 20, 0, "24014[1]=22|24015=581600|24032=53196"},
        {"", 20, 0, "24014[1]=??|24017=290800|24032=53196"},
    };
    pay.eba_alap = 700'000;
    for (const Case& tried : cases) {
        // The case's index becomes the personal code, "000" to "008", so each case has its own
        // employee and file. The subtraction needs `tried` to be a reference into the array; a
        // copy would have an unrelated address.
        person.szekod = zeroPadded(&tried - cases, 3);
        settings.adojova = tried.letter;
        settings.heti_ora = tried.hours;
        // 365 days before 31 January 2025 is 1 February 2024, which puts the "T" base on 24015;
        // one day more, 31 January 2024, moves it to 24017. Both dates get the same value, so a
        // case doesn't depend on which one its letter reads.
        settings.tadatum = settings.kisdatum = tried.daysAgo ? Date(2025, 1, 31) - tried.daysAgo : Date();
        hire();
        context.run("exp2508m");
        EXPECT_EQ(linesOf("2508M_DrKi" + person.szekod + ".imp", "24014 24015 24017 24026 24032"), tried.lines);
    }
    EXPECT_EQ(user.notices, QStringList{"Adójóvá?: "});
}

TEST_F(MSheets, TheCapIsTheMinimumWageInForce)
{
    changeYear(2023);
    settings.adojova = "2";
    // Above the cap of either year, so the cap is what shows on 24017: 232 000 in 2023, where the
    // 2025 cases have 290 800.
    pay.eba_alap = 700'000;
    hire();
    context.run("exp2308m", {"07"});
    EXPECT_EQ(linesOf("2308M_DrKi007.imp", "24017"), "24017=232000");
}

TEST_F(MSheets, CasualWorkHasEightRowsAndHidesThePeriodFrom2018)
{
    hire();
    // The rows go in backwards, yet day 1 is expected on the first line and day 8 on the eighth,
    // so the sheet has to order them by day. Day 9 finds no line.
    for (int day = 9; day >= 1; --day)
        given<Alkalmi>({{.szekod = "007",
                         .ho = "01",
                         .nap1 = day,
                         .nap2 = day + 1,
                         .aosszeg = 1'000'000 + day,
                         .jelleg = day == 1 ? "T" : "",
                         .kozep = day == 8 ? "K" : "N"}});
    // `linesOf` makes a pattern of these, so the dot in "2252." takes in 22520 to 22529.
    const QString codes = "16494 22435 22436 2252. 22031 21948 21949 21979 24216 2265. 24223 22024";
    const QString rows =
        "22520=0|22521=60|22522=000000|22523=000|22031=05|21948=0101|21949=0102|21979=1000001|24216=N|"
        "22651=|22652=0108|22653=0109|22654=1000008|24223=I";
    context.run("exp1708m");
    EXPECT_EQ(linesOf("1708M_Dr Ki007.imp", codes),
              "16494=20250101|22435=Anna Éva|22436=20250101|" + rows + "|22024=239");
    // The rows stay the same, but 16494, 22436 and 22024 must be gone although they are asked for.
    context.run("exp1808m");
    EXPECT_EQ(linesOf("1808M_Dr Ki007.imp", codes), "22435=Anna Éva|" + rows);
}

TEST_F(MSheets, ACasualWorkerHasNoTaxPageButMayHaveTheOldRelief)
{
    settings.fogl_visz = "60";
    // Both titles are split off the name and get a 6275 line each, "dr" being written as "Dr.";
    // the next word, Ab, goes on 14807.
    person.szeneve = "dr Ifj. Ab Cde";
    pay = {.fogkedvtp = "I", .nyug_biz_a = 13'000, .szocadokdv = 1, .szocadok75 = true, .eba_alap = 100'000};
    hire();
    // 22483 is expected to hold 250101, the day after the later date. That date is stored first,
    // so taking the last row instead would give a different day.
    given<Berhisjg>({{"007", {2024, 12, 31}}, {"007", {2024, 6, 30}}});
    context.run("exp2508m");
    // 17010 and 15816 are asked for but not expected, so a sheet that carries either of them
    // fails.
    EXPECT_EQ(
        linesOf("2508M_drIf007.imp", "6275 14807 17010 15816 23659 2366. 22483 22484"),
        "6275=Dr.|6275=Ifj.|14807=Ab|23666[1]=100000|23667[1]=13000|23660[1]=12000|23659[1]=75000|23661[1]=25000|"
        "23662[1]=5000|23668[1]=7000|23669[1]=6000|22483[1]=250101|22484[1]=003");
}

TEST_F(MSheets, WhatHasNoLineIsTold)
{
    pay.gyerkedv = 1;
    hire();
    // E, D, C and B take the lines in the order they were stored, not by name, with B on 24945; A
    // is the fifth and gets the notice.
    for (const QString name : {"E", "D", "C", "B", "A"})
        given<Eltart>({{.szekod = "007", .gyneve = name}});
    // The sheet has no place for 300, so the export names it in a message and still writes the
    // file.
    given<Berjov>({{.jov_kod = "10", .a08 = 300}});
    context.run("exp2408m");
    // 25072 and 23606 must be absent from this sheet. `linesOf` keeps the blanks that fill up a
    // value, hence `padded`.
    EXPECT_EQ(linesOf("2408M_DrKi007.imp", "24945 25072 23606"), "24945=" + padded(u"B", 40));
    EXPECT_EQ(user.notices, QStringList{"Nem fért a lapra: 007 A"});
    EXPECT_EQ(said(), QStringList{"hibás jövedelem kód       300"});
}

} // namespace
} // namespace talvoro::test
