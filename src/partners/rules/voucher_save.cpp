/*
 * Checks a typed voucher and stores it. checkVoucher returns the first refusal it meets, the
 * head's before the lines'. saveVoucher builds a Save, whose store() runs inside one transaction:
 * it takes the number, writes the rows and the balance, posts them, marks the invoices and adds a
 * history record. followUp() runs only after that transaction has succeeded, and works from the
 * number and the completed lines that store() left behind.
 */
#include "partners/rules/voucher_save.h"

#include "ledger/rules/current_account.h"
#include "ledger/rules/partner_posting.h"
#include "ledger/rules/periods.h"
#include "ledger/rules/special_vat.h"
#include "partners/rules/voucher_history.h"

namespace talvoro {

namespace {

std::optional<Refusal> checkLine(const Bbiz& line, const Fejek& head)
{
    if (line.jogcim.isEmpty())
        return Refusal{"Nincs jogcímkód!", "jogcim"};
    // The posted gross is built from alap and afa, so a filled osszeg is not enough when both of
    // these are zero.
    if (line.osszeg.isZero() || (line.alap.isZero() && line.afa.isZero()))
        return Refusal{"Nulla az összeg!", "osszeg"};
    // Only bareCode may go without an account, which is why the next check skips an empty one: the
    // line's account must differ from the journal's own.
    if (line.fszsz.isEmpty() && line.jogcim != bareCode)
        return Refusal{"Nincs kontírszám, csak összeg!", "fszsz"};
    if (!line.fszsz.isEmpty() && line.fszsz == head.fszsz)
        return Refusal{"Tartozik és követel számla egyezik!", "fszsz"};
    if (line.szoveg.isEmpty())
        return Refusal{"Nincs bizonylatszöveg!", "szoveg"};
    if (!line.afa.isZero() && line.aszsz.isEmpty())
        return Refusal{"Nincs ÁFA kontírszám!", "aszsz"};
    // A line on a partner's current account without the partner would post an item that belongs to nobody.
    if (line.folyo_jel == u"V" && line.vevo.isEmpty())
        return Refusal{"Nincs vevőkód!", "partner"};
    if (line.folyo_jel == u"S" && line.szallito.isEmpty())
        return Refusal{"Nincs szállítókód!", "partner"};
    return std::nullopt;
}

/// One save. It works on copies of the lines, so that a failure leaves the typed voucher as it is.
class Save {
public:
    explicit Save(const Voucher& voucher) : m_voucher(voucher) {}

    void store(Change& change)
    {
        // The number comes first because completed() writes it on each line. storeLines then fills
        // m_changed, which the VAT and invoice steps below read.
        takeNumber(change);
        storeLines(change);
        m_specialVat.kulafa(change, m_journal.rows(), m_changed);
        konyvtet(m_journal.books, change, *m_journal.head(), m_number);
        m_journal.markInvoices(change, m_changed);
        // The other rows of a modified voucher have been posted again too.
        if (!m_voucher.isNew())
            m_journal.markInvoices(change, m_journal.rows().rows(PartnerRow::by::belső, m_number).values());
        addToHistory(change);
    }

    void followUp() const
    {
        m_specialVat.announce();
        // m_lines holds the lines as they were stored, with the number filled in. A line that pays
        // no invoice gives no key and is passed over.
        for (const Bbiz& line : m_lines) {
            const auto invoice = m_journal.invoicePaidBy(withFieldsOf<PartnerRow>(line));
            if (invoice && !isKnownInvoice(m_journal.books.folyo, *invoice, m_number))
                m_context.messagebox2("Ismeretlen számla!", Icon::Information);
        }
        handOverAsset("KISER", "kisertek");
        handOverAsset("ESZKO", "eszkoz");
    }

private:
    void takeNumber(Change& change)
    {
        // A new voucher draws its number by the code of its first line. A modified one keeps its
        // number, and the rows it was loaded from are locked and compared before any line is
        // written.
        if (m_voucher.isNew()) {
            m_number = m_journal.beginVoucher(change, m_voucher.lines.front().jogcim);
        } else {
            m_number = m_voucher.bbizszam;
            change.rlc(m_journal.head());
            m_voucher.seen().lock(change, voucherStoredMeanwhile);
            folyo_vissza(m_journal.books, change, m_number);
        }
    }

    // Takes the line by value and fills in what the head holds for all lines, so the typed line
    // stays untouched.
    Bbiz completed(Bbiz line) const
    {
        line.bbizszam = m_number;
        line.bizszam = m_voucher.bizszam;
        line.bizkelt = m_voucher.bizkelt;
        line.mikor = m_context.now();
        line.ki = m_context.fkod;
        // Lines of a bank journal keep the ekelt they were typed with; in the other journals the
        // head's date replaces it.
        if (m_journal.kind() != u'B')
            line.ekelt = m_voucher.ekelt;
        if (m_journal.kind() == u'S') {
            line.afakelt = m_voucher.afakelt;
            line.penzforgal = m_voucher.penzforgal;
        }
        const Money gross = line.alap + line.afa;
        // This must come before osszeg is overwritten. With osszeg 100, alap 30000 and afa 8100, a
        // journal in foreign currency gets 100 in bevet or kiad, a forint journal 38100; osszeg
        // becomes 38100 in both.
        m_journal.putOnItsSide(line, m_journal.isInForeignCurrency() ? line.osszeg : gross);
        line.osszeg = gross;
        return line;
    }

