#pragma once

#include "rows/ledolgoz.h"

namespace talvoro {

/// An overtime box of the time sheet, and the income code under which its hours are paid.
struct OvertimeKind {
    Money Ledolgoz::*hours;
    const char* jogkod;
};

inline constexpr OvertimeKind overtimeKinds[] = {
    {&Ledolgoz::t1, "02"}, {&Ledolgoz::t2, "03"}, {&Ledolgoz::t3, "04"}};

inline bool isOvertimeCode(const QString& jogkod)
{
    return std::ranges::any_of(overtimeKinds, [&](const OvertimeKind& kind) { return jogkod == kind.jogkod; });
}

} // namespace talvoro
