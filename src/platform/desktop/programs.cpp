#include "platform/desktop/programs.h"

#include "platform/desktop/path.h"
#include "platform/value/failure.h"

#include <QFileInfo>
#include <QProcess>

namespace talvoro {

namespace {

#ifdef Q_OS_WIN
constexpr bool onWindows = true;
#else
constexpr bool onWindows = false;
#endif

constexpr int noTimeLimit = -1;

bool hasFolder(const QString& name)
{
    return name.contains(u'/') || name.contains(u'\\');
}

bool endsNormally(QProcess& process)
{
    return process.waitForFinished(noTimeLimit) && process.exitStatus() == QProcess::NormalExit;
}

bool writeToDevice(const QString& device, QByteArrayView bytes)
{
    // Creating a file in the place of a printer that is not there would pass for printing.
    QFile file(device);
    return file.open(QIODevice::Append | QIODevice::ExistingOnly)
           && file.write(bytes.data(), bytes.size()) == bytes.size() && file.flush();
}

bool writeToQueue(const QString& queue, QByteArrayView bytes)
{
    if (onWindows)
        return writeToDevice(matchesPattern(queue, "LPT?") ? "//./" + queue : "//localhost/" + queue, bytes);
    QProcess spooler;
    spooler.start("lp", {"-d", queue, "-o", "raw"});
    spooler.write(bytes.data(), bytes.size());
    spooler.closeWriteChannel();
    return endsNormally(spooler) && spooler.exitCode() == 0;
}

} // namespace

void openWithAssociatedProgram(const QString& path)
{
    // An absolute path cannot be taken for an option or an address.
    const QString file = nativePath(path);
    if (!QFileInfo::exists(file))
        throw Failure("Nem találom a(z) " + path + " állományt!");
    if (!QProcess::startDetached(onWindows ? "explorer.exe" : "xdg-open", {file}))
        throw Failure("Nem indítható a(z) " + path + " állományhoz társított program!");
}

int runAndWait(const QString& program, const QStringList& arguments, const QString& workingFolder,
               const std::function<void()>& whileWaiting)
{
    constexpr int waitingStep = 100;
    QProcess process;
    process.setWorkingDirectory(resolvePath(workingFolder));
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(hasFolder(program) ? QFileInfo(resolvePath(program)).absoluteFilePath() : program, arguments);
    if (!process.waitForStarted(noTimeLimit))
        throw Failure("Nem indítható a(z) " + program + " program!");
    bool ended = false;
    if (whileWaiting) {
        while (process.state() != QProcess::NotRunning && !process.waitForFinished(waitingStep))
            whileWaiting();
        ended = process.exitStatus() == QProcess::NormalExit;
    } else {
        ended = endsNormally(process);
    }
    if (!ended)
        throw Failure("A(z) " + program + " program futása megszakadt!");
    return process.exitCode();
}

void sendToPort(const QString& deviceOrQueue, QByteArrayView bytes)
{
    const auto write = hasFolder(deviceOrQueue) ? writeToDevice : writeToQueue;
    if (!write(deviceOrQueue, bytes))
        throw Failure("Nem érhető el a(z) " + deviceOrQueue + " nyomtató!");
}

} // namespace talvoro
