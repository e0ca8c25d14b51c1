/*
 * Packs named contents into a ZIP archive in memory: the archive is written into one growing
 * source, closed, and read back from there as bytes.
 */
#include "platform/report/zip_archive.h"

#include "platform/value/failure.h"

#include <zip.h>

#include <memory>

namespace talvoro {

namespace {

void require(bool done)
{
    if (!done)
        throw Failure("A tömörített állomány nem készíthető el!");
}

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;

Source sourceOf(const QByteArray& bytes)
{
    // The library neither copies nor frees these bytes, so the entries must stay alive until
    // `zip_close` has read them.
    Source source(zip_source_buffer_create(bytes.constData(), bytes.size(), 0, nullptr), zip_source_free);
    require(source != nullptr);
    return source;
}

} // namespace

QByteArray zipArchive(const std::vector<ZipEntry>& entries)
{
    // An archive frees the sources that it is given, so each is kept once more for its owner here.
    const Source memory = sourceOf({});
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(
        zip_open_from_source(memory.get(), ZIP_TRUNCATE, nullptr), zip_discard);
    require(archive != nullptr);
    zip_source_keep(memory.get());
    for (const ZipEntry& entry : entries) {
        const Source content = sourceOf(entry.content);
        require(zip_file_add(archive.get(), entry.path.constData(), content.get(), ZIP_FL_ENC_UTF_8) >= 0);
        zip_source_keep(content.get());
    }
    // Closing does the writing and, when it succeeds, frees the archive; hence the release after
    // it. After a failure the archive is still ours, and `zip_discard` drops it.
    require(zip_close(archive.get()) == 0);
    static_cast<void>(archive.release());

    zip_stat_t written;
    require(zip_source_stat(memory.get(), &written) == 0 && zip_source_open(memory.get()) == 0);
    QByteArray bytes(qsizetype(written.size), '\0');
    // A short read counts as a failure too.
    require(zip_source_read(memory.get(), bytes.data(), written.size) == bytes.size());
    return bytes;
}

} // namespace talvoro
