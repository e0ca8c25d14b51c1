/*
 * Calculates March pay for two employees from stored time sheets, runs three export programs and
 * checks the files they write. The order matters: `szamfejt` works on a stored time sheet, and the
 * exports need the month that it stores.
 */
#include "returns_office.h"

#include "payroll/rules/time_sheet.h"

namespace talvoro::test {
namespace {

TEST_F(ReturnsOffice, ACalculatedMonthReachesBothReturns)
{
    PayTables tables{context};
    for (const QString relationship : {"20", "21"}) {
        // The relationship also gives the personal code, "020" or "021", by which the file names
        // below tell the two employees apart.
        const QString code = '0' + relationship;
        given<Szemely>({{.szekod = code, .szeneve = "Kiss Éva", .neme = "N", .belepett = {2020, 1, 1}}});
        given<SzemEv>({{.szekod = code,
                        .torzsber = 420'000,
                        .bertip = "H",
                        .fogl_visz = relationship,
                        .adojova = "N",
                        .szjasav = "A",
                        .szja = 1,
                        .nyba = 1,
                        .eba = 1,
                        .heti_ora = 40,
                        .nyug_kod = "0",
                        .tbjarulek = true}});
        TimeSheet sheet(tables);
        sheet.betolt(code, 3);
        ASSERT_TRUE(sheet.store());
        ASSERT_EQ(szamfejt(tables, sheet.employeeMonth()), PayRun::Stored);
    }
    for (const char* program : {"exp2508m", "exp2508a", "exp2558"})
        context.run(program, {"03"});

    // Each employee gets a sheet on just one of the two forms, and a surplus file fails the match
    // too.
    EXPECT_THAT(filesIn(folder / "ki"),
                testing::UnorderedElementsAre("MintaKft__2508A_.imp", "MintaKft__2508M_.txt",
                                              "MintaKft__2508M_Kiss020.imp", "MintaKft__2558_Kiss 021.imp"));
    // Of the wage of 420 000, 15 % is 63 000, 13 % is 54 600 and 18.5 % is 77 700.
    EXPECT_EQ(linesOf("2508M_Kiss020.imp", "12156 22830 23607 25017"),
              "12156=420000|22830=63000|23607=54600|25017=77700");
    EXPECT_EQ(linesOf("2558_Kiss 021.imp", "26414 26400"), "26414[1]=77700|26400[1]=54600");
}

} // namespace
} // namespace talvoro::test
