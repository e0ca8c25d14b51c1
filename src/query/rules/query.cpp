/*
 * Keeps the state of a query: the fields on offer in kivmezo, the tables visited, the chosen and
 * sorted columns and the conditions. The constructor loads the main table, and stru_le follows a
 * field to a further table, loading it when it is new; load() sends the fields through offer(),
 * which sets font, width and totals. chosen and sorted hold indexes into kivmezo, so fields are
 * added at its end, and startAnew clears the choices before it removes fields. Conditions find
 * their field by name instead.
 */
#include "query/rules/query.h"

#include "framework/dictionary/place_code.h"
#include "framework/tables.h"
#include "platform/desktop/path.h"

namespace talvoro {

namespace {

constexpr int computedWidth = 8500;
constexpr int widestColumn = 99'999;

Kivmezo describedField(const Dictionary& dictionary, const Structure& structure, int index)
{
    const Field& field = structure.schema.layout[index];
    const FieldRules& rules = structure.rules[index];
    // A link to a table that the dictionary lacks leaves torzskapcs empty, so leadsOn says no for
    // the field.
    const Structure* master = rules.link ? dictionary.find(rules.link->master) : nullptr;
    return {.strunev = structure.name,
            .field_name = field.name.toUpper(),
            .field_type = QChar(char(field.type)),
            .fejlec = field.caption.isEmpty() ? field.name : field.caption,
            .lekfej = rules.header.left(20),
            .picturepar = field.mask.pattern(),
            .field_len = field.width,
            .field_dec = field.decimals,
            .kezelfunk = rules.flags,
            .torzskapcs = master ? master->name : QString(),
            .torzskod = master ? master->keyField() : QString(),
            .comment = rules.comment};
}

int extraCharacters(const Kivmezo& field)
{
    switch (storedField(field).type) {
    case FieldType::Date: return 2;
    case FieldType::Timestamp: return 6;
    case FieldType::Memo: return 10;
    case FieldType::Text:
    case FieldType::Logical: return 0;
    // Makes room for the separators of the mask and one more character: a mask of 11 characters on
    // a field of length 9 gives 3.
    default: return std::max(int(field.picturepar.trimmed().size()) + 1 - field.field_len, 0);
    }
}

QString letterAt(std::size_t position)
{
    // A saved query holds one byte of its code page for a letter.
    return decode(QByteArray(1, char('A' + position)));
}

} // namespace

bool sameName(const QString& one, const QString& other)
{
    return one.compare(other, Qt::CaseInsensitive) == 0;
}

QString shownFieldName(const QString& name)
{
    return name.trimmed().isEmpty() ? "(üres név)" : name;
}

bool isAmount(const Kivmezo& field)
{
    return field.field_type == "N" || field.field_type == "Y";
}

Field storedField(const Kivmezo& field)
{
    // An empty type would also count as contained, so the length is tested first; this guards the
    // [0] below as well. Unknown types are read as text.
    const bool isKnown = field.field_type.size() == 1 && QStringView(u"CNDLYTIM").contains(field.field_type);
    return {field.field_name.toLower(),
            isKnown ? FieldType(field.field_type[0].toLatin1()) : FieldType::Text,
            field.field_len,
            field.field_dec,
            field.lekfej.trimmed(),
            field.picturepar};
}

int characterWidth(const Kivmezo& format)
{
    constexpr int unitsPerPixel = 135;
    // Size 10 gives 6 pixels and 810 units. The lower bound keeps a size of 0 or 1 from giving no
    // width.
    return std::max(format.fontsize * 2 / 3, 1) * unitsPerPixel;
}

int usualWidth(const Kivmezo& field)
{
    if (field.field_len == 0)
        return computedWidth;
    const int characters =
        std::max(field.field_len + extraCharacters(field), int(field.lekfej.trimmed().size()));
    return std::min(characters * characterWidth(field), widestColumn);
}

void setComputedType(Kivmezo& field, const QString& type)
{
    // Read before the type changes. Totals are reset only when the field becomes an amount or
    // stops being one, so going from N to Y keeps the total that was set.
    const bool wasAmount = isAmount(field);
    field.field_type = type;
    field.alighment = isAmount(field) ? 2 : 1;
    if (type == "Y")
        field.picturepar = "#99,999,999";
    if (isAmount(field) != wasAmount) {
        field.totaltype = int(Calculation::None);
        field.totaltype2 = int(wasAmount ? Calculation::None : Calculation::Sum);
    }
}

void copyFont(const Kivmezo& from, Kivmezo& to)
{
    to.fontname = from.fontname;
    for (const auto part : {&Kivmezo::fontsize, &Kivmezo::fontbold, &Kivmezo::fontitalic, &Kivmezo::fontunder,
                            &Kivmezo::fontstrike, &Kivmezo::fontwidth})
        to.*part = from.*part;
}

Table openForQuery(Context& context, const QString& path, const Schema* schema)
{
    if (!context.workstation.exists(path))
        throw Failure("Nem találom a(z) " + path + " adattáblát !");
    return nuse(context, path, {.schema = schema});
}

QueryFormats defaultFormats(Context& context)
{
    const QString name = "def_report.dbf";
    const QStringList folders = context.structureFolders();
    // When the file is in none of the folders, its path in the last one is tried, so the error can
    // name a place. The list of folders must not be empty, as last() is called either way.
    QueryFormats formats;
    openForQuery(context, findInFolders(folders, name).value_or(joinPath(folders.last(), name)))
        .forEach([&](const Record& row) {
            // A format is matched by the name that it already has, and one without a row keeps its
            // values.
            for (Kivmezo* format : {&formats.title, &formats.date, &formats.header, &formats.field})
                if (sameName(format->field_name, row["field_name"].text()))
                    *format = fromRecord<Kivmezo>(row);
        });
    return formats;
}

Query::Query(Context& context, const QString& structure, QueryFormats formats)
    : formats(std::move(formats)), m_context(&context)
{
    // load() takes the font from the member formats, so it has to follow the initializers. The
    // main table becomes the first of tables and of the path.
    m_path << load(context.dictionary[structure]).strunev;
}

const QueryTable* Query::table(const QString& strunev) const
{
    // Only the name asked for is lowered, so the stored names must be in lower case. The pointer
    // may dangle once a table is added.
    const auto found = std::ranges::find(tables, strunev.toLower(), &QueryTable::strunev);
    return found == tables.end() ? nullptr : &*found;
}

std::optional<int> Query::find(const QString& strunev, const QString& fieldName) const
{
    for (int index = 0; index < std::ssize(kivmezo); ++index)
        if (sameName(kivmezo[index].strunev, strunev) && sameName(kivmezo[index].field_name, fieldName))
            return index;
    return std::nullopt;
}

const Kivmezo* Query::fieldOf(const Sel& condition) const
{
    const std::optional<int> index = find(condition.strunev, condition.field_name);
    return index && !condition.generalt ? &kivmezo[*index] : nullptr;
}

QueryTable& Query::load(const Structure& structure)
{
    for (int index = 0; index < structure.schema.layout.size(); ++index)
        if (!structure.rules[index].flags.contains(u'*'))
            offer(describedField(m_context->dictionary, structure, index));
    offerStoredFields(structure.name);
    return tables.emplace_back(QueryTable{structure.name, structure.caption, placeCode(structure.place)});
}

void Query::offerStoredFields(const QString& strunev)
{
    const std::optional<QString> path = findInFolders(m_context->structureFolders(), strunev + ".gen");
    if (!path)
        return;
    nuse(*m_context, *path).forEach([&](const Record& row) {
        Kivmezo field = fromRecord<Kivmezo>(row);
        field.strunev = strunev;
        field.gen_mezo = true;
        // Noted before the move below. isStored compares name and definition together, so a field
        // whose gen_ertek has changed to one not noted here no longer counts as stored.
        m_storedFields << field.field_name + field.gen_ertek;
        offer(std::move(field));
    });
}

void Query::offer(Kivmezo field)
{
    // The font comes first because the width is reckoned from its size.
    copyFont(formats.field, field);
    field.width = usualWidth(field);
    if (storedField(field).valueType() == ValueType::Number) {
        field.alighment = 2;
        field.lekfej = rightAligned(field.lekfej.trimmed(), 20);
    }
    if (isAmount(field) && !field.kezelfunk.contains(u'X') && !field.kezelfunk.contains(u'S'))
        field.totaltype2 = int(Calculation::Sum);
    add(std::move(field));
}

bool Query::isStored(const Kivmezo& field) const
{
    return m_storedFields.contains(field.field_name + field.gen_ertek);
}

QString Query::originOf(const Kivmezo* field) const
{
    if (field && isStored(*field))
        if (const auto path = findInFolders(m_context->structureFolders(), field->strunev + ".gen"))
            return "\nSzámított mezők: " + *path;
    return source.isEmpty() ? QString() : "\nLekérdezés: " + source;
}

std::vector<int> Query::offered() const
{
    std::vector<int> fields;
    for (int index = 0; index < std::ssize(kivmezo); ++index)
        if (kivmezo[index].strunev == akt_stru() || kivmezo[index].strunev.isEmpty())
            fields.push_back(index);
    return fields;
}

bool Query::leadsOn(const Kivmezo& field) const
{
    return !field.torzskapcs.isEmpty() && field.torzskapcs != akt_stru();
}

/// A table lies below itself.
bool Query::liesBelow(QString lower, const QString& upper) const
{
    // Climbs from table to table by up_torzs. The limit on steps ends the climb even if the links
    // form a ring.
    for (std::size_t steps = 0; lower != upper && table(lower) && steps < tables.size(); ++steps)
        lower = table(lower)->up_torzs;
    return lower == upper;
}

void Query::stru_le(int field)
{
    // A copy, because visit() may append to kivmezo and leave a reference dangling. isNew must
    // likewise be read before visit() adds the table.
    const Kivmezo link = kivmezo[field];
    const bool isNew = !table(link.torzskapcs);
    QueryTable& master = visit(link.torzskapcs);
    const auto movesLink = [&] {
        const bool isSame = master.up_torzs == link.strunev && sameName(master.up_field, link.field_name);
        // The link is not moved when its new upper table itself lies below this one, as that would
        // close a ring: with B under A, A cannot be put under B.
        return !isSame && !liesBelow(link.strunev, master.strunev)
               && m_context->confirm("Eddig az " + master.up_torzs.leftJustified(8)
                                     + "-höz kapcsolta ezt a táblát!\nInkább ehhez a táblához kapcsolja?");
    };
    if (isNew)
        master.szint = int(m_path.size()) + 1;
    // A new table takes the followed link without a question, replacing the first match that
    // visit() filled in.
    if (isNew || movesLink()) {
        master.join_field = link.torzskod;
        master.up_torzs = link.strunev;
        master.up_field = link.field_name;
    }
    m_path << master.strunev;
}

QueryTable& Query::visit(const QString& strunev)
{
    if (const QueryTable* known = table(strunev))
        return tables[known - tables.data()];
    const auto found = std::ranges::find(kivmezo, strunev.toLower(), &Kivmezo::torzskapcs);
    const Kivmezo link = found == kivmezo.end() ? Kivmezo() : *found;
    // Comes before load(), so that if it throws, no table or field has been added.
    requireQueryable(*m_context, structure(strunev));
    QueryTable& master = load(structure(strunev));
    master.join_field = link.torzskod;
    master.up_torzs = link.strunev;
    master.up_field = link.field_name;
    return master;
}

void Query::choose(int field)
{
    if (std::ranges::count(chosen, field) > 0)
        return;
    chosen.push_back(field);
    sorted.push_back(field);
    // A mere mark that the field is chosen, until rel_write puts the column's letter here.
    kivmezo[field].pozjel = "X";
}

void Query::unchoose(int field)
{
    std::erase(chosen, field);
    std::erase(sorted, field);
    Kivmezo& column = kivmezo[field];
    column.pozjel = column._group = column.rel = QString();
}

Kivmezo Query::newComputedField() const
{
    for (int number = 1; number <= 99; ++number) {
        Kivmezo field{.strunev = akt_stru(),
                      .field_name = "_GENER" + zeroPadded(number, 2),
                      .width = computedWidth,
                      .gen_mezo = true};
        copyFont(formats.field, field);
        // Takes the lowest free number: with 01 and 03 in use, the name is _GENER02. The field is
        // returned without being added to kivmezo.
        if (std::ranges::none_of(kivmezo,
                                 [&](auto& used) { return sameName(used.field_name, field.field_name); }))
            return field;
    }
    throw Failure("Egy lekérdezésben legfeljebb 99 képzett mező lehet!");
}

int Query::add(Kivmezo field)
{
    kivmezo.push_back(std::move(field));
    return int(kivmezo.size()) - 1;
}

void Query::redefine(int index, Kivmezo field)
{
    // The conditions are changed first, because fieldOf finds the field by the table and name that
    // it has until now.
    for (Sel& condition : conditions) {
        if (fieldOf(condition) == &kivmezo[index]) {
            condition.strunev = field.strunev;
            condition.fejlec = field.fejlec;
            condition.field_type = field.field_type;
        }
    }
    kivmezo[index] = std::move(field);
}

void Query::rel_write()
{
    // Letters count from A in both lists. With chosen 4, 2 and sorted 2, 4, field 4 gets A in
    // pozjel and B in rel.
    for (std::size_t position = 0; position < sorted.size(); ++position)
        kivmezo[sorted[position]].rel = letterAt(position);
    for (std::size_t position = 0; position < chosen.size(); ++position)
        kivmezo[chosen[position]].pozjel = letterAt(position);
}

void Query::startAnew()
{
    // unchoose() needs the indexes while they still fit kivmezo, so this comes before the erasing
    // below. Computed fields of the main table survive that erasing.
    while (!chosen.empty())
        unchoose(chosen.back());
    conditions = {Sel()};
    tables.resize(1);
    returnTo(1);
    std::erase_if(kivmezo, [this](const Kivmezo& field) { return field.strunev != sfile(); });
}

} // namespace talvoro
