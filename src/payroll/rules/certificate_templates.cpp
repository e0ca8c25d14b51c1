/*
 * Turns plain-text certificates into mail-merge documents and puts them into the report folder.
 * Each line of a text becomes one paragraph, cut into plain runs and merge fields; the paragraphs
 * form the document part, and a settings part ties it to the workbook. Field names are checked
 * while the document is built, so an unknown one stops the installation before that document is
 * written.
 */
#include "payroll/rules/certificate_templates.h"

#include "framework/context.h"
#include "platform/desktop/path.h"
#include "platform/report/office_package.h"
#include "platform/value/failure.h"
#include "platform/value/text.h"
#include "rows/szem_ig.h"

#include <QRegularExpression>
#include <QUrl>

namespace talvoro {

namespace {

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

QString run(const QString& text, bool bold, int halfPoints)
{
    QString look = "<w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/>";
    if (bold)
        look += "<w:b/>";
    look += QString("<w:sz w:val=\"%1\"/>").arg(halfPoints);
    // Escaping happens here, once, for plain text and field marks alike. Blanks must be preserved
    // because a line is cut around its fields, and a piece may begin or end with one.
    return "<w:r><w:rPr>" + look + "</w:rPr><w:t xml:space=\"preserve\">" + escaped(text) + "</w:t></w:r>";
}

/// Shows «field» until the merge puts the workbook's value in its place.
QString mergeField(const QString& field, bool bold, int halfPoints)
{
    return "<w:fldSimple w:instr=\" MERGEFIELD " + field + " \">" + run(u'«' + field + u'»', bold, halfPoints)
           + "</w:fldSimple>";
}

QString paragraph(QString line, const QStringList& columns)
{
    QString align = "both";
    bool bold = false;
    // Sizes are in half-points: 24 is 12 pt, and the title's 32 is 16 pt.
    int halfPoints = 24;
    if (line.startsWith("# ")) {
        line = line.mid(2);
        align = "center";
        bold = true;
        halfPoints = 32;
    } else if (line.startsWith("* ")) {
        line = line.mid(2);
        bold = true;
    } else if (line.startsWith("> ")) {
        line = line.mid(2);
        align = "right";
    }
    QString runs;
    // Only lower-case letters a to z, digits and underscores make a field; other braces stay as
    // text.
    static const QRegularExpression fields(R"(\{([a-z_0-9]+)\})");
    // `done` marks the end of what is already written. In "Kelt: {ma}." the run "Kelt: " comes
    // first, then the field `ma`, and the remaining "." after the loop.
    qsizetype done = 0;
    for (const QRegularExpressionMatch& found : fields.globalMatch(line)) {
        const QString name = found.captured(1);
        if (!columns.contains(name))
            throw Failure("A sablonban ismeretlen mező: " + name);
        if (found.capturedStart() > done)
            runs += run(line.mid(done, found.capturedStart() - done), bold, halfPoints);
        runs += mergeField(name, bold, halfPoints);
        done = found.capturedEnd();
    }
    if (done < line.size())
        runs += run(line.mid(done), bold, halfPoints);
    return "<w:p><w:pPr><w:spacing w:after=\"120\"/><w:jc w:val=\"" + align + "\"/></w:pPr>" + runs + "</w:p>";
}

QByteArray documentPart(const QString& source, const QStringList& columns)
{
    QString body;
    for (const QString& line : source.split(u'\n'))
        body += paragraph(trimmedRight(line), columns);
    // The section's properties must close the body. Lengths are in twentieths of a point: an A4
    // page with margins of 2.5 cm.
    body += "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
            "<w:pgMar w:top=\"1417\" w:right=\"1417\" w:bottom=\"1417\" w:left=\"1417\" w:header=\"708\" "
            "w:footer=\"708\" w:gutter=\"0\"/></w:sectPr>";
    return wordPart("document", "<w:body>" + body + "</w:body>", XmlDeclaration::Standalone);
}

/// The letter reads the workbook's first sheet, which the word processor offers to open with the document.
QByteArray settingsPart()
{
    // `rId1` is looked up among this part's own relations, where `certificateDocument` puts the
    // workbook.
    return wordPart(
        "settings",
        "<w:mailMerge><w:mainDocumentType w:val=\"formLetters\"/><w:linkToQuery/>"
        "<w:dataType w:val=\"native\"/><w:query w:val=\"SELECT * FROM `Munka1$`\"/>"
        "<w:dataSource r:id=\"rId1\"/><w:viewMergedData/><w:activeRecord w:val=\"1\"/></w:mailMerge>"
        "<w:defaultTabStop w:val=\"708\"/>",
        XmlDeclaration::Standalone);
}

QStringList workbookColumns()
{
    // `writeEmploymentWorkbook` takes its headers from the same layout, so a field that passes
    // here has its column there.
    QStringList names;
    for (const Field& field : toRecord(SzemIg{}).layout().fields())
        names += field.name;
    return names;
}

} // namespace

QByteArray certificateDocument(const QString& source, const QStringList& columns, const QString& dataSource)
{
    // Relation ids count within the part that owns them, so all three can be `rId1`. The workbook
    // stays outside the package; the document keeps the address it was given when it was made.
    OfficePackage package(XmlDeclaration::Standalone);
    package.addDefault("xml", "application/xml");
    package.relate({}, "rId1", "officeDocument", "word/document.xml");
    package.addPart("word/document.xml", documentPart(source, columns), wordprocessingType("document.main"));
    package.relate("word/document.xml", "rId1", "settings", "settings.xml");
    package.addPart("word/settings.xml", settingsPart(), wordprocessingType("settings"));
    package.relate("word/settings.xml", "rId1", "mailMergeSource", QUrl::fromLocalFile(dataSource).toString(),
                   OfficePackage::Target::External);
    return package.archive();
}

void installCertificateTemplates(Context& context, const QString& dataFolder)
{
    // A changed text reaches the report folder only where the document made from it has been
    // removed.
    const QString folder = joinPath(dataFolder, "documents/payroll");
    const QString workbook = joinPath(resolvePath(context.riportpath), "foglalkoz.xls");
    // A firm puts its letterhead into them, so one that is there stays.
    for (const QString& name : filesIn(folder, "*.txt"))
        if (const QString path = joinPath(context.riportpath, baseNameOf(name) + ".docx"); !fileExists(path))
            writeFile(path,
                      certificateDocument(readTextFile(joinPath(folder, name)), workbookColumns(), workbook));
}

} // namespace talvoro
