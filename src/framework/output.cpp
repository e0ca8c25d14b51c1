/*
 * Packs each call's arguments into a list and hands it to `run` under the name of a dialog.
 */
#include "framework/output.h"

#include "framework/context.h"

namespace talvoro {

// Taken by value and moved on, so a caller that still needs its data passes a copy. PDF stays on
// offer, as `OutputRequest` has it by default; the overload with a request can switch it off.
void output(Context& context, const QString& layout, ReportData data, OutputKind kind, Destination destination)
{
    context.run("outputbox2", {OutputRequest{layout, std::move(data), kind, destination}});
}

void output(Context& context, OutputRequest request)
{
    context.run("outputbox2", {std::move(request)});
}

void report_out(Context& context, const QString& layout, ReportData data, Destination destination,
                bool offersPdf)
{
    context.run("report_out",
                {OutputRequest{layout, std::move(data), OutputKind::Report, destination, offersPdf}});
}

void outputdos(Context& context, const QString& listPath, Destination destination)
{
    context.run("outputdos", {listPath, destination});
}

void lista_out(Context& context, const QString& listPath, Destination destination)
{
    context.run("lista_out", {listPath, destination});
}

} // namespace talvoro
