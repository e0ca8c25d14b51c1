/*
 * Builds XML text in memory as UTF-8 with CRLF line ends. element() passes its value through
 * xmlValue(), but line() appends its markup as it stands, so whoever calls line() must hand over
 * valid XML.
 */
#include "closing/lists/rules/xml_text.h"

namespace talvoro {

void XmlText::line(const QString& markup, int indent)
{
    m_bytes += QByteArray(indent, ' ') + markup.toUtf8() + "\r\n";
}

void XmlText::element(const QString& name, const QString& value, int indent)
{
    line(value.isEmpty() ? "<" + name + "/>" : "<" + name + ">" + xmlValue(value) + "</" + name + ">", indent);
}

void XmlText::elements(std::initializer_list<std::pair<QString, QString>> namesAndValues)
{
    for (const auto& [name, value] : namesAndValues)
        element(name, value);
}

QString xmlValue(const QString& text)
{
    QString value = text;
    value.removeIf(
        [](QChar c) { return (c < u' ' && c != u'\t' && c != u'\r' && c != u'\n') || c.unicode() >= 0xFFFE; });
    // The ampersand goes first, or those of the entities added next would become "és" too.
    return value.replace(u'&', "és").replace(u'<', "&lt;").replace(u'>', "&gt;");
}

QString fileNamePart(const QString& name)
{
    return QString(name).removeIf([](QChar c) {
        return c.category() == QChar::Other_Control || QStringView(u" ./\\:*?\"<>|").contains(c);
    });
}

} // namespace talvoro
