#pragma once

#include "framework/output.h"
#include "framework/printing.h"
#include "support/context/bare_context.h"

#include <gmock/gmock.h>

// Runs what a test has sent to the output dialogs through the layouts of the source tree.

namespace talvoro::test {

/// The paths of data/reports/*/*.toml.
QStringList shippedLayouts();

/// A shipped layout, else one that the context finds. A missing or faulty one throws.
ReportLayout layoutNamed(const Context& context, const QString& name);

/// As a text file would hold it, with "\n" after a line and "\f" between two pages.
QString printedText(Context& context, const OutputRequest& request);
QString printedText(const Report& report);

void savePdf(Context& context, const OutputRequest& request, const QString& path);
/// Writes `<stem>.pdf`, and its first pages as `<stem>-1.png` and so on, to look at.
void savePictures(Context& context, const OutputRequest& request, const QString& stem);

/// When TALVORO_SHOTS names a folder, each report that the fixture's output dialogs receive from now on is
/// also written there at once, while its rows still stand, as `<test>-<n>-<layout>.pdf`.
void keepPrintouts(BareContext& fixture);

/// Matches a text that holds `part`, whatever blanks and line ends stand between the words.
testing::Matcher<QString> Prints(const QString& part);

} // namespace talvoro::test
