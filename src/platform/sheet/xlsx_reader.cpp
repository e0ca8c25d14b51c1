/*
 * Unpacks an .xlsx workbook and turns its XML parts into the sheets and cell values of a
 * `WorkbookContent`. `XlsxReader::read` follows the links of the package to the book, and those of
 * the book to the texts, the formats and the sheets. Texts and formats are gathered in members
 * before the first cell is read, because cells refer to them by position. `Archive` unpacks one
 * part at a time, and `forEachElement` walks through it, handing over start elements to a function
 * that may itself consume what lies inside them.
 */
#include "platform/desktop/path.h"
#include "platform/sheet/stored_numbers.h"
#include "platform/sheet/workbook_content.h"
#include "platform/value/text.h"

#include <QDir>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <zip.h>

namespace talvoro {

namespace {

/// An .xlsx file is a zip archive of XML parts.
class Archive {
public:
    explicit Archive(const QByteArray& file)
    {
        // The source borrows the bytes instead of copying them, so `file` must outlive the
        // archive.
        zip_source_t* source = zip_source_buffer_create(file.constData(), file.size(), 0, nullptr);
        m_zip.reset(source ? zip_open_from_source(source, ZIP_RDONLY, nullptr) : nullptr);
        if (!m_zip) {
            // An archive that opens takes over the source; after a failure it still belongs to the
            // caller and must be freed here.
            zip_source_free(source);
            throw DamagedWorkbook();
        }
    }

    /// A few kilobytes can unpack to more than the memory holds: a part is unpacked only as far as the bound of
    /// an outside file, whatever size the archive says it has.
    QByteArray part(const QString& name) const
    {
        const QByteArray path = name.toUtf8();
        const auto tooLarge = [&] {
            return DamagedWorkbook("A(z) " + name + " része kibontva több mint "
                                   + QString::number(largestOutsideFile >> 20) + " MB.");
        };
        // The declared size serves to refuse a part early. It may be absent or untrue, so the loop
        // below counts the unpacked bytes as well.
        if (zip_stat_t stat; zip_stat(m_zip.get(), path.constData(), ZIP_FL_NOCASE, &stat) == 0
                             && (stat.valid & ZIP_STAT_SIZE) && stat.size > zip_uint64_t(largestOutsideFile))
            throw tooLarge();
        const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(
            zip_fopen(m_zip.get(), path.constData(), ZIP_FL_NOCASE), zip_fclose);
        QByteArray content;
        // A part that could not be opened skips the loop and ends in the throw below it, as does a
        // read error, which gives a negative count. Zero marks the end of the part.
        for (std::array<char, 16'384> block; entry;) {
            const auto count = zip_fread(entry.get(), block.data(), block.size());
            if (count == 0)
                return content;
            if (count < 0)
                break;
            if (content.size() + count > largestOutsideFile)
                throw tooLarge();
            content.append(block.data(), count);
        }
        throw DamagedWorkbook();
    }

private:
    std::unique_ptr<zip_t, decltype(&zip_discard)> m_zip{nullptr, zip_discard};
};

using Xml = QXmlStreamReader;

/// By its name without a prefix.
QString attribute(const Xml& xml, QStringView name)
{
    // `name()` leaves out the prefix, so "r:id" is found as "id". A missing attribute gives an
    // empty string.
    for (const QXmlStreamAttribute& attribute : xml.attributes()) {
        if (attribute.name() == name)
            return attribute.value().toString();
    }
    return {};
}

/// A control character is written as "_x000D_".
QString unescaped(QString text)
{
    static const QRegularExpression escape("_x([0-9A-Fa-f]{4})_");
    QRegularExpressionMatch match;
    // Stepping on by one passes the character just put in, so a result is not unescaped again:
    // "_x005F_x000D_" becomes the literal text "_x000D_", not a carriage return.
    for (qsizetype at = 0; text.contains(u'_') && (at = text.indexOf(escape, at, &match)) >= 0; ++at)
        text.replace(at, match.capturedLength(), QChar(match.captured(1).toUShort(nullptr, 16)));
    return text;
}

/// The pieces of a text, which may change its font on the way, without the reading aids.
QString richText(Xml& xml)
{
    QString text;
    // The depth counts the open elements: the one the caller stands on and an "r" within it. Two
    // runs with "ab" and "c" give "abc". Elements other than "t" and "r" are skipped whole, so a
    // "t" inside them adds nothing. The loop ends on the closing tag of the caller's element.
    for (int depth = 1; depth > 0 && !xml.hasError();) {
        if (!xml.readNextStartElement())
            --depth;
        else if (xml.name() == u"t")
            text += xml.readElementText();
        else if (xml.name() == u"r")
            ++depth;
        else
            xml.skipCurrentElement();
    }
    return unescaped(text);
}

class XlsxReader {
public:
    explicit XlsxReader(const QByteArray& file) : m_archive(file) {}

