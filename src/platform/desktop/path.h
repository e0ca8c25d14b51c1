#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <cstdint>
#include <optional>

// Paths come from ini files, parameters and tables that were written on Windows: they hold either slash, may
// end with one, and spell names in any case. Everything that builds or looks up a path does it here.

namespace talvoro {

/// `folder` and `name` joined with "/", each part spelt as it is on the disk where it exists there. An absolute
/// `name` stands alone; an empty `folder` is the current one.
QString joinPath(const QString& folder, const QString& name);
/// One path, read the same way.
QString resolvePath(const QString& path);

/// The last part of a path, whether or not a separator closes it.
QString fileNameOf(const QString& path);
/// The same without its extension.
QString baseNameOf(const QString& path);
QString folderOf(const QString& path);
/// Adds `extension` (".dbf") when the name has none.
QString withDefaultExtension(const QString& path, const QString& extension);

// What is not there is no failure; a path that cannot be followed, as on a share that has gone away, throws a
// Failure that names it and says why.

bool fileExists(const QString& path);
bool folderExists(const QString& path);
/// A folder that is there and may be written into; throws as `folderExists` does.
bool isWritableFolder(const QString& path);
/// The user's home folder.
QString homeFolder();
/// The path whole and in the operating system's own form, for another program's command line.
QString nativePath(const QString& path);
/// When the file was last written; invalid when it is not there.
QDateTime modifiedAt(const QString& path);

/// A file as the disk knows it, whatever names and links lead to it: two paths with one identity are one file.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};
/// The file that the path leads to, through every link and however its names are spelt; nothing when there is
/// none.
std::optional<FileIdentity> fileIdentity(const QString& path);
/// How many names the file that the path leads to has: more than one where hard links lead to it; 0 when there
/// is no such file.
int nameCountOf(const QString& path);
/// The file that the path leads to, through every link, as one whole path; empty when there is none.
QString realPathOf(const QString& path);

/// The first of the folders that holds `name`, joined with it; throws as `fileExists` does.
std::optional<QString> findInFolders(const QStringList& folders, const QString& name);

/// Whether a name fits a pattern of "*" and "?", without regard to case.
bool matchesPattern(const QString& name, const QString& pattern);
/// The names in a folder that fit the pattern, in order; none when the folder is not there, and a Failure when
/// it cannot be read.
QStringList filesIn(const QString& folder, const QString& pattern = "*");
QStringList foldersIn(const QString& folder);

/// Why the operating system refused a call, in words for the user: "Megtelt a lemez." for a full disk.
QString reasonOfError(int error);

// These throw a Failure that names the file.

/// Makes the folder and every folder above it that is missing: for a new installation, and for a folder that
/// the user names.
void makeFolder(const QString& path);
/// Makes the last folder of the path inside one that must be there. A client's folder lies on a share that may
/// go away, and a folder made above it would take its place on the local disk: "Nincs meg a könyvtár: ".
void makeSubfolder(const QString& path);
/// Refuses work in a folder that is not there, "Nincs meg a könyvtár: ", or that cannot be read, as on a share
/// that has gone: "Nem sikerült az olvasás: " and the system's reason.
void requireFolder(const QString& path);
QByteArray readFile(const QString& path);
/// A text file in UTF-8 or, when it is not that, in code page 1250.
QString readTextFile(const QString& path);

/// What other programs hand over for the books (an invoice list, a workbook, the online-invoice list) is far
/// smaller than this. A larger file is no list of theirs, and read whole it would take the workstation's
/// memory.
inline constexpr qsizetype largestOutsideFile = qsizetype(64) << 20;
/// A line of such a text file holds one invoice, a few hundred characters.
inline constexpr qsizetype longestOutsideLine = qsizetype(64) << 10;

/// Another program's file, read whole. One larger than `largest` bytes, or a device that never ends, is refused
/// by a `Failure` that names it before more than `largest` bytes are read.
QByteArray readOutsideFile(const QString& path, qsizetype largest = largestOutsideFile);
/// Another program's text file, read as `readOutsideFile` reads it and decoded as `readTextFile` decodes. A
/// line of more than `longest` bytes refuses the file, naming the line, before anything is decoded.
QString readOutsideText(const QString& path, qsizetype largest = largestOutsideFile,
                        qsizetype longest = longestOutsideLine);
/// Writes under another name, flushes it to the disk and renames it, so a failure leaves the old file as it was
/// and says why: "Nem sikerült az írás: " + path, then "Megtelt a lemez." when there was no room.
void writeFile(const QString& path, QByteArrayView content);
/// Replaces a file that already has the new name.
void renameFile(const QString& from, const QString& to);
/// A file that is not there is no failure.
void removeFile(const QString& path);

/// Writes files into one folder as `writeFile` does, reading the folder's names only once. A name that is not
/// there yet costs `writeFile` a reading of the whole folder for its spelling, so writing a file for each of
/// many employees that way would take time as the square of their number.
class FolderWriter {
public:
    explicit FolderWriter(const QString& folder);

    const QString& folder() const { return m_folder; }
    /// `name` has no folder part. It is spelt as a file already in the folder is, or as given.
    void write(const QString& name, QByteArrayView content);
    /// The file that a write of the name would replace, spelt as it is in the folder; nothing when there is
    /// none.
    std::optional<QString> existing(const QString& name);

private:
    QStringList& spellingsOf(const QString& name);

    QString m_folder;
    /// The spellings on the disk, by their folded case; read at the first write.
    std::optional<QHash<QString, QStringList>> m_spellings;
};

} // namespace talvoro
