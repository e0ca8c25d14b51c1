#pragma once

#include "platform/table/record.h"

#include <limits>
#include <string_view>

namespace talvoro {

/// Record numbers in the order of their keys, equal keys in record order. They stand in short runs, so putting
/// one in moves few of the others.
class SortedKeys {
public:
    /// A place between the rows: a whole key and a record number, or an end of the keys that begin alike.
    struct Place {
        static Place before(std::string_view beginning) { return {beginning, 0}; }
        static Place after(std::string_view beginning)
        {
            return {beginning, std::numeric_limits<RecordNumber>::max()};
        }

        std::string_view key;
        RecordNumber number;
    };

    explicit SortedKeys(int keySize) : m_keySize(keySize) {}

    /// How many records there is room for, listed or not.
    RecordNumber recordCount() const { return static_cast<RecordNumber>(m_listed.size()); }
    void resize(RecordNumber recordCount);
    void clear();

    /// Lists the record under this key, or with nothing takes it off the list.
    void set(RecordNumber number, std::optional<std::string_view> key);
    /// The same for bulk work, which must end with `sort`.
    void setUnsorted(RecordNumber number, std::optional<std::string_view> key);
    void sort();

    std::string_view keyOf(RecordNumber number) const
    {
        return {m_keys.data() + (number - 1) * m_keySize, m_keySize};
    }
    // These give 0 when there is no such row.
    RecordNumber firstAfter(Place place) const;
    RecordNumber lastBefore(Place place) const;
    std::vector<RecordNumber> between(Place from, Place to) const;
    RecordNumber countBefore(Place place) const;
    RecordNumber atRank(RecordNumber rank) const;

private:
    using Run = std::vector<RecordNumber>;
    struct Cursor {
        std::size_t run;
        std::size_t index;
    };

    /// The first row that is not before the place; behind the last run when there is none.
    Cursor find(Place place) const;
    void insert(RecordNumber number);
    void erase(RecordNumber number);

    std::size_t m_keySize;
    std::string m_keys; ///< by record number
    std::vector<bool> m_listed;
    std::vector<Run> m_runs; ///< none is empty
};

} // namespace talvoro
