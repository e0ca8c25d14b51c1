#pragma once

#include "framework/context.h"

namespace talvoro {

/// When a save has changed the value, offers to start a row of the employee's history with the earlier one.
inline void offerHistory(Context& context, const QString& question, const QString& history,
                         const QString& szekod, const Value& earlier, const Value& now)
{
    if (earlier != now && context.confirm(question))
        context.run(history, {history, szekod, earlier});
}

} // namespace talvoro
