/*
 * Gives tests a temporary folder, paths into the source tree and the output of outside programs.
 */
#include "support/main/temp_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace talvoro::test {

namespace {

/// Every commit is flushed to its disk, so the tests run many times faster on one in memory.
QString fastestFolder()
{
    // A `TMPDIR` set by the caller wins over the folder in memory.
    return QFileInfo("/dev/shm").isWritable() && qEnvironmentVariableIsEmpty("TMPDIR") ? "/dev/shm"
                                                                                       : QDir::tempPath();
}

} // namespace

TempFolder::TempFolder() : m_folder(fastestFolder() + "/talvoro-XXXXXX") {}

QString sourcePath(const QString& relative)
{
    return SOURCE_FOLDER "/" + relative;
}

QString outputOf(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // False as well when the program cannot be started, crashes or runs longer than two minutes.
    // The expectation is not fatal, so the caller still gets what was printed.
    const bool ended = process.waitForFinished(120'000) && process.exitStatus() == QProcess::NormalExit;
    EXPECT_TRUE(ended && process.exitCode() == 0)
        << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

QString outputOfPython(const QString& script, const QStringList& arguments)
{
    // `-X utf8` makes Python print UTF-8 whatever the locale, which is how `QString` reads the
    // bytes.
    return outputOf(PYTHON, QStringList{"-X", "utf8", "-c", script} + arguments);
}

} // namespace talvoro::test
