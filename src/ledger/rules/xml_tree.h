#pragma once

#include "platform/table/outside_texts.h"

#include <QByteArray>
#include <QString>

#include <vector>

// Other programs' XML, read whole by a real parser: names without their prefixes, text decoded.

namespace talvoro {

struct XmlElement {
    QString name; ///< the local name, whatever its prefix or namespace
    QString text; ///< its own character data, character references decoded; fitted to the tables by `takeTexts`
    QString written; ///< the text as the file wrote it, where `takeTexts` changed it; else empty
    std::vector<XmlElement> children;

    /// The first element of that local name within this one, in document order; null when there is none.
    const XmlElement* find(QStringView localName) const;
    /// Every element of that local name within this one, in document order, but none inside another of them.
    std::vector<const XmlElement*> findAll(QStringView localName) const;
    /// `xmlpoz`: the trimmed text of the first element of that name within this one; empty when there is none.
    QString xmlpoz(QStringView localName) const;
    /// The same as the file wrote it, for an amount, a date or a count: a character that the tables do not take
    /// must refuse the figure, not drop out of it.
    QString writtenAt(QStringView localName) const;
};

/// The document's root element. A text that is not well-formed XML, that declares a document type (and so
/// entities of its own), that holds more elements than any list or nests them far deeper than any list does, is
/// a `Failure` that names `source`.
XmlElement readXml(const QByteArray& content, const QString& source);

/// Puts the text of every element that holds no other into the code page of the tables, noting each one that
/// had to change under `source` and its name.
void takeTexts(XmlElement& element, OutsideTexts& texts, const QString& source);

} // namespace talvoro
