#pragma once

#include "closing/rules/statement.h"
#include "framework/output.h"
#include "rows/ceg.h"

namespace talvoro {

/// The pages of the annual report, from the figures that this year and the previous one have stored.
class AnnualReport {
public:
    explicit AnnualReport(Context& context);

    Date fordulo; ///< the balance-sheet date
    Date kelt;    ///< the date of preparation

    void storeDateOfPreparation() const;

    OutputRequest cover() const;
    OutputRequest balanceSheet() const;
    OutputRequest incomeStatement() const;
    OutputRequest ratios() const;
    /// The class 3 and 4 accounts under their balance-sheet lines, from the cards.
    OutputRequest inventories() const;

private:
    struct TwoYears {
        TwoYears(Context& context, StatementKind kind);

        Table printedLines() const;
        /// Of a formula such as "23-24": the previous year's value and this year's.
        std::pair<Money, Money> evaluate(const QString& formula) const;

        /// Of a line: what the ratios read of each year, the stored figure or the digits that the line keeps.
        std::pair<Money, Money> figuresAt(std::size_t position) const;

        StatementLayout layout;
        std::vector<std::optional<Money>> previous;
        std::vector<std::optional<Money>> current;
    };

    OutputRequest page(const QString& layout, Table rows) const;
    void writeDateParameter(Date date) const;

    Context& m_context;
    // The cover and the page heads name the company from its record: without it the report does not open.
    TableOf<Ceg> m_ceg = nuse<Ceg>(m_context);
    TableOf<Karton> m_karton = nuse<Karton>(m_context);
    TableOf<Sztukor> m_sztukor = nuse<Sztukor>(m_context);
    TwoYears m_sheet{m_context, StatementKind::BalanceSheet};
    TwoYears m_income{m_context, StatementKind::Income};
};

} // namespace talvoro
