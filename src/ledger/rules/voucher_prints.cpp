/*
 * Produces the printouts offered for a journal: a stored voucher, a text list of the draft, a
 * summary by account, and two that other programs run. `printFromJournal` picks one by its place
 * in the `journalPrints` menu. The text list and the summary both add up amounts in `Turnover`,
 * which yields one row per account. The voucher print reads the stored rows, while the text list
 * shows the draft itself, unsaved lines included.
 */
#include "ledger/rules/voucher_prints.h"

#include "framework/output.h"
#include "framework/text_list.h"
#include "rows/account_turnover.h"

namespace talvoro {

namespace {

// Sums debits and credits by account. A side without an account is left out, so the two columns
// need not balance. The map returns the accounts in sorted order.
class Turnover {
public:
    void halm(const QString& debited, Money debit, const QString& credited, Money credit)
    {
        if (!debited.isEmpty())
            m_accounts[debited].tartozik += debit;
        if (!credited.isEmpty())
            m_accounts[credited].kovetel += credit;
    }

    std::vector<AccountTurnover> byAccount() const
    {
        std::vector<AccountTurnover> rows;
        // The account is only the map's key until here; the sums are stored without it.
        for (const auto& [account, sums] : m_accounts)
            rows.emplace_back(sums).szsz = account;
        return rows;
    }

private:
    std::map<QString, AccountTurnover> m_accounts;
};

// The constructor writes the complete list, and `save` only stores it. The draft is held by
// reference and must outlive the list.
class VoucherList {
public:
    VoucherList(Context& context, const QString& rgzfile, const VoucherDraft& draft)
        : m_list(context, "rgzlist.lst", {.noFile = {"File megnyitási hiba", Icon::Warning}}), m_draft(draft)
    {
        for (const Xbiz& line : draft.lines) {
            if (m_list.pr_sor > linesPerPage)
                writePageHead(rgzfile, context.today());
            // The first line is recognised by its address, so the voucher's date and number are
            // printed even when its own number agrees with the draft's.
            if (&line == &draft.lines.front() || line.bizszam != draft.bizszam)
                m_list.line(shortDate(draft.bizkelt), " ", draft.bizszam);
            // A line without amounts is neither printed nor counted in the "Tételszám".
            if (!line.tartozik.isZero() || !line.kovetel.isZero())
                writeLine(line);
        }
        writeTotals();
    }

    QString save() const { return m_list.save(); }

private:
    static constexpr int linesPerPage = 66;
    static constexpr int width = 80;

    void writePageHead(const QString& rgzfile, Date today)
    {
        m_list.startPage();
        m_list.line(m_list.pr_dupbe, blanks(10), " Rögzítési állomány lista   ", m_list.pr_dupki,
                    shortDate(today));
        m_list.line("Állomány:", rgzfile);
        m_list.rule(width);
        m_list.line("Kelt     Bizonylat");
        m_list.line("               Számla     Tartozik   Számla      Követel Gazdasági esemény");
        m_list.rule(width);
        // The head takes six lines, two of them rules, and the count goes on from there.
        m_list.pr_sor = 6;
    }

    void writeLine(const Xbiz& line)
    {
        m_list.line(blanks(15), padded(line.szsz, 8), " ", pus(line.tartozik, 10), blanks(3),
                    padded(line.eszsz, 8), " ", pus(line.kovetel, 10), " ", padded(line.szoveg, 20));
        m_turnover.halm(line.szsz, line.tartozik, line.eszsz, line.kovetel);
        ++m_listed;
        if (line.mszsz.isEmpty() && line.mszszk.isEmpty())
            return;
        // An empty account still fills its ten places, so that the credit account keeps its column
        // when only that one is given.
        const auto bracketed = [](const QString& account) {
            return padded(account.isEmpty() ? QString() : QString(u'(' + account + u')'), 10);
        };
        m_list.line(blanks(14), bracketed(line.mszsz), blanks(14), bracketed(line.mszszk), blanks(9));
        // The same amounts are added again under the second pair of accounts, so the sums by
        // account can come to more than the voucher's totals, which `writeTotals` takes from the
        // draft.
        m_turnover.halm(line.mszsz, line.tartozik, line.mszszk, line.kovetel);
    }

