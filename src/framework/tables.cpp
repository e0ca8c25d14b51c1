#include "framework/tables.h"

#include "platform/desktop/path.h"
#include "rows/setup.h"
#include "rows/u_setup.h"

#include <QDir>

#include <cerrno>

namespace talvoro {

namespace {

QString messageFor(const OpenFailure& cause)
{
    using enum OpenFailure::Reason;
    switch (cause.reason) {
    case Missing: return "Nem találom a(z) " + cause.path + " adattáblát!";
    case Denied: return "Foglalt a(z) " + cause.path + " adattábla!";
    case InUse: return "Egy másik ablakban foglalt a(z) " + cause.path + " adattábla!";
    case Damaged: return cause.message();
    case Other: break;
    }
    // The system's reason below the number, which says little to a bookkeeper: a share that has gone away.
    return "Programhiba:" + cause.path + "\nHibaszám:" + QString::number(cause.errorNumber) + "\n"
           + reasonOfError(cause.errorNumber);
}

template <RowStruct R>
Value parameter(Context& context, const QString& key)
{
    const std::optional<Row<R>> found = nuse<R>(context).find(key);
    return found ? parameterValue((*found)->tip, (*found)->ertek) : Value();
}

} // namespace

NuseFailure::NuseFailure(const OpenFailure& cause, const std::source_location& caller)
    : Failure(messageFor(cause), Severity::Warning),
      m_origin("Program:" + baseNameOf(caller.file_name()) + "\nSor:" + QString::number(caller.line()))
{}

QString asStored(const Table& table, QStringView field, const QString& text)
{
    const std::optional<int> index = table.layout().find(field);
    return index ? padded(text, table.layout()[*index].width) : text;
}

QString tablePath(const Context& context, const Structure& structure, const QString& name)
{
    const bool hasOtherName = !structure.files.isEmpty() && !structure.describes(structure.name);
    const QString file = !name.isEmpty() ? name : hasOtherName ? structure.files.front() : structure.name;
    // New files get small letters, however a menu bar spells the table.
    const bool isPlainName = fileNameOf(file) == file;
    return joinPath(context.folder(structure.place),
                    withDefaultExtension(isPlainName ? file.toLower() : file, ".dbf"));
}

bool mayQuery(const Context& context, const Structure& structure)
{
    return context.hasRight(structure.rightsCode, Right::Open)
           && context.hasRight(structure.rightsCode, Right::Query);
}

void requireQueryable(const Context& context, const Structure& structure)
{
    if (!mayQuery(context, structure))
        throw Failure("Nincs joga a lekérdezéshez!");
}

namespace {

/// A path as it names one file: whole, tidy and spelt as on the disk.
QString wholePath(const QString& path)
{
    return QDir::cleanPath(QDir().absoluteFilePath(resolvePath(withDefaultExtension(path, ".dbf"))));
}

/// Each file of the guarded tables, with the table that it holds.
template <typename Visit>
const Structure* findGuarded(const Context& context, Visit visit)
{
    for (const Structure* structure : context.dictionary.structures()) {
        if (structure->rightsCode == 0 || structure->place == Place::Memory)
            continue;
        for (const QString& name : structure->files)
            if (!name.contains(u'*') && !name.contains(u'?') && visit(tablePath(context, *structure, name)))
                return structure;
    }
    return nullptr;
}

/// The guarded table whose file the path leads to, and that file's own path.
std::pair<const Structure*, QString> guardedFileAt(const Context& context, const QString& path)
{
    const std::optional<FileIdentity> file = fileIdentity(withDefaultExtension(path, ".dbf"));
    if (!file)
        return {};
    QString own;
    const Structure* structure = findGuarded(context, [&](const QString& guarded) {
        own = guarded;
        return fileIdentity(guarded) == file;
    });
    return {structure, structure ? own : QString()};
}

/// The guarded table that the path names by its file name, or leads to by the file itself.
const Structure* guardOf(const Context& context, const QString& path)
{
    if (const Structure* named = context.dictionary.describing(baseNameOf(path));
        named && named->rightsCode != 0)
        return named;
    return guardedTableAt(context, path);
}

/// Refuses a guarded table's file under any name but its own, whoever asks: a link, symbolic or hard, another
/// folder's spelling or another table's name would open it past its own window and the rights that it checks.
void refuseGuardedUnderAnotherName(const Context& context, const QString& path)
{
    const auto [structure, own] = guardedFileAt(context, path);
    if (structure && wholePath(path).compare(wholePath(own), Qt::CaseInsensitive) != 0)
        throw Failure(guardedTableRefusal(*structure));
}

} // namespace

const Structure* guardedTableAt(const Context& context, const QString& path)
{
    return guardedFileAt(context, path).first;
}

const Structure* guardedTableOf(const Context& context, const Table& table)
{
    return table.isOpen() && !table.isInMemory() ? guardedTableAt(context, table.path()) : nullptr;
}

QString guardedTableRefusal(const Structure& structure)
{
    // The guarded tables are named after whom they hold: "Felhasználók".
    return "A " + structure.caption.toLower() + " csak a saját ablakukban nyithatók meg!";
}

bool mayQueryFile(const Context& context, const QString& path)
{
    const Structure* structure = guardOf(context, path);
    return !structure || mayQuery(context, *structure);
}

bool isGuardedFile(const Context& context, const QString& path)
{
    return guardOf(context, path) != nullptr;
}

void requireQueryableFile(const Context& context, const QString& path)
{
    if (!mayQueryFile(context, path))
        throw Failure("Nincs joga a lekérdezéshez!");
}

Table nuse(Context& context, const Structure& structure, const QString& name, Access access,
           std::source_location caller)
{
    return nuse(context, tablePath(context, structure, name), {.access = access, .schema = &structure.schema},
                caller);
}

Table nuse(Context& context, const QString& path, const OpenOptions& options, std::source_location caller)
{
    refuseGuardedUnderAnotherName(context, path);
    try {
        return context.workstation.open(path, options);
    } catch (const OpenFailure& cause) {
        // A file that could not be made for lack of room is no fault of the program's, and is told as a full
        // disk is told everywhere.
        if (cause.errorNumber == ENOSPC || cause.errorNumber == EDQUOT)
            throw Failure(cause.message());
        throw NuseFailure(cause, caller);
    }
}

Value parameterValue(const QString& tip, const QString& ertek)
{
    const QString type = tip.toUpper();
    const QString text = ertek.trimmed();
    if (type == "C" || type == "A")
        return text;
    if (type == "D")
        return ctodd(text);
    if (type == "N")
        return leadingNumber(text);
    return {};
}

Value setup(Context& context, const QString& key)
{
    return parameter<Setup>(context, key);
}

Value u_setup(Context& context, const QString& key)
{
    return parameter<USetup>(context, key);
}

bool seek_fill(const Table& master, const Order& tag, const QString& sourceField, Table& result,
               const QString& keyField, const QString& targetField)
{
    bool filled = false;
    for (const RecordNumber number : result.select({})) {
        Record row = *result.recordAt(number);
        if (isempty(row[keyField]))
            continue;
        if (const std::optional<Record> found = master.recordAt(master.locate(tag, row[keyField]))) {
            row.set(targetField, (*found)[sourceField]);
            result.replace(number, row);
            filled = true;
        }
    }
    return filled;
}

Table xseek_select(const Table& table, const Order& tag, const Key& prefix, const Filter& condition)
{
    Table result = Table::inMemory(table.schema(), table.name());
    for (const RecordNumber number : table.select(tag, prefix, Match::Prefix))
        if (const std::optional<Record> row = table.recordAt(number); row && condition.passes(*row))
            result.append(*row);
    return result;
}

} // namespace talvoro
