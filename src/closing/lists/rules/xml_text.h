#pragma once

#include <QByteArray>
#include <QString>

namespace talvoro {

/// The text of an XML file whose readers expect a fixed arrangement of lines.
class XmlText {
public:
    void line(const QString& markup, int indent = 0);
    void open(const QString& name, int indent = 0) { line("<" + name + ">", indent); }
    void close(const QString& name, int indent = 0) { line("</" + name + ">", indent); }
    /// Without a value, an empty-element tag.
    void element(const QString& name, const QString& value = {}, int indent = 0);
    void elements(std::initializer_list<std::pair<QString, QString>> namesAndValues);

    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

/// "&" becomes "és", the angle brackets entities, and what XML forbids is dropped.
QString xmlValue(const QString& text);
/// Without blanks, points, and the characters that a file name cannot hold.
QString fileNamePart(const QString& name);

} // namespace talvoro
