/*
 * Takes back a year's postings and posts the journals again. `urit` runs an `Undo` in one
 * `Change`, which empties the posted items, clears the journals' flags, opens the periods and
 * leaves only other years' items in the current accounts. `ujra` is a separate run that posts
 * journal by journal, so one that fails is listed at the end and does not hold back the others.
 * Both open the posted items exclusively.
 */
#include "closing/rules/reposting.h"

#include "ledger/rules/current_account.h"
#include "ledger/rules/double_entry_posting.h"
#include "ledger/rules/partner_posting.h"
#include "rows/idoszak.h"

#include <QRegularExpression>

namespace talvoro {

namespace {

/// The year in "B26-000003", "PK26-00012" or the closing journal's "Z20261"; else that of the date.
int yearOfVoucher(const QString& bbizszam, Date date, int businessYear)
{
    // The branch reset `(?|` lets both forms capture the two-digit year as group 1: 26 from
    // "B26-000003" and also from "Z20261".
    static const QRegularExpression numbered(R"(^(?|[A-Z]{1,2}(\d\d)-|[NZ]\d\d(\d\d)\d$))");
    const QRegularExpressionMatch match = numbered.match(bbizszam);
    if (!match.hasMatch())
        return date.year();
    // Picks the century that puts the year at most 50 before or 49 after the business year. In
    // 2001, 99 gives (99 - 1 + 150) % 100 - 50 = -2, hence 1999. Adding 150 keeps the left side of
    // `%` positive.
    const int yearsAhead = (match.capturedView(1).toInt() - businessYear % 100 + 150) % 100 - 50;
    return businessYear + yearsAhead;
}

/// Every table that the undo changes, opened before anything is.
class Undo {
public:
    explicit Undo(Context& context) : m_context(context)
    {
        for (const Row<Fejek>& head : nuse<Fejek>(context).rows())
            if (const JournalKind* kind = findJournalKind(head->naplo))
                openJournal(kind->structure, journalTable(*head));
        for (const char* name : {"xtetel", "ntetel", "ztetel"})
            openJournal("xtetel", name);
    }

    void run(Change& change) const
    {
        Progress progress(m_context, "Könyvelés vissza", std::ssize(m_journals));
        change.empty(m_tetel);
        for (const auto& [name, journal] : m_journals) {
            clearFlags(change, journal, name.startsWith(u'k'));
            progress.advance();
        }
        // Only the closed mark is cleared; the time in `zarva` stays.
        for (const Row<Idoszak>& period : m_idoszak.rows())
            change.update(period, [](Idoszak& opened) { opened.zart.clear(); });
        keepOtherYearsItems(change);
    }

private:
    void openJournal(const QString& structure, const QString& name)
    {
        // Keyed by table name, so a table that is named twice is opened once and its flags are
        // cleared in one pass.
        if (!m_journals.contains(name))
            m_journals[name] = nuse(m_context, m_context.dictionary[structure], name, Access::Exclusive);
    }

    /// A stock journal goes on from year to year, and its earlier rows were posted in their own.
    void clearFlags(Change& change, const Table& journal, bool keepsEarlierYears) const
    {
        const int year = m_context.year();
        // Holds only the flag's column, so the update leaves the row's other fields alone.
        const Record unposted(Layout{journal.layout()[journal.layout().indexOf(u"konyvelt")]});
        change.flc(journal);
        // Journals of different structures are read here through `Xtetel`, so each must have these
        // three columns.
        for (const Row<Xtetel>& row :
             TableOf<Xtetel>(journal).rows().only(&Xtetel::bbizszam, &Xtetel::bizkelt, &Xtetel::konyvelt))
            if (row->konyvelt == u"K"
                && !(keepsEarlierYears && yearOfVoucher(row->bbizszam, row->bizkelt, year) < year))
                change.update(journal, row.number(), unposted);
    }

    /// The settled ones open again, since this year's items may have settled them.
    void keepOtherYearsItems(Change& change) const
    {
        const int year = m_context.year();
        Scratch<Folyo> kept;
        // The items to keep are copied out before their table is emptied. In 2026 one with the
        // voucher "B25-000003" is kept and "B26-000003" is dropped, to come back when its journal
        // is posted again.
        for (const TableOf<Folyo>& items : {m_folyo, m_folyo_z}) {
            for (const Row<Folyo>& item : items.rows())
                if (yearOfVoucher(item->bbizszam, item->kelt, year) != year)
                    kept.append(*item);
            change.empty(items);
        }
        // All the kept items go in before the first invoice is marked, so the marking works on the
        // full set.
        change.addAll(m_folyo, kept);
        // The other years' invoices keep only what their kept items paid.
        for (const Row<Folyo>& item : kept.rows())
            markInvoiceOf(change, m_folyo, *item);
    }

    // Must stay the first member: the tables below are opened through it, and members are
    // initialised in the order of their declaration.
    Context& m_context;
    TableOf<Tetel> m_tetel = nuse<Tetel>(m_context, Access::Exclusive);
    TableOf<Idoszak> m_idoszak = nuse<Idoszak>(m_context, Access::Exclusive);
    TableOf<Folyo> m_folyo_z = nuse<Folyo>(m_context, "folyo_z", Access::Exclusive);
    TableOf<Folyo> m_folyo = nuse<Folyo>(m_context, Access::Exclusive);
    std::map<QString, Table> m_journals;
};

bool postJournal(Books& books, const Fejek& head)
{
    // A partner journal gets no `Change` from here, while a double-entry journal is posted whole
    // within the one below.
    if (kindOf(head).isPartnerJournal())
        return postPartnerJournal(books, head);
    const auto journal = openJournal<Xtetel>(books.context, head);
    return books.context.transact([&](Change& change) { postDoubleEntryJournal(books, change, journal); });
}

} // namespace

void urit(Context& context)
{
    if (context.transact([&](Change& change) { Undo(context).run(change); }))
        context.messagebox2("Minden vissza van könyvelve!");
}

void ujra(Context& context)
{
    using namespace std::chrono;
    const auto started = steady_clock::now();
    QStringList failed;
    {
        // The block closes the books before a message box waits for the user, so the posted items
        // are not held any longer than the posting takes.
        Books books{.context = context, .tetel = nuse<Tetel>(context, Access::Exclusive)};
        for (const Fejek& head : books.fejek.rows().values()) {
            context.status(journalMark(head));
            if (!context.attempt([&] { return postJournal(books, head); }))
                failed << journalMark(head);
        }
    }
    if (!failed.isEmpty()) {
        context.messagebox2("Az újra könyvelés nem teljes!\nKimaradt naplók: " + failed.join(", "), Icon::Stop);
        return;
    }
    // Part seconds are cut off, so 59.9 shows as 59.
    const auto taken = duration_cast<seconds>(steady_clock::now() - started);
    context.messagebox2("Újra könyvelés kész!\n" + QString::number(taken.count()) + " mp", Icon::Plain);
}

} // namespace talvoro
