/*
 * Puts a workbook's records into the one stream of an OLE compound file and takes them out again,
 * with libgsf and wholly in memory. Both directions open memory, container and stream in that
 * order, and the owners release them in reverse. Writing fails with a `Failure`, reading with
 * `DamagedWorkbook`.
 */
#include "platform/sheet/compound_file.h"

#include "platform/sheet/workbook_content.h"
#include "platform/value/failure.h"

#include <gsf/gsf.h>

#include <memory>

namespace talvoro::xls {

namespace {

constexpr char streamName[] = "Workbook";

struct Release {
    void operator()(void* object) const { g_object_unref(object); }
};

template <typename T>
using Owned = std::unique_ptr<T, Release>;

/// The library would report each flaw of a damaged file on the console; the user gets one message from us.
void prepareLibrary()
{
    [[maybe_unused]] static const bool prepared = [] {
        gsf_init();
        for (const char* domain : {"libgsf", "libgsf:msole"})
            g_log_set_handler(
                domain, G_LOG_LEVEL_MASK, [](const char*, GLogLevelFlags, const char*, void*) {}, nullptr);
        return true;
    }();
}

const guint8* bytesOf(const QByteArray& data)
{
    return reinterpret_cast<const guint8*>(data.constData());
}

} // namespace

QByteArray compoundFileOf(const QByteArray& workbookStream)
{
    prepareLibrary();
    const Owned<GsfOutput> memory(gsf_output_memory_new());
    const Owned<GsfOutfile> container(gsf_outfile_msole_new(memory.get()));
    const Owned<GsfOutput> stream(gsf_outfile_new_child(container.get(), streamName, false));
    // The stream closes before its container, whose own close writes the directory that tells
    // where the stream lies.
    if (!gsf_output_write(stream.get(), workbookStream.size(), bytesOf(workbookStream))
        || !gsf_output_close(stream.get()) || !gsf_output_close(GSF_OUTPUT(container.get())))
        throw Failure("Nem sikerült a munkafüzet összeállítása!");
    // Copies the bytes, which belong to `memory` and go with it.
    return {reinterpret_cast<const char*>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()))),
            gsf_output_size(memory.get())};
}

QByteArray workbookStreamOf(const QByteArray& compoundFile)
{
    prepareLibrary();
    const Owned<GsfInput> memory(gsf_input_memory_new(bytesOf(compoundFile), compoundFile.size(), false));
    const Owned<GsfInfile> container(gsf_infile_msole_new(memory.get(), nullptr));
    const Owned<GsfInput> stream(container ? gsf_infile_child_by_name(container.get(), streamName) : nullptr);
    // A file of another kind gives no container, and a container without the stream gives no
    // child; both end up as size 0.
    const qsizetype size = stream ? gsf_input_size(stream.get()) : 0;
    // A stream cannot be larger than its file, so a damaged size is refused before it decides the
    // allocation below.
    if (size <= 0 || size > compoundFile.size())
        throw DamagedWorkbook();

    QByteArray records(size, Qt::Uninitialized);
    if (!gsf_input_read(stream.get(), size, reinterpret_cast<guint8*>(records.data())))
        throw DamagedWorkbook();
    return records;
}

} // namespace talvoro::xls
