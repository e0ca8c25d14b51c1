#pragma once

#include "ledger/rules/sample_books.h"
#include "ledger/rules/year_feeds.h"
#include "platform/desktop/path.h"
#include "rows/talvov.h"
#include "rows/vevo.h"

namespace talvoro::test {

/// Books that other programs hand their postings to.
struct FeedBooks : Ledger, YearFeeds {
    FeedBooks() : YearFeeds(context)
    {
        given<Jogcim>({salesCode("ÁRÁT", "H", "9113", "4671"), salesCode("ÁRBF", "F", "912", ""),
                       salesCode("BEV1", "3", "91111", "4671"), salesCode("BEV7", "H", "9113", "4673"),
                       salesCode("ÁRBD", "H", "91112", "4672")});
    }

    /// A posting code of the customer journal.
    static Jogcim salesCode(const QString& code, const QString& vat, const QString& revenue,
                            const QString& vatAccount)
    {
        return {.jogcim = code,
                .jneve = "Árbevétel",
                .konyvelni = "K",
                .irany = "N",
                .afa_jel = vat,
                .vevo = "I",
                .folyo_jel = "V",
                .folyo_jel_ = "I",
                .eszsz = revenue,
                .aszsz = vatAccount};
    }

    void writeText(const QString& path, const QString& text) { writeFile(path, text.toUtf8()); }
};

/// A line of a ";"-separated list, with the given columns filled.
inline QString csvLine(std::initializer_list<std::pair<char, QString>> columns)
{
    QStringList fields(23);
    for (const auto& [column, text] : columns)
        fields[column - 'A'] = text;
    return fields.join(u';');
}

} // namespace talvoro::test
