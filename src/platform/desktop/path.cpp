#include "platform/desktop/path.h"

#include "platform/desktop/own_file.h"
#include "platform/value/failure.h"
#include "platform/value/outside_amounts.h"
#include "platform/value/text.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QStringDecoder>

#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <limits>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace talvoro {

namespace {

/// With forward slashes, none of them closing or doubled, except the two that begin a network path.
QString tidied(QString path)
{
    path.replace(u'\\', u'/');
    for (qsizetype at = 1; (at = path.indexOf(u"//", at)) >= 0;)
        path.remove(at, 1);
    if (path.size() > 1 && path.endsWith(u'/') && !path.endsWith(u":/"))
        path.chop(1);
    return path;
}

bool isAbsolute(const QString& path)
{
    const bool hasDrive = path.size() >= 2 && path[0].isLetter() && path[1] == u':';
    return hasDrive || path.startsWith(u'/') || path.startsWith(u'\\');
}

QString orCurrentFolder(const QString& folder)
{
    return folder.isEmpty() ? "." : folder;
}

[[noreturn]] void failToRead(const QString& shown, int error)
{
    throw Failure("Nem sikerült az olvasás: " + shown + "\n" + reasonOfError(error));
}

/// The kind of what a path leads to (S_IFREG, S_IFDIR), following links; none when nothing is there. A share
/// that has gone away cannot tell, and that is a failure, not an answer.
std::optional<mode_t> kindAt(const QString& path, const QString& shown)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(orCurrentFolder(path)).constData(), &status) == 0)
        return status.st_mode & S_IFMT;
    if (errno != ENOENT && errno != ENOTDIR)
        failToRead(shown, errno);
    return std::nullopt;
}

enum class Entries { Files, Folders, All };

/// The names in a folder, none when it is not there; hidden ones only with `All`. A folder that cannot be
/// read throws unless the names are only a guess at a spelling.
QStringList entriesOf(const QString& folder, Entries kinds, bool mayFail = true)
{
    QStringList names;
    DIR* entries = ::opendir(QFile::encodeName(orCurrentFolder(folder)).constData());
    if (!entries) {
        if (mayFail && errno != ENOENT && errno != ENOTDIR)
            failToRead(folder, errno);
        return names;
    }
    int error = 0;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(entries);
        if (!entry) {
            error = errno;
            break;
        }
        const QByteArrayView name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        if (kinds != Entries::All) {
            struct stat status = {};
            const bool isFolder =
                entry->d_type == DT_DIR
                || ((entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK)
                    && ::fstatat(::dirfd(entries), entry->d_name, &status, 0) == 0 && S_ISDIR(status.st_mode));
            const bool isFile =
                entry->d_type == DT_REG
                || ((entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK)
                    && ::fstatat(::dirfd(entries), entry->d_name, &status, 0) == 0 && S_ISREG(status.st_mode));
            if (name.startsWith('.') || !(kinds == Entries::Files ? isFile : isFolder))
                continue;
        }
        names.append(QFile::decodeName(entry->d_name));
    }
    ::closedir(entries);
    if (error && mayFail)
        failToRead(folder, error);
    return names;
}

/// For the spelling of a name: what cannot be read leaves the name as given, and the call that uses it fails.
QStringList everyEntryOf(const QString& folder)
{
    return entriesOf(folder, Entries::All, false);
}

/// Of several spellings the least is taken, so every workstation finds the same file.
QString spellingAmong(const QStringList& spellings, const QString& name)
{
    return spellings.isEmpty() || spellings.contains(name) ? name : std::ranges::min(spellings);
}

QString spellingIn(const QString& folder, const QString& name)
{
    QStringList spellings = everyEntryOf(folder);
    spellings.removeIf([&](const QString& entry) { return entry.compare(name, Qt::CaseInsensitive) != 0; });
    return spellingAmong(spellings, name);
}

QString speltAsOnDisk(const QString& path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QString() : speltAsOnDisk(path.first(slash)) + u'/';
    return folder + spellingIn(folder, path.sliced(slash + 1));
}

