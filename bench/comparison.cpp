/*
 * Gives the benchmarks their shared tools: a register of comparisons, timing, memory measurement,
 * a check that throws and a temporary folder. A comparison enters the register as it is
 * constructed, and its measure runs only when called later.
 */
#include "comparison.h"

#include <QCoreApplication>

#include <chrono>
#include <fstream>
#include <malloc.h>

namespace talvoro::bench {

namespace {

// The figure follows the label in kB, and stod stops before the unit: "VmRSS: 51200 kB" gives 50.
double mebibytesInStatus(const std::string& label)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(label))
            return std::stod(line.substr(label.size())) / 1024;
    throw std::runtime_error("the system does not tell " + label);
}

} // namespace

Comparison::Comparison(QString name, double aim, std::function<double()> measure)
    : name(std::move(name)), aim(aim), measure(std::move(measure))
{
    // The address is kept, so a comparison must neither move nor end before the register is last
    // read.
    all().push_back(this);
}

std::vector<const Comparison*>& Comparison::all()
{
    // Made at the first call, so comparisons in any file can register whatever the order in which
    // files are initialised.
    static std::vector<const Comparison*> comparisons;
    return comparisons;
}

double secondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double bestSecondsOf(int runs, const std::function<void()>& work)
{
    double best = secondsOf(work);
    while (--runs > 0)
        best = std::min(best, secondsOf(work));
    return best;
}

std::pair<double, double> bestSecondsInTurns(int runs, const std::function<void()>& first,
                                             const std::function<void()>& second, int times)
{
    const auto repeated = [&] {
        for (int time = 0; time < times; ++time)
            second();
    };
    std::pair<double, double> best{secondsOf(first), secondsOf(repeated)};
    while (--runs > 0) {
        best.first = std::min(best.first, secondsOf(first));
        best.second = std::min(best.second, secondsOf(repeated));
    }
    return {best.first, best.second / times};
}

double peakMebibytesOf(const std::function<void()>& work)
{
    // Hands freed heap back first; otherwise the work could reuse it and seem to need less.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << 5; // forgets the peak so far
    const double before = mebibytesInStatus("VmRSS:");
    work();
    return mebibytesInStatus("VmHWM:") - before;
}

double ratioOf(double ours, double theirs, const char* unit)
{
    std::printf("  %.4g %s against %.4g %s\n", ours, unit, theirs, unit);
    return ours / theirs;
}

void require(bool holds, const char* what)
{
    if (!holds)
        throw std::runtime_error(what);
}

// The application object must exist by now, since the path comes from it; a folder is therefore
// made inside a measure.
WorkFolder::WorkFolder() : m_folder(QCoreApplication::applicationDirPath() + "/bench-XXXXXX") {}

} // namespace talvoro::bench
