/*
 * Holds a voucher while it is being entered: the head fields and a list of lines, one of which is
 * current. The `take` methods run after the user has entered something and carry it on to the
 * fields that depend on it, such as code to accounts, partner to terms, and amount to base and
 * VAT. A new voucher starts with one blank line, a stored row is loaded as a single line, and the
 * list is never left empty. Open invoices can fill the current line or add further ones.
 */
#include "partners/rules/voucher.h"

#include "partners/rules/external_number.h"

namespace talvoro {

namespace {

constexpr int textWidth = 25;

} // namespace

Voucher::Voucher(VoucherJournal& journal, Date date)
    : journal(journal), bizkelt(date), ekelt(date), afakelt(date), day(date.day()), lines{blankLine()}
{}

Voucher::Voucher(VoucherJournal& journal, const Row<PartnerRow>& row) : journal(journal)
{
    load(row);
}

// True means that the stored row had changed and was loaded over what was typed. If the row no
// longer exists, the fields stay as they are and the result is false.
bool Voucher::takeStoredAgain()
{
    if (!m_modified || m_seen.standing() != SeenRows::Standing::Changed)
        return false;
    const std::optional<Row<PartnerRow>> now = journal.rows().at(m_modified->number());
    if (now)
        load(*now);
    return now.has_value();
}

void Voucher::load(const Row<PartnerRow>& row)
{
    m_modified = row;
    m_seen = SeenRows(journal.rows(), std::vector{row});
    bbizszam = row->bbizszam;
    bizszam = row->bizszam;
    bizkelt = row->bizkelt;
    ekelt = row->ekelt;
    afakelt = row->afakelt;
    day = bizkelt.day();
    penzforgal = row->penzforgal;
    total = 0;
    lines = {withFieldsOf<Bbiz>(*row)};
    current = 0;

    Bbiz& loaded = line();
    // Marks the line that stands for the stored row; `payMarked` clears it on the lines it adds.
    loaded.rewrites = true;
    // The base is not stored, so it is derived: 1270 with 270 of VAT gives 1000. In a currency
    // journal `osszeg` is then replaced by the currency amount, while base and VAT stay in
    // forints.
    loaded.alap = row->osszeg - row->afa;
    loaded.folyo_jel = journal.partnerKindOf(code());
    loaded.szlahiv_k = code().szlahiv_k;
    loaded.neve = partnerName();
    if (journal.isInForeignCurrency())
        loaded.osszeg = journal.receives(code()) ? row->bevet : row->kiad;
    if (journal.kind() == u'P')
        m_offersReceipts = journal.receives(code());
}

Bbiz Voucher::blankLine() const
{
    Bbiz blank;
    blank.folyo_jel = journal.partnerKindOf({});
    if (journal.isInForeignCurrency())
        blank.arfolyam = journal.head()->arfolyam;
    return blank;
}

void Voucher::addLine()
{
    Bbiz added = blankLine();
    // The invoice's item in the current account follows its last row.
    if (journal.holdsInvoices())
        for (QString Bbiz::*member : {&Bbiz::vevo, &Bbiz::szallito, &Bbiz::neve, &Bbiz::eszsz, &Bbiz::fizmod})
            added.*member = line().*member;
    // The index is set before the line is added, when the size is still the new line's position.
    // The copying above must come earlier, because `line()` would already mean the new line.
    current = std::ssize(lines);
    lines.push_back(added);
}

void Voucher::removeLine()
{
    if (lines.size() == 1)
        return;
    lines.erase(lines.begin() + current);
    // Removing the last of three lines moves the current one back from index 2 to 1; otherwise the
    // index stays and points to the line that followed.
    current = std::min<int>(current, std::ssize(lines) - 1);
}

void Voucher::beginNext()
{
    // The text must be read before the lines are replaced. The dates are left alone, so the next
    // voucher starts with the same ones.
    const QString text = keepsText ? lines.front().szoveg : QString();
    lines = {blankLine()};
    current = 0;
    line().szoveg = text;
    bizszam = countsUp ? nextExternalNumber(bizszam, journal.context.cegevm) : QString();
    bbizszam.clear();
    total = 0;
}

// The head of the voucher.

void Voucher::warnOfRepeatedNumber() const
{
    // Merely warns. A stored voucher finds its own row too, so that one is told apart by its
    // record number.
    const auto holder =
        bizszam.isEmpty() ? std::nullopt : journal.rows().find(PartnerRow::by::bizonylat, bizszam);
    if (holder && (isNew() || holder->number() != m_modified->number()))
        journal.context.messagebox2("Van már ilyen bizonylatszám " + (*holder)->bizkelt.text() + "-re!",
                                    Icon::Information);
}

void Voucher::warnOfOtherYear(Date date) const
{
    if (date.year() != journal.context.year())
        journal.context.messagebox2("Rossz az év!", Icon::Stop);
}

void Voucher::takeDate()
{
    warnOfOtherYear(bizkelt);
    // A stored voucher keeps its `ekelt` when its date is corrected.
    if (isNew())
        ekelt = bizkelt;
    afakelt = bizkelt;
    day = bizkelt.day();
}

bool Voucher::takeDay()
{
    if (bizkelt.isEmpty())
        bizkelt = journal.context.today();
    // Combines the typed day with the month already in the date. Day 31 in April gives an empty
    // date, which is refused before the voucher's dates are touched.
    const Date date(bizkelt.year(), bizkelt.month(), day);
    if (date.isEmpty())
        return journal.context.refuse(dayRefusal(bizkelt, day));
    bizkelt = afakelt = date;
    if (journal.kind() == u'P')
        ekelt = date;
    return true;
}

void Voucher::takeSecondDate()
{
    if (!journal.holdsInvoices())
        return;
    // Differing dates set "U" over whatever was there, while equal dates fill in "K" only when the
    // field is blank.
    if (ekelt != bizkelt)
        line().fizmod = "U";
    else if (line().fizmod.isEmpty())
        line().fizmod = "K";
}

// The current line.

Jogcim Voucher::code() const
{
    return journal.codeOf(line().jogcim);
}

Filter Voucher::offeredCodes() const
{
    // Until `m_offersReceipts` is set, codes of both directions are offered; afterwards just those
    // of the same direction.
    return journal.usableCodes() && Filter::of<Jogcim>([this](const Jogcim& code) {
               return !m_offersReceipts || journal.receives(code) == *m_offersReceipts;
           });
}

void Voucher::takeCode(const Jogcim& code)
{
    Bbiz& taken = line();
    taken.jogcim = code.jogcim;
    taken.folyo_jel = journal.partnerKindOf(code);
    // A partner of the other side would remain on the line unseen, so it is cleared, and the name
    // goes when no partner is left.
    if (taken.folyo_jel == "S")
        taken.vevo.clear();
    if (taken.folyo_jel == "V")
        taken.szallito.clear();
    if (taken.vevo.isEmpty() && taken.szallito.isEmpty())
        taken.neve.clear();
    taken.afajel = code.afa_jel;
    taken.aszsz = code.aszsz;
    taken.afa_sor = code.afa_sor;
    taken.szlahiv_k = code.szlahiv_k;
    taken.szoveg = code.szoveg;
    taken.fszsz = code.eszsz;
    // The series depends on the first line's code, even when another line is current, and the
    // preview must follow the assignment of `jogcim` above.
    if (isNew())
        bbizszam = previewVoucherNumber(journal.context, *journal.head(),
                                        journal.seriesOf(journal.codeOf(lines.front().jogcim)));
    m_offersReceipts.reset();
}

bool Voucher::needsReference() const
{
    return requiresInvoiceReference(code());
}

// One is the neutral rate: in a forint journal, or while no rate is given, amounts can be
// multiplied and divided by it without a zero check.
Money Voucher::rate() const
{
    return journal.isInForeignCurrency() && !line().arfolyam.isZero() ? line().arfolyam : Money(1);
}

void Voucher::takeRate()
{
    // Clearing `picked` makes `takeAmount` convert again; otherwise the forints taken from an
    // invoice would outlast the new rate.
    line().picked = 0;
    takeAmount();
    journal.keepRate(line().arfolyam);
}

// VAT is what the rounded base leaves, so the two always add up to the gross: 1270 at 27 percent
// gives 1000 and 270, and 100 gives 79 and 21. A `forditott` of "I" counts as zero percent, and
// the whole gross becomes the base.
void Voucher::split(Money gross)
{
    const Afak vat = afak.findOrBlank(line().afajel);
    const Fraction percent = vat.forditott == "I" ? Fraction() : Fraction(vat.szaz);
    line().alap = roundToWhole(Fraction(gross) * 100 / (percent + 100));
    line().afa = gross - line().alap;
}

void Voucher::takeAmount()
{
    Bbiz& typed = line();
    // An invoice's own forints are not to be rounded anew just because entry passes through the box.
    if (typed.picked.isZero() || typed.picked != typed.osszeg) {
        typed.picked = 0;
        split(roundToWhole(Fraction(typed.osszeg) * rate()));
    }
    journal.putOnItsSide(typed, typed.osszeg);
}

void Voucher::takeVatCode()
{
    Bbiz& typed = line();
    // Splits even an amount picked from an invoice, because a new code changes the shares.
    // `szamlafa` is filled only while it is zero, so a typed value survives.
    split(roundToWhole(Fraction(typed.osszeg) * rate()));
    if (typed.afa.isZero() && !typed.osszeg.isZero())
        typed.aszsz.clear();
    if (typed.szamlafa.isZero())
        typed.szamlafa = typed.afa;
}

// Partners.

std::optional<Row<Szallito>> Voucher::typedSupplier() const
{
    if (!line().szallito.isEmpty())
        return szallito.find(line().szallito);
    // With no supplier typed, the first one whose own code matches the line's is proposed. The
    // empty test keeps suppliers without a code from matching a line without one.
    return szallito.findIf([&wanted = line().jogcim](const Szallito& supplier) {
        return !wanted.isEmpty() && supplier.jogcim == wanted;
    });
}

void Voucher::takeSupplier(const Szallito& supplier)
{
    line().szallito = supplier.szkod;
    penzforgal = supplier.penzforgal;
    takePartner(supplier.szneve, supplier.szszam);
    takeTerms(supplier.fiznap, supplier.fizmod);
    beginTextWith(supplier.rszneve);
}

void Voucher::takeCustomer(const Vevo& customer)
{
    line().vevo = customer.vkod;
    takePartner(customer.rneve, customer.szszam);
    const QString shortName = customer.rneve.trimmed();
    // A text that already begins with this name shows that the customer was taken before, so the
    // text and the terms are not overwritten.
    if (!shortName.isEmpty() && line().szoveg.startsWith(shortName))
        return;
    takeTerms(customer.fiznap, customer.fizmod);
    beginTextWith(shortName);
}

void Voucher::takePartner(const QString& name, const QString& ownAccount)
{
    line().neve = name;
    line().eszsz = ownAccount.isEmpty() ? journal.head()->fszsz : ownAccount;
}

void Voucher::takeTerms(int days, const QString& fizmod)
{
    // Terms apply to new invoices alone: 10 March with 8 days gives 18 March. On a stored voucher
    // they would replace dates already agreed.
    if (!journal.holdsInvoices() || !isNew())
        return;
    ekelt = bizkelt + days;
    line().fizmod = fizmod;
}

void Voucher::beginTextWith(const QString& shortName)
{
    // The last trim is for a cut that falls just after a space.
    line().szoveg = (shortName.trimmed() + ' ' + code().szoveg).trimmed().left(textWidth).trimmed();
}

void Voucher::clearPartner()
{
    partnerCode().clear();
    line().neve.clear();
}

QString& Voucher::partnerCode()
{
    return partnerSide() == PartnerSide::Customer ? line().vevo : line().szallito;
}

PartnerSide Voucher::partnerSide() const
{
    // Whatever is not "V" counts as a supplier here, a blank mark included; `partnerName` does
    // tell the blank apart.
    return line().folyo_jel == "V" ? PartnerSide::Customer : PartnerSide::Supplier;
}

QString Voucher::partnerName() const
{
    if (line().folyo_jel == "V")
        return vevo.findOrBlank(line().vevo).vneve;
    return line().folyo_jel == "S" ? szallito.findOrBlank(line().szallito).szneve : QString();
}

// The invoices that a line pays.

Voucher::Offer Voucher::offeredInvoices() const
{
    if (journal.holdsInvoices() || !line().szlahiv.isEmpty())
        return {};
    const PartnerSide side = partnerSide();
    Offer offer{
        openInvoices(journal.books.folyo, side, side == PartnerSide::Customer ? line().vevo : line().szallito)};
    // Counted before the invoices on other lines are dropped. With two open and one already used,
    // one is offered but `isSingle` is false.
    offer.isSingle = offer.invoices.size() == 1;
    std::erase_if(offer.invoices, [this](const OpenInvoice& invoice) {
        return !invoice.szszam.isEmpty() && std::ranges::count(lines, invoice.szszam, &Bbiz::szlahiv) > 0;
    });
    return offer;
}

void Voucher::payInFull(OpenInvoice invoice)
{
    invoice.marad = remainingOf(invoice);
    fillFrom(invoice);
    // `fillFrom` puts the whole amount into the base with no VAT, and the split then divides it by
    // the line's VAT code.
    split(line().alap);
}

void Voucher::payMarked(const std::vector<OpenInvoice>& invoices)
{
    // Copied before the first invoice is filled in, so the added lines share the code and text but
    // not the first invoice's data. The first invoice takes the current line, and an empty list
    // changes nothing.
    Bbiz pattern = line();
    pattern.rewrites = false;
    for (const OpenInvoice& invoice : invoices) {
        if (&invoice != &invoices.front()) {
            current = std::ssize(lines);
            lines.push_back(pattern);
        }
        fillFrom(invoice);
    }
}

void Voucher::fillFrom(const OpenInvoice& invoice)
{
    Bbiz& paying = line();
    const bool ofCustomer = partnerSide() == PartnerSide::Customer;
    if (ofCustomer && paying.vevo != invoice.ceg)
        takeCustomer(vevo.findOrBlank(invoice.ceg));
    if (!ofCustomer && paying.szallito != invoice.ceg)
        takeSupplier(szallito.findOrBlank(invoice.ceg));
    // Set again after the partner was taken, because a code missing from the master yields a blank
    // record that would have emptied it.
    paying.vevo = ofCustomer ? invoice.ceg : QString();
    paying.szallito = ofCustomer ? QString() : invoice.ceg;
    paying.szlahiv = invoice.szszam;
    paying.fszsz = invoice.fszsz;

    const bool inCurrency = journal.isInForeignCurrency();
    // Equal `picked` and `osszeg` tell `takeAmount` to leave the forints below alone until the
    // user changes the amount.
    paying.osszeg = paying.picked = inCurrency ? amountInCurrency(invoice) : invoice.marad;
    paying.alap = inCurrency && !invoice.deviza_ert.isZero() ? roundToWhole(Fraction(paying.osszeg) * rate())
                                                             : invoice.marad;
    paying.afa = 0;
    journal.putOnItsSide(paying, paying.osszeg);
}

Money Voucher::amountInCurrency(const OpenInvoice& invoice) const
{
    if (invoice.deviza_ert.isZero())
        return roundTo(Fraction(invoice.marad) / rate(), 2);
    const Money paid = paidInCurrency(journal.books.folyo, {partnerSide(), invoice.ceg, invoice.szszam});
    // A part payment takes the same share of the currency as of the forints. With 100 invoiced, 40
    // paid, and 12,000 of the remaining 24,000 forints to pay, it is 60 * 12,000 / 24,000 = 30.
    return roundTo(Fraction(invoice.deviza_ert - paid) * invoice.marad / remainingOf(invoice), 2);
}

// Totals.

Money Voucher::sumOf(Money Bbiz::*amount) const
{
    Money sum;
    for (const Bbiz& each : lines)
        sum += each.*amount;
    return sum;
}

Money Voucher::grossTotal() const
{
    // In a B journal payments count against receipts, so the total can be negative; elsewhere it
    // is base plus VAT in forints.
    return journal.kind() == u'B' ? sumOf(&Bbiz::bevet) - sumOf(&Bbiz::kiad)
                                  : sumOf(&Bbiz::alap) + sumOf(&Bbiz::afa);
}

void Voucher::moveAmountToTotal()
{
    // The line's amount is emptied in the same step, and `takeAmount` then brings its base, VAT
    // and side to zero as well.
    total = std::exchange(line().osszeg, 0);
    takeAmount();
}

void Voucher::completeTotal()
{
    if (!line().osszeg.isZero())
        return;
    // Runs while the amount is still zero, so that the line's old base and VAT are gone before
    // `remainder` is asked.
    takeAmount();
    line().osszeg = remainder();
}

} // namespace talvoro