/// `folder` and `name` with one "/" between them, as they are spelt; an empty `folder` is the current one.
QString joined(const QString& folder, const QString& name)
{
    return folder.isEmpty() ? name : folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

/// The copy that a writer writes before it renames it over the file: "kivonat.xls.1wwnvdv.writing".
constexpr auto writersCopySuffix = ".writing";
/// Longer than any writer takes between two writes of its copy.
constexpr int copyAbandonedAfter = 600;

/// The copies that this workstation's writers could not remove when they failed, as when the share had gone
/// away: each later write tries again, and so does the end of the program.
class LeftCopies {
public:
    ~LeftCopies() { removeThose(); }

    void add(QByteArray path)
    {
        const std::lock_guard lock(m_mutex);
        m_paths.push_back(std::move(path));
    }

    void removeThose()
    {
        const std::lock_guard lock(m_mutex);
        std::erase_if(
            m_paths, [](const QByteArray& path) { return ::unlink(path.constData()) == 0 || errno == ENOENT; });
    }

private:
    std::mutex m_mutex;
    std::vector<QByteArray> m_paths;
};

LeftCopies& leftCopies()
{
    static LeftCopies copies;
    return copies;
}

/// Removes, once a run, the copies in a folder that writers left when they were killed or lost their share on
/// another workstation: those that no writer holds and that nobody has written into for long.
void removeCopiesLeftIn(const QByteArray& folder)
{
    static std::mutex mutex;
    static QSet<QByteArray> tidied;
    if (const std::lock_guard lock(mutex); tidied.contains(folder))
        return;
    const int descriptor = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* entries = descriptor < 0 ? nullptr : ::fdopendir(descriptor);
    if (!entries) {
        if (descriptor >= 0)
            ::close(descriptor);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        if (!QByteArrayView(entry->d_name).endsWith(writersCopySuffix))
            continue;
        const int copy = ::openat(descriptor, entry->d_name, O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (copy < 0)
            continue;
        struct stat status = {};
        struct flock whole = {.l_type = F_WRLCK, .l_whence = SEEK_SET};
        if (::fstat(copy, &status) == 0 && S_ISREG(status.st_mode)
            && status.st_mtime < std::time(nullptr) - copyAbandonedAfter
            && ::fcntl(copy, F_OFD_SETLK, &whole) == 0)
            ::unlinkat(descriptor, entry->d_name, 0);
        ::close(copy);
    }
    ::closedir(entries);
    const std::lock_guard lock(mutex);
    tidied.insert(folder);
}

/// Writes under another name in the same folder, flushes that to the disk and renames it, so that the name
/// leads either to the whole new file or to the old one. Every step is checked by itself: a buffered write
/// whose last flush finds the disk full would otherwise rename an empty or cut file over the good one. `shown`
/// is the path as the user gave it. The copy is held while it is written, so that no other workstation takes
/// it for one that was left.
void replaceWhole(const QString& path, QByteArrayView content, const QString& shown)
{
    const auto fail = [&](int error) {
        throw Failure("Nem sikerült az írás: " + shown + "\n" + reasonOfError(error));
    };
    requireOwnFile(path);
    const QByteArray target = QFile::encodeName(path);
    leftCopies().removeThose();
    removeCopiesLeftIn(QFile::encodeName(QFileInfo(path).path()));
    QByteArray staged;
    int descriptor = -1;
    for (int attempt = 0; descriptor < 0; ++attempt) {
        staged =
            target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36) + writersCopySuffix;
        descriptor =
            TEMP_FAILURE_RETRY(::open(staged.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (descriptor < 0 && (errno != EEXIST || attempt > 100))
            fail(errno);
    }
    struct flock whole = {.l_type = F_WRLCK, .l_whence = SEEK_SET};
    ::fcntl(descriptor, F_OFD_SETLK, &whole);
    const auto giveUp = [&](int error, bool isOpen = true) {
        if (isOpen)
            ::close(descriptor);
        // A share that has gone away keeps the copy; after a lazy unmount its name leads to the local disk.
        if (::unlink(staged.constData()) != 0)
            leftCopies().add(staged);
        fail(error);
    };
    // Other workstations read the file under the rights that it had. A share that keeps no rights refuses.
    if (struct stat former = {}; ::stat(target.constData(), &former) == 0)
        ::fchmod(descriptor, former.st_mode & 07777);
    for (qsizetype done = 0; done < content.size();) {
        const auto count =
            TEMP_FAILURE_RETRY(::write(descriptor, content.data() + done, content.size() - done));
        if (count < 0)
            giveUp(errno);
        done += count;
    }
    if (::fsync(descriptor) != 0 && errno != EINVAL)
        giveUp(errno);
    // A share may tell of a failed write only now. After an interruption the descriptor is closed all the same.
    if (::close(descriptor) != 0 && errno != EINTR)
        giveUp(errno, false);
    if (::rename(staged.constData(), target.constData()) != 0)
        giveUp(errno, false);
}

QRegularExpression expressionOf(const QString& pattern)
{
    const QString wild = QRegularExpression::escape(pattern).replace("\\*", ".*").replace("\\?", ".");
    return QRegularExpression(QRegularExpression::anchoredPattern(wild),
                              QRegularExpression::CaseInsensitiveOption);
}

QStringList sorted(QStringList names)
{
    names.sort(Qt::CaseInsensitive);
    return names;
}

} // namespace

QString reasonOfError(int error)
{
    if (error == ENOSPC || error == EDQUOT)
        return "Megtelt a lemez.";
    if (error == EFBIG)
        return "A fájl nagyobb, mint amit a lemez megenged.";
    if (error == ENOENT || error == ENOTDIR)
        return "A fájl nem található.";
    if (error == EISDIR)
        return "Ezen a néven könyvtár áll.";
    if (error == EACCES || error == EPERM || error == EROFS || error == EBADF)
        return "A hozzáférés megtagadva.";
    if (error == ENOTCONN || error == ESTALE || error == EHOSTDOWN || error == EHOSTUNREACH || error == ENETDOWN
        || error == ENETUNREACH || error == ENETRESET || error == ECONNRESET || error == ECONNABORTED
        || error == ETIMEDOUT)
        return "A hálózati meghajtó nem érhető el.";
    if (error == EIO)
        return "Be- vagy kiviteli hiba történt.";
    return qt_error_string(error);
}

QString joinPath(const QString& folder, const QString& name)
{
    return resolvePath(isAbsolute(name) ? name : joined(folder, name));
}

QString resolvePath(const QString& path)
{
    return speltAsOnDisk(tidied(path));
}

QString fileNameOf(const QString& path)
{
    const QString tidy = tidied(path);
    return tidy.sliced(tidy.lastIndexOf(u'/') + 1);
}

QString baseNameOf(const QString& path)
{
    const QString name = fileNameOf(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.first(dot) : name;
}

QString folderOf(const QString& path)
{
    const QString tidy = tidied(path);
    return tidied(tidy.first(tidy.lastIndexOf(u'/') + 1));
}

QString withDefaultExtension(const QString& path, const QString& extension)
{
    return fileNameOf(path).contains(u'.') ? path : path + extension;
}

bool fileExists(const QString& path)
{
    return kindAt(resolvePath(path), path) == S_IFREG;
}

bool folderExists(const QString& path)
{
    return kindAt(resolvePath(path), path) == S_IFDIR;
}

bool isWritableFolder(const QString& path)
{
    const QString resolved = resolvePath(path);
    return kindAt(resolved, path) == S_IFDIR && QFileInfo(resolved).isWritable();
}

std::optional<FileIdentity> fileIdentity(const QString& path)
{
    struct stat status {};
    if (path.isEmpty() || ::stat(QFile::encodeName(resolvePath(path)).constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

int nameCountOf(const QString& path)
{
    struct stat status {};
    if (path.isEmpty() || ::stat(QFile::encodeName(resolvePath(path)).constData(), &status) != 0)
        return 0;
    return static_cast<int>(status.st_nlink);
}

QString realPathOf(const QString& path)
{
    return path.isEmpty() ? QString() : QFileInfo(resolvePath(path)).canonicalFilePath();
}

QString homeFolder()
{
    return QDir::homePath();
}

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(resolvePath(path)).absoluteFilePath());
}

QDateTime modifiedAt(const QString& path)
{
    return QFileInfo(resolvePath(path)).lastModified();
}

std::optional<QString> findInFolders(const QStringList& folders, const QString& name)
{
    for (const QString& folder : folders) {
        if (const QString path = joinPath(folder, name); kindAt(path, path))
            return path;
    }
    return std::nullopt;
}

bool matchesPattern(const QString& name, const QString& pattern)
{
    return name.contains(expressionOf(pattern));
}

QStringList filesIn(const QString& folder, const QString& pattern)
{
    return sorted(entriesOf(resolvePath(folder), Entries::Files).filter(expressionOf(pattern)));
}

QStringList foldersIn(const QString& folder)
{
    return sorted(entriesOf(resolvePath(folder), Entries::Folders));
}

void makeFolder(const QString& path)
{
    if (!QDir().mkpath(orCurrentFolder(resolvePath(path))))
        throw Failure("Nem hozható létre a(z) " + path + " könyvtár!");
}

void requireFolder(const QString& path)
{
    if (kindAt(resolvePath(path), path) != S_IFDIR)
        throw Failure("Nincs meg a könyvtár: " + path);
}

void makeSubfolder(const QString& path)
{
    const QString folder = resolvePath(path);
    if (kindAt(folder, path) == S_IFDIR)
        return;
    requireFolder(folderOf(folder));
    if (!QDir().mkdir(folder) && !QFileInfo(folder).isDir())
        throw Failure("Nem hozható létre a(z) " + path + " könyvtár!");
}

namespace {

/// The whole file, or a `Failure` that names it and says why it could not be read. A regular file larger than
/// `largest` bytes, or a device that gives more, calls `tooLarge` with the size it has (0 for a device) before
/// more than `largest` bytes are held; `tooLarge` throws.
QByteArray readUpTo(const QString& path, qsizetype largest, const std::function<void(qint64)>& tooLarge)
{
    const auto fail = [&](int error) {
        throw Failure("Nem olvasható a(z) " + path + " állomány!\n" + reasonOfError(error));
    };
    const int descriptor =
        TEMP_FAILURE_RETRY(::open(QFile::encodeName(resolvePath(path)).constData(), O_RDONLY | O_CLOEXEC));
    if (descriptor < 0)
        fail(errno);
    const auto closed = qScopeGuard([&] { ::close(descriptor); });
    QByteArray content;
    if (struct stat status{}; ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        if (status.st_size > largest)
            tooLarge(status.st_size);
        content.reserve(status.st_size);
    }
    for (char buffer[65536];;) {
        const auto count = TEMP_FAILURE_RETRY(::read(descriptor, buffer, sizeof buffer));
        if (count < 0)
            fail(errno);
        if (count == 0)
            break;
        content.append(buffer, count);
        if (content.size() > largest)
            tooLarge(0);
    }
    return content;
}

} // namespace

QByteArray readFile(const QString& path)
{
    return readUpTo(path, std::numeric_limits<qsizetype>::max(), {});
}

namespace {

QString decodedText(const QByteArray& bytes)
{
    return QByteArrayView(bytes).isValidUtf8() ? QString(QStringDecoder(QStringDecoder::Utf8)(bytes))
                                               : decode(bytes);
}

/// In whole megabytes, rounded up, so that a file just over the bound does not read as being within it.
QString megabytes(qint64 bytes)
{
    return QString::number((bytes + (1 << 20) - 1) >> 20) + " MB";
}

} // namespace

QString readTextFile(const QString& path)
{
    return decodedText(readFile(path));
}

QByteArray readOutsideFile(const QString& path, qsizetype largest)
{
    // A regular file says its size, and one too large is refused unread; a device or a pipe is read only as far
    // as the bound.
    return readUpTo(path, largest, [&](qint64 size) {
        throw Failure("A(z) " + path + " állomány túl nagy: "
                      + (size > 0 ? megabytes(size) : "több mint " + megabytes(largest)) + ", legfeljebb "
                      + megabytes(largest) + " lehet." + nothingTaken);
    });
}

QString readOutsideText(const QString& path, qsizetype largest, qsizetype longest)
{
    const QByteArray bytes = readOutsideFile(path, largest);
    qsizetype line = 1;
    for (qsizetype start = 0; start < bytes.size(); ++line) {
        const qsizetype end = bytes.indexOf('\n', start);
        if ((end < 0 ? bytes.size() : end) - start > longest)
            throw Failure("A(z) " + path + " állomány " + QString::number(line)
                          + ". sora túl hosszú: több mint " + QString::number(longest) + " bájt."
                          + nothingTaken);
        if (end < 0)
            break;
        start = end + 1;
    }
    return decodedText(bytes);
}

void writeFile(const QString& path, QByteArrayView content)
{
    replaceWhole(resolvePath(path), content, path);
}

void renameFile(const QString& from, const QString& to)
{
    // Unlike QFile's, this rename replaces its target in one step.
    for (const QString& path : {from, to})
        requireOwnFile(resolvePath(path));
    std::error_code error;
    std::filesystem::rename(resolvePath(from).toStdU16String(), resolvePath(to).toStdU16String(), error);
    if (error)
        throw Failure("Nem nevezhető át a(z) " + from + " állomány erre: " + to);
}

void removeFile(const QString& path)
{
    QFile file(resolvePath(path));
    if (!file.remove() && file.exists())
        throw Failure("Nem törölhető a(z) " + path + " állomány!");
}

FolderWriter::FolderWriter(const QString& folder) : m_folder(resolvePath(folder)) {}

QStringList& FolderWriter::spellingsOf(const QString& name)
{
    if (!m_spellings) {
        m_spellings.emplace();
        for (const QString& entry : everyEntryOf(m_folder))
            (*m_spellings)[entry.toCaseFolded()].append(entry);
    }
    return (*m_spellings)[name.toCaseFolded()];
}

std::optional<QString> FolderWriter::existing(const QString& name)
{
    const QStringList& spellings = spellingsOf(name);
    if (spellings.isEmpty())
        return std::nullopt;
    return joined(m_folder, spellingAmong(spellings, name));
}

void FolderWriter::write(const QString& name, QByteArrayView content)
{
    QStringList& spellings = spellingsOf(name);
    const QString spelt = spellingAmong(spellings, name);
    const QString path = joined(m_folder, spelt);
    replaceWhole(path, content, path);
    if (!spellings.contains(spelt))
        spellings.append(spelt);
}

} // namespace talvoro
