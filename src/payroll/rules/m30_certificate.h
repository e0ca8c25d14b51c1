#pragma once

#include "payroll/rules/certificates.h"
#include "rows/adatlap.h"
#include "rows/berjov.h"
#include "rows/berm30.h"
#include "rows/berpot.h"

// The M30 certificate of a year's income and withholdings, and the data sheet given on leaving. Each is a list
// of numbered rows whose names come from the year's row definition; the amounts are computed from the pay
// records once, corrected by the user, and stored per employee and row until the user deletes them.

namespace talvoro {

enum class YearCertificate { DataSheet, M30 };

/// "ADATLAP26" or "26m30".
QString rowDefinitionName(YearCertificate certificate, int year);
/// The layout of the year, "ber26m30", when the report folder has one, else the common one.
QString certificateLayout(const Context& context, YearCertificate certificate);

class M30Certificate {
public:
    /// Opens what it needs and fills the working copy from the store, or computes it. A missing table, the
    /// year's row definition most often, is a `NuseFailure`.
    M30Certificate(CertificateTables& tables, YearCertificate certificate, QString szekod);

    YearCertificate certificate() const { return m_certificate; }
    /// The working copy, in the definition's order. The grid edits it in place.
    Scratch<Adatlap>& rows() { return m_rows; }
    /// The amounts were computed, not read from the store.
    bool isNew() const { return m_isNew; }

    /// "Korábbi munkahely adatai is": A of the first row.
    bool includesEarlierWorkplace() const;
    void setIncludesEarlierWorkplace(bool includes);
    /// "A munkáltatói adómegállapítás elkészítését nem vállalom": D of the last row, 1 or -1.
    bool declinesTaxAssessment() const;
    void setDeclinesTaxAssessment(bool declines);

    /// Rows with an amount in A to D, and the headings.
    static bool isShownWhenNonZero(const Adatlap& row);

    /// Stores every row of the working copy or none. A row with all four amounts zero and no stored record is
    /// not added. What another workstation has stored or deleted of the employee's rows since they were read is
    /// a `Failure`.
    void store(Change& change) const;
    /// After a refused save: when another workstation has stored or deleted the employee's rows meanwhile,
    /// fills the working copy as they are now, for the user to correct again.
    bool takeStoredAgain();
    /// Deletes the employee's stored rows of this certificate.
    void forget(Change& change) const;

    /// What the layout prints: the rows, the two statements, the employee and the company.
    ReportData printout() const;

private:
    struct YearTotals;

    /// Fills the working copy from the store, or computes it.
    void load();
    /// The amounts from the year's pay records, in the order below: a later step may overwrite a row.
    void compute();
    /// The items that their income types report on rows apart; gives the tax withheld on them.
    Money fillItemsApart();
    /// The gross income, and the rows that the year's law computes from it; gives the gross income's row.
    std::optional<RecordNumber> fillGross(const YearTotals& totals);
    /// The contributions month by month and the reliefs, from 2014; on earlier data sheets the gross again.
    void fillMonths(const YearTotals& totals, const std::vector<Ber>& records,
                    std::optional<RecordNumber> grossRow);
    /// The first definition row whose `sor` has that numeric value, and the row of that id.
    std::optional<RecordNumber> rowNumbered(int sor) const;
    std::optional<RecordNumber> rowWithId(const QString& sorid) const;
    /// Changes the row, if the definition has it.
    void set(std::optional<RecordNumber> row, const std::function<void(Adatlap&)>& edit);

    CertificateTables& m_tables;
    YearCertificate m_certificate;
    QString m_szekod;
    TableOf<Adatlap> m_definition;
    TableOf<Berm30> m_store;
    TableOf<Berpot> m_berpot;
    TableOf<Berjov> m_berjov;
    Scratch<Adatlap> m_rows;
    /// The employee's stored rows as they were read.
    SeenRows m_seen;
    bool m_isNew = false;
};

} // namespace talvoro
