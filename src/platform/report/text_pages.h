#pragma once

#include "platform/report/report.h"

namespace talvoro {

struct TextPages {
    /// Each with CR LF after its lines, and with the page marker of a text list at its foot.
    QStringList pages;
    int width = 0;
};

/// The report in characters of one width: 80 to a line, or as many more as its columns need. A chart is left
/// out.
TextPages textPages(
    const Report& report, const Heartbeat& heartbeat = [] {});

} // namespace talvoro
