#pragma once

#include "returns/rules/import_file.h"
#include "rows/szem_ev.h"

// A year's M sheet, the employee's sheet of the 08 return, as data.

namespace talvoro {

struct MSheet;
using MSection = void (*)(MSheet&);

enum class DependantItem {
    ChangeDate,
    ReliefKind,
    Entitlement,
    Status,
    MotherEntitlement, ///< only under the relief of mothers under 30
    TaxIdentifier,
    Name,
    BirthAndAddress, ///< fourteen lines under consecutive codes
};

/// The lines of one dependant, in order.
using DependantSlot = std::vector<std::pair<DependantItem, int>>;

/// The sheet has two pairs of lines for the base and the amount of a relief.
enum class ReliefBand { Full, Partial };

/// A relief from the social contribution tax.
struct EmploymentRelief {
    QString letter; ///< `adojova`
    QString code;
    ReliefBand band = ReliefBand::Partial;
    bool capFollowsHours = false;
    bool halvesRate = false;
    /// With a start date, a full relief turns partial after so many days.
    Date SzemEv::*since = nullptr;
    int fullDays = 0;
    int capMultiple = 1;
};

enum class ReliefCap { Fixed, FirstMinimumWage, MinimumWageInForce };

struct MSheetForm {
    std::vector<MSection> sections;
    std::vector<MSection> taxPage;

    // Files
    bool blanksInFileName = false;
    bool listFollowsAdata = false;

    // Identification
    std::vector<int> januaryDeclarations;
    QStringList employments; ///< the relationships whose pay is a wage, and which have a working time

    // Income tax
    bool reportsEmptyLine365 = false;
    std::optional<Money> under25Cap;
    std::vector<int> declaredAllowanceCodes;
    std::vector<DependantSlot> dependantSlots;
    bool youngMothersListDependants = false;

    // Social contribution tax
    std::vector<EmploymentRelief> reliefs;
    ReliefCap reliefCap = ReliefCap::Fixed;
    Money fixedReliefCap;
    Money halvedPercent;
    Money fullPercent;
    bool reportsZeroSocialTax = false;

    // Social security contribution
    bool omitsEmptyContribution = false;
    bool contributionFromBase = false; ///< else what was withheld

    // Insurance
    bool casualWorkHidesPeriod = false;
    bool marksMissingInsuranceStart = false;
    bool entryStandsForInsuranceStart = false;
    bool partTimeInDays = false; ///< else as a flag
};

} // namespace talvoro
