/*
 * Builds the lists of one partner journal: its rows in a range of dates are read, given names,
 * filtered and sorted, then handed to a print layout or written as a text list. Most of the
 * printing methods start from lines(), whose date order the running balances and daily sums rely
 * on. Two free functions work beside it, one on a double-entry table and one that finds unsettled
 * invoices in the current accounts and fetches their rows from the yearly journals.
 */
#include "closing/lists/rules/journal_lists.h"

#include "framework/company.h"
#include "framework/output.h"
#include "framework/text_list.h"
#include "ledger/rules/current_account.h"
#include "partners/rules/partner_accounts.h"
#include "platform/desktop/path.h"

namespace talvoro {

namespace {

QString rangeText(Date tol, Date ig)
{
    return tol.text() + " – " + ig.text();
}

// Reads the journal again, because lines() holds just the rows of the range and the balance needs
// those before it.
Money openingBalance(const JournalLists& lists)
{
    Money balance;
    for (const Row<PartnerRow>& row : openJournal<PartnerRow>(lists.context, lists.head).rows())
        if (row->bizkelt < lists.tol)
            balance += row->bevet - row->kiad;
    return balance;
}

void print(const JournalLists& lists, const QString& layout, const std::vector<JournalLine>& lines,
           std::map<QString, Value> values = {})
{
    values["cim"] = lists.head.neve + "   " + rangeText(lists.tol, lists.ig);
    output(lists.context, layout, {Scratch<JournalLine>(lines), values});
}

// Replaces the amount of each line with the balance after it. An opening of 100 followed by 50 in
// and 30 out gives 150 and 120. The lines must therefore arrive in their final order; they are a
// copy, so the caller's amounts stay.
void printWithBalance(const JournalLists& lists, const QString& layout, std::vector<JournalLine> lines)
{
    const Money opening = openingBalance(lists);
    Money balance = opening;
    for (JournalLine& line : lines)
        line.osszeg = balance += line.bevet - line.kiad;
    print(lists, layout, lines, {{"nyito", opening}});
}

/// A client without payroll has no persons.
QString personName(Context& context, const QString& code)
{
    // The file is tested first, so that a client without it gets an empty name and no attempt to
    // open it.
    const QString path = joinPath(context.cegpath, "szemely");
    QString name;
    if (!code.isEmpty() && context.workstation.exists(path))
        nuse(context, path).forEach([&](const Record& person) {
            // The pass does not stop at a match, so of several persons with the same code the last
            // one gives the name.
            if (person["szekod"].text() == code)
                name = person["szeneve"].text();
        });
    return name;
}

constexpr int externalNumberWidth = 25;

// Takes one to four lines: the person, the customer and the supplier each add a line when the row
// has them.
void writeVoucherRow(TextList& list, const PartnerAccounts& partners, const JournalLine& row, Money amount)
{
    // The external number and the text as the journal holds them, in the whole widths of their fields.
    list.line(" ", padded(row.bizszam, externalNumberWidth), "  ", padded(row.ekelt.text(), 10), "   ",
              padded(row.szoveg, 25), " ", pus(amount, 12));
    if (const QString person = personName(partners.context, row.szemely); !person.isEmpty())
        list.line(blanks(10), person);
    if (!row.vevo.isEmpty())
        list.line(blanks(10), row.vevo, " ", partners.nameOf(Customers, row.vevo), " ", row.szlahiv);
    if (!row.szallito.isEmpty())
        list.line(blanks(10), row.szallito, " ", partners.nameOf(Suppliers, row.szallito), " ", row.szlahiv);
}

// Needs at least one row, as the number, date and title come from the first. The caller passes
// rows with the same internal number.
void writeVoucher(TextList& list, const PartnerAccounts& partners, std::span<const JournalLine> rows,
                  const QString& currency)
{
    const Ceg firm = company(partners.context);
    const int top = list.pr_sor;
    list.line(padded(firm.cégnév, 60), list.pr_dupbe, rows[0].bbizszam, list.pr_dupki);
    list.line(padded(firm.város + "," + firm.utca, 68), rows[0].bizkelt.text());
    list.line(list.pr_dupbe, blanks(10),
              rows[0].irany == u"N" ? "Bevételi pénztárbizonylat" : "Kiadási pénztárbizonylat", list.pr_dupki);
    list.line();
    list.line("Külső bizonylat   Kelte      Megnevezés                   Összeg");
    list.rule(80);
    Money total;
    for (const JournalLine& row : rows) {
        // The direction is looked up for each row, while the title above follows the first row.
        const Money amount = row.irany == u"N" ? row.bevet : row.kiad;
        writeVoucherRow(list, partners, row, amount);
        total += amount;
    }
    list.rule(80);
    list.line(blanks(40), "Összesen: ", list.pr_dupbe, pus(total), " ", currency, list.pr_dupki);
    list.line();
    list.line();
    list.line(blanks(20), QString(20, u'.'), blanks(20), QString(20, u'.'));
    list.line(blanks(20), "     Pénztáros      ", blanks(20), "    Ellenőrízte");
    // A voucher that ends this low leaves no room for another. The line count is set to 68, above
    // the 66 that biznyom tests, so the next voucher starts a new page and no dotted line is
    // needed.
    if (list.pr_sor >= 60) {
        list.pr_sor = 68;
        return;
    }
    // Fills a short voucher up to 17 lines from its top, so that small vouchers come out equally
    // tall, then draws the line that parts it from the next.
    while (list.pr_sor - top < 17)
        list.line();
    list.rule(80, u'.');
}

/// The internal numbers of the unsettled invoices, by year and journal.
std::map<std::pair<QString, QString>, std::set<QString>> unsettledInvoices(const PartnerAccounts& accounts,
                                                                           Date tol, Date ig, int days)
{
    // The invoices are those to be listed, while the balance and the last payment take in
    // movements of any date.
    struct Group {
        std::vector<Folyo> invoices;
        std::optional<Date> lastPaid;
        Money balance;
    };
    std::map<std::tuple<QString, QString, QString>, Group> groups;
    // Both tables feed the same groups, so an invoice in one meets its payment in the other.
    for (const TableOf<Folyo>& table : {accounts.folyo, accounts.folyo_z}) {
        for (const Row<Folyo>& item : table.rows()) {
            Group& group = groups[{item->fszsz, item->ceg, item->szlahiv}];
            // Debit counts as plus and the rest as minus, so a settled invoice comes to zero.
            group.balance += item->tjel == u"T" ? ownAmount(*item) : -ownAmount(*item);
            // A journal code beginning with S marks an invoice; any other row counts as a payment.
            // An invoice outside the range still changes the balance but is not listed.
            if (!item->naplo.startsWith(u'S'))
                group.lastPaid = std::max(group.lastPaid.value_or(Date()), item->kelt);
            else if (item->kelt.isBetween(tol, ig))
                group.invoices.push_back(*item);
        }
    }
    std::map<std::pair<QString, QString>, std::set<QString>> numbers;
    // An invoice is listed when it has no payment, was last paid too late or has a balance left.
    // With a range ending on 31 March and 8 days, a settled invoice last paid on 8 April is left
    // out and one paid on 9 April is listed. The year comes from the second and third characters
    // of the internal number: "A24001" gives 2024.
    for (const auto& [key, group] : groups)
        if (!group.lastPaid || *group.lastPaid > ig + days || group.balance != 0)
            for (const Folyo& invoice : group.invoices)
                numbers[{"20" + invoice.bbizszam.mid(1, 2), invoice.naplo}].insert(invoice.bbizszam);
    return numbers;
}

} // namespace

// Throws when nothing matches, so callers may use the head without a test.
Row<Fejek> listedHead(Context& context, const QString& kind, const QString& bkod)
{
    for (const Row<Fejek>& head : headsOf(nuse<Fejek>(context), kind))
        if (bkod.isEmpty() || head->bkod == bkod)
            return head;
    throw Failure("Nincs ilyen naplófej:" + kind + bkod);
}

std::vector<JournalLine> JournalLists::lines() const
{
    const PartnerAccounts partners{context};
    const auto jogcim = nuse<Jogcim>(context);
    std::vector<JournalLine> lines;
    for (const Row<PartnerRow>& row : openJournal<PartnerRow>(context, head).rows()) {
        if (!row->bizkelt.isBetween(tol, ig))
            continue;
        JournalLine& line = lines.emplace_back(withFieldsOf<JournalLine>(*row));
        // An unknown posting code or partner yields blank names and the row stays in the list.
        const Jogcim code = jogcim.findOrBlank(row->jogcim);
        line.jnev = code.jneve;
        line.irany = code.irany;
        line.pszsz = head.fszsz.left(5);
        // Customers are looked up for journal V alone; every other journal takes the supplier's
        // name.
        line.nev = head.naplo == u"V" ? partners.vevo.findOrBlank(row->vevo).rneve
                                      : partners.szallito.findOrBlank(row->szallito).rszneve;
    }
    // Stable, so rows of the same day keep the order of the journal.
    std::ranges::stable_sort(lines, {}, &JournalLine::bizkelt);
    return lines;
}

// Filters row by row, not voucher by voucher: with onlyWithoutDocument, a voucher keeps those of
// its rows that have no external number. An empty prefix keeps all numbers.
std::vector<JournalLine> JournalLists::vouchers(const QString& prefix, bool onlyWithoutDocument) const
{
    std::vector<JournalLine> rows = lines();
    std::erase_if(rows, [&](const JournalLine& row) {
        return !row.bbizszam.startsWith(prefix) || (onlyWithoutDocument && !row.bizszam.isEmpty());
    });
    return rows;
}

void JournalLists::printRunningBalance() const
{
    std::vector<JournalLine> rows = lines();
    const bool isBank = head.naplo == u"B";
    // The order must be settled before the balances are computed. A bank journal is ordered by
    // internal number within the day; others keep the journal's order.
    if (isBank)
        std::ranges::stable_sort(rows, {},
                                 [](const JournalLine& row) { return std::tie(row.bizkelt, row.bbizszam); });
    if (!rows.empty())
        printWithBalance(*this, isBank ? "bnaplo" : "pnaplo", rows);
}

// Compares with the last day alone, which is enough because lines() comes sorted by date. A range
// without rows is still output, with its opening balance.
void JournalLists::printDailyBalances() const
{
    std::vector<JournalLine> days;
    for (const JournalLine& row : lines()) {
        if (days.empty() || days.back().bizkelt != row.bizkelt)
            days.push_back({.bizkelt = row.bizkelt});
        days.back().bevet += row.bevet;
        days.back().kiad += row.kiad;
    }
    printWithBalance(*this, "bnaplo1", days);
}

void JournalLists::printInvoices() const
{
    if (const auto rows = lines(); !rows.empty())
        print(*this, "naplo", rows);
}

void JournalLists::printByCounterAccount(const QString& prefix, bool itemised) const
{
    std::vector<JournalLine> rows = lines();
    std::erase_if(rows, [&](const JournalLine& row) { return !row.fszsz.startsWith(prefix); });
    // Stable after the date order of lines(), so each account's rows stay sorted by date.
    std::ranges::stable_sort(rows, {}, &JournalLine::fszsz);
    print(*this, "kontir", rows, {{"teteles", itemised}});
}

void JournalLists::printByVoucher() const
{
    print(*this, head.naplo == u"S" ? "napliss" : head.naplo == u"V" ? "naplisv" : "naplis", lines());
}

void JournalLists::printCashVouchers(const QString& prefix, bool onlyWithoutDocument) const
{
    if (const auto rows = vouchers(prefix, onlyWithoutDocument); !rows.empty())
        report_out(context, "penbizk", {Scratch<JournalLine>(rows)}, Destination::Printer);
}

void JournalLists::biznyom(const QString& prefix, bool onlyWithoutDocument) const
{
    const auto rows = vouchers(prefix, onlyWithoutDocument);
    const PartnerAccounts partners{context};
    TextList list(context, "bizony.lst", {.noControls = {"Nincs meg a printer vezérlő!", Icon::Stop}});
    // A voucher is a run of neighbouring rows with the same internal number; the next run begins
    // where this one ends.
    for (auto first = rows.begin(); first != rows.end();) {
        const auto end = std::find_if(first, rows.end(),
                                      [&](const JournalLine& row) { return row.bbizszam != first->bbizszam; });
        if (list.pr_sor > 66) {
            // The page length is sent once, before the first page: 72 lines when the whole list
            // has more than 6 rows, otherwise 36. The end of the list sets 72 again, so the short
            // page does not stay in force for later prints.
            if (list.pr_lap == 0)
                list.write(escape("C", rows.size() > 6 ? 72 : 36));
            list.turnPage();
        }
        writeVoucher(list, partners, {first, end}, isForintJournal(head) ? "Ft" : head.deviza);
        first = end;
    }
    if (!list.isEmpty())
        list.write(list.pr_norml, "\f\r", escape("C", 72));
    outputdos(context, list.save(), Destination::Printer);
}

void printDoubleEntryJournal(Context& context, const Table& kfa, Date tol, Date ig)
{
    Scratch<Xtetel> rows;
    for (const Row<Xtetel>& row : TableOf<Xtetel>(kfa).rows())
        if (row->bizkelt.isBetween(tol, ig))
            rows.append(*row);
    // The layout follows the table's name: one beginning with f takes "ftetel".
    if (rows.recordCount() > 0)
        output(context, kfa.name().startsWith(u'f') ? "ftetel" : "tetel",
               {rows, {{"cim", rangeText(tol, ig)}}});
}

void printUnsettledInvoices(Context& context, Date tol, Date ig, int days)
{
    const PartnerAccounts accounts{context};
    std::vector<JournalLine> lines;
    // The numbers are gathered within one read; the yearly journals are opened afterwards.
    const auto unsettled = context.read([&] { return unsettledInvoices(accounts, tol, ig, days); });
    for (const auto& journal : unsettled) {
        // Each journal has its own attempt, so a Failure in one does not keep the others from the
        // list.
        context.attempt([&] {
            const auto& [year, naplo] = journal.first;
            // For year "2024" and journal "S1" the table is "ns1" in the folder 2024.
            const QString path = joinPath(joinPath(context.torzspath, year), "n" + naplo.toLower());
            for (const Row<PartnerRow>& row : nuse<PartnerRow>(context, path).rows()) {
                if (!journal.second.contains(row->bbizszam))
                    continue;
                JournalLine& line = lines.emplace_back(withFieldsOf<JournalLine>(*row));
                line.naplo = naplo;
                line.nev = accounts.szallito.findOrBlank(row->szallito).rszneve;
            }
        });
    }
    // The supplier's code follows the name, so that invoices of two suppliers with the same name
    // do not mix.
    std::ranges::stable_sort(lines, [](const JournalLine& left, const JournalLine& right) {
        const auto byName = compareHungarian(left.nev, right.nev);
        return byName != 0 ? byName < 0
                           : std::tie(left.szallito, left.bizszam, left.bizkelt)
                                 < std::tie(right.szallito, right.bizszam, right.bizkelt);
    });
    if (!lines.empty())
        output(context, "nyszall", {Scratch<JournalLine>(lines), {{"cim", rangeText(tol, ig)}}});
}

} // namespace talvoro
