#pragma once

#include <QFile>

namespace talvoro {

/// Keeps a second copy of the program from starting in the same folder, where the two would share their work
/// files. The lock dies with the process, so a crash leaves nothing to clear away.
class SingleCopyGuard {
public:
    /// Creates the file when it is missing; throws a `Failure` when it cannot.
    explicit SingleCopyGuard(const QString& lockFilePath);

    /// False when another guard, in this process or another, held the file first.
    bool isOnlyCopy() const { return m_locked; }

private:
    QFile m_file;
    bool m_locked = false;
};

} // namespace talvoro
