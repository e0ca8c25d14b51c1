#pragma once

#include <QString>
#include <QStringList>

// The word processor's certificates are written as plain text with merge fields, and become documents that read
// the employee's workbook when they are installed.

namespace talvoro {

class Context;

/// A text of paragraphs, one a line, as a document whose `{field}` marks are merge fields of the workbook at
/// `dataSource`. A line may begin with "# " for a title, "* " for bold and "> " to stand on the right. A field
/// that `columns` lacks is a `Failure`, which names it.
QByteArray certificateDocument(const QString& source, const QStringList& columns, const QString& dataSource);

/// Makes the report folder's "Foglalkoztatasi.docx" and "Fizetesnelkuli.docx" from the data folder's texts,
/// unless they are there.
void installCertificateTemplates(Context& context, const QString& dataFolder);

} // namespace talvoro