    WorkbookContent read()
    {
        const QString book = partFor(linksOf({}), "officeDocument");
        const Links links = linksOf(book);
        // A book may lack texts or styles; its cells are then read without them.
        if (const QString texts = partFor(links, "sharedStrings"); !texts.isEmpty())
            readTexts(texts);
        if (const QString styles = partFor(links, "styles"); !styles.isEmpty())
            readFormats(styles);

        WorkbookContent content;
        QStringList sheetParts;
        forEachElement(book, [&](Xml& xml) {
            if (xml.name() == u"workbookPr" && xml.attributes().hasAttribute("date1904")) {
                m_formats.daysFrom1904 = isTrue(attribute(xml, u"date1904"));
            } else if (xml.name() == u"workbookView") {
                content.active = attribute(xml, u"activeTab").toUInt();
            } else if (xml.name() == u"sheet") {
                content.sheets.emplace_back(attribute(xml, u"name"));
                sheetParts.append(links.value(attribute(xml, u"id")).part);
            }
        });
        // The sheets wait until the whole book part is read, so that the date system is settled
        // before a number is turned into a date.
        for (qsizetype sheet = 0; sheet < sheetParts.size(); ++sheet)
            readCells(sheetParts[sheet], content.sheets[sheet]);
        return content;
    }

private:
    struct Link {
        QString role;
        QString part;
    };
    using Links = QHash<QString, Link>;

    static bool isTrue(const QString& text) { return text == u"1" || text == u"true"; }

    static QString partFor(const Links& links, const QString& role)
    {
        const auto found =
            std::find_if(links.begin(), links.end(), [&](const Link& link) { return link.role == role; });
        return found == links.end() ? QString() : found->part;
    }

    void forEachElement(const QString& part, const std::function<void(Xml&)>& read) const
    {
        Xml xml(m_archive.part(part));
        while (!xml.atEnd()) {
            if (xml.readNext() == Xml::StartElement)
                read(xml);
            else if (xml.isDTD())
                throw DamagedWorkbook("Dokumentumtípus-meghatározást (DOCTYPE) tartalmaz, az ilyen "
                                      "munkafüzetet nem olvasom be.");
        }
        // `atEnd` is also true after a parsing error, so a broken part would otherwise pass for a
        // short one.
        if (xml.hasError())
            throw DamagedWorkbook();
    }

    /// The parts that a part refers to, by the id that it uses for them.
    Links linksOf(const QString& part) const
    {
        // The links of "xl/workbook.xml" are in "xl/_rels/workbook.xml.rels". An empty part name
        // gives "_rels/.rels", the links of the package itself, from which `read` starts.
        const QString folder = part.left(part.lastIndexOf(u'/') + 1);
        Links links;
        forEachElement(folder + "_rels/" + part.sliced(folder.size()) + ".rels", [&](Xml& xml) {
            // A target is relative to the folder of the part unless it begins with a slash: from
            // "xl/", "worksheets/sheet1.xml" leads to "xl/worksheets/sheet1.xml", while
            // "/xl/styles.xml" leads to "xl/styles.xml". Of the type, an address, the last section
            // is kept as the role.
            const QString target = attribute(xml, u"Target");
            if (xml.name() == u"Relationship")
                links[attribute(xml, u"Id")] = {
                    attribute(xml, u"Type").section(u'/', -1),
                    QDir::cleanPath(target.startsWith(u'/') ? target.sliced(1) : folder + target)};
        });
        return links;
    }

