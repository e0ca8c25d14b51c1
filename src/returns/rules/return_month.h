#pragma once

#include "rows/szemely.h"

namespace talvoro {

/// The month of the business year that a return is filed for.
struct ReturnMonth {
    /// Any text but "01" to "12" is a `Failure`.
    ReturnMonth(int year, const QString& month);

    bool contains(Date date) const { return date.isBetween(first, last); }
    /// The person's insured period within the month.
    Date kezd(const Szemely& person) const { return std::max(person.biztkezd, first); }
    Date veg(const Szemely& person) const { return contains(person.kilepett) ? person.kilepett : last; }

    QString ho;
    Date first;
    Date last;
};

} // namespace talvoro
