#pragma once

#include "comparison.h"

#include "class/screen.h"
#include "payroll/rules/pay_run.h"

namespace talvoro::bench {

/// A fresh installation with the client "Minta Kft." in 2025, whose employees "001", "002", ... have their year
/// recorded in one `Change`, each by `hire`.
struct PayOffice {
    using Hire = std::function<void(Change& change, const PayTables& tables, const QString& szekod)>;

    PayOffice(int employees, const Hire& hire);

    const WorkFolder folder;
    Screen screen;
    Context& context;
    PayTables tables;
};

} // namespace talvoro::bench
