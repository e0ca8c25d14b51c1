/*
 * Sums a month's pay records by hand-typed set-up lines and writes the result into the income
 * journal as one voucher. `postPayroll` leads: it normalises the month, lets `payrollProposal`
 * compile the set-up and add up each line over the matching records, shows the rows, asks, and
 * only then opens a transaction. Expressions are compiled once and evaluated for each record.
 * Faults travel as `Failure` with their cause in the text. `importPostingSetup` stands apart: it
 * replaces the set-up that the next proposal reads.
 */
#include "payroll/rules/payroll_posting.h"

#include "framework/output.h"
#include "framework/tables.h"
#include "ledger/rules/journals.h"
#include "ledger/rules/voucher_numbers.h"
#include "payroll/rules/pay_lists.h"
#include "payroll/rules/year_tables.h"
#include "platform/desktop/path.h"
#include "platform/expression/expression.h"
#include "rows/ber.h"

namespace talvoro {

namespace {

// Used for amounts and conditions alike, so neither may call a function of the shared language.
constexpr ExpressionOptions setupLanguage{.allowsFunctions = false};

/// A set-up line, with its amount and its condition compiled against the pay record.
struct SetupLine {
    Berkonyv line;
    // Empty only until `compiledSetup` fills it; `payrollProposal` dereferences it without a test.
    std::optional<Expression> amount;
    // Stays empty when the set-up gives no condition, and the line then takes every pay record in
    // range.
    std::optional<Expression> condition;
    // Kept as a fraction and rounded once at the end, so that rounding differences of single
    // records do not add up.
    Fraction sum;
};

// Never returns, so the code after a call may rely on the check having passed.
[[noreturn]] void badExpression(const Berkonyv& line, const QString& reason)
{
    throw Failure("Hibás kifejezés: " + line.szoveg.trimmed() + "\n" + reason);
}

/// The set-up is typed by hand and read by every posting, so it takes only the plain arithmetic, comparisons
/// and logic that its guide describes: none of the shared language's other signs, outside quoted texts.
std::optional<QChar> foreignSign(const QString& source)
{
    static const QString foreign = "$#!{}";
    // Null outside a quoted text, otherwise the sign that opened it, so an apostrophe within
    // double quotes closes nothing.
    QChar quote;
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar c = source[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (foreign.contains(c) || (c == u'=' && source.mid(i + 1, 1) == u"=")) {
            // For `a == b` this is the first `=`, while the single one of `a = b` passes. At the
            // end of the text `mid` gives an empty string, so a last `=` passes too.
            return c;
        }
    }
    return std::nullopt;
}

std::vector<SetupLine> compiledSetup(Context& context)
{
    std::vector<Row<Berkonyv>> stored = nuse<Berkonyv>(context).rows().toVector();
    // Stable, so lines with an equal `sorrend` keep the table's order.
    std::ranges::stable_sort(stored, {}, [](const Row<Berkonyv>& row) { return row->sorrend; });

    const Names names = Ber::type().schema.layout.names();
    std::vector<SetupLine> lines;
    for (const Row<Berkonyv>& row : stored) {
        SetupLine line{*row};
        try {
            // An empty amount is a fault, whereas an empty condition is allowed below and means
            // that there is none.
            if (row->mezo.trimmed().isEmpty())
                badExpression(*row, "Üres a mezőnév.");
            for (const QString& source : {row->mezo, row->bfelt})
                if (const std::optional<QChar> sign = foreignSign(source))
                    badExpression(*row, QString("Nem használható jel: ") + *sign);
            line.amount.emplace(row->mezo, names, ValueType::Number, setupLanguage);
            if (!row->bfelt.trimmed().isEmpty())
                line.condition.emplace(row->bfelt, names, ValueType::Logical, setupLanguage);
        } catch (const ExpressionError& error) {
            badExpression(*row, error.message());
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// Both ends belong to the range, and an empty one leaves its side open. All comparisons are
// between texts, so the month must already have two digits: 5 would not find the records of 05.
bool inRange(const Ber& record, const PostingRange& range)
{
    return record.ho == range.month && (range.firstEmployee.isEmpty() || record.szekod >= range.firstEmployee)
           && (range.lastEmployee.isEmpty() || record.szekod <= range.lastEmployee);
}

// Empty when no head has a `naplo` that begins with J; `postPayroll` turns that into a `Failure`.
std::optional<Row<Fejek>> incomeJournalHead(Context& context)
{
    return nuse<Fejek>(context).findIf([](const Fejek& head) { return head.naplo.startsWith(u'J'); });
}

} // namespace

// The check for an earlier posting looks for exactly this text, so with a changed format the
// months already posted would no longer be found.
QString payrollVoucherNumber(const QString& month)
{
    return "BÉR" + month + ".hó";
}

Scratch<Tetel> payrollProposal(Context& context, const PostingRange& range)
{
    std::vector<SetupLine> lines = compiledSetup(context);
    const TableOf<Ber> ber = nuse<Ber>(context);
    context.read([&] {
        for (const Row<Ber>& record : ber.rows()) {
            if (!inRange(*record, range))
                continue;
            // Converted once for each pay record and shared by all set-up lines.
            const Record fields = toRecord(*record);
            const Slots slots = fields.slots();
            for (SetupLine& line : lines) {
                try {
                    // With the amount `brutto` and the condition `brutto > 250000`, records of
                    // 300000 and 200000 bring the sum to 300000.
                    if (!line.condition || line.condition->holds(slots))
                        line.sum += line.amount->evaluateExactly(slots);
                } catch (const ExpressionError& error) {
                    // A line that compiled can still fail on the values of one record, and the
                    // user then sees which line it was.
                    badExpression(line.line, error.message());
                }
            }
        }
    });

    // The first of the month serves only to find its last day: month 02 of 2023 dates the voucher
    // 28 February.
    const Date date = Date(context.year(), range.month.toInt(), 1);
    Scratch<Tetel> proposal;
    for (const SetupLine& line : lines) {
        // Amounts that cancel out, such as 500 and -500, leave no row.
        if (line.sum.isZero())
            continue;
        // The same rounded amount goes into `tartozik` and `kovetel`, so each row balances by
        // itself.
        const Money amount = roundToCurrency(line.sum);
        proposal.append({.bizszam = payrollVoucherNumber(range.month),
                         .bizkelt = Date(date.year(), date.month(), date.daysInMonth()),
                         .szoveg = line.line.szoveg,
                         .szsz = line.line.szsz,
                         .tartozik = amount,
                         .eszsz = line.line.eszsz,
                         .kovetel = amount});
    }
    return proposal;
}

bool postPayroll(Context& context, PostingRange range)
{
    // The month is compared as text and becomes part of the voucher number, so it is brought to
    // its stored form before anything uses it.
    range.month = twoDigitMonth(range.month).trimmed();
    if (!isPayMonth(range.month))
        return context.refuse("Hibás hónap!", Icon::Stop);

    // Filled within `attempt`; after a failure it may still be empty, so the function leaves
    // before the first dereference.
    std::optional<Scratch<Tetel>> proposal;
    if (!context.attempt([&] { proposal = payrollProposal(context, range); }))
        return false;
    if (!proposal->rows().empty())
        output(context, "xtetel", {*proposal});
    if (!context.confirm("Feladhatom a jövedelem naplóba?"))
        return false;

    const QString number = payrollVoucherNumber(range.month);
    const bool written = context.transact([&](Change& change) {
        const std::optional<Row<Fejek>> head = incomeJournalHead(context);
        if (!head)
            throw Failure("Nincs jövedelem napló!");
        const TableOf<Xtetel> journal = openJournal<Xtetel>(context, **head);
        // Under the head's lock no other workstation can be posting the same month into this journal.
        const Row<Fejek> locked = change.rlc(*head);
        // Tested after the lock and before a number is issued. Tested earlier, two workstations
        // could both find nothing and both post.
        if (journal.contains(Xtetel::by::bizonylat, number))
            throw Failure("Már fel van adva!");
        // One number for the whole proposal: carried by each row, it makes them one voucher.
        const QString bbizszam = issueVoucherNumber(context, change, locked);
        for (const Row<Tetel>& row : proposal->rows()) {
            Xtetel posted = withFieldsOf<Xtetel>(*row);
            posted.bbizszam = bbizszam;
            posted.naplo = journalMark(*locked);
            change.add(journal, posted);
        }
    });
    if (written)
        context.status("Feladás a jövedelem naplóban kész!");
    return written;
}

bool importPostingSetup(Context& context, const QString& folder)
{
    QString path;
    // The other folder may come from a program that wrote its file names in capitals.
    for (const char* name : {"berkonyv.dbf", "BERKONYV.DBF", "Berkonyv.dbf"})
        if (!folder.isEmpty() && path.isEmpty() && fileExists(joinPath(folder, name)))
            path = joinPath(folder, name);
    // An empty folder name ends here too, since the loop then looks for no file.
    if (path.isEmpty())
        return context.refuse("Nincs ebben a könyvtárban amit keresek!", Icon::Warning);

    return context.transact([&](Change& change) {
        // Read whole before anything is removed: the folder may be the year's own, and its set-up the one
        // that is replaced.
        const Table source = nuse(context, path).copyToMemory();
        const TableOf<Berkonyv> setup = nuse<Berkonyv>(context);
        // The table lock keeps every other workstation's writes out while the set-up is replaced.
        change.flc(setup);
        // Removing and adding share one transaction, so a failure in between does not leave the
        // year without a set-up.
        change.remove(setup.rows());
        change.addAll(setup, source);
    });
}

} // namespace talvoro
