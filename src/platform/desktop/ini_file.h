#pragma once

#include <QString>

#include <map>
#include <optional>

namespace talvoro {

/// A Windows-style ini file in UTF-8 or code page 1250. Sections and keys match without regard to case, and a
/// backslash is an ordinary character.
class IniFile {
public:
    /// Throws a `Failure` when the file cannot be read.
    explicit IniFile(const QString& path);

    std::optional<QString> value(const QString& section, const QString& key) const;

private:
    std::map<std::pair<QString, QString>, QString> m_values;
};

/// The value of a key of the section "Defaults", at most 160 characters; empty when the key or the file is
/// missing.
QString txt_sor_be(const QString& key, const QString& iniPath);

} // namespace talvoro
