#pragma once

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <utility>
#include <vector>

namespace talvoro::bench {

/// Our figure over a peer's or over a limit, both taken in one run; lower is better. Defining one at namespace
/// scope adds it to the program: `const Comparison totals("totals per account", 0.5, [] { ... });`
struct Comparison {
    Comparison(QString name, double aim, std::function<double()> measure);

    static std::vector<const Comparison*>& all();

    QString name;
    double aim;
    std::function<double()> measure;
};

double secondsOf(const std::function<void()>& work);
/// The best of some runs, for work that can be repeated.
double bestSecondsOf(int runs, const std::function<void()>& work);
/// The best of some runs of each, taken in turns, so that both meet the same load of the machine and its disk.
/// In each run the second is done `times` times, so that a smaller piece of work is timed over as long as the
/// first and not only in a quiet moment; its figure is for doing it once.
std::pair<double, double> bestSecondsInTurns(int runs, const std::function<void()>& first,
                                             const std::function<void()>& second, int times = 1);
/// How far the work raises the process's resident memory at its peak.
double peakMebibytesOf(const std::function<void()>& work);
/// Prints both figures, and gives the first over the second.
double ratioOf(double ours, double theirs, const char* unit = "s");

/// Throws when the two sides have not done the same work.
void require(bool holds, const char* what);

/// A folder beside the program, so on a real disk, where a flush costs what it costs in an office.
class WorkFolder {
public:
    WorkFolder();

    QString path() const { return m_folder.path(); }
    QString operator/(const QString& name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
};

} // namespace talvoro::bench
