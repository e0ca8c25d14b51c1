#pragma once

#include "platform/table/disk/file.h"

#include <map>
#include <set>
#include <vector>

namespace talvoro {

/// All that a commit does to the files of one root. Carrying it out again, after any part of it has been done,
/// gives the same files.
class Intent {
public:
    /// Ends the name of a whole file that waits for its own.
    static constexpr auto stagedSuffix = ".staged";

    Intent(std::shared_ptr<const Disk> disk, QString root);
    /// Takes back what was prepared, unless the intent has been stored.
    ~Intent();
    Intent(const Intent&) = delete;
    Intent& operator=(const Intent&) = delete;

    static bool isLeftIn(const QString& root);
    static void finishLeftIn(std::shared_ptr<const Disk> disk, const QString& root);

    // Preparing. Whatever needs room on the disk takes it now, while the commit can still fail.

    /// Refuses a file that no commit may touch: a link to another, or one that a linked folder leads to out of
    /// the root (`requireOwnFileIn`). Each of the calls below asks this first; a file written before them asks
    /// it itself.
    void admit(const QString& path) const;

    /// Bytes that must outlast a power cut.
    void write(const QString& path, std::int64_t offset, QByteArrayView bytes);
    /// Bytes that only tell running workstations what has changed.
    void note(const QString& path, std::int64_t offset, QByteArrayView bytes);
    /// Puts bytes behind the end of what readers use; `ending` follows them. Until the intent is carried out
    /// `ending` also stands in place of their beginning.
    void extend(File& file, std::int64_t offset, QByteArrayView bytes, QByteArrayView ending = {});
    /// A whole file, written now under another name.
    void replace(const QString& path, std::initializer_list<QByteArrayView> pieces);
    void remove(const QString& path);

    /// Once this returns the commit counts as stored.
    void store();
    void carryOut();

private:
    struct Patch {
        bool lasting = false;
        std::vector<std::pair<qint64, QByteArray>> writes;
    };

    /// The path as the intent names it, once it has been admitted.
    QString relative(const QString& path) const;
    QString absolute(const QString& name) const { return m_root + u'/' + name; }
    QByteArray toBytes() const;
    bool readFrom(const QByteArray& bytes);
    void flushFoldersOf(const std::set<QString>& names) const;
    void takeBack();

    std::shared_ptr<const Disk> m_disk;
    QString m_root;
    std::map<QString, Patch> m_patches;
    std::set<QString> m_replaced;
    std::set<QString> m_removed;
    std::vector<std::pair<File*, std::int64_t>> m_formerSizes;
    /// The paths that have been admitted.
    mutable std::set<QString> m_admitted;
    bool m_stored = false;
};

} // namespace talvoro