    void writeTotals()
    {
        const Money balance = m_draft.debitTotal() - m_draft.creditTotal();
        m_list.rule(width);
        for (const AccountTurnover& sums : m_turnover.byAccount())
            m_list.line(blanks(14), padded(sums.szsz, 8), pus(sums.tartozik, 12), blanks(10),
                        pus(sums.kovetel, 12));
        m_list.line("  Forgalom összesen:", blanks(2), pus(m_draft.debitTotal(), 12));
        m_list.line(blanks(44), pus(m_draft.creditTotal(), 12));
        // The balance is printed without a sign, and its place tells the side: a debit of 1000
        // against a credit of 1200 prints 200 after 25 blanks, further right than a debit balance.
        m_list.line("  Egyenleg :", blanks(balance < 0 ? 25 : 17), pus(abs(balance), 12));
        m_list.line("  Tételszám:", pus(m_listed, 11));
        m_list.endPage();
    }

    TextList m_list;
    const VoucherDraft& m_draft;
    Turnover m_turnover;
    int m_listed = 0;
};

} // namespace

void printVoucher(Context& context, const TableOf<Xtetel>& journal, const VoucherDraft& draft)
{
    // The internal number alone may cover several dates or external numbers, so both are compared
    // with the draft. If the user has changed either without saving, no row matches and nothing is
    // printed.
    Scratch<Xtetel> query1;
    for (const Row<Xtetel>& row : journal.rows(Xtetel::by::belső, draft.bbizszam))
        if (row->bizkelt == draft.bizkelt && row->bizszam == draft.bizszam)
            query1.append(*row);
    if (draft.isStored() && query1.recordCount() > 0)
        output(context, "xtetel", {query1});
}

void listVoucher(Context& context, const QString& rgzfile, const VoucherDraft& draft)
{
    // The temporary list lives until the end of this statement, long enough for `save` to run.
    outputdos(context, VoucherList(context, rgzfile, draft).save());
}

void printJournalSummary(Context& context, const TableOf<Xtetel>& journal, const QString& journalName)
{
    // Adds up `szsz` and `eszsz` only, without the second pair of accounts that the text list
    // includes. A journal that yields no account prints nothing.
    Turnover turnover;
    context.read([&] {
        for (const Row<Xtetel>& row : journal.rows())
            turnover.halm(row->szsz, row->tartozik, row->eszsz, row->kovetel);
    });
    if (const Scratch<AccountTurnover> q1(turnover.byAccount()); q1.recordCount() > 0)
        output(context, "naploosz", {q1, {{"cimm", journalName.left(20)}}});
}

QStringList journalPrints()
{
    // The order is tied to the enum in `printFromJournal`: a new entry needs the same place in
    // both, counted from 1.
    return {"&Bizonylat nyomtatása", "&Napló nyomtatása", "Bizonylat nyomtatatása (&DOS)", "Napló ö&sszesítő",
            "&Általános lekérdező"};
}

void printFromJournal(Context& context, const TableOf<Xtetel>& journal, const VoucherDraft& draft,
                      const QString& journalName, int choice)
{
    // Starts at 1 to match the menu; a choice outside the five, such as 0, does nothing.
    enum { Voucher = 1, Journal, Text, Summary, Query };
    switch (choice) {
    case Voucher: printVoucher(context, journal, draft); break;
    case Journal: context.run("nlista", {"X", "tetel", journal}); break;
    case Text: listVoucher(context, journal.name(), draft); break;
    case Summary: printJournalSummary(context, journal, journalName); break;
    case Query: context.run("leker", {"xtetel", journal.name()}); break;
    }
}

} // namespace talvoro
