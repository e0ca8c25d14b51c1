#pragma once

#include "payroll/forms/entries.h"
#include "payroll/rules/time_sheet.h"
#include "query/forms/entries.h"
#include "support/forms/driver.h"
#include "support/office/office.h"

namespace talvoro::test {

/// A year's settings of an ordinary employment: a monthly wage of 420,000 for 40 hours a week, three days'
/// leave, every contribution paid, no tax credit.
inline SzemEv ordinaryEmployment(const QString& szekod)
{
    return {.szekod = szekod,
            .torzsber = 420'000,
            .bertip = "H",
            .fogl_visz = "20",
            .adojova = "N",
            .szjasav = "A",
            .szabi = 3,
            .szja = 1,
            .nyba = 1,
            .eba = 1,
            .heti_ora = 40,
            .nyug_kod = "0",
            .tbjarulek = true};
}

/// A fresh installation in April 2025, with two employees on the starter rows' ordinary employment.
struct PayOffice : testing::Test, Office {
    PayOffice() : Office({addQueryEntries, addPayrollEntries}, 2025)
    {
        context.clock = [] { return Timestamp{{2025, 4, 5}}; };
        given<Szemely>(
            {{.szekod = "001", .szeneve = "Kiss Éva", .adoszam = "8123456789", .belepett = {2020, 1, 1}},
             {.szekod = "002",
              .szeneve = "Ábel Ödön",
              .adoszam = "8222222222",
              .belepett = {2025, 3, 11},
              .kilepett = {2026, 1, 31}}});
        SzemEv settings = ordinaryEmployment("001");
        given<SzemEv>({settings});
        settings.szekod = "002";
        settings.heti_ora = 20;
        given<SzemEv>({settings});
    }

    template <RowStruct R>
    QStringList rows(const QString& fields)
    {
        return lines(nuse<R>(context), fields.split(u' '));
    }

    template <RowStruct R, typename Edit>
    void editFirst(const TableOf<R>& table, Edit edit)
    {
        ASSERT_TRUE(context.transact([&](Change& change) { change.update(*table.at(1), edit); }));
    }

    PayTables tables{context};
    Driver ui{*this};
};

} // namespace talvoro::test
