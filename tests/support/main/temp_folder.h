#pragma once

#include "support/main/printers.h"

#include <QStringList>
#include <QTemporaryDir>

namespace talvoro::test {

/// A folder that goes when the test ends.
class TempFolder {
public:
    TempFolder();

    QString path() const { return m_folder.path(); }
    QString operator/(const QString& name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
};

/// A file of the source tree: `sourcePath("data/reports")`.
QString sourcePath(const QString& relative);

/// Runs an independent reader and gives what it printed; the test fails when the program does.
QString outputOf(const QString& program, const QStringList& arguments);
QString outputOfPython(const QString& script, const QStringList& arguments = {});

} // namespace talvoro::test
