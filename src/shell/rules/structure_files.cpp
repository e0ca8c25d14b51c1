/*
 * Describes each structure of the dictionary in tables of its own: the helpers turn one
 * `Structure` into rows for fields, head and grid, and `writeStructureFiles` copies these into the
 * structure folder. All the copies go through one `Change`, committed once at the end.
 */
#include "shell/rules/structure_files.h"

#include "framework/dictionary/place_code.h"
#include "platform/desktop/path.h"
#include "rows/def_grd.h"
#include "rows/def_std.h"
#include "rows/def_str.h"

namespace talvoro {

namespace {

// `layout` and `rules` are read at the same index, so the two must stay parallel. The stored
// `sorrend` counts from one: index 0 gives 1.
DefStr fieldRow(const Dictionary& dictionary, const Structure& structure, int index)
{
    const Field& field = structure.schema.layout[index];
    const FieldRules& rules = structure.rules[index];
    DefStr row{.field_name = field.name.toUpper(),
               .field_type = QChar(static_cast<char>(field.type)),
               .field_len = field.width,
               .field_dec = field.decimals,
               .fejlec = field.caption,
               .lekfej = rules.header,
               .picturepar = field.mask.pattern(),
               .kezelfunk = rules.flags,
               .comment = rules.comment,
               .default_ = rules.initial,
               .sorrend = index + 1,
               .ertekmezo = rules.choices,
               .validpar = rules.valid,
               .whenpar = rules.when};
    // Only a linked field gets the master's values; the others keep the defaults of `DefStr`. A
    // link without a name field of its own takes the master's.
    if (rules.link) {
        const Structure& master = dictionary[rules.link->master];
        row.torzskapcs = master.name;
        row.torzskod = master.keyField();
        row.torzsnev = rules.link->nameField.isEmpty() ? master.nameField : rules.link->nameField;
        row.torzsfilt = rules.link->condition;
        row.torzshely = placeCode(master.place);
    }
    return row;
}

Table fieldRows(const Dictionary& dictionary, const Structure& structure)
{
    Scratch<DefStr> rows;
    for (int index = 0; index < structure.schema.layout.size(); ++index)
        rows.append(fieldRow(dictionary, structure, index));
    return rows;
}

// The head has numbered fields, so they are set by name in a `Record` and turned back into a
// `DefStd`. A second tag with parts A and B fills `tag2`, `index2` with "A+B", and `egyedi2`. Tags
// after the fifth are left out.
Table headRow(const Structure& structure)
{
    constexpr int tagsInHead = 5;
    Record head = toRecord(DefStd{.fejlec = structure.caption, .torzshely = placeCode(structure.place)});
    int position = 0;
    for (const Tag& tag : structure.schema.tags | std::views::take(tagsInHead)) {
        const QString number = QString::number(++position);
        head.set("tag" + number, tag.name);
        head.set("index" + number, tag.parts.join(u'+'));
        head.set("egyedi" + number, tag.unique);
    }
    return Scratch<DefStd>({fromRecord<DefStd>(head)});
}

Table gridRows(const Structure& structure)
{
    Scratch<DefGrd> rows;
    for (const GridColumn& column : structure.grid)
        rows.append({.field_name = column.value,
                     .field_len = column.width,
                     .lekfej = column.header,
                     .picturepar = column.mask.pattern()});
    return rows;
}

} // namespace

void writeStructureFiles(Context& context)
{
    Change change(context.workstation);
    for (const Structure* structure : context.dictionary.structures()) {
        // A structure in memory gets no files, though a linked field may still name it as its
        // master.
        if (structure->place == Place::Memory)
            continue;
        const auto write = [&](const Table& rows, const char* extension) {
            change.copy(rows, joinPath(context.folder(Place::Structure), structure->name + extension));
        };
        write(fieldRows(context.dictionary, *structure), ".str");
        write(headRow(*structure), ".std");
        write(gridRows(*structure), ".grd");
    }
    change.commit();
}

} // namespace talvoro
