#pragma once

#include "framework/tables.h"
#include "rows/btetel.h"
#include "rows/fejek.h"
#include "rows/xtetel.h"

namespace talvoro {

/// A row of a bank, cash, customer or supplier journal: the four share one layout.
using PartnerRow = Btetel;

/// What the journals of one kind letter have in common.
struct JournalKind {
    enum class Naming {
        Partner, ///< "nb" and the code
        Fixed,   ///< "xtetel", whatever the code
        Coded,   ///< "jtetel" and the code
    };

    char16_t letter;
    Naming naming;
    const char* structure;
    bool needsAccount;
    int serialDigits;

    bool isPartnerJournal() const { return naming == Naming::Partner; }
    /// "nb0", "xtetel", "jtetel0".
    QString tableName(const QString& code) const;
};

/// The thirteen kinds.
std::span<const JournalKind> journalKinds();
/// By the first letter of the text, in either case; null when there is no such kind.
const JournalKind* findJournalKind(const QString& letter);
/// A head of an unknown kind is a `Failure`.
const JournalKind& kindOf(const Fejek& head);

/// The name of the head's journal in the year folder.
QString journalTable(const Fejek& head);
/// "B0": what the journal's items carry in `naplo`.
QString journalMark(const Fejek& head);
bool isForintJournal(const Fejek& head);
/// A journal's or a feed's currency that means the forint: none, "HUF" or "FT".
bool isForintCurrency(const QString& currency);

/// The heads of one kind in stored order.
std::vector<Row<Fejek>> headsOf(const TableOf<Fejek>& fejek, const QString& kind);
/// The head of that kind and code; a missing one is a `Failure` that names them: "Nincs ilyen naplófej:S0".
Row<Fejek> headOf(const TableOf<Fejek>& fejek, const QString& kind, const QString& code);

/// Opens the head's journal under its own structure. `R` is `PartnerRow` or `Xtetel`.
template <RowStruct R>
TableOf<R> openJournal(Context& context, const Fejek& head, Access access = Access::Shared)
{
    return TableOf<R>(nuse(context, context.dictionary[kindOf(head).structure], journalTable(head), access));
}

/// Why the kind and the code name no journal, and why a new head cannot be stored; empty when all is well.
QString faultOfHeadKey(const Fejek& head);
QString faultOfNewHead(const Fejek& head);
/// Gives a new head its empty journal. A table of that name that is there already stays as it is.
void createJournal(Context& context, Change& change, const Fejek& head);

} // namespace talvoro
