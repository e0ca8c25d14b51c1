#pragma once

#include <toml++/toml.h>

#include <memory>
#include <string>
#include <string_view>

// Layouts, shipped queries and starter rows are TOML texts that a user can edit or replace. The parser takes a
// dotted key ("a.b.c") apart part by part on the stack, so a key of a few hundred thousand parts would bring
// the program down instead of being refused. No file of ours has a key of more than a handful of parts.

namespace talvoro {

/// More parts than this in one dotted key, and the text is no file of ours.
inline constexpr int mostKeyParts = 64;

/// Where the first dotted key with more than `mostKeyParts` parts begins, outside strings and comments; a
/// default position when there is none. A float such as 1.5 counts as a key of two parts.
inline toml::source_position firstOverlongKey(std::string_view text)
{
    toml::source_position at{1, 1};
    toml::source_position keyBegins = at;
    int parts = 0;
    bool afterPart = false;  // a part has just ended, perhaps followed by blanks
    bool afterPoint = false; // a point follows a part: the next part lengthens the key
    std::size_t i = 0;
    const auto step = [&] {
        if (text[i++] == '\n') {
            ++at.line;
            at.column = 1;
        } else {
            ++at.column;
        }
    };
    const auto isBare = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'
               || c == '-' || static_cast<unsigned char>(c) >= 0x80;
    };
    while (i < text.size()) {
        const char c = text[i];
        const toml::source_position begins = at;
        if (c == '"' || c == '\'' || isBare(c)) {
            if (isBare(c)) {
                while (i < text.size() && isBare(text[i]))
                    step();
            } else {
                const std::string_view quotes = text.substr(i, 3) == std::string_view("\"\"\"") ? "\"\"\""
                                                : text.substr(i, 3) == std::string_view("\'\'\'")
                                                    ? "\'\'\'"
                                                    : text.substr(i, 1);
                for (std::size_t n = 0; n < quotes.size(); ++n)
                    step();
                while (i < text.size() && text.substr(i, quotes.size()) != quotes
                       && (quotes.size() == 3 || text[i] != '\n')) {
                    if (c == '"' && text[i] == '\\' && i + 1 < text.size())
                        step();
                    step();
                }
                for (std::size_t n = 0; n < quotes.size() && i < text.size(); ++n)
                    step();
            }
            if (!afterPoint) {
                parts = 0;
                keyBegins = begins;
            }
            if (++parts > mostKeyParts)
                return keyBegins;
            afterPart = true;
            afterPoint = false;
        } else if (c == '#') {
            while (i < text.size() && text[i] != '\n')
                step();
        } else {
            // Blanks may stand on either side of a key's points.
            if (c == '.') {
                afterPoint = afterPart;
                afterPart = false;
            } else if (c != ' ' && c != '\t') {
                afterPart = afterPoint = false;
            }
            step();
        }
    }
    return {};
}

/// `toml::parse`, but a text with a dotted key of more than `mostKeyParts` parts is a `toml::parse_error` at
/// that key, as any other text that is no TOML of ours.
inline toml::table parseTomlText(std::string_view text, std::string_view path = {})
{
    if (const toml::source_position key = firstOverlongKey(text); key)
        throw toml::parse_error("too many parts in a dotted key", key,
                                path.empty() ? nullptr : std::make_shared<const std::string>(path));
    return toml::parse(text, path);
}

} // namespace talvoro
