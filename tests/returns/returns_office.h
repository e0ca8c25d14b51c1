#pragma once

#include "platform/desktop/path.h"
#include "returns/rules/entries.h"
#include "returns/rules/m_sheet/sheet.h"
#include "support/office/office.h"

namespace talvoro::test {

/// An office in 2025 with one employee, who is paid in January and July as soon as she is `hired`.
struct ReturnsOffice : testing::Test, Office {
    ReturnsOffice();

    void setCompany(const Ceg& ceg);
    void hire();
    QString pathOf(const QString& ending) const { return folder / ("ki/MintaKft__" + ending); }
    /// The lines of the file that carry one of the codes, in the file's order: "24015=1|24016=2".
    QString linesOf(const QString& ending, const QString& codes) const;

    /// Compares the whole file. Of the `lines`, "|" apart, those count that the edition has: a group may open
    /// with "190-205:", the year times ten and 5 for its second half. "{30}" fills a value up to that width,
    /// "YY" is the form's year, and "MM" the month.
    void expectFile(const QString& ending, int edition, const QStringList& lines) const;
    static QString monthOf(int edition) { return edition % 10 == 0 ? "01" : "07"; }

    static constexpr std::array editions{160, 170, 180, 190, 195, 200, 205, 210, 220, 230, 240, 250};

    Ceg ceg{.cégnév = "Minta Kft.",
            .adószáma = "12345678-2-10",
            .irsz = "3300",
            .város = "Eger",
            .utca1 = "Fő",
            .jellege = "utca",
            .hsz = "1"};
    Szemely person{.szekod = "007",
                   .szeneve = "Dr. Kis Anna Éva",
                   .neme = "N",
                   .anyja = "Tóth Ida Mária",
                   .szuletett = {2001, 5, 10},
                   .szul_hely = "3300",
                   .orszag = "AT",
                   .adoszam = "8123456789",
                   .taj = "123456789",
                   .feor = "4112",
                   .belepett = {2024, 2, 3}};
    SzemEv settings{.fogl_visz = "20", .adojova = "N", .heti_ora = 40, .nyug_kod = "0"};
    Ber pay;
};

} // namespace talvoro::test
