/*
 * Fills a test office with linked sample rows: vouchers go through the real posting rules, while
 * the payroll and asset rows are written directly as finished figures. Rows refer to each other by
 * plain codes, so a code or amount changed in one place has to follow in the others.
 */
#include "shell/client_with_data.h"

#include "ledger/rules/journals.h"
#include "ledger/rules/partner_posting.h"
#include "ledger/rules/sample_books.h"
#include "rows/ber.h"
#include "rows/bruttov.h"
#include "rows/eszkoz.h"
#include "rows/szem_ev.h"
#include "rows/szemely.h"

#include <gtest/gtest.h>

namespace talvoro::test {

void giveClientData(Office& office)
{
    Books books{office.context};
    // The office must already hold the journals V and S under "0", as the result is dereferenced
    // at once.
    const auto head = [&](const QString& kind) { return *books.fejek.find({kind, "0"}); };
    office.given<PartnerRow>({sale("V1", "SZ-1")}, journalTable(*head("V")));
    office.given<PartnerRow>({purchase("S1", "B/7")}, journalTable(*head("S")));
    // Posting gets only the books and the journal head, so the vouchers have to be stored first. A
    // failed assertion returns from this function alone: the caller runs on, without employees or
    // asset.
    ASSERT_TRUE(postPartnerJournal(books, *head("V")));
    ASSERT_TRUE(postPartnerJournal(books, *head("S")));

    // The second employee has no settings for the year yet, so that they can be typed.
    office.given<Szemely>(
        {{.szekod = "001", .szeneve = "Kiss Éva", .adoszam = "8123456789", .belepett = {2020, 1, 1}},
         {.szekod = "002", .szeneve = "Nagy Ádám", .adoszam = "8234567891", .belepett = {2026, 3, 1}}});
    office.given<SzemEv>({{.szekod = "001",
                           .torzsber = 420'000,
                           .bertip = "H",
                           .fogl_visz = "20",
                           .szjasav = "A",
                           .szja = 1,
                           .nyba = 1,
                           .eba = 1,
                           .heti_ora = 40,
                           .tbjarulek = true}});
    // The figures agree: 420 000 - 63 000 - 77 700 = 279 300.
    office.given<Ber>({{.szekod = "001",
                        .ho = "03",
                        .jogv_kod = "20",
                        .brutto = 420'000,
                        .netto = 279'300,
                        .szja = 63'000,
                        .tbjar = 77'700}});

    office.given<Eszkoz>({{.leltari = "A",
                           .megnev = "Eszterga",
                           .besz_ertek = 1'200'000,
                           .brutt_szla = "131",
                           .ellen_szla = "139",
                           .ecs_szla = "571",
                           .uzembehely = {2026, 1, 10},
                           .kulcs_szam = 14.5_m,
                           .kulcs_ado = 20,
                           .brutto = 1'200'000}});
    // Repeats the asset's code, start date and gross value.
    office.given<Bruttov>({{"A", {2026, 1, 10}, "1", 1'200'000}});
}

} // namespace talvoro::test
