#include "platform/desktop/path.h"

#include "platform/value/failure.h"
#include "platform/value/outside_amounts.h"
#include "platform/value/text.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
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

QStringList entriesOf(const QString& folder, QDir::Filters kinds)
{
    QStringList names;
    for (QDirIterator entry(orCurrentFolder(folder), kinds | QDir::NoDotAndDotDot); entry.hasNext();)
        names.append(entry.nextFileInfo().fileName());
    return names;
}

QStringList everyEntryOf(const QString& folder)
{
    return entriesOf(folder, QDir::AllEntries | QDir::Hidden | QDir::System);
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

/// Writes under another name in the same folder, flushes that to the disk and renames it, so that the name
/// leads either to the whole new file or to the old one. Every step is checked by itself: a buffered write
/// whose last flush finds the disk full would otherwise rename an empty or cut file over the good one. `shown`
/// is the path as the user gave it.
void replaceWhole(const QString& path, QByteArrayView content, const QString& shown)
{
    const auto fail = [&](int error) {
        throw Failure("Nem sikerült az írás: " + shown + "\n" + reasonOfError(error));
    };
    const QFileInfo named(path);
    const QByteArray target = QFile::encodeName(named.isSymLink() ? named.symLinkTarget() : path);
    QByteArray staged;
    int descriptor = -1;
    for (int attempt = 0; descriptor < 0; ++attempt) {
        staged = target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        descriptor =
            TEMP_FAILURE_RETRY(::open(staged.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (descriptor < 0 && (errno != EEXIST || attempt > 100))
            fail(errno);
    }
    const auto giveUp = [&](int error, bool isOpen = true) {
        if (isOpen)
            ::close(descriptor);
        ::unlink(staged.constData());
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
    return QFileInfo(resolvePath(path)).isFile();
}

bool folderExists(const QString& path)
{
    return QFileInfo(resolvePath(path)).isDir();
}

bool isWritableFolder(const QString& path)
{
    const QFileInfo folder(resolvePath(path));
    return folder.isDir() && folder.isWritable();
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
        if (const QString path = joinPath(folder, name); QFileInfo::exists(path))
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
    return sorted(entriesOf(resolvePath(folder), QDir::Files).filter(expressionOf(pattern)));
}

QStringList foldersIn(const QString& folder)
{
    return sorted(entriesOf(resolvePath(folder), QDir::Dirs));
}

void makeFolder(const QString& path)
{
    if (!QDir().mkpath(orCurrentFolder(resolvePath(path))))
        throw Failure("Nem hozható létre a(z) " + path + " könyvtár!");
}

QByteArray readFile(const QString& path)
{
    QFile file(resolvePath(path));
    const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (!file.isOpen() || file.error() != QFile::NoError)
        throw Failure("Nem olvasható a(z) " + path + " állomány!");
    return content;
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
    QFile file(resolvePath(path));
    if (!file.open(QIODevice::ReadOnly))
        throw Failure("Nem olvasható a(z) " + path + " állomány!");
    // A regular file says its size, and one too large is refused unread; a device or a pipe is read only as far
    // as the bound.
    const auto tooLarge = [&](const QString& size) {
        return Failure("A(z) " + path + " állomány túl nagy: " + size + ", legfeljebb " + megabytes(largest)
                       + " lehet." + nothingTaken);
    };
    if (!file.isSequential() && file.size() > largest)
        throw tooLarge(megabytes(file.size()));
    QByteArray content = file.read(largest + 1);
    if (file.error() != QFile::NoError)
        throw Failure("Nem olvasható a(z) " + path + " állomány!");
    if (content.size() > largest)
        throw tooLarge("több mint " + megabytes(largest));
    return content;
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

void FolderWriter::write(const QString& name, QByteArrayView content)
{
    if (!m_spellings) {
        m_spellings.emplace();
        for (const QString& entry : everyEntryOf(m_folder))
            (*m_spellings)[entry.toCaseFolded()].append(entry);
    }
    QStringList& spellings = (*m_spellings)[name.toCaseFolded()];
    const QString spelt = spellingAmong(spellings, name);
    const QString path = joined(m_folder, spelt);
    replaceWhole(path, content, path);
    if (!spellings.contains(spelt))
        spellings.append(spelt);
}

} // namespace talvoro
