#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// The plumbing of a word processor's document: a zip of XML parts that says what each part is and how the parts
// point at each other. What the parts say is the writer's own.

namespace talvoro {

/// Where the names of the parts' kinds and of their XML vocabularies begin.
inline constexpr char officeSchemas[] = "http://schemas.openxmlformats.org/";

/// How an XML part opens.
enum class XmlDeclaration {
    None,       ///< straight with its root element
    Plain,      ///< `<?xml version="1.0" encoding="UTF-8"?>`
    Standalone, ///< the same, said to stand alone, and a line of its own
};

/// The content type of a word-processing part, `kind` as "document.main" or "footer".
QString wordprocessingType(const QString& kind);

/// A word-processing part: its root `w:<root>`, with the names of the text and of the relationships, around
/// `content`.
QByteArray wordPart(const QString& root, const QString& content, XmlDeclaration declaration);

/// A package of parts, with their content types and the relationships of the package and of each part. It is
/// zipped as it was made: the content types first, then the parts, where a part's relationships come in the
/// place of its first relationship.
class OfficePackage {
public:
    enum class Target { Internal, External };

    /// The content types and the relationships open with `declaration`.
    explicit OfficePackage(XmlDeclaration declaration) : m_declaration(declaration) {}

    /// A part named `*.extension` is of `contentType` unless it has a type of its own.
    void addDefault(const QString& extension, const QString& contentType);
    /// The part at `path`, as "word/document.xml"; an empty `contentType` leaves it to its extension.
    void addPart(const QString& path, const QByteArray& content, const QString& contentType = {});
    /// A relationship of the part at `source`, or of the package when `source` is empty. `kind` is the last
    /// word of its type, as "footer"; `target` is relative to the source's folder unless it is external.
    void relate(const QString& source, const QString& id, const QString& kind, const QString& target,
                Target mode = Target::Internal);

    QByteArray archive() const;

private:
    struct Part {
        QString path;
        QByteArray content;
        QString contentType;
        QString relationships; ///< the elements of a relationships part, which is made when it is zipped
    };

    QByteArray xml(const QString& root) const;

    XmlDeclaration m_declaration;
    QString m_defaults;
    std::vector<Part> m_parts;
};

} // namespace talvoro
