#pragma once

#include "class/a_form.h"
#include "payroll/rules/year_tables.h"

namespace talvoro {

/// The box of a month field: a single digit gets its leading zero.
inline Box& monthBox(a_form& form, QString& ho)
{
    return form.field(ho).onLeave([&ho] { ho = twoDigitMonth(ho); });
}

} // namespace talvoro
