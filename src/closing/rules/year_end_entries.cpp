/*
 * Writes the year-end entries that carry card balances to closing accounts, one step at a time.
 * Each step goes through entriesOf, which takes its account classes and counter account from
 * transfers. The balance sheet step replaces the content of ztetel, while the others add a new
 * voucher to the general journal. Either way runs inside one transact, so a step that throws
 * commits nothing, and success is told only after the commit.
 */
#include "closing/rules/closing.h"

#include "ledger/rules/journals.h"
#include "ledger/rules/voucher_numbers.h"

namespace talvoro {

namespace {

struct Transfer {
    QStringView classes;
    const char* counterAccount; ///< none: the chart names one for each group
};

// The step's number less one is the index, so the numbers must start at 1 and follow the order of
// these rows: step 2 takes classes 8 and 9 against 493.
constexpr Transfer transfers[] = {{u"5", nullptr}, {u"89", "493"}, {u"1234", "492"}};

QString closingAccountOfGroup(const TableOf<Sztukor>& sztukor, const QString& account)
{
    // The first two characters name the group, so 511 is looked up under 51. An unknown group
    // gives an empty string, and entriesOf then skips the account.
    const auto group = sztukor.at(sztukor.locate(Sztukor::by::kód, account.left(2), Match::Prefix));
    return group ? (*group)->zaro_szsz : QString();
}

/// Each is a copy of `voucher` with its accounts and amounts.
std::vector<Xtetel> entriesOf(ClosingTables& tables, YearEndStep step, Xtetel voucher)
{
    const std::vector<Idoszak> periods = tables.idoszak.rows().values();
    if (periods.empty())
        throw Failure("Nincs ilyen időszak!");
    // The entries carry the end date of the last row of idoszak, so the order of its rows matters.
    voucher.bizkelt = periods.back().ig;
    voucher.bizszam = "Z" + QString::number(static_cast<int>(step));

    const Transfer& transfer = transfers[static_cast<int>(step) - 1];
    std::vector<Xtetel> entries;
    Progress progress(tables.context, "Éves zárás");
    for (const auto& [account, balance] : cardBalances(tables.karton)) {
        if (account.isEmpty() || !transfer.classes.contains(account.front()))
            continue;
        progress.setText(account);
        const QString counter = transfer.counterAccount ? QString(transfer.counterAccount)
                                                        : closingAccountOfGroup(tables.sztukor, account);
        if (balance.isZero() || counter.isEmpty())
            continue;
        Xtetel& entry = entries.emplace_back(voucher);
        // The sign picks the sides and the amount is stored without it. Against 493, a balance of
        // 300 on 811 gives szsz 493 and eszsz 811; a balance of -500 on 911 gives szsz 911 and
        // eszsz 493, with 500 in both amounts.
        entry.szsz = balance > 0 ? counter : account;
        entry.eszsz = balance > 0 ? account : counter;
        entry.tartozik = entry.kovetel = abs(balance);
    }
    return entries;
}

void writeGeneralVoucher(ClosingTables& tables, Change& change, YearEndStep step)
{
    const auto xtetel = nuse<Xtetel>(tables.context, Access::Exclusive);
    const std::vector<Row<Fejek>> heads = headsOf(tables.fejek, "X");
    if (heads.empty())
        throw Failure("Nincs ilyen naplófej:X");
    const std::vector<Xtetel> entries =
        entriesOf(tables, step,
                  {.bbizszam = issueVoucherNumber(tables.context, change, heads.front()),
                   .szoveg = step == YearEndStep::Costs ? "5-8 számlák átvezetése" : "8,9 számlák átvezetése",
                   .naplo = "X0"});
    // Throwing here leaves the change uncommitted, along with whatever issuing the voucher number
    // put into it.
    if (entries.empty())
        throw Failure("Nincs beállítva egy záró számla sem!");
    change.addAll(xtetel, Scratch<Xtetel>(entries));
}

void replaceClosingJournal(ClosingTables& tables, Change& change)
{
    const QString& year = tables.context.cegevm;
    const auto ztetel = nuse<Xtetel>(tables.context, "ztetel", Access::Exclusive);
    // Tested before the old rows are emptied: one row marked K stops the run, while an unmarked
    // journal can be rebuilt repeatedly.
    if (ztetel.findIf([](const Xtetel& row) { return row.konyvelt == u"K"; }))
        throw Failure("A záró napló már könyvelve van, előbb törölje a bizonylatát!");
    change.empty(ztetel);
    const Xtetel voucher{.bbizszam = "Z" + year + "1", .szoveg = year + " éves zárás", .naplo = "Z0"};
    change.addAll(ztetel, Scratch<Xtetel>(entriesOf(tables, YearEndStep::BalanceSheet, voucher)));
}

} // namespace

void writeClosingEntries(ClosingTables& tables, YearEndStep step)
{
    Context& context = tables.context;
    if (step != YearEndStep::BalanceSheet) {
        if (context.transact([&](Change& change) { writeGeneralVoucher(tables, change, step); }))
            context.messagebox2("Záró tételek készek! (Még könyvelni kell)", Icon::Information);
    } else if (context.transact([&](Change& change) { replaceClosingJournal(tables, change); })) {
        context.messagebox2("Záró állomány elkészítve!", Icon::Information);
        context.messagebox2("Gyűjtse le a mérleg adatokat és tárolja!", Icon::Information);
    }
}

} // namespace talvoro
