/*
 * Closes the periods up to a given month: it warns of unposted rows, then rebuilds the cards,
 * marks the periods and, if wanted, pairs the current accounts. The warnings come before the
 * `Change` and do not hold it back. Cards, period marks and pairing share that one `Change`, so
 * they take effect together.
 */
#include "closing/rules/closing.h"

#include "closing/rules/settled_items.h"
#include "ledger/rules/journals.h"
#include "rows/jogcim.h"

namespace talvoro {

namespace {

// Scans two columns and fetches a row in full only if it is unposted and dated no later than
// `lastDay`. An empty `wantsPosting` accepts every such row.
template <RowStruct R>
void warnOfUnposted(Context& context, const TableOf<R>& journal, const QString& name, Date lastDay,
                    const std::function<bool(const R&)>& wantsPosting = {})
{
    Scratch<R> unposted;
    for (const Row<R>& brief : journal.rows().only(&R::konyvelt, &R::bizkelt)) {
        if (!brief->konyvelt.isEmpty() || brief->bizkelt > lastDay)
            continue;
        if (const auto row = journal.at(brief.number()); row && (!wantsPosting || wantsPosting(**row)))
            unposted.append(**row);
    }
    if (unposted.recordCount() == 0)
        return;
    context.messagebox2("Könyveletlen tételek vannak a " + name + " naplóban!", Icon::Stop);
    context.showTable(unposted, "Könyveletlen tételek: " + name);
}

void checkJournalOf(Context& context, const Fejek& head, Date end)
{
    if (!context.workstation.exists(tablePath<Xtetel>(context, journalTable(head))))
        return;
    if (!kindOf(head).isPartnerJournal())
        return warnOfUnposted(context, openJournal<Xtetel>(context, head), head.neve.trimmed(), end);
    const auto jogcim = nuse<Jogcim>(context);
    // Rows with the code 0000, or with one whose `konyvelni` is neither K nor C, raise no warning.
    const auto wantsPosting = [&](const PartnerRow& row) {
        const QString konyvelni = jogcim.findOrBlank(row.jogcim).konyvelni;
        return row.jogcim != u"0000" && (konyvelni == u"K" || konyvelni == u"C");
    };
    warnOfUnposted<PartnerRow>(context, openJournal<PartnerRow>(context, head), head.neve.trimmed(), end,
                               wantsPosting);
}

/// These only warn: a journal that cannot be read does not stop the closing.
void checkJournals(ClosingTables& tables, Date end)
{
    Context& context = tables.context;
    context.attempt([&] { warnOfUnposted(context, nuse<Xtetel>(context), "vegyes", end - 1); });
    context.attempt([&] { warnOfUnposted(context, nuse<Xtetel>(context, "ntetel"), "nyitó", end - 1); });
    // The test for an empty `naplo` is needed because `contains` finds an empty text in any
    // string.
    for (const Fejek& head : tables.fejek.rows().values())
        if (!head.naplo.isEmpty() && QStringView(u"BPSVFEJK").contains(head.naplo))
            context.attempt([&] { checkJournalOf(context, head, end); });
}

void closePeriods(ClosingTables& tables, Change& change, int month)
{
    // Closing month 3 marks the periods from 0 to 3. Those that were closed before get a new time
    // in `zarva` too.
    for (const Row<Idoszak>& period : tables.idoszak.rows()) {
        if (period->honap > month)
            continue;
        change.update(period, [&](Idoszak& closed) {
            closed.zart = "Z";
            closed.zarva = tables.context.now();
        });
    }
}

} // namespace

bool hasPeriod(const ClosingTables& tables, int month)
{
    const auto first = tables.idoszak.find(0);
    const auto last = tables.idoszak.find(month);
    return first && last && !(*first)->tol.isEmpty() && !(*last)->ig.isEmpty();
}

bool closeMonth(ClosingTables& tables, int month, Pairing pairing)
{
    Context& context = tables.context;
    if (!hasPeriod(tables, month))
        return context.refuse("Nincs ilyen időszak!");
    // Both rows are used without a further test, so this must stay after `hasPeriod`.
    const ClosedRange range{(*tables.idoszak.find(0))->tol, (*tables.idoszak.find(month))->ig,
                            tables.idoszak.rows().values()};

    checkJournals(tables, range.end);
    return context.transact([&](Change& change) {
        // The cards are made anew from the opening day, and those of later periods are not kept:
        // closing month 3 after month 5 leaves cards up to the end of month 3 only.
        change.empty(tables.karton);
        for (const Karton& card : totalCards(context, tables.tetel, tables.sztukor, range))
            change.add(tables.karton, card);
        closePeriods(tables, change, month);
        if (pairing == Pairing::Wanted)
            pairItems(context, change, tables.folyo, tables.folyo_z);
    });
}

} // namespace talvoro
