#pragma once

#include "closing/rules/ledger_cards.h"
#include "rows/cegmer.h"
#include "rows/kezi.h"
#include "rows/merleg.h"

namespace talvoro {

enum class StatementKind { BalanceSheet, Income };

/// Whether the year's parameter asks for the full annual report, not the simplified one.
bool wantsFullReport(Context& context);

/// Whether the line lists a prefix of the account and excludes none.
bool collects(const Merleg& line, const QString& account);

/// The lines of one statement as the client's year uses them: its own layout, else the standard one.
struct StatementLayout {
    StatementLayout(Context& context, StatementKind kind);

    /// Of the line with that identifier.
    std::optional<std::size_t> positionOf(const QString& sor) const;
    /// The line that takes the balances which stand on the other side of this one's. One that is named but
    /// missing is reported.
    std::optional<std::size_t> otherSideOf(const Merleg& line) const;
    void reportMissingLine(const QString& sor) const;

    /// One for each line, 0 where none is stored.
    std::vector<Money> figuresIn(const TableOf<Cegmer>& stored) const;
    /// One for each line, nothing where none is stored.
    std::vector<std::optional<Money>> storedFiguresIn(const TableOf<Cegmer>& stored) const;

    /// Asks to give the client the standard layouts of this statement that it lacks, unless it has this one.
    bool provideOwnCopy() const;

    Context& context;
    StatementKind kind;
    bool isFull;
    QString structure;    ///< "merleg" or "eredmeny", also the name of its editor
    QString table;        ///< "eredmeny4"
    QString storedValues; ///< "cegered2"
    std::vector<Merleg> lines;
};

/// A statement's figures in thousands, as they are collected and corrected, until they are stored.
class Statement {
public:
    Statement(Context& context, StatementKind kind);

    const StatementLayout& layout() const { return m_layout; }
    std::vector<Kezi> rows() const;
    Money totalAssets() const;
    /// The total of the equity and liabilities, or the result.
    Money lastLine() const { return m_figures.empty() ? 0 : m_figures.back(); }

    void collect(const AccountBalances& balances);
    /// A total line keeps following from the others.
    void correct(std::size_t position, Money thousands);
    void store() const;

private:
    bool isBalanceSheet() const { return m_layout.kind == StatementKind::BalanceSheet; }
    void collectLine(std::size_t position, const AccountBalances& balances);
    void addBalance(std::size_t position, Money balance);
    void accumulate();

    StatementLayout m_layout;
    TableOf<Cegmer> m_stored;
    std::vector<Money> m_figures;
};

} // namespace talvoro
