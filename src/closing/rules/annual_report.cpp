/*
 * Assembles the pages of the annual report as output requests, each with its rows and the two
 * report dates. A TwoYears loads the stored figures of both years when the report is constructed;
 * the balance sheet and income statement print them as text, and the ratios calculate with them.
 * The inventory takes its amounts from the account cards instead and uses the balance-sheet layout
 * only to place them. Constructing a report can also write to the parameters, when no date of
 * preparation is stored.
 */
#include "closing/rules/annual_report.h"

#include "framework/templates.h"
#include "platform/desktop/path.h"
#include "platform/value/mask.h"
#include "rows/leltar_sor.h"
#include "rows/mutatok.h"
#include "rows/setup.h"

namespace talvoro {

namespace {

/// A stored figure in whole thousands, in groups of three that never break apart; a line that has none stored
/// keeps the text that its layout holds there.
QString printedFigure(const std::optional<Money>& thousands, const QString& kept)
{
    static const Mask figures("9,999,999,999");
    // No stored figure and a stored zero differ: the first leaves the text of the layout, the
    // second prints a dash.
    if (!thousands)
        return kept;
    if (thousands->isZero())
        return "   -";
    return rightAligned(figures.format(roundToWhole(Fraction(*thousands))), 10).replace(u' ', QChar::Nbsp);
}

// A text that yields no number counts as 0, so such a line adds nothing to a ratio.
Money keptNumber(const QString& kept)
{
    return Money::parse(digitsOf(kept)).value_or(0);
}

/// With one decimal, whose mark is the one that every printed amount shows.
QString printedRatio(Money numerator, Money denominator)
{
    static const Mask ratios("99999.9");
    return denominator.isZero() ? "-"
                                : rightAligned(ratios.format(roundTo(Fraction(numerator) / denominator, 1)), 8);
}

// Accounts starting with 4 are turned round, so a credit balance of 500 is listed as 500. An
// amount still negative moves to the line of the other side, if there is one, with its sign
// reversed: an account starting with 3 and a balance of -300 appears there as 300. Without such a
// line it stays on its own as -300.
std::optional<LeltarSor> inventoryRow(const StatementLayout& sheet, const Sztukor& account, Money balance)
{
    const auto own =
        std::ranges::find_if(sheet.lines, [&](const Merleg& line) { return collects(line, account.szszam); });
    if (own == sheet.lines.end()) {
        // Either way the account is left out of the inventory; those under 491 are left out
        // without a message.
        if (!account.szszam.startsWith(u"491"))
            sheet.context.messagebox2(account.szszam + " hová megy?", Icon::QuestionMark);
        return std::nullopt;
    }
    const Money amount = account.szszam.startsWith(u'4') ? -balance : balance;
    const auto otherSide = amount < 0 ? sheet.otherSideOf(*own) : std::nullopt;
    const Merleg& line = otherSide ? sheet.lines[*otherSide] : *own;
    return LeltarSor{line.sor, line.jel, line.nev, account.szszam, account.neve, otherSide ? -amount : amount};
}

} // namespace

// Both years are read through the same layout, so previous and current run parallel to
// layout.lines and one position serves all three. The layout has to be initialised first, since it
// names and reads the stored values.
AnnualReport::TwoYears::TwoYears(Context& context, StatementKind kind) : layout(context, kind)
{
    const QString previousYear = joinPath(context.cegpath, setup(context, "ELOEV").text());
    previous =
        layout.storedFiguresIn(nuse<Cegmer>(context, joinPath(previousYear, layout.storedValues + ".dbf")));
    current = layout.storedFiguresIn(nuse<Cegmer>(context, layout.storedValues));
}

Table AnnualReport::TwoYears::printedLines() const
{
    // A copy is filled in, because figuresAt() still needs the texts that the layout keeps.
    std::vector<Merleg> lines = layout.lines;
    for (std::size_t position = 0; position < lines.size(); ++position) {
        lines[position].elo = printedFigure(previous[position], lines[position].elo);
        lines[position].most = printedFigure(current[position], lines[position].most);
    }
    return Scratch<Merleg>(lines);
}

// A formula consists of two-character line codes with one operator character between them, hence
// the step of 3. In "23-24" the first code is added and the second, at position 3, takes the minus
// at position 2: figures of 500 and 200 give 300. A term after another operator counts as nothing,
// and an unknown code is reported and skipped while the rest is still summed.
std::pair<Money, Money> AnnualReport::TwoYears::evaluate(const QString& formula) const
{
    std::pair<Money, Money> values;
    for (qsizetype at = 0; at < formula.size(); at += 3) {
        const QChar operation = at == 0 ? QChar(u'+') : formula[at - 1];
        const int sign = operation == u'+' ? 1 : operation == u'-' ? -1 : 0;
        const QString sor = formula.mid(at, 2);
        if (const auto position = layout.positionOf(sor)) {
            const auto [previousFigure, currentFigure] = figuresAt(*position);
            values.first += sign * previousFigure;
            values.second += sign * currentFigure;
        } else {
            layout.context.messagebox2("beállítási hiba:" + sor, Icon::Plain);
        }
    }
    return values;
}

std::pair<Money, Money> AnnualReport::TwoYears::figuresAt(std::size_t position) const
{
    const Merleg& line = layout.lines[position];
    return {previous[position] ? *previous[position] : keptNumber(line.elo),
            current[position] ? *current[position] : keptNumber(line.most)};
}

// Without a stored date kelt stays at today, and the parameter is written with an empty date, not
// with today's.
AnnualReport::AnnualReport(Context& context)
    : fordulo(setup(context, "AKTEV").number().toInt(), 12, 31), kelt(context.today()), m_context(context)
{
    if (const Value stored = setup(context, "MEDAT"); stored.isNull())
        writeDateParameter({});
    else
        kelt = stored.date();
}

// A change to kelt affects the pages requested afterwards, but reaches the parameters only through
// this call.
void AnnualReport::storeDateOfPreparation() const
{
    writeDateParameter(kelt);
}

// An existing row gets only a new value; otherwise a complete row is added, so repeated calls do
// not pile up rows.
void AnnualReport::writeDateParameter(Date date) const
{
    const auto parameters = nuse<Setup>(m_context);
    Change change(m_context.workstation);
    change.flc(parameters);
    if (const auto row = parameters.find("MEDAT"))
        change.update(*row, [date](Setup& parameter) { parameter.ertek = date.text(); });
    else
        change.add(
            parameters,
            {.kod = "MEDAT", .tip = "D", .ertek = date.text(), .megnev = "Mérleg készítés dátuma", .lap = 3});
    change.commit();
}

OutputRequest AnnualReport::page(const QString& layout, Table rows) const
{
    return {layout, {std::move(rows), {{"fordulo", fordulo}, {"kelt", kelt}}}};
}

OutputRequest AnnualReport::cover() const
{
    const bool isFull = m_sheet.layout.isFull;
    OutputRequest cover = page(isFull ? "borito2" : "borito", {});
    cover.data.values["fajta"] = isFull ? "Éves beszámoló" : "Egyszerűsített éves beszámoló";
    cover.data.values["konyvvizsg"] = setup(m_context, "KONYV").text() == u"Igen";
    return cover;
}

OutputRequest AnnualReport::balanceSheet() const
{
    return page(m_sheet.layout.isFull ? "merleg21" : "merleg11", m_sheet.printedLines());
}

OutputRequest AnnualReport::incomeStatement() const
{
    return page(m_income.layout.isFull ? "eredmeny2" : "eredmeny", m_income.printedLines());
}

OutputRequest AnnualReport::ratios() const
{
    // Only "e" or "E" selects the income statement; another letter, or none, means the balance
    // sheet.
    const auto statement = [this](const QString& letter) -> const TwoYears& {
        return letter.toLower() == u"e" ? m_income : m_sheet;
    };
    std::vector<Mutatok> ratios =
        nuse<Mutatok>(m_context, joinPath(constansFolder(m_context), "mutatok.dbf")).rows().values();
    for (Mutatok& ratio : ratios) {
        const auto numerators = statement(ratio.mi1).evaluate(ratio.sor1);
        const auto denominators = statement(ratio.mi2).evaluate(ratio.sor2);
        // The scale is applied before the division, so that rounding to one decimal comes last: 50
        // over 200 becomes 5000 / 200 and prints as 25.0. A ratio without osztas gets blank
        // figures.
        const int scale = ratio.s100 ? 100 : 1;
        ratio.elo = ratio.osztas ? printedRatio(scale * numerators.first, denominators.first) : QString();
        ratio.most = ratio.osztas ? printedRatio(scale * numerators.second, denominators.second) : QString();
    }
    return page("mutatok", Scratch<Mutatok>(ratios));
}

OutputRequest AnnualReport::inventories() const
{
    std::vector<LeltarSor> rows;
    for (const auto& [number, balance] : yearBalances(m_karton)) {
        const auto account = m_sztukor.find(number);
        if (!account || balance.isZero() || !(number.startsWith(u'3') || number.startsWith(u'4')))
            continue;
        if (const auto row = inventoryRow(m_sheet.layout, **account, balance))
            rows.push_back(*row);
    }
    // The stable sort keeps the accounts of one line in the order in which yearBalances() gave
    // them.
    std::ranges::stable_sort(rows, {}, &LeltarSor::sor);
    return page("leltar", Scratch<LeltarSor>(rows));
}

} // namespace talvoro
