#include "framework/tables.h"

#include "platform/desktop/path.h"
#include "rows/setup.h"
#include "rows/u_setup.h"

#include <QFileInfo>

#include <cerrno>
#include <functional>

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

/// The structure that a right guards and whose file the path names, by its name or by where it lies however its
/// path is spelt; `only` keeps to those that the predicate picks.
const Structure* guardOf(const Context& context, const QString& path,
                         const std::function<bool(const Structure&)>& only)
{
    if (const Structure* named = context.dictionary.describing(baseNameOf(path));
        named && named->rightsCode != 0 && only(*named))
        return named;
    // The same file reached through another folder's name or a link.
    const QString file = QFileInfo(resolvePath(withDefaultExtension(path, ".dbf"))).canonicalFilePath();
    if (file.isEmpty())
        return nullptr;
    for (const Structure* structure : context.dictionary.structures()) {
        if (structure->rightsCode == 0 || structure->place == Place::Memory || !only(*structure))
            continue;
        for (const QString& name : structure->files)
            if (QFileInfo(tablePath(context, *structure, name)).canonicalFilePath() == file)
                return structure;
    }
    return nullptr;
}

} // namespace

bool mayQueryFile(const Context& context, const QString& path)
{
    return !guardOf(context, path, [&](const Structure& structure) { return !mayQuery(context, structure); });
}

bool isGuardedFile(const Context& context, const QString& path)
{
    return guardOf(context, path, [](const Structure&) { return true; }) != nullptr;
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
