#include "ledger/rules/xml_tree.h"

#include "platform/value/failure.h"

#include <QXmlStreamReader>

namespace talvoro {

namespace {

/// Invoice lists nest a dozen levels at most. A file nested far deeper is no list of ours, and a tree that
/// deep could not even be taken apart again without running out of stack.
constexpr std::size_t deepestNesting = 1000;

void collect(const XmlElement& element, QStringView localName, std::vector<const XmlElement*>& found)
{
    for (const XmlElement& child : element.children) {
        if (child.name == localName)
            found.push_back(&child);
        else
            collect(child, localName, found);
    }
}

} // namespace

const XmlElement* XmlElement::find(QStringView localName) const
{
    for (const XmlElement& child : children) {
        if (child.name == localName)
            return &child;
        if (const XmlElement* inside = child.find(localName))
            return inside;
    }
    return nullptr;
}

std::vector<const XmlElement*> XmlElement::findAll(QStringView localName) const
{
    std::vector<const XmlElement*> found;
    collect(*this, localName, found);
    return found;
}

QString XmlElement::xmlpoz(QStringView localName) const
{
    const XmlElement* element = find(localName);
    return element ? element->text.trimmed() : QString();
}

XmlElement readXml(const QByteArray& content, const QString& source)
{
    QXmlStreamReader reader(content);
    XmlElement document;
    std::vector<XmlElement*> open{&document};
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (open.size() > deepestNesting)
                throw Failure("Hibás XML állomány: " + source + "\n" + QString::number(reader.lineNumber())
                              + ". sor: az elemek " + QString::number(deepestNesting)
                              + " szintnél mélyebben vannak egymásba ágyazva");
            open.push_back(&open.back()->children.emplace_back(XmlElement{reader.name().toString(), {}, {}}));
            break;
        case QXmlStreamReader::EndElement: open.pop_back(); break;
        case QXmlStreamReader::Characters: open.back()->text += reader.text(); break;
        default: break;
        }
    }
    // The reader's own words are English.
    const QString reason = !reader.hasError() ? "nincs gyökérelem"
                           : reader.error() == QXmlStreamReader::PrematureEndOfDocumentError
                               ? "idő előtt véget ér"
                               : QString("nem szabályos XML a(z) %1. karakternél").arg(reader.columnNumber());
    if (reader.hasError() || document.children.size() != 1)
        throw Failure("Hibás XML állomány: " + source + "\n" + QString::number(reader.lineNumber())
                      + ". sor: " + reason);
    return std::move(document.children.front());
}

void takeTexts(XmlElement& element, OutsideTexts& texts, const QString& source)
{
    // The blanks between elements are no text of theirs.
    if (element.children.empty())
        element.text = texts.take(element.text, source + ' ' + element.name);
    for (XmlElement& child : element.children)
        takeTexts(child, texts, source);
}

} // namespace talvoro
