/*
 * Sets a partner's open items against each other and books the marked amounts as one voucher. The
 * journal head fixes the mode on construction; choosing a partner stores its codes and refills
 * both lists, after which marks and remainders are changed through OffsetList. The lists must
 * balance before confirm writes anything. It then numbers, writes and posts the voucher and marks
 * the invoices in one transaction, and prints the report after the save.
 */
#include "partners/rules/compensation.h"

#include "framework/output.h"
#include "ledger/rules/current_account.h"
#include "ledger/rules/double_entry_posting.h"
#include "ledger/rules/journals.h"
#include "ledger/rules/voucher_numbers.h"

namespace talvoro {

namespace {

using Mode = Compensation::Mode;

// Y needs no particular account, while F is told apart by the first digit of the head's account.
// Another journal throws, so no Compensation can be built on it.
Mode modeOf(const Fejek& head)
{
    if (head.naplo == u"Y")
        return Mode::Compensation;
    if (head.naplo != u"F")
        throw Failure("Nincs ilyen naplófej:" + journalMark(head));
    if (head.fszsz.startsWith(u'3'))
        return Mode::CustomerCorrection;
    return head.fszsz.startsWith(u'4') ? Mode::SupplierCorrection : Mode::None;
}

// The part of the open amount that is set off: 500 open with 120 left gives 380.
Money usedOf(const OffsetItem& item)
{
    return item.kell ? item.hatralek - item.marad : 0;
}

/// `side` is where the list's items normally stand.
OffsetItem listed(const Folyo& item, bool inFirstList, Side side)
{
    // An invoice of 1000 on its own side with 300 on the other has 700 open.
    const Money own = side == Side::Debit ? item.tartozik : item.kovetel;
    const Money matched = side == Side::Debit ? item.kovetel : item.tartozik;
    return {.k = inFirstList ? "S" : "V",
            .szszam = item.szlahiv,
            .iktszam = item.bbizszam,
            .szkelt = inFirstList ? item.kelt : Date(),
            .fizhat = item.fizhat,
            .fizmod = item.fizmod,
            .brutto = own,
            .hatralek = own - matched,
            .tkelt = inFirstList ? Date() : item.kelt,
            .fszsz = item.fszsz};
}

} // namespace

Money OffsetList::total() const
{
    Money sum;
    for (const Row<OffsetItem>& item : rows.rows())
        sum += usedOf(*item);
    return sum;
}

void OffsetList::set(RecordNumber number, OffsetItem item)
{
    if (!item.kell)
        item.marad = 0;
    rows.replace(number, item);
}

// The callback gets the present mark and returns the new one, so it can set, clear or invert.
// Items that stay marked keep their remainder.
void OffsetList::markAll(const std::function<bool(bool)>& marked)
{
    for (Row<OffsetItem> item : rows.rows()) {
        item.fields.kell = marked(item->kell != 0);
        set(item.number(), *item);
    }
}

// mode is read from the journal's head, so journal must stay declared before it.
Compensation::Compensation(Context& context, const QString& journalTable)
    : journal(context, journalTable), mode(modeOf(*journal.head()))
{}

QString Compensation::title() const
{
    return mode == Mode::Compensation ? "Kompenzálás" : "Korrekcós segédablak";
}

QString Compensation::firstTitle() const
{
    return mode == Mode::CustomerCorrection ? "Vevői számlák" : "Szállítói számlák";
}

QString Compensation::secondTitle() const
{
    return mode == Mode::Compensation ? "Vevői számlák" : "Befizetések";
}

void Compensation::choose(const Szallito& supplier)
{
    supplierCode = supplier.szkod;
    customerCode = supplier.vkod;
    partnerName = supplier.szneve;
    fillLists();
}

void Compensation::choose(const Vevo& customer)
{
    // A customer does not name its supplier record, so the link is followed backwards through
    // vkod. Without a match the code becomes a dash.
    const auto asSupplier =
        journal.szallito.findIf([&](const Szallito& firm) { return firm.vkod == customer.vkod; });
    supplierCode = asSupplier ? (*asSupplier)->szkod : "-";
    customerCode = customer.vkod;
    partnerName = customer.vneve;
    fillLists();
}

void Compensation::fillLists()
{
    folyos.rows.clear();
    folyov.rows.clear();
    // A partner may lack a code on one side; its list then stays empty instead of being looked up
    // under an empty code.
    const auto itemsOf = [this](const QString& partner) {
        return partner.isEmpty() ? std::vector<Folyo>()
                                 : journal.books.folyo.rows(Folyo::by::cég, partner).values();
    };
    if (mode == Mode::Compensation) {
        for (const Folyo& item : itemsOf(supplierCode))
            if (item.fszsz.startsWith(u'4') && item.naplo.startsWith(u'S'))
                folyos.rows.append(listed(item, true, Side::Credit));
        for (const Folyo& item : itemsOf(customerCode))
            if (item.fszsz.startsWith(u'3') && item.naplo.startsWith(u'V'))
                folyov.rows.append(listed(item, false, Side::Debit));
    } else {
        const bool ofCustomer = mode == Mode::CustomerCorrection;
        const QString account = journal.head()->fszsz;
        for (const Folyo& item : itemsOf(ofCustomer ? customerCode : supplierCode)) {
            const bool isInvoice = item.naplo.startsWith(ofCustomer ? u'V' : u'S');
            // Customer invoices and supplier payments stand in debit, supplier invoices and
            // customer payments in credit. Comparing the two flags yields just that.
            const Side side = isInvoice == ofCustomer ? Side::Debit : Side::Credit;
            if (item.fszsz == account)
                (isInvoice ? folyos : folyov).rows.append(listed(item, isInvoice, side));
        }
    }
    folyos.rows.first();
    folyov.rows.first();
}

Money Compensation::excessOf(const OffsetList& list) const
{
    // The list is recognised by its address, so pass folyos or folyov itself; a copy would be
    // measured against folyos.
    return list.total() - (&list == &folyos ? folyov : folyos).total();
}

void Compensation::leaveExcessOpen(OffsetList& list)
{
    if (std::optional<Row<OffsetItem>> item = list.rows.current()) {
        const Money excess = excessOf(list);
        // If folyos gives 1000 and folyov 700, a marked current item without a remainder keeps 300
        // open and the totals meet. In folyos the remainder cannot exceed the open amount: with
        // 200 open, 200 is left and 100 of excess remains.
        item->fields.marad = &list == &folyos ? std::min(excess, (*item)->hatralek) : excess;
        list.set(item->number(), **item);
    }
}

// Builds one voucher row from an item, relying on the list mark k set by listed(). A correction
// fills one account and one amount. A compensation also books the head's account on the other
// side: a supplier invoice of 400 debits its own account and credits the head's, a customer
// invoice does the reverse, so with balanced lists the head's account ends at zero.
Xtetel Compensation::journalRow(const OffsetItem& item, const Fejek& head) const
{
    const bool inFirstList = item.k == u"S";
    const bool isCompensation = mode == Mode::Compensation;
    const bool ofCustomer = isCompensation ? !inFirstList : mode == Mode::CustomerCorrection;
    // What clears an item stands on the side opposite its own.
    const bool debitsPartner = inFirstList != (mode == Mode::CustomerCorrection);

    Xtetel row{.bizkelt = bizkelt, .szoveg = "Átvezetés", .naplo = journalMark(head), .szlahiv = item.szszam};
    (ofCustomer ? row.vevo : row.szallito) = ofCustomer ? customerCode : supplierCode;
    (debitsPartner ? row.szsz : row.eszsz) = item.fszsz;
    (debitsPartner ? row.tartozik : row.kovetel) = usedOf(item);
    if (isCompensation) {
        (debitsPartner ? row.eszsz : row.szsz) = head.fszsz;
        row.tartozik = row.kovetel = usedOf(item);
    }
    return row;
}

InvoiceKey Compensation::invoiceOf(const OffsetItem& item) const
{
    const bool ofCustomer = item.fszsz.startsWith(u'3');
    return {ofCustomer ? PartnerSide::Customer : PartnerSide::Supplier,
            ofCustomer ? customerCode : supplierCode, item.szszam};
}

std::optional<QString> Compensation::confirm()
{
    Context& context = journal.context;
    Scratch<OffsetItem> q1;
    // The marked items are copied once, first list first, and the voucher and its report both work
    // from this copy.
    for (const OffsetList* list : {&folyos, &folyov})
        for (const Row<OffsetItem>& item : list->rows.rows())
            if (item->kell)
                q1.append(*item);

    QString number;
    const bool written = context.transact([&](Change& change) {
        // Checked before a number is issued, so an unbalanced voucher uses none up.
        if (!excessOf(folyos).isZero())
            throw Failure("Az egyenleg nem 0");
        const Row<Fejek> head = journal.head();
        number = issueVoucherNumber(context, change, head).toUpper();
        for (const Row<OffsetItem>& item : q1.rows()) {
            Xtetel row = journalRow(*item, *head);
            row.bbizszam = number;
            // An item that is marked but left wholly open gets no voucher row, though it still
            // appears in the report.
            if (!usedOf(*item).isZero())
                change.add(journal.rows(), row);
        }
        // Posted at once, so that each invoice shows what has been set off, and no payment or later
        // compensation is offered it again.
        postDoubleEntryVoucher(journal.books, change, journal.rows(), number);
        for (const Row<OffsetItem>& item : q1.rows())
            if (!usedOf(*item).isZero())
                markPaid(change, journal.books.folyo, invoiceOf(*item));
    });
    if (!written)
        return std::nullopt;
    // The voucher is stored and posted; its print only follows it.
    context.afterSave([&] {
        output(context, "kompenz",
               {q1,
                {{"cim", mode == Mode::Compensation ? "Kompenzálás" : "Folyószámla korrekció"},
                 {"bbizszam", number},
                 {"bizkelt", bizkelt},
                 {"kod", mode == Mode::CustomerCorrection ? customerCode : supplierCode},
                 {"nev", partnerName},
                 {"elso", firstTitle()},
                 {"masodik", secondTitle()}}});
    });
    return number;
}

} // namespace talvoro
