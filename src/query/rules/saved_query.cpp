/*
 * Stores a query as rows of one flat table and rebuilds it from them. `rendszer` tells what a row
 * holds: "MEZOK" a field, "SZURO" a condition, "TABLA" the title or a format, "STRUK" a table of
 * the query. Columns are reused under names that do not fit, so a writer and its reader must
 * change together. Loading brings an old layout up to date, groups the rows by kind and fills a
 * copy of the query: tables, fields, conditions, then options. A filter alone is kept as plain
 * `Sel` rows, and a favourite is a `Sajmenu` row that names a saved query.
 */
#include "query/rules/saved_query.h"

#include "framework/kept_files.h"
#include "framework/tables.h"
#include "platform/desktop/path.h"
#include "rows/def_report.h"

namespace talvoro {

namespace {

/// A row of a saved query. Each kind of row puts the columns to its own use.
using Saved = DefReport;

constexpr int titlePart = 20;

template <RowStruct From>
Saved savedAs(const char* kind, const From& from)
{
    Saved row = withFieldsOf<Saved>(from);
    row.rendszer = kind;
    return row;
}

// The options borrow columns with other names, and `readTitleRow` takes them back from the same
// ones. A title of 26 characters becomes 20 in `fejlec` and 6 in `lekfej`.
Saved titleRow(const Query& query)
{
    const QueryOptions& options = query.options;
    Saved row = savedAs("TABLA", query.formats.title);
    row.fejlec = options.fejlec.left(titlePart);
    row.lekfej = options.fejlec.mid(titlePart);
    row.pozjel = options.graf_kell ? "1" : "0";
    row.picturepar = options.specquery;
    row._group = QString::number(options.output);
    row.asc_desc = options.lap_irany;
    row.totaltype = options.listKind;
    row.totaltype2 = options.arrangement;
    row.ertek = options.spec;
    return row;
}

void readTitleRow(const Saved& row, QueryOptions& options)
{
    // The padding keeps the second part in its place if the first has lost a blank at its end: 19
    // letters are filled up to 20 before the rest follows, so two words do not run together.
    options.fejlec = trimmedRight(padded(row.fejlec, titlePart) + row.lekfej);
    options.graf_kell = row.pozjel == "1";
    options.specquery = row.picturepar;
    // An empty column leaves the output that the options already have. Text that is no number
    // counts as 0 and becomes 1.
    if (!row._group.isEmpty())
        options.output = std::clamp(row._group.toInt(), 1, int(QueryOutput::TextFile));
    // A value out of range moves to the nearer end, so a 0 becomes 1.
    options.lap_irany = std::clamp(row.asc_desc, 1, 2);
    options.listKind = std::clamp(row.totaltype, 1, 2);
    options.arrangement = std::clamp(row.totaltype2, 1, 2);
    options.spec = row.ertek;
}

Saved tableRow(const QueryTable& table)
{
    return {.rendszer = "STRUK",
            .strunev = table.strunev,
            .field_name = table.join_field,
            .field_type = table.torzshely,
            .fejlec = table.fejlec,
            .lekfej = table.up_field,
            .width = table.szint,
            .ertek = table.up_torzs};
}

void readTableRow(const Saved& row, QueryTable& table)
{
    table.join_field = row.field_name;
    table.torzshely = row.field_type;
    table.up_field = row.lekfej;
    table.szint = row.width;
    table.up_torzs = row.ertek.toLower();
}

/// Gives the field's place in the query. `path` is the saved query's, for the message about a field that is
/// gone.
std::optional<int> readFieldRow(Context& context, Query& query, const Saved& row, const QString& path)
{
    if (context.dictionary.find(row.strunev))
        query.visit(row.strunev);
    std::optional<int> index = query.find(row.strunev, row.field_name);
    // A stored field that is gone is reported and left out, and loading goes on with the next row.
    // A missing computed field is no error: it gets a new entry, which the row then fills.
    if (!index && !row.gen_mezo) {
        context.messagebox2("Hiba! Nincs ilyen mező:" + shownFieldName(row.field_name)
                                + "\nLekérdezés: " + path,
                            Icon::Information);
        return std::nullopt;
    }
    if (!index)
        index = query.add({});
    Kivmezo& field = query.kivmezo[*index];
    // Copying the row also overwrites the caption and the type. A stored field gets these back, so
    // that its present description wins over the one saved; a computed field is described by the
    // row itself.
    const Kivmezo described = field;
    copyFields(row, field);
    field.field_name = field.field_name.toUpper();
    if (!row.gen_mezo) {
        field.fejlec = described.fejlec;
        field.field_type = described.field_type;
    }
    return index;
}

Sel readFilterRow(const Query& query, const Saved& row)
{
    Sel condition = withFieldsOf<Sel>(row);
    condition.kapcs = row.pagebreak ? "Vagy" : "És";
    // A saved caption that is just the beginning of the field's present one gives way to the
    // whole. A caption that differs stays as it was saved.
    if (const Kivmezo* field = query.fieldOf(condition); field && field->fejlec.startsWith(row.fejlec))
        condition.fejlec = field->fejlec;
    return condition;
}

// Sorts by the first byte of the encoded letter, taken as unsigned so that bytes above 127 come
// after the plain letters and not before them. The letter must not be empty. Fields with the same
// letter keep their order.
void orderByLetter(std::vector<int>& fields, const Query& query, QString Kivmezo::*letter)
{
    std::ranges::stable_sort(fields, {},
                             [&](int field) { return uchar(encode(query.kivmezo[field].*letter)[0]); });
}

Table openWith(Context& context, const QString& path, const QString& tellingField)
{
    const Table file = openForQuery(context, path);
    if (!file.layout().find(tellingField))
        throw Failure("Ez nem mentett lekérdezés vagy szűrő: " + path);
    return file;
}

void upgradeOldLayout(Context& context, const QString& path)
{
    context.status("Régi verzió");
    const TableOf<Saved> file(nuse(context, path, {.access = Access::Exclusive}));
    Change change(context.workstation);
    // The new columns must exist before the rows can be updated. An old computed field had its
    // expression in `ertek`, which is copied to `gen_ertek`. Both steps belong to one change.
    change.restructure(file, Saved::type().schema);
    for (const Row<Saved>& row : file.rows())
        if (row->rendszer == "MEZOK" && row->generalt)
            change.update(row, [](Saved& field) {
                field.gen_mezo = true;
                field.gen_ertek = field.ertek;
            });
    change.commit();
}

std::map<QString, std::vector<Saved>> rowsByKind(Context& context, const QString& path)
{
    // The lack of `gen_mezo` marks the old layout. Just the answer is kept here, not the table,
    // because the upgrade asks for exclusive access to the same file.
    const bool isCurrent = openWith(context, path, "rendszer").layout().find(u"gen_mezo").has_value();
    if (!isCurrent)
        upgradeOldLayout(context, path);
    std::map<QString, std::vector<Saved>> rows;
    for (Saved& row : TableOf<Saved>(nuse(context, path)).rows().values()) {
        // `load_lek_file` compares this name with that of the main table, and the comparison minds
        // the case.
        row.strunev = row.strunev.toLower();
        rows[row.rendszer].push_back(row);
    }
    return rows;
}

} // namespace

QString savedFilePath(const QString& chosen, const QString& extension, const QString& prefix)
{
    // With the prefix "vevo_" and the extension ".sel", "Nagy lista" becomes
    // "vevo_Nagy_lista.sel". Neither is added twice, whatever its case, and blanks in the folder's
    // name stay.
    QString name = fileNameOf(chosen).replace(u' ', u'_');
    if (!name.startsWith(prefix, Qt::CaseInsensitive))
        name.prepend(prefix);
    return joinPath(folderOf(chosen), name.endsWith(extension, Qt::CaseInsensitive) ? name : name + extension);
}

QString savedQueryPath(const Context& context, const QString& name)
{
    return findInFolders({context.programpath, context.riportpath, context.datapath}, name + ".alk")
        .value_or(joinPath(context.riportpath, name + ".alk"));
}

void saveQuery(Change& change, Query query, const QString& path)
{
    // Comes before the fields are copied into rows. The query is taken by value, so the caller's
    // own is not touched.
    query.rel_write();
    Scratch<Saved> rows;
    // A field without a letter is no column, and is written only if it is computed and not stored.
    // Other fields are found again through their tables.
    for (const Kivmezo& field : query.kivmezo)
        if (!field.pozjel.isEmpty() || (field.gen_mezo && !query.isStored(field)))
            rows.append(savedAs("MEZOK", field));
    for (const Sel& condition : query.conditions) {
        Saved row = savedAs("SZURO", condition);
        // One flag holds the link between conditions: "Vagy" sets it, and `readFilterRow` turns it
        // back into the word. A condition with neither a caption nor `generalt` is a blank line
        // and is dropped.
        row.pagebreak = condition.kapcs.startsWith(u'V');
        if (!condition.fejlec.isEmpty() || condition.generalt)
            rows.append(row);
    }
    rows.append(titleRow(query));
    for (const Kivmezo& format : {query.formats.date, query.formats.header, query.formats.field})
        rows.append(savedAs("TABLA", format));
    // The order matters, since `load_lek_file` takes the first of these rows for the main table.
    for (const QueryTable& table : query.tables)
        rows.append(tableRow(table));
    change.copy(rows, path);
}

void load_lek_file(Context& context, Query& query, const QString& path)
{
    auto rows = rowsByKind(context, path);
    // This reference outlives later uses of `rows[...]`, which may insert a kind, because a
    // `std::map` does not move its elements.
    const std::vector<Saved>& tables = rows["STRUK"];
    if (!tables.empty() && tables.front().strunev != query.sfile())
        throw Failure("Ez a lekérdezés a " + tables.front().fejlec + " lekérdezésnél futtatható!");

    // Everything below changes this copy, and the last line puts it in the query's place. A throw
    // on the way therefore leaves the caller's query alone.
    Query loaded = query;
    for (const Saved& row : tables)
        if (context.dictionary.find(row.strunev))
            readTableRow(row, loaded.visit(row.strunev));
    for (const Saved& row : rows["MEZOK"]) {
        const std::optional<int> field = readFieldRow(context, loaded, row, path);
        if (field && !row.pozjel.isEmpty())
            loaded.chosen.push_back(*field);
        if (field && !row.pozjel.isEmpty() && !row.rel.isEmpty())
            loaded.sorted.push_back(*field);
    }
    // The rows came in the order of the file; the letters give the columns and the sorting their
    // own order. Both lists took just fields whose letter is filled, as `orderByLetter` needs.
    orderByLetter(loaded.chosen, loaded, &Kivmezo::pozjel);
    orderByLetter(loaded.sorted, loaded, &Kivmezo::rel);

    // Unlike the fields, which are added to those present, the conditions are replaced. A blank
    // one is put at the end, since saving drops such lines.
    loaded.conditions.clear();
    for (const Saved& row : rows["SZURO"])
        loaded.conditions.push_back(readFilterRow(loaded, row));
    loaded.conditions.emplace_back();
    for (const Saved& row : rows["TABLA"])
        if (row.field_name == "TITLE")
            readTitleRow(row, loaded.options);
    loaded.returnTo(1);
    // `Selection` names this file when a table turns out not to be linked to the main one.
    loaded.source = path;
    query = std::move(loaded);
}

void saveFilter(Context& context, const Query& query, const QString& chosen)
{
    // The prefix is what ties the file to its structure: `loadFilter` refuses a name that does not
    // begin with it.
    const QString path = savedFilePath(chosen, ".sel", query.sfile() + u'_');
    requireOutputMayReplace(context, path, ".sel");
    Change change(context.workstation);
    change.copy(Scratch<Sel>(query.conditions), path);
    change.commit();
}

void loadFilter(Context& context, Query& query, const QString& path)
{
    if (!fileNameOf(path).startsWith(query.sfile() + u'_', Qt::CaseInsensitive))
        throw Failure("Nem ehhez a struktúrához tartozik!");
    // The column "kapcs" shows that the file holds conditions. If opening fails, the old
    // conditions remain; an empty file gives one blank condition.
    query.conditions = TableOf<Sel>(openWith(context, path, "kapcs")).rows().values();
    if (query.conditions.empty())
        query.conditions.emplace_back();
}

void addFavourite(Context& context, const Query& query, const QString& tfile, const QString& savedAs)
{
    constexpr int lastPlace = 99;
    const std::vector<Sajmenu> others = favourites(context);
    const QString title = query.options.fejlec.trimmed();
    if (std::ranges::count(others, title, &Sajmenu::cim) > 0)
        throw Failure("Már van ilyen néven kedvenc lista!");
    if (savedAs.isEmpty())
        throw Failure("Nincs elmenve a lekérdezés! Először mentse el");

    // The table is created in the same change if this is the first favourite. The client's folder
    // is replaced by its mark, and the query is kept by its bare name, without a folder. The place
    // is one more than the number of the others, up to 99: after 3 favourites comes 4, after 120
    // still 99.
    Change change(context.workstation);
    change.add(tableExists<Sajmenu>(context) ? nuse<Sajmenu>(context)
                                             : change.create<Sajmenu>(tablePath<Sajmenu>(context)),
               {.cim = title,
                .stru = query.sfile(),
                .dbfek = QString(tfile).replace(context.cegpath, clientFolderMark),
                .alkok = baseNameOf(savedAs).toLower(),
                .sorrend = std::min(int(others.size()) + 1, lastPlace)});
    change.commit();
    context.messagebox2("Menühöz hozzáadva! A program újraindításakor jelenik meg!");
}

std::vector<Sajmenu> favourites(Context& context)
{
    if (!tableExists<Sajmenu>(context))
        return {};
    return nuse<Sajmenu>(context).rows(Sajmenu::by::sorrend).values();
}

} // namespace talvoro
