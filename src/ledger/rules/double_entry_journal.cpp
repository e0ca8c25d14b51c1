/*
 * Loads, checks, saves, removes and posts the vouchers of a double-entry journal, or edits the
 * posted items themselves when opened on "tetel" with that option. A journal voucher is written
 * and posted in one transaction, so neither is stored without the other. One that was stored
 * before is first unposted and then goes through postAgain(), which lets its open items keep their
 * records. Posted items have no journal head, so methods that need one ask isPostedItems() first
 * or get a Failure from head().
 */
#include "ledger/rules/double_entry_journal.h"

#include "ledger/rules/current_account.h"
#include "ledger/rules/double_entry_posting.h"
#include "ledger/rules/journals.h"
#include "ledger/rules/voucher_numbers.h"
#include "platform/desktop/path.h"

namespace talvoro {

namespace {

// One account on either side is enough for a line to be kept.
bool namesNoAccount(const Xbiz& line)
{
    return line.szsz.isEmpty() && line.eszsz.isEmpty();
}

// Returns the message of the first rule the line breaks, or an empty string.
QString faultOf(const Xbiz& line)
{
    if (!line.tartozik.isZero() && line.szsz.isEmpty())
        return "Nincs számlaszám, tartozik összeg van !";
    if (!line.kovetel.isZero() && line.eszsz.isEmpty())
        return "Nincs számlaszám, követel összeg van !";
    // Two empty accounts are equal too, so the test asks for a filled one; such lines are dropped
    // by checkDraft() instead.
    if (!line.szsz.isEmpty() && line.szsz == line.eszsz)
        return "Megegyezik a követel és a tartozik oldal számlaszáma!";
    return {};
}

// The first letter of the table's name gives the journal kind, and for coded kinds the last
// character gives the code: if B is coded, "b_2" looks for naplo "B" with bkod "2". Partner
// journals are refused even where a head exists.
Row<Fejek> headOfTable(const TableOf<Fejek>& fejek, const QString& table)
{
    const QString letter = table.left(1).toUpper();
    const JournalKind* kind = findJournalKind(letter);
    const bool isCoded = kind && kind->naming == JournalKind::Naming::Coded;
    const QString code = isCoded ? table.right(1).toUpper() : QString();
    const auto head = fejek.findIf(
        [&](const Fejek& head) { return head.naplo == letter && (!isCoded || head.bkod == code); });
    if (!head || !kind || kind->isPartnerJournal())
        throw Failure("Nincs ilyen naplófej:" + letter + code);
    return *head;
}

/// The oldest journals know nothing of partners.
void addPartnerFields(Context& context, const QString& table)
{
    // Changing the layout needs the table exclusively.
    const TableOf<Xtetel> journal = nuse<Xtetel>(context, table, Access::Exclusive);
    const Schema& wanted = Xtetel::type().schema;
    std::vector<Field> fields = journal.layout().fields();
    // Missing fields are appended after the existing ones, which keep their order and definition.
    for (const QString name : {"szlahiv", "vevo", "szallito"})
        if (!journal.layout().find(name))
            fields.push_back(wanted.layout[wanted.layout.indexOf(name)]);
    if (!context.transact([&](Change& change) { change.restructure(journal, {fields, wanted.tags}); }))
        throw Cancelled();
}

/// Removes the rows of an internal number that carry the external number too, and counts them.
template <RowStruct R>
int removeCarrying(Change& change, const Rows<R>& rows, const QString& bizszam)
{
    int count = 0;
    for (const Row<R>& row : rows) {
        if (row->bizszam == bizszam) {
            change.remove(row);
            ++count;
        }
    }
    return count;
}

Xtetel openingRow(const Xtetel& closing, const Context& context)
{
    // Opening turns the closing entry round: a closing row with debit 492 and credit 381 for 500
    // becomes debit 381 and credit 491 for 500. All opening rows share one internal number and so
    // form one voucher.
    const auto opened = [](const QString& account) { return account == u"492" ? "491" : account; };
    return {.bbizszam = "N" + context.cegevm + "-1",
            .bizszam = "NYITO" + context.cegevm,
            .bizkelt = Date(context.year(), 1, 1),
            .szoveg = context.cegevm + ".  nyitás",
            .naplo = "N0",
            .szsz = opened(closing.eszsz),
            .tartozik = closing.kovetel,
            .eszsz = opened(closing.szsz),
            .kovetel = closing.tartozik};
}

} // namespace

// Works on the caller's draft: blank lines are dropped from it, and before a line's failure is
// thrown `current` is set to that line, so that the caller can tell which one is meant.
void checkDraft(VoucherDraft& draft, const TableOf<Idoszak>& periods)
{
    if (draft.debitTotal() != draft.creditTotal())
        throw Failure("Nem egyezik a követel és a tartozik oldal !");
    // The index moves on only past a line that is kept, since after a drop the next line takes its
    // place: with the second of three lines blank it runs 0, 1, 1. `left` counts the original
    // lines, so the loop ends even where dropLine() leaves a blank line standing.
    for (int index = 0, left = std::ssize(draft.lines); left > 0; --left) {
        if (const QString fault = faultOf(draft.lines[index]); !fault.isEmpty()) {
            draft.current = index;
            throw Failure(fault);
        }
        if (namesNoAccount(draft.lines[index]))
            draft.dropLine(index);
        else
            ++index;
    }
    // The date must lie between the first period's start and the last one's end, both included,
    // which relies on the rows coming in date order. Without any periods, every date is refused as
    // too late.
    const std::vector<Idoszak> year = periods.rows().values();
    if (!year.empty() && draft.bizkelt < year.front().tol)
        throw Failure("Túl kis dátumot adott meg!");
    if (year.empty() || draft.bizkelt > year.back().ig)
        throw Failure("Túl nagy dátumot adott meg!");
}

// An account such as "311" gives "V", "454" gives "S", and others give an empty string.
QString partnerKindOf(const QString& account)
{
    return isCustomerAccount(account) ? "V" : isSupplierAccount(account) ? "S" : QString();
}

bool markPartnerSide(Xbiz& line, const QString& kind, bool onCredit)
{
    if (kind != u"V" && kind != u"S")
        return false;
    // A customer's credit line that already has an invoice reference is left unmarked.
    if (onCredit && kind == u"V" && !line.szlahiv.isEmpty())
        return false;
    line.folyo_jel = kind;
    return true;
}

DoubleEntryJournal::DoubleEntryJournal(Context& context, const QString& table, Opens opens) : context(context)
{
    // For the posted items neither m_kind nor m_head is set, which is why head() refuses them.
    if (opens == Opens::AlsoPostedItems && table.compare(u"tetel", Qt::CaseInsensitive) == 0) {
        m_rows = nuse<Xtetel>(context, "tetel");
        return;
    }
    const Row<Fejek> head = headOfTable(books.fejek, table);
    m_kind = kindOf(*head).letter;
    // The record number is kept instead of the row, so that head() reads the head as it is at that
    // moment, or finds that it has been deleted.
    m_head = head.number();
    // This handle lives for just the one statement, because addPartnerFields() must open the same
    // table exclusively.
    const bool knowsPartners = nuse<Xtetel>(context, table).layout().find(u"szlahiv").has_value();
    if (!knowsPartners)
        addPartnerFields(context, table);
    // Opened after any restructuring, so that m_rows works with the layout that has the partner
    // fields.
    m_rows = nuse<Xtetel>(context, table);
}

Row<Fejek> DoubleEntryJournal::head() const
{
    if (isPostedItems())
        throw Failure("A könyvelt tételeknek nincs naplófeje!");
    if (const auto head = books.fejek.at(m_head))
        return *head;
    throw Failure("A napló fejét közben törölték!");
}

QString DoubleEntryJournal::title() const
{
    return isPostedItems() ? "Könyvelt tételek" : head()->neve;
}

// Fills in each line's partner kind and name from its partner code. A customer code goes before a
// supplier code where a line has both.
VoucherDraft DoubleEntryJournal::egybizbe(const std::vector<RecordNumber>& records) const
{
    VoucherDraft draft = VoucherDraft::load(pager(), records);
    for (Xbiz& line : draft.lines) {
        if (!line.vevo.isEmpty()) {
            line.folyo_jel = "V";
            line.neve = vevo.findOrBlank(line.vevo).rneve;
        } else if (!line.szallito.isEmpty()) {
            line.folyo_jel = "S";
            line.neve = szallito.findOrBlank(line.szallito).rszneve;
        }
    }
    return draft;
}

VoucherDraft DoubleEntryJournal::newVoucher() const
{
    if (isPostedItems())
        return {.bizkelt = context.today()};
    const Fejek fej = *head();
    // This number is a preview; save() issues the real one, which may differ if another voucher
    // was stored in between.
    return {.bbizszam = previewVoucherNumber(context, fej),
            .bizkelt = is("N") ? Date(context.year(), 1, 1) : context.today(),
            .naplo = journalMark(fej)};
}

// Lists the partner's items whose two sides still differ, on accounts beginning with 3 for a
// customer and 4 otherwise. Without a partner the list is empty.
Scratch<Folyo> DoubleEntryJournal::openItemsFor(const VoucherDraft& draft) const
{
    const bool ofCustomer = draft.line().folyo_jel == u"V";
    const QString& partner = ofCustomer ? draft.line().vevo : draft.line().szallito;
    // Invoices already named on the voucher are left out, but only when it has several lines: the
    // reference on a single line would otherwise hide that line's own invoice.
    const auto isOnVoucher = [&](const Folyo& item) {
        return draft.lines.size() > 1 && std::ranges::count(draft.lines, item.szlahiv, &Xbiz::szlahiv) > 0;
    };
    Scratch<Folyo> items;
    if (partner.isEmpty())
        return items;
    // Only invoices have a due date; a correction may move a payment too.
    for (const Row<Folyo>& item : books.folyo.rows(Folyo::by::cég, partner))
        if (item->tartozik != item->kovetel && item->fszsz.startsWith(ofCustomer ? u'3' : u'4')
            && (is("F") || !item->fizhat.isEmpty()) && !isOnVoucher(*item))
            items.append(*item);
    return items;
}

void DoubleEntryJournal::proposeText(Xbiz& line) const
{
    if (is("F") && line.szoveg.isEmpty())
        line.szoveg = "Átvezetés";
}

void DoubleEntryJournal::proposeCreditAccount(Xbiz& line) const
{
    if (is("F") && line.szsz.isEmpty() && line.eszsz.isEmpty())
        line.eszsz = head()->fszsz;
}

// Takes over the item's reference and proposes the amount that clears it. A customer item with
// 1,000 on debit puts 1,000 on the line's credit; a supplier item with 800 on credit has balance
// -800 and puts 800 on debit. In an "F" journal the amount goes without sign to the credit side if
// the debit account is empty, else to debit.
void DoubleEntryJournal::settle(Xbiz& line, const Folyo& item) const
{
    const Money balance = roundToWhole(item.tartozik - item.kovetel);
    line.szlahiv = item.szlahiv;
    if (is("F"))
        (line.szsz.isEmpty() ? line.kovetel : line.tartozik) = abs(balance);
    else if (line.folyo_jel == u"V")
        line.kovetel = balance;
    else
        line.tartozik = -balance;
}

bool DoubleEntryJournal::save(VoucherDraft& draft)
{
    // Numbers and records are assigned in a copy, so a transaction that fails does not leave them
    // in the form's draft.
    VoucherDraft saved;
    const bool stored = context.transact([&](Change& change) {
        checkDraft(draft, m_periods);
        // The records as they were loaded are locked first, so that a voucher stored by somebody
        // else meanwhile is not overwritten.
        if (draft.isStored())
            draft.seen.lock(change, voucherStoredMeanwhile);
        saved = draft;
        // Applied again to the copy, as the draft may still hold a blank line for the form.
        std::erase_if(saved.lines, namesNoAccount);
        if (isPostedItems()) {
            checkTypedNumber(saved);
            // As the posting would have written them.
            saved.write(change, m_rows, [&](Record& row, bool isNew) {
                row.set("bbizszam", saved.bbizszam);
                // Only new rows are stamped with user and time; changed rows keep the stamp they
                // had.
                if (isNew) {
                    row.set("ki", context.fkod);
                    row.set("mikor", context.now());
                }
            });
            return;
        }
        // The rows must be written first, because the posting is given just the table and the
        // internal number to find them by.
        const auto writeAndPost = [&] {
            saved.write(change, m_rows, [&](Record& row, bool) { row.set("bbizszam", saved.bbizszam); });
            postDoubleEntryVoucher(books, change, m_rows, saved.bbizszam);
        };
        if (saved.isStored()) {
            // Must come before postAgain(), which gathers the voucher's earlier items from the
            // open ones only: settled items have to be moved back there first.
            unpost(change, saved.bbizszam);
            postAgain(books, change, saved.bbizszam, writeAndPost);
        } else {
            // Issued inside the transaction and before writing, as the rows take their internal
            // number from the copy.
            saved.bbizszam = issueVoucherNumber(context, change, head());
            writeAndPost();
        }
    });
    if (!stored)
        return false;
    // The voucher is stored: the form holds it as stored even where its records cannot be read back now.
    draft = saved;
    context.afterSave([&] { draft = egybizbe(saved.records); });
    context.status("Bizonylat rögzítve!");
    return true;
}

// A stored voucher that keeps its number passes at once, since its own rows would make the number
// look taken. A new or changed number must not occur on any row.
void DoubleEntryJournal::checkTypedNumber(const VoucherDraft& draft) const
{
    if (draft.bbizszam.trimmed().isEmpty())
        throw Failure("Adja meg a belső bizonylatszámot!");
    if (draft.isStored()) {
        const std::optional<Row<Xtetel>> loaded = m_rows.at(draft.records.front());
        if (loaded && (*loaded)->bbizszam == draft.bbizszam)
            return;
    }
    if (!m_rows.rows(Xtetel::by::belső, draft.bbizszam).empty())
        throw Failure("Ez a belső bizonylatszám már foglalt: " + draft.bbizszam);
}

/// The items know only the internal number, so its rows of other dates are taken back and posted again too.
/// Its settled groups open again, so that posting it again finds its items among the open ones.
void DoubleEntryJournal::unpost(Change& change, const QString& bbizszam)
{
    for (const Row<Xtetel>& row : m_rows.rows(Xtetel::by::belső, bbizszam))
        change.update(row, [](Xtetel& unposted) { unposted.konyvelt.clear(); });
    folyo_vissza(books, change, bbizszam);
}

bool DoubleEntryJournal::remove(const VoucherDraft& draft)
{
    const QString& number = draft.bbizszam;
    if (!context.confirm("Biztosan törölni akarja  a " + number + " bizonylatot?", Icon::QuestionDefaultNo))
        return false;
    int count = 0;
    const bool removed = context.transact([&](Change& change) {
        // Rows with the same internal number but another external number stay. The count reported
        // to the user covers the rows of m_rows, not the posted or current-account items.
        count = removeCarrying(change, m_rows.rows(Xtetel::by::belső, number), draft.bizszam);
        if (!isPostedItems())
            removeCarrying(change, books.tetel.rows(Tetel::by::belső, number), draft.bizszam);
        // Settled groups return to the open items first, so that the removal below finds the
        // voucher's items among them.
        folyo_vissza(books, change, number);
        // Copied before the removal, because the invoices can be marked again only once the
        // payments are gone, and by then the rows can no longer tell which invoices they belonged
        // to.
        const std::vector<Folyo> items = books.folyo.rows(Folyo::by::bizonylat, number).values();
        removeCarrying(change, books.folyo.rows(Folyo::by::bizonylat, number), draft.bizszam);
        for (const Folyo& item : items)
            markInvoiceOf(change, books.folyo, item);
    });
    if (removed)
        context.messagebox2(rightAligned(QString::number(count), 10) + " tétel törlése kész!",
                            Icon::Information);
    return removed;
}

// Posts the whole journal in one transaction; the message appears only if that succeeds.
void DoubleEntryJournal::postAll()
{
    if (context.transact([this](Change& change) { postDoubleEntryJournal(books, change, m_rows); }))
        context.messagebox2("Könyvelés kész!", Icon::Information);
}

// Fills an empty journal with opening rows made from the closing rows in the folder that the ELOEV
// setting names.
bool DoubleEntryJournal::atfordit()
{
    return context.transact([this](Change& change) {
        const QString folder = joinPath(context.cegpath, setup(context, "ELOEV").text());
        const TableOf<Xtetel> closing = nuse<Xtetel>(context, joinPath(folder, "ztetel.dbf"));
        // The lock comes before the test for rows, so that two workstations cannot both find the
        // journal empty and add the opening twice. The one that comes second adds nothing.
        change.flc(m_rows);
        // Another workstation may have answered the same question first.
        if (!m_rows.rows().empty())
            return;
        for (const Row<Xtetel>& row : closing.rows())
            change.add(m_rows, openingRow(*row, context));
    });
}

} // namespace talvoro
