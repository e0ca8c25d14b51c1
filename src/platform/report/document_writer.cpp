/*
 * Turns a report into a word processing document. Pagination lays the lines out on a paper without
 * a bottom; the constructor then walks the pages and appends paragraphs, tables and a picture to
 * one growing body, which archive() packs with the footer and the chart. Lines that belong to the
 * report's columns share one open table, and m_inTable tells whether its closing tag is still
 * owed. One scale shrinks the laid out measures, so that a layout wider than the paper fits its
 * width.
 */
#include "platform/report/document_writer.h"

#include "platform/report/chart_painter.h"
#include "platform/report/office_package.h"
#include "platform/report/pagination.h"
#include "platform/report/paper.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace talvoro {

namespace {

// A twip is a twentieth of a point and a point has 12700 drawing units, hence 12700 / 20 = 635.
constexpr int twipsPerPoint = 20;
constexpr int drawingUnitsPerTwip = 635;

// With this height, running out of room does not end a page. The label is empty because footer()
// leaves the numbering to fields.
class EndlessPaper : public Paper {
public:
    using Paper::Paper;
    double heightAt(double) const override { return 1e12; }
    QString pageLabel(int, int) const override { return {}; }
};

// XML 1.0 forbids most control characters, and one would make the part unreadable. The line feed
// stays because run() turns it into a break.
QString escaped(QString text)
{
    text.removeIf([](QChar character) { return character < u' ' && character != u'\n'; });
    return text.toHtmlEscaped();
}

/// `<w:name>content</w:name>`, and `<w:name w:val="value"/>`.
QString element(const QString& name, const QString& content)
{
    return "<w:" + name + u'>' + content + "</w:" + name + u'>';
}

QString setting(const QString& name, const QString& value)
{
    return "<w:" + name + " w:val=\"" + value + "\"/>";
}

QString flag(const QString& name, bool on)
{
    return on ? "<w:" + name + "/>" : QString();
}

// Widths count in eighths of a point: 4 is half a point, 10 is 1.25 points.
QString border(const QString& side, LineRule rule)
{
    const QString pattern = R"(<w:%1 w:val="single" w:sz="%2" w:space="0" w:color="000000"/>)";
    return rule == LineRule::None ? QString() : pattern.arg(side).arg(rule == LineRule::Thick ? 10 : 4);
}

QString shading(const PrintLine& line)
{
    return line.shade ? R"(<w:shd w:val="clear" w:color="auto" w:fill="E8ECF1"/>)" : "";
}

/// A paragraph of no height: it keeps two tables apart, or carries a rule or a page break.
QString hairline(const QString& properties = {})
{
    // The schema orders a paragraph's properties: page break, borders and shading come before
    // spacing, so the caller's go first.
    return element("p", element("pPr", properties + R"(<w:spacing w:line="20" w:lineRule="exact"/>)"));
}

class DocumentWriter {
public:
    // The scale drops below 1 when the columns needed more than the paper has: 500 points of paper
    // for 625 of layout give 0.8.
    DocumentWriter(const Report& report, const Heartbeat& heartbeat)
        : m_report(report), m_paper(report.layout().landscape), m_pages(report, m_paper, heartbeat),
          m_scale(m_paper.measures.width / m_pages.width())
    {
        for (int page = 1; page <= m_pages.count(); ++page) {
            if (page > 1)
                m_body += hairline(flag("pageBreakBefore", true));
            for (const PrintLine& line : m_pages.page(page)) {
                add(line);
                heartbeat();
            }
            // The next page starts with a paragraph of the body, and the body must not end inside
            // a table.
            closeTable();
        }
    }

    QByteArray archive() const
    {
        // The names footer and image are the relationship ids that section() and addChart() refer
        // to, so they change together.
        OfficePackage package(XmlDeclaration::None);
        package.addDefault("png", "image/png");
        package.relate({}, "officeDocument", "officeDocument", "word/document.xml");
        package.addPart("word/document.xml",
                        wordPart("document", element("body", m_body + section()), XmlDeclaration::Plain),
                        wordprocessingType("document.main"));
        package.addPart("word/footer.xml", wordPart("ftr", footer(), XmlDeclaration::Plain),
                        wordprocessingType("footer"));
        if (!m_chart.isEmpty())
            package.addPart("word/chart.png", m_chart);
        package.relate("word/document.xml", "footer", "footer", "footer.xml");
        if (!m_chart.isEmpty())
            package.relate("word/document.xml", "image", "image", "chart.png");
        return package.archive();
    }

private:
    int twips(double points) const { return qRound(points * m_scale * twipsPerPoint); }

