#include "shell/rules/installation.h"

#include "platform/desktop/ini_file.h"
#include "platform/desktop/path.h"

#include <QCryptographicHash>
#include <QTemporaryFile>

namespace talvoro {

namespace {

/// Folders are relative to the ini file, so that an installation can be moved as a whole.
QString iniFolders(const Context& context, const QString& key)
{
    QStringList folders = iniValue(context, key).split(u',', Qt::SkipEmptyParts);
    if (folders.isEmpty())
        throw Failure("Hiányzik az inicializáló file-ból: " + key + "\n"
                      + joinPath(context.programpath, iniFileName));
    for (QString& folder : folders)
        folder = joinPath(context.programpath, folder.trimmed());
    return folders.join(u',');
}

} // namespace

QString iniValue(const Context& context, const QString& key)
{
    return txt_sor_be(key, joinPath(context.programpath, iniFileName));
}

void readInstallation(Context& context, const QString& programFolder)
{
    if (!fileExists(joinPath(programFolder, iniFileName)))
        throw Failure("Nincs meg az inicializáló file!");
    context.programpath = programFolder;
    context.rendszerpath = iniFolders(context, "TorzsPath");
    context.strukturapath = iniFolders(context, "StrukturaPath");
    context.riportpath = iniFolders(context, "RiportPath");
    context.registrypath = iniFolders(context, "RegistryPath");
    const QStringList structureFolders = context.structureFolders();
    context.specspath = structureFolders.size() > 1 ? structureFolders.front() : QString();
    context.verz = programVersion(context.dictionary);
}

void requireFolders(const Context& context)
{
    requireWritableFolder(context.programpath);
    // The other folders are what the ini file says, and there they are to be put right.
    try {
        requireWritableFolder(context.rendszerpath);
        for (const QString& folder :
             context.structureFolders() + QStringList{context.riportpath, context.registrypath})
            requireFolder(folder);
    } catch (const Failure& failure) {
        throw Failure(failure.message() + "\nFájl: " + joinPath(context.programpath, iniFileName));
    }
}

void requireWritableFolder(const QString& folder)
{
    requireFolder(folder);
    // On a network share the permission bits say little; only trying tells. The probe is named as a writer's
    // copy, so that one left by a share that went away is known and removed.
    if (QTemporaryFile probe(joinPath(folder, "talvoro-XXXXXX.writing")); !probe.open())
        throw Failure("Nem írható a könyvtár: " + folder);
}

QString guideFolder(const Context& context)
{
    return joinPath(context.folder(Place::Structure), "sugo");
}

QString programVersion(const Dictionary& dictionary)
{
    QStringList stored;
    for (const Structure* structure : dictionary.structures()) {
        if (structure->files.isEmpty())
            continue;
        stored << QString::number(static_cast<int>(structure->place)) << structure->files << structure->created;
        for (const Field& field : structure->schema.layout.fields())
            stored << QString("%1 %2%3.%4")
                          .arg(field.name, QChar(static_cast<char>(field.type)))
                          .arg(field.width)
                          .arg(field.decimals);
    }
    const QByteArray digest = QCryptographicHash::hash(stored.join(u'\n').toUtf8(), QCryptographicHash::Sha256);
    return TALVORO_VERSION "." + digest.toHex().left(6);
}

void deleteSavedFilters(const Context& context)
{
    for (const QString& name : filesIn(context.programpath, "*.sel"))
        removeFile(joinPath(context.programpath, name));
}

} // namespace talvoro
