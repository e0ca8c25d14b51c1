#include "platform/table/disk/intent.h"

#include "platform/desktop/own_file.h"
#include "platform/value/failure.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>

namespace talvoro {

namespace {

constexpr auto intentName = "talvoro.intent";
constexpr QByteArrayView signature = "Talvoro intent 1\n";
constexpr qsizetype digestSize = 20;
/// Above this, a flush of its own costs less than carrying the bytes in the intent too.
constexpr qsizetype longestCarriedExtension = 256 * 1024;

QByteArray digestOf(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

bool staysInRoot(const QString& name)
{
    return !name.isEmpty() && QDir::isRelativePath(name) && !name.split(u'/').contains("..");
}

void writeNames(QDataStream& out, const std::set<QString>& names)
{
    out << QStringList(names.begin(), names.end());
}

bool readNames(QDataStream& in, std::set<QString>& names)
{
    QStringList list;
    in >> list;
    names.insert(list.begin(), list.end());
    return std::ranges::all_of(names, staysInRoot);
}

/// For tidying up after a failure, which is the one that the user must hear of.
template <typename Step>
bool succeeds(Step step)
{
    try {
        step();
        return true;
    } catch (const Failure&) {
        return false;
    }
}

} // namespace

Intent::Intent(std::shared_ptr<const Disk> disk, QString root)
    : m_disk(std::move(disk)), m_root(std::move(root))
{}

Intent::~Intent()
{
    if (!m_stored)
        takeBack();
}

void Intent::takeBack()
{
    for (const auto& former : m_formerSizes)
        succeeds([&] { former.first->resize(former.second); });
    m_replaced.insert(intentName);
    for (const QString& name : m_replaced)
        succeeds([&] { File::remove(*m_disk, absolute(name) + stagedSuffix); });
}

bool Intent::isLeftIn(const QString& root)
{
    return File::exists(root + u'/' + intentName);
}

void Intent::finishLeftIn(std::shared_ptr<const Disk> disk, const QString& root)
{
    Intent intent(disk, root);
    intent.m_stored = true;
    const File file(disk, intent.absolute(intentName));
    if (!intent.readFrom(file.read(0, file.size())))
        throwDamaged(file.path(), "A félbemaradt mentés nem fejezhető be.");
    // One that came in with a folder from elsewhere may name a link that leads out of it.
    for (const std::set<QString>* names : {&intent.m_replaced, &intent.m_removed})
        for (const QString& name : *names)
            intent.admit(intent.absolute(name));
    for (const auto& patch : intent.m_patches)
        intent.admit(intent.absolute(patch.first));
    intent.carryOut();
}

void Intent::admit(const QString& path) const
{
    if (!m_admitted.contains(path)) {
        requireOwnFileIn(path, m_root);
        m_admitted.insert(path);
    }
}

QString Intent::relative(const QString& path) const
{
    admit(path);
    return QDir(m_root + u'/').relativeFilePath(path);
}

void Intent::write(const QString& path, std::int64_t offset, QByteArrayView bytes)
{
    note(path, offset, bytes);
    m_patches[relative(path)].lasting = true;
}

void Intent::note(const QString& path, std::int64_t offset, QByteArrayView bytes)
{
    m_patches[relative(path)].writes.emplace_back(offset, bytes.toByteArray());
}

void Intent::extend(File& file, std::int64_t offset, QByteArrayView bytes, QByteArrayView ending)
{
    admit(file.path());
    m_formerSizes.emplace_back(&file, file.size());
    file.write(offset, ending);
    file.write(offset + ending.size(), bytes.sliced(ending.size()));
    file.write(offset + bytes.size(), ending);
    if (bytes.size() > longestCarriedExtension) {
        file.flush();
        write(file.path(), offset, bytes.first(ending.size()));
    } else {
        write(file.path(), offset, bytes.toByteArray().append(ending));
    }
}

void Intent::replace(const QString& path, std::initializer_list<QByteArrayView> pieces)
{
    m_replaced.insert(relative(path));
    try {
        File file(m_disk, path + stagedSuffix, File::Mode::Replace);
        std::int64_t offset = 0;
        for (const QByteArrayView piece : pieces) {
            file.write(offset, piece);
            offset += piece.size();
        }
        file.flush();
    } catch (const Failure& failure) {
        // The user knows the file by its own name, not by the one under which it waits for it.
        throw Failure(QString(failure.message()).replace(path + stagedSuffix, path), failure.severity());
    }
}

void Intent::remove(const QString& path)
{
    if (File::exists(path))
        m_removed.insert(relative(path));
}

QByteArray Intent::toBytes() const
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    writeNames(out, m_replaced);
    writeNames(out, m_removed);
    for (const auto& [name, patch] : m_patches)
        for (const auto& [offset, bytes] : patch.writes)
            out << name << patch.lasting << offset << bytes;
    return signature.toByteArray() + digestOf(body) + body;
}

bool Intent::readFrom(const QByteArray& bytes)
{
    const QByteArray body = bytes.mid(signature.size() + digestSize);
    if (!bytes.startsWith(signature.toByteArray() + digestOf(body)))
        return false;
    QDataStream in(body);
    if (!readNames(in, m_replaced) || !readNames(in, m_removed))
        return false;
    while (!in.atEnd() && in.status() == QDataStream::Ok) {
        QString name;
        in >> name;
        Patch& patch = m_patches[name];
        auto& [offset, written] = patch.writes.emplace_back();
        in >> patch.lasting >> offset >> written;
        if (!staysInRoot(name))
            return false;
    }
    return in.status() == QDataStream::Ok;
}

void Intent::flushFoldersOf(const std::set<QString>& names) const
{
    std::set<QString> folders;
    for (const QString& name : names)
        folders.insert(absolute(name).section(u'/', 0, -2));
    for (const QString& folder : folders)
        File::flushFolder(*m_disk, folder);
}

void Intent::store()
{
    // A table that is renamed to another extension keeps the name of its memo file.
    std::erase_if(m_removed, [this](const QString& name) { return m_replaced.contains(name); });
    flushFoldersOf(m_replaced);

    // The intent gets its name only when it is whole, so one that does not add up is damaged, not unfinished.
    const QString path = absolute(intentName);
    File file(m_disk, path + stagedSuffix, File::Mode::Replace);
    file.write(0, toBytes());
    file.flush();
    // An intent that cannot be withdrawn will be carried out, so it must not be reported as failed.
    const auto withdraw = [&] { return succeeds([&] { File::remove(*m_disk, path); }); };
    try {
        File::rename(*m_disk, file.path(), path);
    } catch (const Failure&) {
        // A refused rename has not been done, unless a file server did it all the same.
        if (!File::exists(path) || withdraw())
            throw;
    }
    try {
        File::flushFolder(*m_disk, m_root);
    } catch (const Failure&) {
        // The intent has its name, also on a share that has gone meanwhile.
        if (withdraw())
            throw;
    }
    m_stored = true;
}

void Intent::carryOut()
{
    for (const QString& name : m_replaced)
        if (File::exists(absolute(name) + stagedSuffix))
            File::rename(*m_disk, absolute(name) + stagedSuffix, absolute(name));
    for (const QString& name : m_removed)
        File::remove(*m_disk, absolute(name));
    flushFoldersOf(m_replaced);
    flushFoldersOf(m_removed);

    for (const auto& [name, patch] : m_patches) {
        File file(m_disk, absolute(name), patch.lasting ? File::Mode::Existing : File::Mode::Create);
        for (const auto& [offset, bytes] : patch.writes)
            file.write(offset, bytes);
        if (patch.lasting)
            file.flush();
    }

    File::remove(*m_disk, absolute(intentName));
    // Were it to come back after a power cut, it would put the next commit's staged files in place.
    if (!m_replaced.empty() || !m_removed.empty())
        File::flushFolder(*m_disk, m_root);
}

} // namespace talvoro
