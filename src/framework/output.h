#pragma once

#include "platform/report/report_data.h"

namespace talvoro {

class Context;

enum class OutputKind { Report = 1, TextList, Browse, Workbook, Document, Pdf };
enum class Destination { Screen = 1, Printer, File };

/// What the output dialogs are opened with.
struct OutputRequest {
    QString layout; ///< its name, or its path
    ReportData data;
    OutputKind kind = OutputKind::Report;
    Destination destination = Destination::Screen;
    bool offersPdf = true;
};

// Each opens its dialog through the catalogue and waits for it, so rules can print without knowing a window.

/// "Kimenet vezérlő": any of the six kinds of output.
void output(Context& context, const QString& layout, ReportData data, OutputKind kind = OutputKind::Report,
            Destination destination = Destination::Screen);
void output(Context& context, OutputRequest request);

/// "Riport nyomtatása": printer, preview or PDF.
void report_out(Context& context, const QString& layout, ReportData data,
                Destination destination = Destination::Screen, bool offersPdf = true);

/// "Text alapú nyomtatás" and "Lista nyomtatása", for a finished text list.
void outputdos(Context& context, const QString& listPath, Destination destination = Destination::Screen);
void lista_out(Context& context, const QString& listPath, Destination destination = Destination::Screen);

} // namespace talvoro
