/*
 * Runs the registered comparisons that match a filter, one after another, and ends with a table of
 * them all. The comparisons have registered themselves before main starts. One that throws is
 * noted as failed and the next still runs. The exit code is 0 when each one run gave a ratio, even
 * if it missed its aim, and otherwise 1.
 */
#include "comparison.h"

#include <QApplication>
#include <QCommandLineParser>

#include <fstream>
#include <optional>

using talvoro::bench::Comparison;

namespace {

struct Result {
    const Comparison* comparison;
    std::optional<double> ratio; ///< None when the comparison could not be made.

    // A ratio equal to the aim meets it; a missing ratio never does.
    bool met() const { return ratio && *ratio <= comparison->aim; }
};

/// A missed aim is a result like any other; only a comparison that could not be made has no ratio.
Result run(const Comparison& comparison, std::ostream& table)
{
    std::printf("%s\n", qPrintable(comparison.name));
    // Shows the name while the measure, which may take long, is still running.
    std::fflush(stdout);
    try {
        const double ratio = comparison.measure();
        std::printf("  ratio %.3f, aim %g: %s\n", ratio, comparison.aim,
                    ratio <= comparison.aim ? "met" : "MISSED");
        // A failed comparison never gets here and leaves no row. The endl flushes, so finished
        // rows survive if a later comparison ends the program.
        table << qPrintable(
            QString("%1\t%2\t%3").arg(comparison.name).arg(ratio, 0, 'f', 3).arg(comparison.aim))
              << std::endl;
        return {&comparison, ratio};
    } catch (const std::exception& error) {
        std::printf("  FAILED: %s\n", error.what());
        return {&comparison, std::nullopt};
    }
}

/// Every figure of the run in one table, after the details of each.
void printTable(const std::vector<Result>& results)
{
    // The longest name sets the first column's width.
    qsizetype width = 0;
    for (const Result& result : results)
        width = std::max(width, result.comparison->name.size());
    std::printf("\n%-*s %8s %6s\n", int(width), "Measurement", "Ratio", "Aim");
    int missed = 0;
    for (const Result& result : results) {
        const QString ratio = result.ratio ? QString::number(*result.ratio, 'f', 2) : QString("failed");
        std::printf("%s %8s %6g%s\n", qPrintable(result.comparison->name.leftJustified(width)),
                    qPrintable(ratio), result.comparison->aim, result.met() ? "" : "  MISSED");
        // Adds 1 for a missed aim and also for a failed comparison.
        missed += !result.met();
    }
    std::printf("%d of %zu aims met\n", int(results.size()) - missed, results.size());
}

} // namespace

int main(int argc, char** argv)
{
    // Must precede the application object, which picks its platform when constructed; no display
    // is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    QCommandLineParser arguments;
    arguments.addHelpOption();
    arguments.addOption({"table", "Writes each name, ratio and aim into <file>.", "file"});
    arguments.addPositionalArgument("filter", "Runs only the comparisons whose names hold this.", "[filter]");
    arguments.process(application);

    // Without the option no file opens, and rows written to the stream are dropped.
    std::ofstream table(arguments.value("table").toStdString());
    std::vector<Result> results;
    for (const Comparison* comparison : Comparison::all())
        if (comparison->name.contains(arguments.positionalArguments().join(u' '), Qt::CaseInsensitive))
            results.push_back(run(*comparison, table));
    printTable(results);
    return std::ranges::all_of(results, [](const Result& result) { return result.ratio.has_value(); }) ? 0 : 1;
}
