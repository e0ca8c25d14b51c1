#include "platform/desktop/single_copy_guard.h"

#include "platform/desktop/path.h"
#include "platform/value/failure.h"

#ifdef Q_OS_WIN
#include <io.h>
#include <sys/locking.h>
#else
#include <sys/file.h>
#endif

namespace talvoro {

SingleCopyGuard::SingleCopyGuard(const QString& lockFilePath) : m_file(resolvePath(lockFilePath))
{
    if (!m_file.open(QIODevice::ReadWrite))
        throw Failure("Nem nyitható meg a(z) " + lockFilePath + " állomány!");
#ifdef Q_OS_WIN
    m_locked = _locking(m_file.handle(), _LK_NBLCK, 1) == 0;
#else
    m_locked = flock(m_file.handle(), LOCK_EX | LOCK_NB) == 0;
#endif
}

} // namespace talvoro
