/*
 * Times two kinds of work on partners' items, each at two table sizes. One partner's balance may
 * at most double when the table grows a thousandfold, while the ageing of everything may grow
 * about as the items do. Both hand their work to one helper, which commits the items and opens the
 * accounts before the clock starts.
 */
#include "comparison.h"

#include "class/look.h"
#include "class/screen.h"
#include "partners/rules/ageing.h"
#include "partners/rules/balance_query.h"

namespace talvoro::bench {
namespace {

// A fixed day keeps due dates and ages the same in every run.
const Date today(2026, 6, 15);

/// Fifty invoices for each partner.
double secondsOnItems(int count, const std::function<void(const PartnerAccounts&)>& work)
{
    look::apply();
    const WorkFolder folder;
    Screen screen;
    Context& context = screen.context;
    context.enter(folder.path(), "2026");
    {
        Change change(context.workstation);
        change.create<Vevo>(tablePath<Vevo>(context));
        change.create<Szallito>(tablePath<Szallito>(context));
        change.create<Folyo>(tablePath<Folyo>(context, "folyo_z"));
        const TableOf<Folyo> folyo = change.create<Folyo>(tablePath<Folyo>(context));
        // The remainder deals items out to count / 50 partners: of 1,000 items, partner 7 of 20
        // gets 7, 27, ... 987, which is fifty. The count must be a multiple of 50 for this, and
        // never below 50, or the remainder divides by zero.
        for (int item = 0; item < count; ++item)
            change.add(folyo, {.ceg = zeroPadded(item % (count / 50), 6),
                               .szlahiv = QString::number(item),
                               .naplo = "V0",
                               .kelt = today - 400,
                               .fizhat = today - item % 400,
                               .fszsz = "311",
                               .tjel = "T",
                               .tartozik = 1000});
        change.commit();
    }
    const PartnerAccounts accounts{context};
    return bestSecondsOf(3, [&] { work(accounts); });
}

const Comparison query("one partner's balance: a million items over a thousand", 2, [] {
    const auto work = [](const PartnerAccounts& accounts) {
        BalanceQuery query(today);
        query.partner = "000007";
        for (int repeat = 0; repeat < 100; ++repeat)
            require(collectBalances(accounts, query).size() == 50, "the partner's items are found");
    };
    return ratioOf(secondsOnItems(1'000'000, work), secondsOnItems(1'000, work));
});

const Comparison ageing("ageing: a million items over a hundred thousand", 15, [] {
    const auto work = [](const PartnerAccounts& accounts) {
        // The last partner bounds the range above all that are filled in: a million items have
        // 20,000 partners, up to 019999.
        const Ageing aged = collectAgeing(accounts, {.lastPartner = "999999", .referenceDate = today});
        require(aged.total().tart == Money(1000) * accounts.folyo.recordCount(), "every item is aged");
    };
    return ratioOf(secondsOnItems(1'000'000, work), secondsOnItems(100'000, work));
});

} // namespace
} // namespace talvoro::bench
