/*
 * Strips titles off a full name and splits the rest into family and given names at the first or
 * last blank, as the caller chose.
 */
#include "returns/rules/person_name.h"

namespace talvoro {
namespace {

constexpr int longestPart = 30;

} // namespace

PersonName::PersonName(const QString& name, SplitAt blank, std::initializer_list<Title> titles)
    : m_untitled(name.trimmed()), m_blank(blank)
{
    // Titles are tried in the given order, each on what the one before has left.
    for (const Title& title : titles) {
        const qsizetype length = title.written.size();
        if (title.spellings.contains(m_untitled.left(length), Qt::CaseInsensitive)) {
            m_titles << title.written;
            m_untitled = m_untitled.mid(length, longestPart).trimmed();
        }
    }
}

void PersonName::addTitles(ImportFile& file, FieldCode code) const
{
    for (const QString& title : m_titles)
        file.add(code, title);
}

void PersonName::addParts(ImportFile& file, FieldCode family, FieldCode given) const
{
    const qsizetype blank =
        m_blank == SplitAt::FirstBlank ? m_untitled.indexOf(u' ') : m_untitled.lastIndexOf(u' ');
    // Without a blank, `blank` is -1, so the family name is empty and the given names start at
    // position 0.
    file.add(family, blank < 0 ? QString() : m_untitled.first(blank));
    file.add(given, m_untitled.mid(blank + 1, longestPart));
}

} // namespace talvoro
