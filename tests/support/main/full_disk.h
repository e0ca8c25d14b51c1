#pragma once

#include "support/main/temp_folder.h"

namespace talvoro::test {

/// A folder on a file system of its own, which `fill` leaves with no room: a small tmpfs where the tests may
/// mount one, as they may when they run as root; else the limit of this process on the size of a file, under
/// which a write fails as it does on a full disk, but everywhere, with "File too large".
class FullDisk {
public:
    /// On a folder of its own.
    FullDisk();
    /// Over a folder of the test, which is made when it is missing; what it held is hidden until the end.
    explicit FullDisk(const QString& folder);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    const QString& path() const { return m_path; }
    QString operator/(const QString& name) const { return m_path + u'/' + name; }
    bool isMounted() const { return m_mounted; }
    /// Why the program says that a file was not written there.
    QString refusal() const
    {
        return m_mounted ? "Megtelt a lemez." : "A fájl nagyobb, mint amit a lemez megenged.";
    }

    /// Takes all the room but `left` bytes, so that writes fail from there on.
    void fill(qint64 left = 0);
    /// Takes every name that the file system has left, so that no file can be made there.
    void fillNames();
    /// Gives the room and the names back.
    void empty();

private:
    TempFolder m_folder;
    QString m_path;
    bool m_mounted = false;
    bool m_limited = false;
    int m_names = 0;
};

} // namespace talvoro::test
