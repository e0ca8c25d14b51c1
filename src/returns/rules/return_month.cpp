/*
 * Turns a year and a two-digit month text into its first and last day, refusing "3" as well as
 * "13".
 */
#include "returns/rules/return_month.h"

#include "platform/value/failure.h"
#include "platform/value/text.h"

namespace talvoro {

ReturnMonth::ReturnMonth(int year, const QString& month) : ho(month), first(year, month.toInt(), 1)
{
    if (first.isEmpty() || month != zeroPadded(first.month(), 2))
        throw Failure("Hibás hónap!");
    last = lastday(first);
}

} // namespace talvoro
