/*
 * Derives from a journal head its kind, table name and structure, and checks a head before its
 * journal is created. The constant table `kinds` drives this: `findJournalKind` searches it,
 * `kindOf` turns a miss into a `Failure`, and the naming, account and creation rules read the
 * entry found. `faultOfHeadKey` and `faultOfNewHead` return a message instead of throwing, empty
 * when nothing is wrong.
 */
#include "ledger/rules/journals.h"

namespace talvoro {

namespace {

using enum JournalKind::Naming;

// clang-format off
constexpr JournalKind kinds[] = {
    // letter, naming, structure, needs an account, digits of the serial
    {u'B', Partner, "btetel", true,  5},
    {u'P', Partner, "ptetel", true,  4},
    {u'V', Partner, "vtetel", true,  5},
    {u'S', Partner, "stetel", true,  5},
    {u'X', Fixed,   "xtetel", false, 4},
    {u'N', Fixed,   "xtetel", false, 4},
    {u'Z', Fixed,   "xtetel", false, 4},
    {u'J', Coded,   "xtetel", false, 4},
    {u'E', Coded,   "xtetel", false, 4},
    {u'K', Coded,   "xtetel", false, 4},
    {u'A', Coded,   "xtetel", false, 4},
    {u'F', Coded,   "xtetel", true,  4},
    {u'Y', Coded,   "xtetel", true,  4},
};
// clang-format on

QString unknownKind(const Fejek& head)
{
    return "Nincs ilyen naplótípus: " + head.naplo;
}

} // namespace

QString JournalKind::tableName(const QString& code) const
{
    // A partner journal "S" with code "0" lives in "ns0", a coded "J" with code "A" in "jtetela",
    // and a fixed "N" in "ntetel", whatever its code.
    const QString kind = QChar(letter).toLower();
    if (naming == Partner)
        return "n" + kind + code.toLower();
    return kind + "tetel" + (naming == Coded ? code.toLower() : QString());
}

std::span<const JournalKind> journalKinds()
{
    return kinds;
}

const JournalKind* findJournalKind(const QString& letter)
{
    // Only the first character counts, in either case; an empty text finds nothing.
    const auto found = std::ranges::find_if(
        kinds, [&](const JournalKind& kind) { return letter.startsWith(kind.letter, Qt::CaseInsensitive); });
    return found == std::end(kinds) ? nullptr : found;
}

const JournalKind& kindOf(const Fejek& head)
{
    if (const JournalKind* kind = findJournalKind(head.naplo))
        return *kind;
    throw Failure(unknownKind(head));
}

QString journalTable(const Fejek& head)
{
    return kindOf(head).tableName(head.bkod);
}

QString journalMark(const Fejek& head)
{
    return head.naplo + head.bkod;
}

bool isForintJournal(const Fejek& head)
{
    return isForintCurrency(head.deviza);
}

bool isForintCurrency(const QString& currency)
{
    return currency.isEmpty() || currency == u"HUF" || currency == u"FT";
}

std::vector<Row<Fejek>> headsOf(const TableOf<Fejek>& fejek, const QString& kind)
{
    std::vector<Row<Fejek>> heads = fejek.rows().toVector();
    // Compared exactly, so unlike in `findJournalKind` a lower-case letter does not match an
    // upper-case one.
    std::erase_if(heads, [&](const Row<Fejek>& head) { return head->naplo != kind; });
    return heads;
}

Row<Fejek> headOf(const TableOf<Fejek>& fejek, const QString& kind, const QString& code)
{
    if (std::optional<Row<Fejek>> head = fejek.find({kind, code}))
        return *head;
    throw Failure("Nincs ilyen naplófej:" + kind + code);
}

QString faultOfHeadKey(const Fejek& head)
{
    if (!findJournalKind(head.naplo))
        return unknownKind(head);
    // The code becomes a part of a file's name.
    if (head.bkod.size() != 1 || !head.bkod.front().isLetterOrNumber())
        return "Az azonosító csak betű vagy számjegy lehet!";
    return {};
}

QString faultOfNewHead(const Fejek& head)
{
    // Must come first: `kindOf` below throws for an unknown kind, while this returns the message.
    if (const QString fault = faultOfHeadKey(head); !fault.isEmpty())
        return fault;
    // The table names of these two kinds leave out the code, so a second head would share the
    // first one's table.
    if ((head.naplo == u"N" || head.naplo == u"Z") && head.bkod != u"0")
        return "Csak egy záró és egy nyitó napló lehet!";
    if (kindOf(head).needsAccount && head.fszsz.isEmpty())
        return "Főkönyviszám kell!";
    return {};
}

void createJournal(Context& context, Change& change, const Fejek& head)
{
    const Structure& structure = context.dictionary[kindOf(head).structure];
    const QString path = tablePath(context, structure, journalTable(head));
    // An existing table is left as it is, with its rows.
    if (!context.workstation.exists(path))
        change.create(path, structure.schema);
}

} // namespace talvoro
