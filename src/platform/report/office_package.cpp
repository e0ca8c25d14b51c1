/*
 * Assembles an Office Open XML package in memory. Parts, default types and relationships are
 * collected as they are added, the last two as XML fragments without their root element. archive
 * then adds the roots and the list of content types and zips it all; it changes nothing, so it can
 * be called again after more parts are added.
 */
#include "platform/report/office_package.h"

#include "platform/report/zip_archive.h"

#include <algorithm>

namespace talvoro {

namespace {

QString opening(XmlDeclaration declaration)
{
    switch (declaration) {
    case XmlDeclaration::None: return {};
    case XmlDeclaration::Plain: return R"(<?xml version="1.0" encoding="UTF-8"?>)";
    case XmlDeclaration::Standalone: return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    }
    return {};
}

/// "word/document.xml" keeps its relationships in "word/_rels/document.xml.rels", the package in "_rels/.rels".
QString relationshipsPath(const QString& source)
{
    const qsizetype slash = source.lastIndexOf(u'/') + 1;
    return source.left(slash) + "_rels/" + source.mid(slash) + ".rels";
}

} // namespace

QString wordprocessingType(const QString& kind)
{
    return "application/vnd.openxmlformats-officedocument.wordprocessingml." + kind + "+xml";
}

QByteArray wordPart(const QString& root, const QString& content, XmlDeclaration declaration)
{
    const QString pattern = R"(%1<w:%2 xmlns:w="%3wordprocessingml/2006/main" )"
                            R"(xmlns:r="%3officeDocument/2006/relationships">%4</w:%2>)";
    // All values go into one arg call, which does not search inserted text for place markers, so a
    // "%1" in the content survives. The content is inserted as it is and must already be XML.
    return pattern.arg(opening(declaration), root, officeSchemas, content).toUtf8();
}

void OfficePackage::addDefault(const QString& extension, const QString& contentType)
{
    m_defaults += QString(R"(<Default Extension="%1" ContentType="%2"/>)").arg(extension, contentType);
}

// With an empty content type the part gets no entry of its own in the list, and the default for
// its extension applies.
void OfficePackage::addPart(const QString& path, const QByteArray& content, const QString& contentType)
{
    m_parts.push_back({.path = path, .content = content, .contentType = contentType});
}

void OfficePackage::relate(const QString& source, const QString& id, const QString& kind, const QString& target,
                           Target mode)
{
    const QString path = relationshipsPath(source);
    auto part = std::ranges::find(m_parts, path, &Part::path);
    // The first relationship of a source creates the part that holds them; later ones are appended
    // to it. The iterator must be taken from insert, because inserting may move the vector's
    // elements. No content type is needed, as archive declares a default for "rels".
    if (part == m_parts.end())
        part = m_parts.insert(part, {.path = path});
    // The target is escaped since an address may contain "&"; the id and the kind are inserted as
    // given.
    part->relationships += QString(R"(<Relationship Id="%1" Type="%2officeDocument/2006/relationships/%3" )"
                                   R"(Target="%4"%5/>)")
                               .arg(id, officeSchemas, kind, target.toHtmlEscaped(),
                                    mode == Target::External ? R"( TargetMode="External")" : "");
}

QByteArray OfficePackage::xml(const QString& root) const
{
    return (opening(m_declaration) + root).toUtf8();
}

QByteArray OfficePackage::archive() const
{
    QString types = QString(R"(<Types xmlns="%1package/2006/content-types">)"
                            R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.)"
                            R"(relationships+xml"/>)")
                        .arg(officeSchemas)
                    + m_defaults;
    for (const Part& part : m_parts)
        if (!part.contentType.isEmpty())
            types += QString(R"(<Override PartName="/%1" ContentType="%2"/>)").arg(part.path, part.contentType);

    std::vector<ZipEntry> entries{{"[Content_Types].xml", xml(types + "</Types>")}};
    const QString relationships = R"(<Relationships xmlns="%1package/2006/relationships">%2</Relationships>)";
    // A part that has relationships is written from those, wrapped in their root element, and any
    // other part from its content. The single arg call keeps a "%20" in a target from being read
    // as a place marker.
    for (const Part& part : m_parts)
        entries.push_back(
            {part.path.toUtf8(), part.relationships.isEmpty()
                                     ? part.content
                                     : xml(relationships.arg(officeSchemas, part.relationships))});
    return zipArchive(entries);
}

} // namespace talvoro