    QString run(const QString& text, const Typeface& type) const
    {
        const QString font = escaped(type.font.isEmpty() ? standardFont : type.font);
        // The size counts in half points and is cut, not rounded, so that type does not outgrow
        // its measured width: 9 points at a scale of 0.8 give 14.4, written as 14, which is 7
        // points.
        const QString look = QString(R"(<w:rFonts w:ascii="%1" w:hAnsi="%1"/>)").arg(font)
                             + flag("b", type.bold) + flag("i", type.italic) + flag("strike", type.strike)
                             + setting("sz", QString::number(int(type.size * m_scale * 2)))
                             + (type.underline ? setting("u", "single") : "") + setting("lang", "hu-HU");
        const QString opening = R"(<w:t xml:space="preserve">)";
        // Escaping comes first, or it would spoil the break's own tags. A line feed inside a text
        // element is mere white space, so the element is closed there and a new one opened after
        // the break.
        return element("r", element("rPr", look) + opening
                                + escaped(text).replace(u'\n', "</w:t><w:br/>" + opening) + "</w:t>");
    }

    QString paragraph(const PrintLine& line, const PrintCell& cell, QString frame) const
    {
        static const char* const alignments[] = {"left", "left", "center", "right"};
        if (cell.signature)
            frame = element("pBdr", border("top", LineRule::Thin));
        // Without indentation, a signature's line in a cell 200 wide runs from 20 to 180. The
        // tables set their cell margins to zero, so other texts get their distance from the
        // neighbour here.
        const double inset = cell.signature ? cell.width / 10 : m_paper.measures.gap / 2 - 1;
        const QString room = QString(R"(<w:spacing w:before="%1" w:after="20" w:line="%2" w:lineRule="exact"/>)"
                                     R"(<w:ind w:left="%3" w:right="%4"/>)")
                                 .arg(twips(m_paper.down(line.spaceAbove) + cell.textTop - line.top))
                                 .arg(twips(m_paper.rowHeight(cell.type)))
                                 .arg(twips(inset + indentWidth(cell, m_paper)))
                                 .arg(twips(inset));
        return element("p", element("pPr", frame + room + setting("jc", alignments[int(cell.align)]))
                                + run(cell.text, cell.type));
    }

    QString tableCell(const PrintLine& line, const PrintCell& cell) const
    {
        // Relies on the rules being ordered None, Thin, Thick: a box gives a side at least a thin
        // line but leaves a thick one thick.
        const auto boxedOr = [&](LineRule rule) { return cell.box ? std::max(rule, LineRule::Thin) : rule; };
        const QString borders = border("top", boxedOr(line.above)) + border("left", boxedOr(LineRule::None))
                                + border("bottom", boxedOr(cell.ruleBelow ? LineRule::Thin : line.below))
                                + border("right", boxedOr(LineRule::None));
        const QString properties =
            setting("gridSpan", QString::number(cell.span)) + element("tcBorders", borders) + shading(line);
        return element("tc", element("tcPr", properties) + paragraph(line, cell, {}));
    }

    void addRow(const PrintLine& line, const std::vector<PrintCell>& cells)
    {
        const QString height = setting("trHeight", QString::number(twips(m_paper.down(line.leastHeight))));
        QString row = element("trPr", height + flag("tblHeader", line.kind == PrintLine::Kind::ColumnHeads));
        for (const PrintCell& cell : cells)
            row += tableCell(line, cell);
        m_body += element("tr", row);
    }

    void openTable(const std::vector<double>& edges)
    {
        QString grid;
        // Subtracts rounded edges instead of rounding differences, so that the columns add up to
        // the table's width. At full scale the edges 0, 10.33 and 20.66 become 0, 207 and 413,
        // thus columns of 207 and 206; rounded singly, both would be 207.
        for (std::size_t edge = 1; edge < edges.size(); ++edge)
            grid += QString(R"(<w:gridCol w:w="%1"/>)").arg(twips(edges[edge]) - twips(edges[edge - 1]));
        const QString properties = QString(R"(<w:tblW w:w="%1" w:type="dxa"/><w:tblLayout w:type="fixed"/>)"
                                           R"(<w:tblCellMar><w:left w:w="0" w:type="dxa"/>)"
                                           R"(<w:right w:w="0" w:type="dxa"/></w:tblCellMar>)")
                                       .arg(twips(edges.back()));
        m_body += "<w:tbl>" + element("tblPr", properties) + element("tblGrid", grid);
        m_inTable = true;
    }

    void closeTable()
    {
        if (std::exchange(m_inTable, false))
            m_body += "</w:tbl>" + hairline();
    }

    int columnCount() const { return int(m_pages.columns().edges.size()) - 1; }

    /// A table's row has a cell in every column.
    void addInColumns(const PrintLine& line, std::vector<PrintCell> cells)
    {
        if (!m_inTable)
            openTable(m_pages.columns().edges);
        // Puts an empty cell wherever the next given one starts further right: with four columns
        // and cells in 1 and 3, fillers land in 0 and 2. The given cells must come in column
        // order, and a span skips the columns it covers.
        for (int at = 0, column = 0; column < columnCount(); column += cells[at++].span)
            if (at == std::ssize(cells) || cells[at].column > column)
                cells.insert(cells.begin() + at, {.textTop = line.top});
        addRow(line, cells);
    }

