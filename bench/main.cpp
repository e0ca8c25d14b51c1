#include "comparison.h"

#include <QApplication>
#include <QCommandLineParser>

#include <fstream>

using talvoro::bench::Comparison;

namespace {

/// False when the comparison could not be made. A missed aim is a result like any other.
bool run(const Comparison& comparison, std::ostream& table)
{
    std::printf("%s\n", qPrintable(comparison.name));
    std::fflush(stdout);
    try {
        const double ratio = comparison.measure();
        std::printf("  ratio %.3f, aim %g: %s\n", ratio, comparison.aim,
                    ratio <= comparison.aim ? "met" : "MISSED");
        table << qPrintable(
            QString("%1\t%2\t%3").arg(comparison.name).arg(ratio, 0, 'f', 3).arg(comparison.aim))
              << std::endl;
        return true;
    } catch (const std::exception& error) {
        std::printf("  FAILED: %s\n", error.what());
        return false;
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    QCommandLineParser arguments;
    arguments.addHelpOption();
    arguments.addOption({"table", "Writes each name, ratio and aim into <file>.", "file"});
    arguments.addPositionalArgument("filter", "Runs only the comparisons whose names hold this.", "[filter]");
    arguments.process(application);

    std::ofstream table(arguments.value("table").toStdString());
    bool allRan = true;
    for (const Comparison* comparison : Comparison::all())
        if (comparison->name.contains(arguments.positionalArguments().join(u' '), Qt::CaseInsensitive))
            allRan &= run(*comparison, table);
    return allRan ? 0 : 1;
}
