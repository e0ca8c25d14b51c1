#include "ledger/rules/xml_tree.h"

#include "platform/value/failure.h"

#include <QXmlStreamReader>

namespace talvoro {

namespace {

/// Invoice lists nest a dozen levels at most. A file nested far deeper is no list of ours, and a tree that
/// deep could not even be taken apart again without running out of stack.
constexpr std::size_t deepestNesting = 1000;
/// The largest list, of some ten thousand invoices, holds a few hundred thousand elements; a tree of many more
/// would take the memory of the workstation.
constexpr qsizetype mostElements = 2'000'000;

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

QString XmlElement::writtenAt(QStringView localName) const
{
    const XmlElement* element = find(localName);
    return element ? (element->written.isEmpty() ? element->text : element->written).trimmed() : QString();
}

XmlElement readXml(const QByteArray& content, const QString& source)
{
    QXmlStreamReader reader(content);
    XmlElement document;
    std::vector<XmlElement*> open{&document};
    const auto refusal = [&](const QString& reason) {
        return Failure("Hibás XML állomány: " + source + "\n" + QString::number(reader.lineNumber())
                       + ". sor: " + reason);
    };
    qsizetype elements = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            // No invoice list declares a document type. Its entities could bring another file's text, or expand
            // a few kilobytes into more than the memory holds.
            throw refusal(
                "dokumentumtípus-meghatározást (DOCTYPE) tartalmaz, az ilyen állományt nem olvasom be");
        case QXmlStreamReader::StartElement:
            if (open.size() > deepestNesting)
                throw refusal("az elemek " + QString::number(deepestNesting)
                              + " szintnél mélyebben vannak egymásba ágyazva");
            if (++elements > mostElements)
                throw refusal("több mint " + QString::number(mostElements) + " elemet tartalmaz");
            open.push_back(
                &open.back()->children.emplace_back(XmlElement{reader.name().toString(), {}, {}, {}}));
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
        throw refusal(reason);
    return std::move(document.children.front());
}

void takeTexts(XmlElement& element, OutsideTexts& texts, const QString& source)
{
    // The blanks between elements are no text of theirs.
    if (element.children.empty()) {
        QString taken = texts.take(element.text, source + ' ' + element.name);
        if (taken != element.text)
            element.written = std::exchange(element.text, std::move(taken));
    }
    for (XmlElement& child : element.children)
        takeTexts(child, texts, source);
}

} // namespace talvoro
