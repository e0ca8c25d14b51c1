/*
 * Builds voucher numbers from a journal's prefix, the year, `bkod` and a counter in the head;
 * issuing one also raises that counter.
 */
#include "ledger/rules/voucher_numbers.h"

#include "ledger/rules/journals.h"

namespace talvoro {

namespace {

constexpr int numberWidth = 10;

int Fejek::*counterOf(Series series)
{
    // `Short` shares the counter of `Main`, so the two never give out the same serial.
    return series == Series::CashPayment ? &Fejek::kbizsor : &Fejek::bbizsor;
}

QString prefixOf(const Fejek& head, Series series)
{
    if (head.naplo != u"P")
        return head.naplo;
    return series == Series::CashPayment ? "PK" : "PB";
}

} // namespace

QString previewVoucherNumber(const Context& context, const Fejek& head, Series series)
{
    const int digits = series == Series::Short ? 4 : kindOf(head).serialDigits;
    const QString number = prefixOf(head, series) + context.shortYear() + u'-' + head.bkod
                           + zeroPadded(head.*counterOf(series) + 1, digits);
    // With six digits, 999 999 gives "B26-999999", ten characters; the next serial would need
    // eleven.
    return number.size() <= numberWidth ? number : QString();
}

QString issueVoucherNumber(const Context& context, Change& change, const Row<Fejek>& head, Series series)
{
    QString number;
    // The number is worked out from the locked head, as the caller's copy may hold an older
    // counter.
    change.update(head, [&](Fejek& locked) {
        number = previewVoucherNumber(context, locked, series);
        if (number.isEmpty())
            throw Failure("Betelt a napló sorszáma!");
        ++(locked.*counterOf(series));
    });
    return number;
}

} // namespace talvoro
