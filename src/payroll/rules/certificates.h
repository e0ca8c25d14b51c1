#pragma once

#include "payroll/rules/year_tables.h"
#include "platform/report/report_data.h"
#include "rows/alkalmi.h"
#include "rows/ber.h"
#include "rows/berjogv.h"
#include "rows/feor.h"
#include "rows/jarig_sor.h"
#include "rows/kilepo.h"
#include "rows/ledolgoz.h"
#include "rows/mpenztar.h"
#include "rows/szem_ev.h"
#include "rows/szem_ig.h"
#include "rows/szemely.h"
#include "rows/telep.h"
#include "rows/varos.h"

// The certificates that an employee is given on leaving, on registration, for casual work and on request,
// filled from the card, the year settings, the pay records and the time records of the business year.

namespace talvoro {

/// What every certificate but the absence list reads. A missing one is a `NuseFailure`.
struct CertificateTables {
    Context& context;

    TableOf<Ber> ber = nuse<Ber>(context);
    TableOf<Evpar> evpar = openYearParameters(context, context.year());
    TableOf<Ledolgoz> ledolgoz = nuse<Ledolgoz>(context);
    TableOf<Mpenztar> mpenztar = nuse<Mpenztar>(context);
    TableOf<SzemEv> szem_ev = nuse<SzemEv>(context);
    TableOf<Ev> ev = openCalendar(context, context.year());
    TableOf<Alkalmi> alkalmi = nuse<Alkalmi>(context);
    TableOf<Szemely> szemely = nuse<Szemely>(context);
    TableOf<Varos> varos = nuse<Varos>(context);
    TableOf<Feor> feor = nuse<Feor>(context);
    TableOf<Kilepo> kilepo = nuse<Kilepo>(context);
    TableOf<Telep> telep = nuse<Telep>(context);
    TableOf<Berjogv> berjogv = nuse<Berjogv>(context);
};

/// The card with the names of its codes, the fund, the workplace's address and the base wage.
SzemIg certificateRecord(const CertificateTables& tables, const QString& szekod);

/// The four quarters before the quarter of leaving, over which insurance certificates count.
struct InsuranceWindow {
    Date first;               ///< the first day: that quarter's start a year earlier
    QString quarterStart;     ///< "04.01"
    QString lastCountedMonth; ///< of the business year: "00", "03", "06" or "09"
};
InsuranceWindow insuranceWindow(Date leaving);

/// Where the year before the business year keeps its pay records: the client folder's folder of that year.
QString previousYearPayRecords(const Context& context);

/// Codes 1 and 5: the card, and the year's sick pay as `betegm`.
ReportData leavingCertificate(const CertificateTables& tables, const QString& szekod);
/// Code 2: the year's contributions, a line each, as the year's last parameters name them.
ReportData contributionsCertificate(const CertificateTables& tables, const QString& szekod);
/// Code 3: earnings over the four quarters before leaving, and the average that benefits are reckoned from.
/// Without a leaving date a `Failure`.
ReportData averageEarningsSheet(const CertificateTables& tables, const QString& szekod);
/// Code 8: the card twice, one copy for each party.
ReportData registrationCertificate(const CertificateTables& tables, const QString& szekod);
/// Code 9: the year's casual work.
ReportData casualWorkCertificate(const CertificateTables& tables, const QString& szekod);

/// Codes 10 and 11: the card with the leaving data, the company and the year's totals as texts, for a word
/// processor's merge. A previous year that cannot be opened is told of, and the window then holds this year
/// alone.
SzemIg employmentData(const CertificateTables& tables, const QString& szekod);
/// One row under a head row of the field names, which the templates' merge fields are named after.
void writeEmploymentWorkbook(const SzemIg& data, const QString& path);

} // namespace talvoro
