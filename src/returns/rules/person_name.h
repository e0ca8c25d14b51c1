#pragma once

#include "returns/rules/import_file.h"

// Each sheet has its own idea of which titles a name has and where its family name ends.

namespace talvoro {

struct Title {
    QString written;
    QStringList spellings; ///< in any letter case
};

inline const Title doctor{"Dr.", {"Dr.", "Dr "}};
inline const Title doctorWithPoint{"Dr.", {"Dr."}};
inline const Title junior{"Ifj.", {"Ifj."}};

enum class SplitAt { FirstBlank, LastBlank };

/// A natural person's name, with the titles that it begins with, in their given order, taken off.
class PersonName {
public:
    PersonName(const QString& name, SplitAt blank, std::initializer_list<Title> titles = {});

    const QString& untitled() const { return m_untitled; }

    /// One line for each title.
    void addTitles(ImportFile& file, FieldCode code) const;
    /// A name of one word has no family name.
    void addParts(ImportFile& file, FieldCode family, FieldCode given) const;

private:
    QStringList m_titles;
    QString m_untitled;
    SplitAt m_blank;
};

} // namespace talvoro
