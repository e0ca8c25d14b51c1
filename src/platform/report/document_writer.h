#pragma once

#include "platform/report/report.h"

namespace talvoro {

/// The report as a .docx file of paragraphs and tables. It turns the page only where the layout asks for it,
/// and leaves the rest to the word processor, so the text can be edited.
QByteArray documentOf(
    const Report& report, const Heartbeat& heartbeat = [] {});

} // namespace talvoro
