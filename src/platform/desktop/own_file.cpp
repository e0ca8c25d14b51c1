#include "platform/desktop/own_file.h"

#include "platform/desktop/path.h"
#include "platform/value/failure.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace talvoro {

namespace {

const QString notThrough = "\nHivatkozáson át a program nem ír, nem cserél és nem másol.";

/// The folder as the disk has it, every link on the way followed; empty when it is not there.
QString realFolder(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

QString severalNames(const QString& path)
{
    return "A(z) " + path
           + " fájlnak más neve is van a lemezen.\n"
             "Több nevű fájlba a program nem ír, nem cseréli le és nem másolja.";
}

} // namespace

std::optional<QString> linkAt(const QString& path)
{
    struct stat status = {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    if (S_ISLNK(status.st_mode)) {
        const QFileInfo link(path);
        return "A(z) " + path + (link.isDir() ? " nem önálló könyvtár" : " nem önálló fájl")
               + ", hanem hivatkozás erre: " + link.symLinkTarget() + notThrough;
    }
    // Every name of such a file is as much the file as any other, and the others may lie anywhere on the disk.
    if (!S_ISDIR(status.st_mode) && status.st_nlink > 1)
        return severalNames(path);
    return std::nullopt;
}

void requireOwnFile(const QString& path)
{
    if (const std::optional<QString> link = linkAt(path))
        throw Failure(*link);
}

void requireOwnOpenFile(int descriptor, const QString& path)
{
    requireOwnFile(path);
    struct stat open = {}, named = {};
    if (::fstat(descriptor, &open) != 0 || ::lstat(QFile::encodeName(path).constData(), &named) != 0
        || open.st_dev != named.st_dev || open.st_ino != named.st_ino)
        throw Failure(
            "A(z) " + path
            + " helyére a megnyitása óta másik fájl került, ezért a program nem ír bele és nem másolja.");
    // A name given to it since the check above.
    if (open.st_nlink > 1)
        throw Failure(severalNames(path));
}

void requireOwnFileIn(const QString& path, const QString& folder)
{
    requireOwnFile(path);
    const QString real = realFolder(folderOf(path)), top = realFolder(folder);
    if (!real.isEmpty() && !top.isEmpty() && real != top
        && !real.startsWith(top.endsWith(u'/') ? top : top + u'/'))
        throw Failure("A(z) " + path + " egy hivatkozott könyvtáron át a(z) " + folder
                      + " könyvtáron kívülre vezet: " + real + notThrough);
}

} // namespace talvoro
