/*
 * Declares the packing of named contents into one ZIP archive.
 */
#pragma once

#include <QByteArray>

#include <vector>

namespace talvoro {

struct ZipEntry {
    QByteArray path;
    QByteArray content;
};

QByteArray zipArchive(const std::vector<ZipEntry>& entries);

} // namespace talvoro
