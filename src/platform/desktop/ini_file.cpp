/*
 * Loads the whole ini file into a map on construction and answers lookups from that map alone.
 * Names are folded alike when stored and when sought, which makes case and outer blanks
 * irrelevant. Of a repeated key the first value stays.
 */
#include "platform/desktop/ini_file.h"

#include "platform/desktop/path.h"

namespace talvoro {

namespace {

QString folded(const QString& name)
{
    return name.trimmed().toLower();
}

/// Quotes are how an ini file keeps the blanks at the ends of a value.
QString unquoted(const QString& value)
{
    // The size check keeps a lone quote from counting as both ends.
    const bool quoted = value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"');
    return quoted ? value.sliced(1, value.size() - 2) : value;
}

} // namespace

IniFile::IniFile(const QString& path)
{
    QString section;
    for (const QString& written : readTextFile(path).split(u'\n')) {
        const QString line = written.trimmed();
        // Only the first "=" divides, so "a=b=c" gives "a" the value "b=c".
        const qsizetype equals = line.indexOf(u'=');
        if (line.startsWith(u'['))
            section = folded(line.sliced(1).section(u']', 0, 0));
        else if (equals > 0 && !line.startsWith(u';'))
            m_values.try_emplace({section, folded(line.first(equals))},
                                 unquoted(line.sliced(equals + 1).trimmed()));
    }
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const
{
    const auto found = m_values.find({folded(section), folded(key)});
    return found == m_values.end() ? std::nullopt : std::optional(found->second);
}

QString txt_sor_be(const QString& key, const QString& iniPath)
{
    constexpr int longestValue = 160;
    // Checked first because the constructor throws for a missing file.
    if (!fileExists(iniPath))
        return {};
    return IniFile(iniPath).value("Defaults", key).value_or(QString()).left(longestValue);
}

} // namespace talvoro
