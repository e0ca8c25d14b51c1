#pragma once

#include "payroll/forms/entries.h"
#include "support/forms/driver.h"
#include "support/office/office.h"

#include <gmock/gmock.h>

namespace talvoro::test {

/// A fresh installation in the business year 2025, a year before the clock's.
struct StaffOffice : testing::Test, Office {
    StaffOffice() : Office({addPayrollEntries}, 2025) {}

    template <RowStruct R>
    QStringList rows(const QString& fields, const QString& table = {})
    {
        return lines(nuse<R>(context, table), fields.split(u' '));
    }

    Driver ui{*this};
};

} // namespace talvoro::test
