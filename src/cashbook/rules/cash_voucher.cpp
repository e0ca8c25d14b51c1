/*
 * Builds one cash-book voucher in memory and writes it to the cash book in a single transaction.
 * The constructors start either with one blank line or with the rows stored under a number; the
 * take methods then work on the head or on the line that `current` points to. Each entry keeps the
 * amounts consistent by re-dividing a gross sum into base and VAT, and `linesTotal` adds both back
 * up for comparison with `osszeg`. `save` runs `check` first, then `store`, and empties a new
 * voucher for the next one. Whether `m_saved` is empty decides between adding and changing
 * throughout.
 */
#include "cashbook/rules/cash_voucher.h"

#include "framework/tables.h"
#include "partners/rules/external_number.h"
#include "partners/rules/voucher_history.h"

namespace talvoro {

namespace {

constexpr int textWidth = 25;

/// A revenue's code begins with "1" and takes payable VAT; every other code takes deductible VAT.
QString vatDirectionOf(const QString& secondCode)
{
    return secondCode.startsWith(u'1') ? "F" : "L";
}

// "N" stands for no partner, the same mark that a code with an empty `partner` gives in `loaded`
// and `takeSecondCode`.
Kbiz blankLine()
{
    return {.folyo_jel = "N"};
}

// Both constructors call this in their initializer list, so the history is held exclusively before
// `load` reads any voucher rows.
TableOf<History> heldHistory(Context& context)
{
    TableOf<History> history = openHistory(context, Access::Exclusive);
    trimHistory(context, history);
    return history;
}

} // namespace

std::vector<Row<Naplo>> CashBook::voucher(const QString& bizszam) const
{
    std::vector<Row<Naplo>> lines = naplo.rows(Naplo::by::bizonylat, bizszam).toVector();
    // Record order matters beyond display: `store` pairs typed lines with saved rows by position.
    std::ranges::sort(lines, {}, &Row<Naplo>::number);
    return lines;
}

CashVoucher::CashVoucher(CashBook& book, Date date)
    : book(book), kelt(date), day(date.day()),
      inOneSum(setup(context, "AFAEG").text().trimmed() == u"Egyben"), lines{blankLine()},
      m_history(heldHistory(context))
{}

CashVoucher::CashVoucher(CashBook& book, const QString& number) : book(book), m_history(heldHistory(context))
{
    load(number);
}

bool CashVoucher::takeStoredAgain()
{
    if (isNew() || m_seen.standing() != SeenRows::Standing::Changed)
        return false;
    // A voucher given another number is still this one: it is shown under the number its lines carry now.
    QString number = m_saved.front()->bizszam;
    // The saved rows are followed one by one until a number is found that still has lines. If the
    // voucher was "12" and its first row now carries "12/1", the second pass finds "12/1" in use
    // and stops. The check after the loop covers a number taken from the last row.
    for (const Row<Naplo>& line : m_saved) {
        if (!book.voucher(number).empty())
            break;
        if (const std::optional<Row<Naplo>> now = book.naplo.at(line.number()))
            number = (*now)->bizszam;
    }
    if (book.voucher(number).empty())
        return false;
    load(number);
    return true;
}

void CashVoucher::load(const QString& number)
{
    m_saved = book.voucher(number);
    if (m_saved.empty())
        throw Failure("Nincs ilyen bizonylat: " + number);
    // Its lines are those that carry its number, whoever has added or taken some.
    m_seen = SeenRows(book.naplo, m_saved, [&book = book, number] {
        // `number` is captured by value because this function outlives the call to `load`, whose
        // parameter is only a reference.
        std::vector<RecordNumber> numbers;
        for (const Row<Naplo>& line : book.voucher(number))
            numbers.push_back(line.number());
        return numbers;
    });
    bizszam = m_saved.front()->bizszam;
    kelt = m_saved.front()->kelt;
    day = kelt.day();
    osszeg = 0;
    current = 0;
    lines.clear();
    for (const Row<Naplo>& row : m_saved) {
        lines.push_back(loaded(*row));
        osszeg += row->alap + row->afa;
    }
    // The gross is known only once every row has been added up, so it is put on the lines in a
    // second pass.
    for (Kbiz& line : lines)
        line.osszeg = osszeg;
}

Kbiz CashVoucher::loaded(const Naplo& row) const
{
    Kbiz line = withFieldsOf<Kbiz>(row);
    const Kkod code = book.kkod.findOrBlank(row.mnem2);
    line.rkodn2 = code.jelentes;
    line.folyo_jel = code.partner.isEmpty() ? "N" : code.partner;
    describePartner(line);
    return line;
}

void CashVoucher::describePartner(Kbiz& line) const
{
    if (line.folyo_jel == u"V")
        line.neve = book.vevo.findOrBlank(line.vkod).vneve;
    else if (line.folyo_jel == u"S")
        line.neve = book.szallito.findOrBlank(line.szkod).szneve;
}

// The head.

std::optional<Row<Naplo>> CashVoucher::holderOf(const QString& number) const
{
    // Rows in `m_saved` are passed over, so a stored voucher does not collide with itself. For a
    // new voucher that list is empty and any row with the number counts.
    for (const Row<Naplo>& row : book.naplo.rows(Naplo::by::bizonylat, number))
        if (row->bizszam == number
            && std::ranges::find(m_saved, row.number(), &Row<Naplo>::number) == m_saved.end())
            return row;
    return std::nullopt;
}

bool CashVoucher::takeNumber()
{
    bizszam = bizszam.trimmed().toUpper();
    const std::optional<Row<Naplo>> holder = bizszam.isEmpty() ? std::nullopt : holderOf(bizszam);
    if (!holder)
        return true;
    context.messagebox2("Van már ilyen bizonylatszám " + (*holder)->kelt.text() + "-re!", Icon::Information);
    // "12" in use becomes "12/1", and "12/1" becomes "12/2". The proposal is not looked up here;
    // returning false leaves it to be taken again. An empty number passes this method and is
    // refused in `check`.
    bizszam = bizszam.endsWith(u"/1") ? bizszam.chopped(2) + "/2" : bizszam + "/1";
    return false;
}

void CashVoucher::takeDate() const
{
    // This only warns and leaves the date as typed; `check` is what keeps a date of another year
    // from being saved.
    if (kelt.year() != context.year())
        context.messagebox2("Rossz az év!", Icon::Stop);
}

bool CashVoucher::takeDay()
{
    // Only the day is typed; month and year come from the voucher's date, or from today when it
    // has none. A refused day leaves `kelt` unchanged.
    const Date base = kelt.isEmpty() ? context.today() : kelt;
    const Date date(base.year(), base.month(), day);
    if (date.isEmpty())
        return context.refuse(dayRefusal(base, day));
    kelt = date;
    return true;
}

// The current line.

std::optional<Row<Kkod>> CashVoucher::codeOf(const QString& mnem) const
{
    return mnem.trimmed().isEmpty() ? std::nullopt : book.kkod.find(mnem.trimmed());
}

void CashVoucher::takeFirstCode(const Kkod& code)
{
    line().mnem1 = code.mnem;
}

std::vector<Row<Afak>> CashVoucher::offeredVatCodes() const
{
    const QString direction = vatDirectionOf(line().mnem2);
    std::vector<Row<Afak>> codes;
    for (const Row<Afak>& code : book.afak.rows(Afak::by::kód))
        if (code->irany == direction)
            codes.push_back(code);
    return codes;
}

std::optional<Row<Afak>> CashVoucher::vatCodeFor(const Kkod& code) const
{
    // The comparison is between texts, so an empty code and "0" both mean no VAT, while "05" goes
    // on to the lookup. A code found there still counts only if its direction fits the movement
    // code.
    if (code.afakod.isEmpty() || code.afakod <= u"0")
        return std::nullopt;
    const std::optional<Row<Afak>> vat = book.afak.find(code.afakod);
    if (!vat || (*vat)->irany != vatDirectionOf(code.mnem))
        return std::nullopt;
    return vat;
}

void CashVoucher::takeSecondCode(const Kkod& code, const QString& before)
{
    Kbiz& typed = line();
    typed.mnem2 = code.mnem;
    typed.rkodn2 = code.jelentes;
    typed.folyo_jel = code.partner.isEmpty() ? "N" : code.partner;
    // A line keeps only the partner key that its new code calls for, so a customer does not linger
    // on a line that now belongs to a supplier.
    if (typed.folyo_jel != u"V")
        typed.vkod.clear();
    if (typed.folyo_jel != u"S")
        typed.szkod.clear();
    if (typed.folyo_jel == u"N")
        typed.neve.clear();
    // Passing through the box keeps what the line has; another code splits its amount by its own VAT.
    if (code.mnem.trimmed() == before.trimmed())
        return;
    const std::optional<Row<Afak>> vat = vatCodeFor(code);
    typed.afajel = vat ? (*vat)->kod : QString();
    // Base and VAT are joined again before the split, so changing the code leaves the line's total
    // as it was. A line of 787 + 213 given a code without VAT becomes 1000 + 0.
    const Money gross = typed.alap + typed.afa;
    if (gross.isZero())
        return;
    if (vat) {
        splitGross(gross, **vat);
    } else {
        typed.alap = gross;
        typed.afa = 0;
    }
}

void CashVoucher::takeGross()
{
    for (Kbiz& each : lines)
        each.osszeg = osszeg;
}

void CashVoucher::splitGross(Money gross, const Afak& vat)
{
    Kbiz& typed = line();
    if (vat.szaz != 0) {
        // The VAT is what the rounded base leaves over, not a rounded figure of its own, so the
        // two add up to the gross exactly. 1000 at 27 percent gives 100000 / 127 = 787.40, hence
        // base 787 and VAT 213.
        typed.alap = roundToWhole(Fraction(gross) * 100 / (Fraction(vat.szaz) + 100));
        typed.afa = gross - typed.alap;
    } else {
        typed.alap = gross;
        typed.afa = 0;
    }
    typed.afajel = vat.kod;
}

void CashVoucher::takeBase(bool typed)
{
    Kbiz& entered = line();
    const bool wasEmpty = entered.alap.isZero();
    if (wasEmpty) {
        // The VAT is cleared before `remainder` is asked, so that this line takes nothing from the
        // amount it is about to receive. With 10000 left, `seventyPercent` gives 7000 and is then
        // switched off, so it serves one line only.
        entered.afa = 0;
        entered.alap = seventyPercent ? roundTo(Fraction(remainder()) * 7 / 10, 4) : remainder();
        seventyPercent = false;
    } else if (!typed) {
        return;
    }
    const std::optional<Row<Kkod>> code = codeOf(entered.mnem2);
    if (const std::optional<Row<Afak>> vat = code ? vatCodeFor(**code) : std::nullopt)
        splitGross(entered.alap, **vat);
}

void CashVoucher::takeVatCode()
{
    Kbiz& typed = line();
    const std::optional<Row<Afak>> vat = book.afak.find(typed.afajel);
    if (!vat)
        return;
    // Starting from base plus VAT lets the code be changed repeatedly without losing any of the
    // gross: 787 + 213 moved to 5 percent becomes 952 + 48. An unknown code leaves the amounts
    // alone.
    const Money gross = typed.alap + typed.afa;
    typed.alap = (*vat)->forditott == u"I" && (*vat)->szaz == 0
                     ? gross
                     : roundToWhole(Fraction(gross) * 100 / (Fraction((*vat)->szaz) + 100));
    typed.afa = gross - typed.alap;
}

void CashVoucher::takeCustomer(const Vevo& customer)
{
    line().vkod = customer.vkod;
    line().neve = customer.vneve;
}

void CashVoucher::takeSupplier(const Szallito& supplier)
{
    line().szkod = supplier.szkod;
    line().neve = supplier.szneve;
    // A text already typed is kept; only a blank one is filled from the supplier's name, cut to
    // `textWidth`.
    if (line().szoveg.trimmed().isEmpty())
        line().szoveg = (supplier.szneve.trimmed() + " áru").left(textWidth);
}

void CashVoucher::clearPartner()
{
    line().vkod.clear();
    line().szkod.clear();
    line().neve.clear();
}

void CashVoucher::addLine()
{
    Kbiz added = blankLine();
    for (QString Kbiz::*member : {&Kbiz::vkod, &Kbiz::szkod, &Kbiz::neve, &Kbiz::mnem1, &Kbiz::szoveg})
        added.*member = line().*member;
    added.osszeg = osszeg;
    // `current` moves only after the fields have been copied, since `line()` reads through it. The
    // old size is the index of the line pushed next.
    current = std::ssize(lines);
    lines.push_back(added);
}

void CashVoucher::removeLine()
{
    if (lines.size() == 1)
        return;
    // `current` must stay a valid index. Removing the last of three lines moves it from 2 to 1;
    // removing the first leaves it at 0, on the line that followed.
    const bool wasLast = current == std::ssize(lines) - 1;
    lines.erase(lines.begin() + current);
    if (wasLast)
        --current;
}

Money CashVoucher::linesTotal() const
{
    Money total;
    for (const Kbiz& each : lines)
        total += each.alap + each.afa;
    return total;
}

std::optional<CashRefusal> CashVoucher::check() const
{
    if (bizszam.trimmed().isEmpty())
        return CashRefusal{"Nincs bizonylatszám!", "bizszam", current};
    if (kelt.isEmpty())
        return CashRefusal{"Nincs bizonylat kelt!", "kelt", current};
    if (kelt.year() != context.year())
        return CashRefusal{"Rossz a dátum éve!", "kelt", current};
    for (int index = 0; index < std::ssize(lines); ++index) {
        const Kbiz& each = lines[index];
        if (each.mnem1.trimmed().isEmpty() || each.mnem2.trimmed().isEmpty())
            return CashRefusal{"Nincs jogcímkód!", each.mnem1.trimmed().isEmpty() ? "mnem1" : "mnem2", index};
        // A code that the box kept as it was typed counts in no column of the cash book.
        if (!codeOf(each.mnem1) || !codeOf(each.mnem2))
            return CashRefusal{"Nincs ilyen jogcímkód!", codeOf(each.mnem1) ? "mnem2" : "mnem1", index};
        if (osszeg.isZero())
            return CashRefusal{"Nulla az összeg!", "osszeg", index};
        if (each.szoveg.trimmed().isEmpty())
            return CashRefusal{"Nincs bizonylatszöveg!", "day", index};
    }
    // Compared last, when every line has passed its own checks. Nothing may be left over in either
    // direction: a gross of 1000 needs lines that add up to exactly 1000.
    if (!remainder().isZero())
        return CashRefusal{"A sorok összege eltér a totáltól!", "alap", current};
    return std::nullopt;
}

bool CashVoucher::save()
{
    if (const std::optional<CashRefusal> refusal = check())
        return context.refuse(refusal->message);
    if (!context.transact([&](Change& change) { store(change); }))
        return false;
    if (isNew())
        beginNext();
    return true;
}

void CashVoucher::store(Change& change)
{
    const TableOf<Naplo>& naplo = book.naplo;
    // The number must still be free, and the sequence number the highest, when the lines are written.
    change.flc(naplo);
    if (!isNew())
        m_seen.lock(change, voucherStoredMeanwhile);
    // Asked again inside the transaction, because `check` does not look for the number and
    // `takeNumber` may have seen it free some time ago.
    if (const std::optional<Row<Naplo>> holder = holderOf(bizszam))
        throw Failure("Van már ilyen bizonylatszám " + (*holder)->kelt.text() + "-re!",
                      Failure::Severity::Warning);

    const auto completed = [&](const Kbiz& typed, Naplo row) {
        copyFields(typed, row);
        // The head's number and date are set after the copy, so they apply to every row whatever
        // the line held.
        row.bizszam = bizszam;
        row.kelt = kelt;
        return row;
    };
    const auto added = [&](int number, int sequence) {
        return Naplo{.sorszam = sequence, .al_biz = number, .mikor = context.now(), .ki = context.fkod};
    };
    int sequence = 0;
    if (isNew()) {
        Table bySequence = naplo;
        bySequence.setOrder(Naplo::by::sorszam);
        // A new voucher follows the highest sequence number, 42 after 41, or starts at 1 in an
        // empty cash book. A stored one keeps the number of its first row, also for lines added to
        // it.
        sequence = bySequence.last() ? bySequence.record()["sorszam"].number().toInt() + 1 : 1;
    } else {
        sequence = m_saved.front()->sorszam;
    }
    // With two saved rows and three lines, two are updated and the third is added with `al_biz` 3.
    // With three saved rows and two lines, the loop below removes the third row.
    for (int index = 0; index < std::ssize(lines); ++index) {
        if (index < std::ssize(m_saved))
            change.update(m_saved[index], [&](Naplo& stored) { stored = completed(lines[index], stored); });
        else
            change.add(naplo, completed(lines[index], added(index + 1, sequence)));
    }
    for (std::size_t surplus = lines.size(); surplus < m_saved.size(); ++surplus)
        change.remove(m_saved[surplus]);

    // Part of the same `Change` as the lines, so the history gains no entry for a voucher whose
    // storing failed. `isNew` still answers as it did before the save, since `m_saved` is not
    // touched here.
    change.add(m_history,
               {.bizszam = bizszam.left(12), .kelt = kelt, .osszeg = osszeg, .jel = isNew() ? "U" : "M"});
}

void CashVoucher::beginNext()
{
    // The text is read before `lines` is replaced. `kelt` and `day` are left alone, so the next
    // voucher begins with the same date.
    const QString text = keepsText ? lines.front().szoveg : QString();
    lines = {blankLine()};
    current = 0;
    line().szoveg = text;
    osszeg = 0;
    bizszam = countsUp ? nextExternalNumber(bizszam, context.cegevm) : QString();
}

} // namespace talvoro
