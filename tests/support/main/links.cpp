/*
 * Makes symbolic and hard links for tests, and words the refusal that a test expects for each
 * kind.
 */
#include "support/main/links.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace talvoro::test {

bool makeLink(LinkKind kind, const QString& target, const QString& link)
{
    const QByteArray name = QFile::encodeName(link);
    if (kind == LinkKind::Hard)
        return ::link(QFile::encodeName(target).constData(), name.constData()) == 0;
    // The way is reckoned from the link's own folder, as the system resolves it: from /t/a/x.dbf
    // to /t/login.dbf it is "../login.dbf".
    const QString way = QDir(QFileInfo(link).absolutePath()).relativeFilePath(target);
    return ::symlink(QFile::encodeName(way).constData(), name.constData()) == 0;
}

const char* nameOf(LinkKind kind)
{
    return kind == LinkKind::Symbolic ? "symbolic" : "hard";
}

QString linkRefusal(LinkKind kind, const QString& link, const QString& target)
{
    // The names of a hard-linked file are equals, so `target` goes unmentioned here.
    if (kind == LinkKind::Hard)
        return "A(z) " + link
               + " fájlnak más neve is van a lemezen.\n"
                 "Több nevű fájlba a program nem ír, nem cseréli le és nem másolja.";
    // A target that does not exist is called a file.
    return "A(z) " + link + (QFileInfo(target).isDir() ? " nem önálló könyvtár" : " nem önálló fájl")
           + ", hanem hivatkozás erre: " + target
           + "\nHivatkozáson át a program nem ír, nem cserél és nem másol.";
}

} // namespace talvoro::test
