#include "returns_office.h"
#include "support/main/full_disk.h"

namespace talvoro::test {
namespace {

using EmployerReturns = ReturnsOffice;

TEST_F(EmployerReturns, EveryEditionOfTheASheet)
{
    person.biztkezd = {2025, 1, 10};
    pay = {.szakkepzes = 1400, .eba_alap = 100'500, .szja_caf = 300, .eho_caf14 = -1500, .eho_caf27 = 2499};
    hire();
    person.szekod = "008";
    person.biztkezd = {2025, 1, 5};
    person.kilepett = {2025, 1, 20};
    pay = {.eba_alap = 50'000};
    hire();
    const QStringList expected{
        "$ny_azon=YY08A|$d_lapok_száma=0|$info=Minta Kft.{61}|7559=12345678210|7560=Minta Kft.{60}|7561=3300",
        "7562=Eger{30}|7563=Fő{30}|7564=utca{20}|7565=1{10}|8965={10}|7570=1/234-5678{20}|7571=Könyvelő Iroda Bt.{60}",
        "160-220:7572=2025MM01",
        "230-250:7572=20250105",
        "7573=2025MM31",
        "160-210:9017=3300|9018=Eger{30}|9019=Fő{30}|9020=utca{20}|9021=1{10}",
        "160-170:24447=I|24448=I|24478=N",
        "170-170:24487=3",
        "180-205:24448=I",
        "160-205:24274[1]=101",
        "24212[1]=1|24232[1]=1",
        "195-195:24292[1]=+1",
        "205-205:24292[1]=+1",
        "210-250:24211[1]=151|24212[1]=1",
        "19931[1]=0|23216[1]=-2|20713[1]=2",
    };
    for (const int edition : editions) {
        const QString form = QString::number(edition / 10) + "08A";
        context.run("exp" + form, {monthOf(edition)});
        expectFile(form + "_.imp", edition, expected);
        EXPECT_EQ(said(), QStringList{"Kész!"});
    }
}

TEST_F(EmployerReturns, EachSheetSplitsAPrivateEmployersNameItsOwnWay)
{
    ceg.cégnév = "Dr. Ab Cde Fgh";
    ceg.adoazon = "8000000001";
    setCompany(ceg);
    hire();
    context.run("exp2508m");
    context.run("exp2508a");
    EXPECT_EQ(linesOf("2508A_.imp", "7560 6275 1480. 8965"), "6275=Dr.|14807=Ab|14808=Cde Fgh|8965=8000000001");
    EXPECT_EQ(linesOf("2508M_DrKi007.imp", "13843 14807"), "14807=Ab Cde|14807=Kis Anna");
}

TEST_F(EmployerReturns, EveryEditionOfThe58Return)
{
    context.run("exp2558");
    EXPECT_EQ(said(), QStringList{"Nincs  21 vagy 26 -os jogcímes dolgozó"});

    person.leany = "Ab Cde Fgh";
    settings = {.nytag = "X1", .nytag_veg = {2024, 1, 1}, .fogl_visz = "26", .gyerkedv = -1};
    pay = {.nyugdij8 = 1,
           .egbizt = 2,
           .egbiztp = 3,
           .munka_val = 4,
           .tbjar = 5,
           .nyug_biz_a = 6,
           .eba_alap = 7,
           .nyb_alap = 12'345.5_m,
           .egb_alap = -0.4_m};
    hire();
    const QStringList expected{
        "$ny_azon=YY58|$d_lapok_száma=2|$d_lap1=01-01,1|$d_lap2=02,1|$info=Minta Kft.{61}",
        "23299=12345678210|23314=|21279=2",
        "210-250:8131=HU",
        "23326=Dr.|23302=Kis Anna|23328=Éva|24026=Ab Cde|24027=Fgh|24029=Tóth|24030=Ida Mária|24031=Eger{30}",
        "14361=20010510|23303=3300|23304=Eger{30}|23305=Fő{30}|23306=utca{20}|23307=1{10}|23853=1/234-5678{20}",
        "23313=Könyvelő Iroda Bt.{60}|23335=2025MM01|23336=2025MM31|12634=123456789|23339=H|14417=X|8131=AT",
        "160-205:9272=12345678210|14415=|14394[1]=26|14419[1]=1|10025[1]=magán|24150[1]=N|26279[1]=I|23718[1]=7",
        "160-205:8314[1]=6|13866[1]=12346|8961=1|26146[1]=0|26147[1]=2|26151[1]=3|8317[1]=4|10119=12345678210",
        "160-205:10121=|10115[1]=26|14420[1]=1|26098[1]=2025MM01|26099[1]=2025MM31|26074[1]=0",
        "210-250:23299=12345678210|26397[1]=N|26398[1]=I|26383[1]=0|26399[1]=N|26413[1]=12346|26414[1]=5",
        "210-250:26401[1]=7|26400[1]=6|26378[1]=26|26380[1]=1|26384=2025MM01|26385=2025MM31",
        "23763[1]={4}|10099[1]=|10100[1]=2025MM31",
    };
    for (const int edition : editions) {
        const QString form = QString::number(edition / 10) + "58";
        context.run("exp" + form, {monthOf(edition)});
        expectFile(form + "_Dr. K007.imp", edition, expected);
        EXPECT_EQ(said(), QStringList{"Kész!\r" + pathOf(form + "_Dr. K007.imp")});
    }
    context.run("exp2558", {"02"});
    EXPECT_EQ(said(), QStringList{"Kész!"});
}

TEST_F(EmployerReturns, TheListNamesOnlyWhatWasWritten)
{
    setLocalParameter("ADATA", "N:\\KI\\");
    person.szeneve = "../É\\x";
    for (const char* code : {"009", "008", "0/1"}) {
        person.szekod = code;
        hire();
    }
    makeFolder(pathOf("2508M__É_x008.imp"));
    context.run("exp2508m");
    EXPECT_EQ(said(),
              QStringList{"A " + pathOf("2508M__É_x008.imp") + " nem jött létre!\nNem sikerült az írás: "
                          + pathOf("2508M__É_x008.imp") + "\nEzen a néven könyvtár áll."});
    EXPECT_EQ(readFile(pathOf("2508M_.txt")),
              "N:\\KI\\MintaKft__2508M__\xC9_x0_1.imp\r\nN:\\KI\\MintaKft__2508M__\xC9_x009.imp\r\n");
}

TEST_F(EmployerReturns, OnAFullDiskNoReturnFileIsEmptiedAndNoneIsSaidToBeDone)
{
    FullDisk disk;
    setLocalParameter("ADATC", disk.path() + "/");
    hire();
    person.szekod = "009";
    settings.fogl_visz = "26";
    hire();
    const QStringList programs{"exp2508m", "exp2508a", "exp2558"};
    for (const QString& program : programs)
        context.run(program, {"01"});
    const QString path58 = disk / "MintaKft__2558_Dr. K009.imp";
    ASSERT_EQ(said(), (QStringList{"Kész!", "Kész!\r" + path58}));
    std::map<QString, QByteArray> earlier;
    for (const QString& name : filesIn(disk.path()))
        earlier[name] = readFile(disk / name);
    ASSERT_EQ(earlier.size(), 4);

    const auto notWritten = [&](const QString& ending) {
        const QString path = disk / ("MintaKft__" + ending);
        return "A " + path + " nem jött létre!\nNem sikerült az írás: " + path + "\n" + disk.refusal();
    };
    const QStringList expected[] = {
        {notWritten("2508M_DrKi007.imp")}, {notWritten("2508A_.imp")}, {notWritten("2558_Dr. K009.imp")}};
    for (int index = 0; index < programs.size(); ++index) {
        disk.fill();
        context.run(programs[index], {"01"});
        disk.empty();
        EXPECT_EQ(said(), expected[index]) << programs[index].toStdString();
    }
    // The list names the sheets that this run has written: none, which takes no room.
    earlier["MintaKft__2508M_.txt"] = "";
    for (const auto& [name, bytes] : earlier)
        EXPECT_EQ(readFile(disk / name).toStdString(), bytes.toStdString()) << name.toStdString();
    EXPECT_EQ(filesIn(disk.path()).size(), 4);
}

TEST_F(EmployerReturns, AnEmployeeOfNeitherSexIsNamedAndNoReturnIsWritten)
{
    hire();
    person = {.szekod = "008", .szeneve = "Kovács Péter"};
    hire();
    person.szekod = "009";
    settings.fogl_visz = "26";
    hire();
    for (const auto& [program, code] : {std::pair{"exp2508m", "008"}, {"exp2558", "009"}}) {
        context.run(program, {"01"});
        EXPECT_EQ(said(),
                  QStringList{QString("Kovács Péter (%1) kartonján nincs megadva a neme. A bevallás nem "
                                      "készült el.")
                                  .arg(code)});
    }
    EXPECT_EQ(filesIn(folder / "ki"), QStringList());
}

TEST_F(EmployerReturns, ARefusedRunWritesNothing)
{
    hire();
    for (const char* month : {"00", "13", "1", ""}) {
        context.run("exp2508m", {month});
        EXPECT_EQ(said(), QStringList{"Hibás hónap!"});
    }

    setLocalParameter("ADATC", folder / "nincs/");
    context.run("exp2508m");
    context.run("exp2508a");
    const auto failed = [&](const char* ending) {
        const QString path = folder / "nincs/MintaKft__2508" + ending;
        return "A " + path + " nem jött létre!\nNem sikerült az írás: " + path + "\nA fájl nem található.";
    };
    EXPECT_EQ(said(), (QStringList{failed("M_DrKi007.imp"), failed("M_.txt"), failed("A_.imp")}));
    EXPECT_FALSE(folderExists(folder / "nincs"));

    setLocalParameter("ADATC", folder / "ki/");
    removeFile(tablePath<Kozter>(context));
    context.run("exp2508m");
    EXPECT_FALSE(said().isEmpty());
    EXPECT_EQ(filesIn(folder / "ki"), QStringList());
    EXPECT_EQ(context.catalogue.find("exp2608m"), nullptr);
}

} // namespace
} // namespace talvoro::test