    void storeLines(Change& change)
    {
        Money movement;
        for (const Bbiz& typed : m_voucher.lines) {
            const Bbiz& line = m_lines.emplace_back(completed(typed));
            // This reference lasts only until m_changed grows again, which happens in the update
            // below, so `row` must not be read after that.
            const PartnerRow& row = m_changed.emplace_back(withFieldsOf<PartnerRow>(line));
            movement += movementOf(row);
            if (!line.rewrites) {
                change.add(m_journal.rows(), row);
                continue;
            }
            // A line with `rewrites` set needs modified() to hold a row, as it is dereferenced
            // here.
            change.update(*m_voucher.modified(), [&](PartnerRow& stored) {
                // The old row is copied before copyFields overwrites it. Its amount leaves the
                // balance: a receipt changed from 1000 to 1500 moves it by 1500 - 1000 = 500. Its
                // invoice is marked again as well, since the line may now pay another one.
                movement -= movementOf(m_changed.emplace_back(stored));
                copyFields(line, stored);
            });
        }
        // The balance is changed once, by the net movement of all the lines.
        m_journal.addToBalance(change, movement);
    }

    void addToHistory(Change& change) const
    {
        // A voucher without a bizszam is listed under its internal number. The amount is the gross
        // of all lines, and jel is "U" for a new voucher, "M" for a modified one.
        change.add(m_history, {.bizszam = m_voucher.bizszam.isEmpty() ? m_number : m_voucher.bizszam,
                               .kelt = m_voucher.bizkelt,
                               .osszeg = m_voucher.sumOf(&Bbiz::alap) + m_voucher.sumOf(&Bbiz::afa),
                               .jel = m_voucher.isNew() ? "U" : "M"});
    }

    /// Opens an asset register for the first line that is booked to the parameter's account.
    void handOverAsset(const QString& parameter, const QString& form) const
    {
        const QString account = setup(m_context, parameter).text();
        const auto line =
            std::ranges::find_if(m_lines, [&](const Bbiz& line) { return line.fszsz.startsWith(account); });
        // Each string starts with an empty one, so without the first test an unset parameter would
        // match the first line and open the form.
        if (!account.isEmpty() && line != m_lines.end())
            m_context.run(form, {line->bizszam, line->alap, line->bizkelt});
    }

    // The order of these members matters: the journal is reached through the voucher, and the
    // context through the journal.
    const Voucher& m_voucher;
    VoucherJournal& m_journal = m_voucher.journal;
    Context& m_context = m_journal.context;
    // Opened when the Save is built, before the voucher's transaction begins, because creating a
    // missing table takes a transaction of its own.
    const TableOf<History> m_history = openHistory(m_context);
    SpecialVat m_specialVat{m_journal.books};
    QString m_number;
    std::vector<Bbiz> m_lines;
    std::vector<PartnerRow> m_changed; ///< the rows that were written, and the one that was overwritten
};

} // namespace

std::optional<Refusal> checkVoucher(const Voucher& voucher)
{
    const VoucherJournal& journal = voucher.journal;
    // A cash voucher may lack a bizszam, and so may one whose current line has bareCode.
    if (journal.kind() != u'P' && voucher.bizszam.isEmpty() && voucher.line().jogcim != bareCode)
        return Refusal{"Nincs bizonylatszám!", "bizszam", voucher.current};
    if (voucher.bizkelt.isEmpty())
        return Refusal{"Nincs bizonylat kelt!", "bizkelt", voucher.current};
    if (voucher.bizkelt.year() != journal.context.year())
        return Refusal{"Rossz a dátum éve!", "bizkelt", voucher.current};
    for (int line = 0; line < std::ssize(voucher.lines); ++line)
        if (const std::optional<Refusal> refusal = checkLine(voucher.lines[line], *journal.head()))
            return Refusal{refusal->message, refusal->field, line};
    return std::nullopt;
}

bool saveVoucher(const Voucher& voucher)
{
    Context& context = voucher.journal.context;
    if (isInClosedPeriod(nuse<Idoszak>(context), voucher.bizkelt))
        context.messagebox2("Zárt az időszak!", Icon::Information);
    Save save(voucher);
    if (!context.transact([&](Change& change) { save.store(change); }))
        return false;
    // The voucher is stored whatever happens now, and must not be offered for a second save.
    context.afterSave([&] { save.followUp(); });
    return true;
}

} // namespace talvoro
