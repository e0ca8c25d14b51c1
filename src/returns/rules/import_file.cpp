/*
 * Makes the text of a filled form and puts it into the export folder. ImportFile gathers the field
 * lines as they are added, and text() sets the header before them once they can be counted.
 * ExportFolder builds the names from its prefix, keeps one FolderWriter from file to file, and
 * turns a Failure into a message and a result that the caller can test.
 */
#include "returns/rules/import_file.h"

#include "framework/kept_files.h"
#include "framework/tables.h"
#include "platform/desktop/path.h"
#include "platform/value/failure.h"

namespace talvoro {
namespace {

QString safeInFileName(QString text)
{
    for (QChar& character : text)
        if (character.category() == QChar::Other_Control || QStringView(u"\\/:*?\"<>|").contains(character))
            character = u'_';
    return text;
}

} // namespace

QString dateField(Date date)
{
    return padded(date.digits(), 8);
}

QString flagField(bool holds)
{
    return holds ? "I" : "N";
}

void ImportFile::add(FieldCode code, const QString& text)
{
    // Code 24212_1 with the text "5" gives "24212[1]=5", and a plain 7570 gives "7570=5".
    m_fields += QString::number(code.number) + (code.repeatable ? "[1]=" : "=") + text + "\r\n";
}

QString ImportFile::text() const
{
    QString rest = "$d_lapok_száma=" + QString::number(m_header.announcedSheets) + "\r\n";
    for (int sheet = 0; sheet < m_header.sheets.size(); ++sheet)
        rest += "$d_lap" + QString::number(sheet + 1) + '=' + m_header.sheets[sheet] + ",1\r\n";
    rest += "$info=" + m_header.info + " \r\n" + m_fields;

    // The 2 stands for the form's line and the line count itself, which are put in front
    // afterwards. With no sheets and five fields, rest has 7 lines and the file 9.
    const qsizetype lines = 2 + rest.count("\r\n");
    return "$ny_azon=" + m_header.form + "\r\n$sorok_száma=" + QString::number(lines) + "\r\n" + rest;
}

ExportFolder::ExportFolder(Context& context)
    : m_context(context), m_prefix(u_setup(context, "ADATC").text()),
      m_otherPrefix(u_setup(context, "ADATA").text())
{}

QString ExportFolder::nameOf(const QString& ending) const
{
    return m_prefix + fileNameOf(m_context.torzspath) + '_' + ending;
}

QString ExportFolder::seenFromElsewhere(QString name) const
{
    // Replacing an empty text would insert the other prefix between all the characters, so both
    // must be filled in.
    if (!m_prefix.isEmpty() && !m_otherPrefix.isEmpty())
        name.replace(m_prefix, m_otherPrefix);
    return name;
}

bool ExportFolder::write(const QString& name, const QString& text) const
{
    try {
        // The prefix may name a folder of its own, the same for every file.
        const QString folder = joinPath(m_context.programpath, folderOf(name));
        // The writer is renewed only when the folder changes.
        if (!m_writer || m_writer->folder() != folder)
            m_writer.emplace(folder);
        // The question of replacing is settled before the write, while the former file is still in
        // place.
        if (const std::optional<QString> former = m_writer->existing(fileNameOf(name)))
            requireOutputMayReplace(m_context, *former);
        m_writer->write(fileNameOf(name), encode(text));
        return true;
    } catch (const Failure& failure) {
        // Which file, and below it why: a full disk, a folder that is not there.
        return m_context.refuse("A " + name + " nem jött létre!\n" + failure.message());
    }
}

bool ExportFolder::write(const QString& name, const ImportFile& file) const
{
    if (!write(name, file.text()))
        return false;
    m_context.status(name);
    return true;
}

QString personFileEnding(const QString& namePart, const QString& szekod)
{
    // Only the code is trimmed, and blanks in the name part stay: "AB/C" and "012 " give
    // "AB_C012.imp".
    return safeInFileName(namePart) + safeInFileName(szekod).trimmed() + ".imp";
}

} // namespace talvoro
