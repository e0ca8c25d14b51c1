#pragma once

#include "platform/table/disk/table_format.h"

// How each type of field is spelt in a record.

namespace talvoro::field_bytes {

/// Without the trailing blanks, into the string's own buffer where it has one.
void readText(const char* record, const Column& column, CodePage codePage, QString& into);
void writeText(char* record, const Column& column, CodePage codePage, QStringView text);

/// Nothing when the bytes are no number, or one beyond `Money`.
std::optional<Money> readNumber(const char* record, const Column& column);
/// Rounds to the field's decimals. False when the number does not fit.
[[nodiscard]] bool writeNumber(char* record, const Column& column, Money number);

Date readDate(const char* record, const Column& column);
void writeDate(char* record, const Column& column, Date date);

Timestamp readTimestamp(const char* record, const Column& column);
void writeTimestamp(char* record, const Column& column, Timestamp moment);

bool readLogical(const char* record, const Column& column);
void writeLogical(char* record, const Column& column, bool logical);

/// 0 for an empty memo; nothing when the bytes are no block number.
std::optional<std::uint32_t> readMemoBlock(const char* record, const Column& column);
void writeMemoBlock(char* record, const Column& column, std::uint32_t block);

} // namespace talvoro::field_bytes
