/*
 * Keeps the listed record numbers ordered by key and then by number, in a row of short runs, while
 * the keys themselves stand in one string by record number. Room must be made with `resize` before
 * a record is set. Single changes go through `set`, which finds the spot by the stored key; bulk
 * work fills the keys with `setUnsorted` and then rebuilds the runs with `sort`. The queries turn
 * a `Place` into a cursor with `find` and step from there.
 */
#include "platform/table/engine/sorted_keys.h"

#include <QtEndian>

#include <cstring>
#include <numeric>

namespace talvoro {

namespace {

constexpr std::size_t runSize = 512;

/// Eight bytes of a key beside its record number: sorting these stays in the processor's cache.
struct Slice {
    std::uint64_t bytes;
    RecordNumber number;
};

/// A stable sort by one byte at a time, which passes over the bytes that all the slices share.
void radixSort(std::span<Slice> slices)
{
    // Collects the bits in which any slice differs from the first. If the eight bytes vary only in
    // the last one, seven of the eight passes are skipped.
    std::uint64_t differing = 0;
    for (const Slice& slice : slices)
        differing |= slice.bytes ^ slices.front().bytes;
    std::vector<Slice> spare(slices.size());
    std::span<Slice> from = slices, to = spare;
    for (int shift = 0; shift < 64; shift += 8) {
        if ((differing >> shift & 0xff) == 0)
            continue;
        std::array<std::uint32_t, 256> starts{};
        for (const Slice& slice : from)
            ++starts[slice.bytes >> shift & 0xff];
        // Turns counts into starting positions: counts of 3, 0, 2 become 0, 3, 3.
        std::exclusive_scan(starts.begin(), starts.end(), starts.begin(), 0U);
        // Going through `from` in order keeps slices with the same byte in their earlier order.
        // Both the later passes and the record order of equal keys depend on that.
        for (const Slice& slice : from)
            to[starts[slice.bytes >> shift & 0xff]++] = slice;
        std::swap(from, to);
    }
    // After an odd number of passes the result lies in `spare`.
    if (from.data() != slices.data())
        std::ranges::copy(from, slices.begin());
}

/// Sorts rows that are in record order and whose keys agree before `depth`.
void sortFrom(const SortedKeys& keys, std::span<Slice> slices, std::size_t depth)
{
    // Rows still together when the key is used up have equal keys, and stay in record order.
    if (slices.size() < 2 || depth >= keys.keyOf(slices.front().number).size())
        return;
    for (Slice& slice : slices) {
        // The zeros fill up the last piece: of a 10-byte key, the second round copies 2 bytes. The
        // fill is the same for every row, so it does not affect the order.
        char bytes[8] = {};
        keys.keyOf(slice.number).copy(bytes, sizeof bytes, depth);
        // With the first key byte as the highest, comparing the integers compares the bytes in key
        // order.
        slice.bytes = qFromBigEndian<quint64>(bytes);
    }
    // The radix sort keeps record order by being stable; the plain sort is not, so it takes the
    // number as a second criterion.
    if (slices.size() > 256)
        radixSort(slices);
    else
        std::ranges::sort(slices, {}, [](const Slice& slice) { return std::pair(slice.bytes, slice.number); });

    // Rows that agree in these eight bytes are sorted by the next eight. The group's end is found
    // before the call, which overwrites the group's `bytes`.
    for (auto first = slices.begin(); first != slices.end();) {
        const auto end =
            std::find_if(first, slices.end(), [&](const Slice& s) { return s.bytes != first->bytes; });
        sortFrom(keys, {first, end}, depth + 8);
        first = end;
    }
}

} // namespace

void SortedKeys::resize(RecordNumber count)
{
    // Surplus records are taken off the list while their keys are still stored, because `erase`
    // finds them by key.
    for (RecordNumber number = recordCount(); number > count; --number)
        set(number, std::nullopt);
    m_listed.resize(count);
    m_keys.resize(count * m_keySize);
}

void SortedKeys::clear()
{
    m_keys.clear();
    m_listed.clear();
    m_runs.clear();
}

void SortedKeys::set(RecordNumber number, std::optional<std::string_view> key)
{
    if (m_listed[number - 1]) {
        if (key == keyOf(number))
            return;
        // This must come before the new key is stored, as `erase` looks for the row under the old
        // one.
        erase(number);
    }
    setUnsorted(number, key);
    if (key)
        insert(number);
}

void SortedKeys::setUnsorted(RecordNumber number, std::optional<std::string_view> key)
{
    // The runs are not touched, so until `sort` they may disagree with the keys and flags.
    m_listed[number - 1] = key.has_value();
    if (key)
        key->copy(m_keys.data() + (number - 1) * m_keySize, m_keySize);
}

void SortedKeys::sort()
{
    std::vector<Slice> slices;
    slices.reserve(recordCount());
    // Collecting in record order is what `sortFrom` requires for keeping equal keys in that order.
    for (RecordNumber number = 1; number <= recordCount(); ++number)
        if (m_listed[number - 1])
            slices.push_back({0, number});
    sortFrom(*this, slices, 0);

    m_runs.clear();
    for (const Slice& slice : slices) {
        if (m_runs.empty() || m_runs.back().size() == runSize)
            m_runs.emplace_back().reserve(runSize);
        m_runs.back().push_back(slice.number);
    }
}

SortedKeys::Cursor SortedKeys::find(Place place) const
{
    const auto isBefore = [&](RecordNumber number) {
        // Only as many bytes as the place has are compared. Every key that begins with them counts
        // as equal, and the number decides: 0 puts the place before them, the largest number
        // behind them.
        const int order = keyOf(number).substr(0, place.key.size()).compare(place.key);
        return order != 0 ? order < 0 : number < place.number;
    };
    // The first search looks at the last row of each run, which is why no run may be empty; the
    // second looks inside the run found.
    const auto run =
        std::ranges::partition_point(m_runs, [&](const Run& each) { return isBefore(each.back()); });
    if (run == m_runs.end())
        return {m_runs.size(), 0};
    return {static_cast<std::size_t>(run - m_runs.begin()),
            static_cast<std::size_t>(std::ranges::partition_point(*run, isBefore) - run->begin())};
}

void SortedKeys::insert(RecordNumber number)
{
    if (m_runs.empty())
        return m_runs.push_back({number});
    Cursor at = find({keyOf(number), number});
    // A row behind all others joins the last run instead of starting a new one.
    if (at.run == m_runs.size())
        at = {at.run - 1, m_runs.back().size()};
    Run& run = m_runs[at.run];
    run.insert(run.begin() + at.index, number);
    // A run that reaches 1024 is split into two of 512. The upper half is taken out first, since
    // inserting into `m_runs` can invalidate `run`.
    if (run.size() >= 2 * runSize) {
        Run upper(run.begin() + runSize, run.end());
        run.resize(runSize);
        m_runs.insert(m_runs.begin() + at.run + 1, std::move(upper));
    }
}

void SortedKeys::erase(RecordNumber number)
{
    const Cursor at = find({keyOf(number), number});
    Run& run = m_runs[at.run];
    run.erase(run.begin() + at.index);
    if (run.empty())
        m_runs.erase(m_runs.begin() + at.run);
}

RecordNumber SortedKeys::firstAfter(Place place) const
{
    // Raising the number makes `find` pass over the row at the place itself. The largest number is
    // already behind the equal keys and would overflow.
    if (place.number < std::numeric_limits<RecordNumber>::max())
        ++place.number;
    const Cursor at = find(place);
    return at.run == m_runs.size() ? 0 : m_runs[at.run][at.index];
}

RecordNumber SortedKeys::lastBefore(Place place) const
{
    const Cursor at = find(place);
    // At the start of a run, the row before is the last of the previous run. This also holds for
    // the cursor behind the last run.
    if (at.index > 0)
        return m_runs[at.run][at.index - 1];
    return at.run == 0 ? 0 : m_runs[at.run - 1].back();
}

std::vector<RecordNumber> SortedKeys::between(Place from, Place to) const
{
    std::vector<RecordNumber> numbers;
    // The row at `from` is included and the one at `to` is not. `from` must not lie behind `to`.
    const Cursor first = find(from), end = find(to);
    for (std::size_t index = first.run; index <= end.run && index < m_runs.size(); ++index) {
        const Run& run = m_runs[index];
        numbers.insert(numbers.end(), run.begin() + (index == first.run ? first.index : 0),
                       index == end.run ? run.begin() + end.index : run.end());
    }
    return numbers;
}

RecordNumber SortedKeys::countBefore(Place place) const
{
    const Cursor at = find(place);
    std::size_t count = at.index;
    for (const Run& run : std::span(m_runs).first(at.run))
        count += run.size();
    return static_cast<RecordNumber>(count);
}

RecordNumber SortedKeys::atRank(RecordNumber rank) const
{
    // Ranks count from 0: with runs of 512 and 300 rows, rank 600 is index 88 of the second.
    for (const Run& run : m_runs) {
        if (rank < std::ssize(run))
            return run[rank];
        rank -= static_cast<RecordNumber>(run.size());
    }
    return 0;
}

} // namespace talvoro
