#pragma once

#include "returns/rules/employer.h"
#include "returns/rules/m_sheet/form.h"
#include "returns/rules/person_name.h"
#include "returns/rules/return_month.h"
#include "rows/alkalmi.h"
#include "rows/berhisjg.h"
#include "rows/berjov.h"
#include "rows/berpot.h"
#include "rows/eltart.h"
#include "rows/kozter.h"

namespace talvoro {

/// Each must exist, even where no line comes from it.
struct MSheetTables {
    Context& context;

    Ceg ceg = company(context);
    TableOf<Szemely> szemely = nuse<Szemely>(context);
    TableOf<Ber> ber = nuse<Ber>(context);
    TableOf<SzemEv> szem_ev = nuse<SzemEv>(context);
    TableOf<Varos> varos = nuse<Varos>(context);
    TableOf<Berpot> berpot = nuse<Berpot>(context);
    TableOf<Evpar> evpar = openYearParameters(context, context.year());
    TableOf<Orszag> orszag = nuse<Orszag>(context);
    TableOf<Berjogv> berjogv = nuse<Berjogv>(context);
    TableOf<Mpenztar> mpenztar = nuse<Mpenztar>(context);
    TableOf<Berhisjg> berhisjg = nuse<Berhisjg>(context);
    TableOf<Alkalmi> alkalmi = nuse<Alkalmi>(context);
    TableOf<Kozter> kozter = nuse<Kozter>(context);
    TableOf<Eltart> eltart = nuse<Eltart>(context);
    TableOf<Berjov> berjov = nuse<Berjov>(context);
};

/// The current relationship's first day, and its number among the employee's relationships.
struct RelationshipOpening {
    Date start;
    int serial = 1;
};

/// One employee's sheet while its sections are added.
struct MSheet : ImportFile {
    const MSheetTables& tables;
    const MSheetForm& form;
    const ReturnMonth& month;
    SzemEv settings;
    Ber pay;

    Szemely person = tables.szemely.findOrBlank(settings.szekod);
    QString bevall = tables.berjogv.findOrBlank(settings.fogl_visz).bevall.trimmed();
    std::vector<Berpot> allowances = tables.berpot.rows(Berpot::by::kód, {settings.szekod, month.ho}).values();
    std::vector<Alkalmi> occasions =
        tables.alkalmi.rows(Alkalmi::by::kód, {settings.szekod, month.ho}).values();
    /// The part of the wage that `forras_ados` has reported on lines of its own.
    Money levonf = 0;

    Date kezd() const { return month.kezd(person); }
    Date veg() const { return month.veg(person); }
    RelationshipOpening jogv_kezd() const;
    /// As every page but the first splits it.
    PersonName name() const { return {person.szeneve, SplitAt::FirstBlank, {doctor}}; }

    bool isCasualWorker() const { return bevall == "60"; }
    bool reportsInsuredPeriod() const { return occasions.empty() || !form.casualWorkHidesPeriod; }
    bool isEmployee() const { return form.employments.contains(settings.fogl_visz); }

    Money wholeWage() const { return pay.rendjov + pay.nemrend + pay.beteg; }
    Money taxablePay() const { return wholeWage() - levonf; }
    /// What the pay leaves over of the family allowance goes against the contributions.
    Money unusedAllowance() const { return settings.gyerkedv - taxablePay(); }

    // Groups that recur on several pages. Each stands under consecutive codes from the given one.

    /// The employer's two numbers and the employee's tax identifier.
    void addIdentifiers(int code);
    /// Title, family name, given names.
    void addName(int code);
    /// Start and end of the period, pension code, return code.
    void addInsuredPeriod(int code);
    /// Start and serial number.
    void addOpening(int code, const RelationshipOpening& opening);
    /// The insured period and the opening.
    void addRelationship(int code);
};

namespace m_sheet {

inline constexpr Money incomeTaxPercent = 15;
inline constexpr int fullTimeHours = 40;

} // namespace m_sheet
} // namespace talvoro