    void addSideBySide(const PrintLine& line)
    {
        // A grid column runs from the right side of one cell to that of the next, so a gap between
        // them widens the later cell.
        std::vector<double> edges{0};
        for (const PrintCell& cell : line.cells)
            edges.push_back(cell.left + cell.width);
        openTable(edges);
        addRow(line, line.cells);
        closeTable();
    }

    void addChart(double height)
    {
        constexpr int pixelsPerPoint = 3;
        QImage image(QSizeF(m_pages.width(), height).toSize() * pixelsPerPoint, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        paintChart(painter, *m_report.chart(), image.rect(), 9 * pixelsPerPoint);
        QBuffer buffer(&m_chart);
        image.save(&buffer, "PNG");

        const QString extent = QString(R"(cx="%1" cy="%2")")
                                   .arg(twips(m_pages.width()) * drawingUnitsPerTwip)
                                   .arg(twips(height) * drawingUnitsPerTwip);
        const QString picture = QString(
            R"(<wp:inline xmlns:wp="%1drawingml/2006/wordprocessingDrawing" xmlns:a="%1drawingml/2006/main" )"
            R"(xmlns:pic="%1drawingml/2006/picture"><wp:extent %2/><wp:docPr id="1" name="Grafikon"/>)"
            R"(<a:graphic><a:graphicData uri="%1drawingml/2006/picture"><pic:pic><pic:nvPicPr>)"
            R"(<pic:cNvPr id="1" name="Grafikon"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill>)"
            R"(<a:blip r:embed="image"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm>)"
            R"(<a:off x="0" y="0"/><a:ext %2/></a:xfrm><a:prstGeom prst="rect"/></pic:spPr></pic:pic>)"
            R"(</a:graphicData></a:graphic></wp:inline>)");
        m_body += element("p", element("r", element("drawing", picture.arg(officeSchemas, extent))));
    }

    void add(const PrintLine& line)
    {
        if (line.kind != PrintLine::Kind::Free)
            return addInColumns(line, line.cells);
        // A boxed cell needs borders on four sides, which tableCell() gives and paragraph() does
        // not.
        const bool isParagraph = line.cells.size() == 1 && !line.cells.front().box;
        if (isParagraph && m_inTable) {
            // A lone text that follows table rows becomes a row across the columns, so the table
            // is not cut in two.
            PrintCell across = line.cells.front();
            across.span = columnCount();
            return addInColumns(line, {across});
        }
        closeTable();
        const QString frame = element("pBdr", border("top", line.above) + border("bottom", line.below));
        // A line without cells still leaves a trace: with a height it becomes an empty paragraph,
        // without one a hairline that carries its rules.
        if (line.chartHeight)
            addChart(line.height);
        else if (isParagraph)
            m_body += paragraph(line, line.cells.front(), frame + shading(line));
        else if (!line.cells.empty())
            addSideBySide(line);
        else
            m_body += line.height ? paragraph(line, {.textTop = line.top}, frame) : hairline(frame);
    }

    QString footer() const
    {
        // section() refers to the footer unconditionally, so the part is written even when page
        // numbers are hidden.
        if (!m_report.layout().shows.page)
            return hairline();
        const Typeface small{.size = 8};
        const auto field = [&](const QString& name) {
            return "<w:fldSimple w:instr=\"" + name + "\">" + run("1", small) + "</w:fldSimple>";
        };
        return element("p", element("pPr", setting("jc", "right")) + field("PAGE") + run(" / ", small)
                                + field("NUMPAGES") + run(". oldal", small));
    }

    QString section() const
    {
        // The paper itself is not scaled, so twips() is not used: a width of 595 points is written
        // as 11900.
        const QString page = R"(<w:footerReference w:type="default" r:id="footer"/>)"
                             R"(<w:pgSz w:w="%1" w:h="%2" w:orient="%3"/><w:pgMar w:top="%4" w:right="%4" )"
                             R"(w:bottom="%4" w:left="%4" w:header="400" w:footer="400" w:gutter="0"/>)";
        return element("sectPr", page.arg(m_paper.size().width() * twipsPerPoint)
                                     .arg(m_paper.size().height() * twipsPerPoint)
                                     .arg(m_report.layout().landscape ? "landscape" : "portrait")
                                     .arg(Paper::margin * twipsPerPoint));
    }

    // Members are constructed in this order: the pages need the paper, and the scale needs both.
    const Report& m_report;
    EndlessPaper m_paper;
    Pagination m_pages;
    double m_scale;
    QString m_body;
    QByteArray m_chart;
    bool m_inTable = false;
};

} // namespace

QByteArray documentOf(const Report& report, const Heartbeat& heartbeat)
{
    return DocumentWriter(report, heartbeat).archive();
}

} // namespace talvoro