    void readTexts(const QString& part)
    {
        CellCount texts("szöveg");
        forEachElement(part, [&](Xml& xml) {
            if (xml.name() == u"si") {
                texts.add();
                m_texts.append(richText(xml));
            }
        });
    }

    void readFormats(const QString& part)
    {
        forEachElement(part, [&](Xml& xml) {
            // The "xf" elements are numbered by their order in `ofCellFormat`. Those in the
            // skipped elements would shift the numbers that cells use.
            if (xml.name() == u"cellStyleXfs" || xml.name() == u"dxfs")
                xml.skipCurrentElement(); // of named styles and of conditions, not of cells
            else if (xml.name() == u"numFmt")
                m_formats.codes[attribute(xml, u"numFmtId").toInt()] = attribute(xml, u"formatCode");
            else if (xml.name() == u"xf")
                m_formats.ofCellFormat.push_back(attribute(xml, u"numFmtId").toInt());
        });
    }

    /// A row or a cell that does not say where it stands follows the one before it.
    void readCells(const QString& part, Sheet& sheet)
    {
        constexpr int rowsPerSheet = 1 << 20;
        int row = 0;
        int column = 0;
        forEachElement(part, [&](Xml& xml) {
            if (xml.name() == u"row") {
                const QString number = attribute(xml, u"r");
                row = number.isEmpty() ? row + 1 : number.toInt();
                column = 0;
                // `toInt` gives 0 for text that is no number, so this refuses such a row too.
                if (row < 1 || row > rowsPerSheet)
                    throw DamagedWorkbook();
            } else if (xml.name() == u"c") {
                // "BC12" leaves "BC"; the row comes from the enclosing element.
                const QString letters = attribute(xml, u"r").removeIf(isAsciiDigit);
                column = letters.isEmpty() ? column + 1 : columnNumber(letters);
                if (column == 0)
                    throw DamagedWorkbook();
                m_cells.add();
                // `readCell` consumes the element up to its closing tag, so the walk goes on with
                // the next cell.
                sheet.setCell(row, column, readCell(xml));
            }
        });
    }

    Value readCell(Xml& xml) const
    {
        const QString type = attribute(xml, u"t");
        const int format = attribute(xml, u"s").toInt();
        Value value;
        // A formula is skipped, as its stored result stands in "v". A cell with neither "v" nor
        // "is" stays empty.
        while (xml.readNextStartElement()) {
            if (xml.name() == u"v")
                value = valueOf(xml.readElementText(), type, format);
            else if (xml.name() == u"is")
                value = richText(xml);
            else
                xml.skipCurrentElement();
        }
        return value;
    }

    Value valueOf(const QString& stored, const QString& type, int format) const
    {
        if (stored.isEmpty())
            return {};
        if (type == u"b")
            return isTrue(stored);
        if (type == u"d") {
            // Nineteen characters reach up to the seconds: "2024-03-05T14:30:00.000" loses its
            // fraction. What cannot be read as a moment stays text, and a moment with `seconds` of
            // 0 becomes a plain date.
            const Timestamp moment = Value(stored.left(19)).timestamp();
            return moment.isEmpty() ? Value(stored) : moment.seconds == 0 ? Value(moment.date) : Value(moment);
        }
        bool isSound = false;
        if (type == u"s") {
            // The stored number is an index into the shared texts. One that is malformed or out of
            // range falls through to the throw at the end.
            if (const qsizetype number = stored.toUInt(&isSound); isSound && number < m_texts.size())
                return m_texts[number];
        } else if (!type.isEmpty() && type != u"n") {
            // The remaining types, error codes among them, keep their stored characters as text.
            return unescaped(stored);
        } else if (const double number = stored.toDouble(&isSound); isSound) {
            return m_formats.valueOf(number, format);
        }
        throw DamagedWorkbook();
    }

    const Archive m_archive;
    CellCount m_cells{"cella"}; ///< of every sheet
    QStringList m_texts;
    NumberFormats m_formats;
};

} // namespace

WorkbookContent readXlsx(const QByteArray& file)
{
    return XlsxReader(file).read();
}

} // namespace talvoro
