/*
 * Packs a small Office document with OfficePackage, reads it back with Python's zipfile and XML
 * parser, and compares the printed listing with a fixed text. The reader shares no code with the
 * writer, so a mistake made alike on both sides cannot cancel itself out. The listing follows
 * archive order, which makes the order of the parts part of the check.
 */
#include "platform/desktop/path.h"
#include "platform/report/office_package.h"
#include "support/main/temp_folder.h"

#include <gmock/gmock.h>

namespace talvoro::test {
namespace {

/// Another reader's view of a package: each part's name and content type, and each relationship as
/// "source: id kind target mode".
QString readBack(const QByteArray& package)
{
    // namelist()[1:] skips the first entry, so the content type list has to come first in the
    // archive, or a real part would drop out of the listing. A relationship file's source is
    // worked out from its own path: word/_rels/document.xml.rels gives word/document.xml, and
    // _rels/.rels gives an empty source, the package itself.
    const TempFolder folder;
    writeFile(folder / "levél.docx", package);
    return outputOfPython(R"(
import posixpath, sys, zipfile, xml.etree.ElementTree as xml
archive = zipfile.ZipFile(sys.argv[1])
types = xml.fromstring(archive.read('[Content_Types].xml'))
defaults = {kind.get('Extension'): kind.get('ContentType') for kind in types if kind.tag.endswith('Default')}
overrides = {kind.get('PartName'): kind.get('ContentType') for kind in types if kind.tag.endswith('Override')}
for name in archive.namelist()[1:]:
    print(name, overrides.get('/' + name, defaults.get(name.rsplit('.', 1)[-1])))
    if name.endswith('.rels'):
        source = posixpath.join(posixpath.dirname(posixpath.dirname(name)), posixpath.basename(name)[:-5])
        for each in xml.fromstring(archive.read(name)):
            print(' ', source + ':', each.get('Id'), each.get('Type').rsplit('/', 1)[-1], each.get('Target'),
                  each.get('TargetMode', 'Internal'))
    elif not name.endswith('.png'):
        print(' ', xml.fromstring(archive.read(name)).tag)
)",
                          {folder / "levél.docx"});
}

TEST(OfficePackage, SaysWhatEachPartIsAndWhereItsRelationshipsLead)
{
    for (const XmlDeclaration declaration :
         {XmlDeclaration::None, XmlDeclaration::Plain, XmlDeclaration::Standalone}) {
        // The picture takes its type from the png default. The external target holds & and <,
        // which must be escaped in the attribute, or the parser would fail before anything is
        // compared.
        OfficePackage package(declaration);
        package.addDefault("png", "image/png");
        package.relate({}, "rId1", "officeDocument", "word/document.xml");
        package.addPart("word/document.xml", wordPart("document", "<w:body/>", declaration),
                        wordprocessingType("document.main"));
        package.addPart("word/logo.png", "\x89PNG");
        package.relate("word/document.xml", "kep", "image", "logo.png");
        package.relate("word/document.xml", "adat", "mailMergeSource", "file:///Bér & Társa/<2025>.xls",
                       OfficePackage::Target::External);
        EXPECT_EQ(
            readBack(package.archive()).toStdString(),
            "_rels/.rels application/vnd.openxmlformats-package.relationships+xml\n"
            "  : rId1 officeDocument word/document.xml Internal\n"
            "word/document.xml application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\n"
            "  {http://schemas.openxmlformats.org/wordprocessingml/2006/main}document\n"
            "word/logo.png image/png\n"
            "word/_rels/document.xml.rels application/vnd.openxmlformats-package.relationships+xml\n"
            "  word/document.xml: kep image logo.png Internal\n"
            "  word/document.xml: adat mailMergeSource file:///Bér & Társa/<2025>.xls External\n");
    }
}

} // namespace
} // namespace talvoro::test
