#pragma once

#include "framework/dictionary/structure.h"

#include <cstddef>

/// The form in which the build compiles a dictionary entry in: plain constants, which cost no time to compile.
namespace talvoro::entry {

using Text = const char*;

struct Field {
    Text name;
    char type;
    int width;
    int decimals;
    Text caption, header, mask, flags, choices, typed, initial, valid, message, when, link, linkName, where,
        comment;
    bool required, unique, fresh;
};

struct Tag {
    Text name;
    Text parts; ///< separated by ";"
    bool unique;
};

struct Column {
    Text value;
    Text header;
    int width;
    Text mask;
};

struct Key {
    Text key;
    Text action;
};

struct Entry {
    Text name;
    Text caption;
    Place place;
    Text nameField;
    int rightsCode;
    std::vector<Text> files;
    std::vector<Text> created;
    std::vector<Field> fields;
    std::vector<Tag> tags;
    std::vector<Column> grid;
    std::vector<Key> keys;
};

Schema schemaOf(const Entry& entry);

} // namespace talvoro::entry

namespace talvoro {

std::vector<const entry::Entry*> shippedEntries();

} // namespace talvoro
