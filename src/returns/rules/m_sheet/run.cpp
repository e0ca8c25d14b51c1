/*
 * Builds the M sheets of a month and writes them as files, with a list of their names. `sheetsOf`
 * makes the sheets inside `context.read` and runs the form's sections on each; only then does
 * `writeMSheets` write the files. The sheets refer to `tables`, `form` and `month`, which must
 * outlive them.
 */
#include "returns/rules/m_sheet/run.h"

#include "returns/rules/m_sheet/sheet.h"

namespace talvoro {
namespace {

std::vector<MSheet> sheetsOf(const MSheetTables& tables, const QString& formId, const MSheetForm& form,
                             const ReturnMonth& month)
{
    // The form announces three sheets, though it names two.
    const ImportFile blank({formId, 3, {formId + "-09", formId + "-10"}, asStored(tables.ceg, &Ceg::cégnév)});
    std::vector<MSheet> sheets;
    for (const Row<SzemEv>& settings : tables.szem_ev.rows(SzemEv::by::kód)) {
        const auto pay = tables.ber.find({settings->szekod, month.ho});
        if (!pay || isSelfEmployed(settings->fogl_visz))
            continue;
        sheets.push_back({blank, tables, form, month, *settings, **pay});
        // Order matters: `forras_ados` sets `levonf`, which later sections read through
        // `taxablePay`.
        for (const MSection section : form.sections)
            section(sheets.back());
    }
    return sheets;
}

QString fileEndingOf(const MSheet& sheet)
{
    // Cuts to five characters before removing blanks, so "AB CDE" gives "ABCD", not "ABCDE".
    QString namePart = asStored(sheet.person, &Szemely::szeneve).remove(u'.').left(5);
    if (!sheet.form.blanksInFileName)
        namePart.remove(u' ');
    return personFileEnding(namePart, sheet.settings.szekod);
}

} // namespace

void writeMSheets(Context& context, const QString& formCode, const MSheetForm& form, const ReturnMonth& month)
{
    const MSheetTables tables{context};
    const ExportFolder folder(context);
    const QString formId = formCode + 'M';
    QString list;
    for (const MSheet& sheet : context.read([&] { return sheetsOf(tables, formId, form, month); })) {
        const QString name = folder.nameOf(formId + '_' + fileEndingOf(sheet));
        // A name enters the list only when `write` returns true.
        if (folder.write(name, sheet))
            list += (form.listFollowsAdata ? folder.seenFromElsewhere(name) : name) + "\r\n";
    }
    folder.write(folder.nameOf(formId + "_.txt"), list);
}

} // namespace talvoro
