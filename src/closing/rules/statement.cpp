/*
 * Works out a balance sheet or an income statement in thousands from the account balances.
 * `StatementLayout` chooses the lines and the table of stored figures, and `Statement` keeps one
 * figure for each line at the same position. `collect` fills the lines and `accumulate` adds them
 * up into the total lines; `correct` changes one figure and adds up again. Nothing is written
 * before `store`.
 */
#include "closing/rules/statement.h"

#include "framework/templates.h"
#include "platform/desktop/path.h"

namespace talvoro {

namespace {

/// The accounting act dropped the extraordinary items from this year on.
constexpr int firstYearOfPresentIncomeStatement = 2016;

/// How many of the comma-separated prefixes the account begins with.
int matchesIn(const QString& prefixes, const QString& account)
{
    // With "31,311" the account 3112 gives 2, and `collectLine` multiplies the balance by that
    // count. Blank entries are skipped, since every account begins with an empty text.
    return std::ranges::count_if(prefixes.split(u','), [&](const QString& prefix) {
        return !prefix.trimmed().isEmpty() && account.startsWith(prefix.trimmed());
    });
}

int storedKeyOf(const Merleg& line)
{
    // The stored figures are found by this number, so it must differ from line to line.
    return leadingNumber(line.sor).toInt();
}

QString layoutSuffix(StatementKind kind, bool isFull, int year)
{
    // The balance sheet has only a full and a simplified layout. The income statement also depends
    // on the year: a full one uses "eredmeny" for 2015 and "eredmeny4" for 2016.
    if (kind == StatementKind::BalanceSheet)
        return isFull ? "2" : "";
    return year < firstYearOfPresentIncomeStatement ? "" : isFull ? "4" : "3";
}

} // namespace

bool wantsFullReport(Context& context)
{
    // Any other value, a blank one included, means the full report.
    return setup(context, "MERLE").text() != u"Egyszerűsített";
}

bool collects(const Merleg& line, const QString& account)
{
    // A total line takes nothing from the accounts directly. An exclusion outweighs a listing:
    // with 31 listed and 311 excluded, 3121 is collected and 3112 is not.
    return !line.felosz && matchesIn(line.szszamok, account) > 0 && matchesIn(line.kiv_szszam, account) == 0;
}

// `table` is built from `structure` and `isFull`, so those must stay declared before it; members
// are initialised in the order of their declaration.
StatementLayout::StatementLayout(Context& context, StatementKind kind)
    : context(context), kind(kind), isFull(wantsFullReport(context)),
      structure(kind == StatementKind::BalanceSheet ? "merleg" : "eredmeny"),
      table(structure + layoutSuffix(kind, isFull, context.year())),
      storedValues(QString(kind == StatementKind::BalanceSheet ? "cegmer" : "cegered") + (isFull ? "2" : ""))
{
    const QString name = tableExists<Merleg>(context, table) ? table : joinPath(constansFolder(context), table);
    lines = TableOf<Merleg>(nuse(context, context.dictionary[structure], name)).rows().values();
}

std::optional<std::size_t> StatementLayout::positionOf(const QString& sor) const
{
    const auto line =
        std::ranges::find_if(lines, [&](const Merleg& each) { return each.sor.trimmed() == sor.trimmed(); });
    return line == lines.end() ? std::nullopt : std::optional<std::size_t>(line - lines.begin());
}

std::optional<std::size_t> StatementLayout::otherSideOf(const Merleg& line) const
{
    // Both an empty `kulonben` and "00" mean that the line has no other side, which is not
    // reported.
    if (line.kulonben.isEmpty() || line.kulonben == u"00")
        return std::nullopt;
    const auto position = positionOf(line.kulonben);
    if (!position)
        reportMissingLine(line.kulonben);
    return position;
}

void StatementLayout::reportMissingLine(const QString& sor) const
{
    context.messagebox2("Hibás mérleg beállítás!" + sor + " behalmozása nem található!");
}

std::vector<Money> StatementLayout::figuresIn(const TableOf<Cegmer>& stored) const
{
    std::vector<Money> figures;
    for (const std::optional<Money>& figure : storedFiguresIn(stored))
        figures.push_back(figure.value_or(0));
    return figures;
}

std::vector<std::optional<Money>> StatementLayout::storedFiguresIn(const TableOf<Cegmer>& stored) const
{
    std::vector<std::optional<Money>> figures;
    for (const Merleg& line : lines) {
        const std::optional<Row<Cegmer>> row = stored.find(storedKeyOf(line));
        figures.push_back(row ? std::optional<Money>((*row)->ertek) : std::nullopt);
    }
    return figures;
}

bool StatementLayout::provideOwnCopy() const
{
    if (tableExists<Merleg>(context, table))
        return true;
    if (!context.confirm(kind == StatementKind::BalanceSheet
                             ? "Egyedi mérleg beállításokat szeretne erre a cégre?"
                             : "Egyedi eredmény beállításokat szeretne erre a cégre?"))
        return false;
    return context.transact([this](Change& change) {
        const QString standard = constansFolder(context);
        // Copies every variant of this statement's layout, so a change of report size also finds
        // its own copy. Those that the client already has are left as they are.
        for (const QString& file : filesIn(standard, structure + "*.dbf"))
            if (!tableExists<Merleg>(context, file))
                change.copy(nuse(context, context.dictionary[structure], joinPath(standard, file)),
                            tablePath<Merleg>(context, file));
    });
}

// The layout names the stored table, and the figures are read by both, so the members must keep
// this order. It also makes `m_figures` as long as `lines`, which every shared position relies on.
Statement::Statement(Context& context, StatementKind kind)
    : m_layout(context, kind), m_stored(nuse<Cegmer>(context, m_layout.storedValues, Access::Exclusive)),
      m_figures(m_layout.figuresIn(m_stored))
{}

std::vector<Kezi> Statement::rows() const
{
    std::vector<Kezi> rows;
    // `rows.size()` is still the position of the current line here, as the row is built before it
    // is added.
    for (const Merleg& line : m_layout.lines)
        rows.push_back({line.sor, line.jel + u' ' + line.nev, m_figures[rows.size()], line.felosz});
    return rows;
}

Money Statement::totalAssets() const
{
    const std::size_t lineNumber = m_layout.isFull ? 52 : 14;
    return lineNumber <= m_figures.size() ? m_figures[lineNumber - 1] : 0;
}

void Statement::collect(const AccountBalances& balances)
{
    Context& context = m_layout.context;
    if (std::ranges::any_of(m_figures, [](Money figure) { return figure > 0; })
        && !context.confirm(isBalanceSheet() ? "Már vannak mérleg adatok, mégis újra gyűjti?"
                                             : "Már vannak eredmény adatok, mégis újra gyűjti?",
                            Icon::QuestionDefaultNo))
        return;
    // Every figure must be zero before the first line is collected, because a line can also add to
    // another one, earlier or later in the list.
    std::ranges::fill(m_figures, 0);
    for (std::size_t position = 0; position < m_figures.size(); ++position)
        collectLine(position, balances);
    accumulate();
    // The difference is only shown; the figures stay as collected and can be corrected.
    if (isBalanceSheet() && totalAssets() != lastLine())
        context.messagebox2("A mérleg két oldala nem egyenlő!\n" + rightAligned(totalAssets().shown(), 8) + u'#'
                                + rightAligned(lastLine().shown(), 8),
                            Icon::Stop);
}

void Statement::collectLine(std::size_t position, const AccountBalances& balances)
{
    const Merleg& line = m_layout.lines[position];
    Money own;
    Money opposite;
    for (const auto& [account, balance] : balances) {
        if (!collects(line, account))
            continue;
        // Decided for each account, not for the line's sum. On a T line, balances of 500 000 and
        // -200 000 leave 500 000 here and set -200 000 aside for the line in `kulonben`, which
        // shows it as 200 if its accounts begin with 4.
        const bool isOpposite = (line.tvk == u"T" && balance < 0) || (line.tvk == u"K" && balance > 0);
        (isOpposite ? opposite : own) += balance * matchesIn(line.szszamok, account);
    }
    // With no other line to take them, the opposite balances are netted here, which gives 300 000
    // in that example.
    if (const auto otherSide = opposite.isZero() ? std::nullopt : m_layout.otherSideOf(line))
        addBalance(*otherSide, opposite);
    else
        own += opposite;
    addBalance(position, own);
}

/// Equity, liabilities and revenues show their credit balances as positive.
void Statement::addBalance(std::size_t position, Money balance)
{
    // The sign follows the first account listed on the receiving line, not the line that the
    // balance came from.
    const QString accounts = m_layout.lines[position].szszamok.trimmed();
    // Rounded once for the whole sum, so the accounts' fractions of a thousand are not lost one by
    // one.
    const Money thousands = roundToWhole(Fraction(balance) / 1000);
    m_figures[position] += accounts.startsWith(u'4') || accounts.startsWith(u'9') ? -thousands : thousands;
}

void Statement::correct(std::size_t position, Money thousands)
{
    // `at` throws for a position beyond the last line. A value given for a total line does not
    // last, since `accumulate` works it out again.
    m_figures.at(position) = roundToWhole(thousands);
    accumulate();
}

void Statement::accumulate()
{
    const std::vector<Merleg>& lines = m_layout.lines;
    // Only total lines start again from 0, so `halmoz` must name one of them; any other line would
    // grow with each correction.
    for (std::size_t position = 0; position < lines.size(); ++position)
        if (lines[position].felosz)
            m_figures[position] = 0;
    // A line hands on its figure in the pass that `gyujtes` names, so a total must be complete
    // before its own pass. In pass 1, lines of 300 and, with `elojel` M, 200 make a total of 100,
    // which can go on to another total in pass 2.
    for (int pass = 1; pass <= (isBalanceSheet() ? 4 : 6); ++pass) {
        for (std::size_t position = 0; position < lines.size(); ++position) {
            const Merleg& line = lines[position];
            if (line.gyujtes != pass || line.halmoz.isEmpty())
                continue;
            if (const auto target = m_layout.positionOf(line.halmoz))
                m_figures[*target] += line.elojel == u"M" ? -m_figures[position] : m_figures[position];
            else
                m_layout.reportMissingLine(line.halmoz);
        }
    }
}

void Statement::store() const
{
    const auto write = [this](Change& change) {
        for (std::size_t position = 0; position < m_figures.size(); ++position) {
            const Cegmer value{storedKeyOf(m_layout.lines[position]), m_figures[position]};
            // Found by key, so storing again replaces the earlier figures and adds rows only for
            // lines that had none.
            if (const auto row = m_stored.find(value.esor))
                change.update(*row, [&](Cegmer& stored) { stored = value; });
            else
                change.add(m_stored, value);
        }
    };
    if (m_layout.context.transact(write))
        m_layout.context.messagebox2(
            isBalanceSheet() ? "A mérleg adatok tárolva!" : "Az eredmény adatok tárolva!", Icon::Information);
}

} // namespace talvoro
