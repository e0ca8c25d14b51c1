#pragma once

#include "ledger/rules/sample_books.h"
#include "platform/desktop/path.h"
#include "rows/talvov.h"
#include "rows/vevo.h"

namespace talvoro::test {

/// Books that other programs hand their postings to.
struct FeedBooks : Ledger {
    FeedBooks()
    {
        given<Jogcim>({{.jogcim = "ÁRÁT",
                        .jneve = "Árbevétel 27 %",
                        .konyvelni = "K",
                        .irany = "N",
                        .afa_jel = "H",
                        .vevo = "I",
                        .folyo_jel = "V",
                        .folyo_jel_ = "I",
                        .eszsz = "9113",
                        .aszsz = "4671"},
                       {.jogcim = "ÁRBF",
                        .jneve = "Árbevétel ÁFA nélkül",
                        .konyvelni = "K",
                        .irany = "N",
                        .afa_jel = "F",
                        .vevo = "I",
                        .folyo_jel = "V",
                        .folyo_jel_ = "I",
                        .eszsz = "912"}});
    }

    QString yearFile(const QString& name) const { return joinPath(context.datapath, name); }
    bool inYearFolder(const QString& name) const { return fileExists(yearFile(name)); }

    /// A table as another program leaves it in the year folder.
    template <RowStruct R>
    void feed(const QString& name, const std::vector<R>& rows)
    {
        Change change(context.workstation);
        change.copy(Scratch<R>(rows), yearFile(name));
        change.commit();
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
