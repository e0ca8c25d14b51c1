/*
 * Fetches a list of purchase invoices by slices of issue dates, parses its XML into `Navtol`
 * records, shows them as a grid of `Nav` rows and books a chosen row into the supplier journal.
 * `query` collects through `fetch` or `offerLeftList`, which both read with `readDigest`, then
 * stores the result in `m_list` and lets `rebuild` derive the grid by looking up suppliers and
 * vouchers. `take` works from a grid row, so the grid must exist first; it gets the parts from
 * `splitInvoice` and writes them in one transaction. `m_texts` and `m_withoutAmount` gather
 * remarks during a query and are emptied when the next one starts.
 */
#include "ledger/rules/invoice_import.h"

#include "ledger/rules/voucher_numbers.h"
#include "ledger/rules/xml_tree.h"
#include "platform/desktop/path.h"
#include "platform/desktop/programs.h"
#include "platform/value/outside_amounts.h"

namespace talvoro {

namespace {

/// The longest slice that one call of the query program may ask for, counted from its first day.
constexpr int sliceDays = 34;
/// How far a VAT may lie from a rate's share of the net and still count as that rate.
constexpr int rateTolerance = 5;
/// What the journal holds of an invoice number.
constexpr int invoiceNumberWidth = 25;

/// Where the list's n-th invoice stands, for a refusal of the list.
QString placeOf(const XmlElement& digest, int number)
{
    const QString invoice = digest.xmlpoz(u"invoiceNumber").left(50);
    return "állomány " + QString::number(number) + ". számlájában"
           + (invoice.isEmpty() ? QString() : " (" + invoice + ")");
}

/// An amount that the list gives; nothing when it gives none. One that cannot be read refuses the list.
std::optional<Money> amountOf(const XmlElement& digest, QStringView element, const QString& source, int number)
{
    const QString text = digest.writtenAt(element);
    // A missing element and one that holds nothing but blanks are treated alike, so the caller
    // sees nothing in both cases and decides whether that counts as 0.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    // The list writes decimal numbers with a point, and keeps up to four decimals.
    return outsideAmount(text, readFigure(text, 4), Blank::IsMissing,
                         {source, placeOf(digest, number), element.toString() + " elem"});
}

/// A missing delivery or payment date stays empty (the grid shows the invoice as incomplete); one that cannot
/// be read refuses the list, for an invoice booked on no date would reach no period. The issue date, by which
/// the list was asked for, may not be missing.
Date dateOf(const XmlElement& digest, QStringView element, const QString& source, int number,
            Blank blank = Blank::IsZero)
{
    const QString text = digest.writtenAt(element);
    const QString where = "A(z) " + source + " " + placeOf(digest, number);
    if (text.isEmpty() && blank == Blank::IsMissing)
        throw Failure(where + " hiányzik a(z) " + element.toString() + " elem értéke!" + nothingTaken);
    // An empty date from a text that was not empty means the text could not be read; an empty text
    // passes through as an empty date.
    const Date date = ctodd(text);
    if (date.isEmpty() && !text.isEmpty())
        throw Failure(where + " a(z) " + element.toString()
                      + " elem értéke nem olvasható dátum: " + text.left(40) + nothingTaken);
    return date;
}

// A list entry without a currency counts as a forint invoice. Unlike `isForintCurrency` of the
// journals, this does not accept "FT".
bool isForint(const QString& currency)
{
    return currency.isEmpty() || currency == u"HUF";
}

/// The net or the VAT of an invoice, in its currency and in forints. A forint invoice gives one amount, in
/// either element, for both; the books take the forint one, and when the list gives it not, it counts as 0 and
/// its element is named in `missing`.
std::pair<Money, Money> amountPairOf(const XmlElement& digest, QStringView element, bool forint,
                                     const QString& source, int number, QStringList& missing)
{
    // The forint twin of an element has the same name with "HUF" appended, so `invoiceNetAmount`
    // pairs with `invoiceNetAmountHUF`.
    const QString inForints = element.toString() + "HUF";
    std::optional<Money> amount = amountOf(digest, element, source, number);
    std::optional<Money> forints = amountOf(digest, inForints, source, number);
    if (forint) {
        if (!amount && !forints)
            missing << element.toString();
        // When a forint invoice gives both elements, the one without the suffix wins. With just
        // `invoiceNetAmountHUF` = 1000, both results become 1000.
        amount = amount ? amount : forints;
        forints = amount;
    } else if (!forints) {
        // For another currency the two amounts are not interchangeable, so the forint one is not
        // filled from the other: it becomes 0 and is reported. A missing amount in the currency
        // itself also becomes 0, but is not reported.
        missing << inForints;
    }
    return {amount.value_or(Money()), forints.value_or(Money())};
}

/// The split part's net must lie strictly between nothing and the whole net, on a credit note too.
bool liesWithin(const Fraction& part, Money net)
{
    // With a net of -1000 the part must lie between -1000 and 0. A net of 0 takes the second
    // branch, where no part can satisfy both conditions, so such an invoice is not split.
    return net > 0 ? part > Fraction(0) && part < Fraction(net) : part < Fraction(0) && part > Fraction(net);
}

// Both sides are rounded to whole forints before they are compared, and the sign is dropped so
// that credit notes are measured alike: net 1000 and VAT 268 lie 2 from the 27 % rate, which is
// within `rateTolerance`.
Money differenceOfRate(Money net, Money vat, int rate)
{
    return abs(roundToWhole(percentOf(net, rate)) - roundToWhole(vat));
}

} // namespace

std::vector<std::pair<Date, Date>> digestSlices(Date first, Date last)
{
    // The loop below needs ascending dates; a range given backwards is turned round instead of
    // giving no slice.
    if (first > last)
        std::swap(first, last);
    std::vector<std::pair<Date, Date>> slices;
    if (last - first <= sliceDays + 1)
        return {{first, last}};
    // Both ends of a slice belong to it, so the next one starts a day after the previous end. From
    // 1 January to 31 March of a common year this gives 1 January to 4 February, 5 February to 11
    // March and 12 to 31 March, the last cut at `last`.
    for (Date start = first; start <= last; start = slices.back().second + 1)
        slices.emplace_back(start, std::min(start + sliceDays, last));
    return slices;
}

std::vector<Navtol> readDigest(const QByteArray& content, const QString& source, OutsideTexts* texts,
                               QStringList* withoutAmount)
{
    XmlElement root = readXml(content, source);
    OutsideTexts unnoted;
    // The texts are adapted in the tree before anything is read from it, so the fields below
    // already come as the tables hold them. `unnoted` receives the notes when the caller wants
    // none.
    takeTexts(root, texts ? *texts : unnoted, source);
    // The answer code may sit below the root or be the root itself. It is tested before the
    // invoices are looked for, since an error answer would otherwise pass for an empty list.
    if (root.xmlpoz(u"funcCode") == u"ERROR" || (root.name == u"funcCode" && root.text.trimmed() == u"ERROR"))
        throw Failure("A NAV lekérdezés hibát jelzett:\n" + root.xmlpoz(u"message"));
    std::vector<Navtol> invoices;
    int number = 0;
    for (const XmlElement* digest : root.findAll(u"invoiceDigest")) {
        // Counted from 1 in the order of the list, because `placeOf` shows it in the refusal
        // messages.
        ++number;
        const QString currency = digest->xmlpoz(u"currency");
        QStringList missing;
        const auto [net, netInForints] =
            amountPairOf(*digest, u"invoiceNetAmount", isForint(currency), source, number, missing);
        const auto [vat, vatInForints] =
            amountPairOf(*digest, u"invoiceVatAmount", isForint(currency), source, number, missing);
        // `tellWithoutAmount` finds its invoice by the start of this entry, so the cut at 50
        // characters and the ": " must stay the same in both places.
        if (withoutAmount && !missing.isEmpty())
            *withoutAmount << digest->xmlpoz(u"invoiceNumber").left(50) + ": " + missing.join(", ");
        // A date that is refused here throws out of the whole function: one bad invoice rejects
        // the list, and the caller gets none of those already read. Tax numbers are reduced to
        // their first eight digits, so "12345678-2-41" becomes "12345678", the form that
        // `suppliersOf` searches by.
        invoices.push_back({.szszam = digest->xmlpoz(u"invoiceNumber"),
                            .szkelt = dateOf(*digest, u"invoiceIssueDate", source, number, Blank::IsMissing),
                            .szadoszam = digitsOf(digest->xmlpoz(u"supplierTaxNumber")).left(8),
                            .szcsopados = digitsOf(digest->xmlpoz(u"supplierGroupMemberTaxNumber")).left(8),
                            .szneve = digest->xmlpoz(u"supplierName"),
                            .tkelt = dateOf(*digest, u"invoiceDeliveryDate", source, number),
                            .fizhat = dateOf(*digest, u"paymentDate", source, number),
                            .fizmod = digest->xmlpoz(u"paymentMethod"),
                            .deviza = currency,
                            .netto = net,
                            .nettoft = netInForints,
                            .afa = vat,
                            .afaft = vatInForints});
    }
    return invoices;
}

// Any other method, an empty one included, is shown as a transfer. The word for cash is more than
// a label: `take` compares with it before asking its question, and `journalRow` derives the
// payment code from it.
QString paymentModeName(const QString& paymentMethod)
{
    if (paymentMethod == u"CASH")
        return "Készpénz";
    if (paymentMethod == u"CARD")
        return "Bankkártya";
    if (paymentMethod == u"VOUCHER")
        return "Csekk";
    return "Utalás";
}

std::vector<InvoicePart> splitInvoice(const Szallito& supplier, Money net, Money vat,
                                      const QString& defaultCode)
{
    const Money gross = net + vat;
    const std::vector<InvoicePart> whole{{gross, vat, defaultCode}};
    // Without VAT, or with a supplier whose `afameg` is neither "1" nor "2", there is nothing to
    // divide and the invoice stays one row.
    if (vat.isZero() || (supplier.afameg != u"1" && supplier.afameg != u"2"))
        return whole;
    const Money d27 = differenceOfRate(net, vat, 27);
    if (supplier.afameg == u"1") {
        const Money d5 = differenceOfRate(net, vat, 5);
        if (d27 > rateTolerance && d5 > rateTolerance) {
            // Solves for the net taxed at 5 % when the rest carries 27 %: each forint moved to the
            // lower rate lowers the VAT by 0.22. Net 10000 with VAT 1600 gives (2700 - 1600) /
            // 0.22 = 5000.
            const Fraction part = (percentOf(net, 27) - Fraction(vat)) / Fraction(22, 100);
            if (!liesWithin(part, net))
                return whole;
            const Money partGross = roundToWhole(part * Fraction(105, 100));
            const Money partVat = roundToWhole(part * Fraction(5, 100));
            // The first row takes what remains after the rounded second one, so the two add up to
            // the invoice exactly. In the example the 5 % part is 5250 gross with 250 VAT, which
            // leaves 6350 gross with 1350 VAT.
            return {{gross - partGross, vat - partVat, defaultCode}, {partGross, partVat, supplier.sjogcim}};
        }
        if (d5 <= rateTolerance)
            return {{gross, vat, supplier.sjogcim}};
        return whole;
    }
    // From here `afameg` is "2", where the supplier mixes 27 % with items that bear no VAT. A VAT
    // that already fits 27 % leaves no such items to separate.
    if (d27 <= rateTolerance)
        return whole;
    // The part without VAT is the net that is missing from the 27 % base. Net 10000 with VAT 1350
    // gives (2700 - 1350) / 0.27 = 5000, so the rows become 6350 gross with 1350 VAT and 5000 with
    // none.
    const Fraction part = (percentOf(net, 27) - Fraction(vat)) / Fraction(27, 100);
    if (!liesWithin(part, net))
        return whole;
    const Money free = roundToWhole(part);
    return {{gross - free, vat, defaultCode}, {free, Money(), supplier.sjogcim}};
}

// The tables are opened by their member initialisers, which use `context`; it must therefore stay
// declared before them in the class.
InvoiceImport::InvoiceImport(Context& context) : context(context) {}

bool InvoiceImport::query(Date first, Date last, std::optional<std::pair<Date, Date>> delivered)
{
    if (first > last)
        std::swap(first, last);
    std::vector<Navtol> invoices;
    // Emptied before any slice is read, because the reads of one query add to these two together.
    m_texts = {};
    m_withoutAmount.clear();
    const bool installed = findInFolders(context.structureFolders(), queryProgramName.toString()).has_value();
    if (!installed) {
        context.messagebox2("Nincs meg a qvl_nav.exe!");
        if (!offerLeftList(first, last, invoices))
            return false;
    } else {
        const auto slices = digestSlices(first, last);
        // A failure of the first slice ends the query and leaves the former list in place. After a
        // later failure the loop goes on, and the list is built from the slices that did arrive;
        // `fetch` has already reported the failure.
        for (std::size_t i = 0; i < slices.size(); ++i)
            if (!fetch(slices[i].first, slices[i].second, invoices) && i == 0)
                return false;
    }
    // The list is asked for by issue date, so the delivery period can be applied only afterwards.
    // An invoice without a delivery date drops out when such a period is given.
    if (delivered)
        std::erase_if(invoices, [&](const Navtol& invoice) {
            return invoice.tkelt.isEmpty() || !invoice.tkelt.isBetween(delivered->first, delivered->second);
        });
    // The former list is replaced only here, past the early returns, and before `rebuild`, which
    // reads `m_list`.
    m_list = Scratch<Navtol>(invoices);
    rebuild();
    if (!m_texts.isEmpty())
        context.messagebox2("A számlalista betöltve." + m_texts.note(), Icon::Information);
    tellWithoutAmount(invoices);
    return true;
}

void InvoiceImport::tellWithoutAmount(const std::vector<Navtol>& invoices) const
{
    constexpr int shownAtMost = 15;
    QStringList told;
    // An entry is told only if its invoice is still listed: the delivery period may have removed
    // it, or its slice may have been refused after the entry was noted. The ": " in the comparison
    // keeps "A-1" from matching the entry of "A-12".
    for (const QString& entry : m_withoutAmount)
        if (std::ranges::any_of(invoices, [&](const Navtol& invoice) {
                return entry.startsWith(invoice.szszam.left(50) + ": ");
            }))
            told << entry;
    if (told.isEmpty())
        return;
    // Computed before `told` is cut. With 18 entries, 15 are shown and the closing line counts the
    // other 3.
    const qsizetype more = told.size() - shownAtMost;
    if (more > 0)
        told = told.first(shownAtMost) << "... és még " + QString::number(more) + " számla";
    context.messagebox2("A(z) " + digestFileName.toString()
                            + " ezen számláiból összeg hiányzik, a hiányzót 0-nak vettem:\n" + told.join("\n"),
                        Icon::Warning);
}

bool InvoiceImport::fetch(Date first, Date last, std::vector<Navtol>& into)
{
    const QString range = first.text() + "-" + last.text();
    return context.attempt([&] {
        Progress progress(context, range);
        // Dereferenced without a test: `query` calls this method only after it has found the
        // program.
        const QString program = *findInFolders(context.structureFolders(), queryProgramName.toString());
        const QString digest = joinPath(context.torzspath, digestFileName.toString());
        // The old list has to go before the program runs, because the file's existence afterwards
        // is the sign of success. If one stayed behind, the invoices of another range would be
        // taken for this slice.
        removeFile(digest);
        if (fileExists(digest))
            throw Failure("Nem tudom törölni a régi " + digestFileName.toString() + " állományt!");
        QString folder = nativePath(context.torzspath);
        // Trailing separators are removed from the folder argument, but a path that is just "/"
        // keeps its single character.
        while (folder.size() > 1 && (folder.endsWith(u'\\') || folder.endsWith(u'/')))
            folder.chop(1);
        runAndWait(program,
                   {"-operation:queryInvoiceDigest", "-dateFrom:" + ud(first), "-dateTo:" + ud(last),
                    "-dbf:" + folder},
                   context.torzspath, [&] { progress.advance(0); });
        if (!fileExists(digest))
            throw Failure("Nem jött létre XML ");
        // The whole list is read before anything is appended, so a refused list adds no invoices
        // of its slice to `into`.
        const std::vector<Navtol> invoices =
            readDigest(readOutsideFile(digest), digestFileName.toString(), &m_texts, &m_withoutAmount);
        for (std::size_t i = 0; i < invoices.size(); ++i) {
            progress.setText(QString::number(i + 1) + " sor ");
            into.push_back(invoices[i]);
        }
    });
}

bool InvoiceImport::offerLeftList(Date first, Date last, std::vector<Navtol>& into)
{
    const QString digest = joinPath(context.torzspath, digestFileName.toString());
    if (!fileExists(digest))
        return false;
    // The file's modification time is shown because the list may stem from any earlier query; the
    // preset answer is no.
    const QDateTime written = modifiedAt(digest);
    if (!context.confirm("A szamlalista.xml nem friss lekérdezés, kelte: "
                             + written.toString("yyyy.MM.dd HH:mm") + "\nMégis betöltsem?",
                         Icon::QuestionDefaultNo))
        return false;
    return context.attempt([&] {
        for (const Navtol& invoice :
             readDigest(readOutsideFile(digest), digestFileName.toString(), &m_texts, &m_withoutAmount))
            if (invoice.szkelt.isBetween(first, last))
                into.push_back(invoice);
    });
}

std::vector<Row<Szallito>> InvoiceImport::suppliersOf(const QString& taxNumber,
                                                      const QString& groupMember) const
{
    std::vector<Row<Szallito>> found;
    // A match on the group member's own number is the narrower one and ends the search. The
    // group's number is tried only when the member is not given or not found.
    if (!groupMember.isEmpty()) {
        for (const Row<Szallito>& supplier : szallito.rows())
            if (supplier->adoszama.startsWith(groupMember))
                found.push_back(supplier);
        if (!found.empty())
            return found;
    }
    // Needed because every text starts with an empty one: without this return, an invoice lacking
    // a tax number would match all suppliers.
    if (taxNumber.isEmpty())
        return found;
    for (const Row<Szallito>& supplier : szallito.rows())
        if (supplier->adoszama.startsWith(taxNumber)
            || (!supplier->csazon.isEmpty() && supplier->csazon.startsWith(taxNumber)))
            found.push_back(supplier);
    return found;
}

QString InvoiceImport::takenAs(const QString& invoice, const std::vector<Row<Szallito>>& suppliers) const
{
    // The number is cut as the journal stores it, since a longer one would never equal the stored
    // text. Numbers that agree in their first 25 characters are therefore the same here.
    const QString stored = trimmedRight(QStringView(invoice).left(invoiceNumberWidth));
    // Different suppliers may issue the same invoice number, so the voucher must also belong to
    // one of the given suppliers. With no supplier given, nothing is found.
    for (const Row<PartnerRow>& row : ns0.rows(PartnerRow::by::bizonylat, stored))
        if (row->bizszam == stored && std::ranges::any_of(suppliers, [&](const Row<Szallito>& s) {
                return s->szkod == row->szallito;
            }))
            return row->bbizszam;
    return {};
}

void InvoiceImport::rebuild()
{
    Progress progress(context, "Kapott lista feldolgozása ...");
    std::vector<Nav> rows;
    int number = 0;
    for (const Row<Navtol>& invoice : m_list.rows()) {
        progress.setText("Kapott lista feldolgozása ..." + QString::number(++number));
        // Gross, net and VAT stay in the invoice's currency; `nettoft` and `afaft` carry the
        // forint values that `take` books. A row lacking its delivery or payment date is marked in
        // `hianyos`, but keeps its place in the grid.
        Nav row{.szadoszam = invoice->szadoszam,
                .szcsopados = invoice->szcsopados,
                .szneve = invoice->szneve,
                .szszam = invoice->szszam,
                .brutto = invoice->netto + invoice->afa,
                .szkelt = invoice->szkelt,
                .tkelt = invoice->tkelt,
                .fizhat = invoice->fizhat,
                .fizmodnev = paymentModeName(invoice->fizmod),
                .netto = invoice->netto,
                .afa = invoice->afa,
                .devizajel = invoice->deviza.isEmpty() ? QString("HUF") : invoice->deviza,
                .nettoft = isForint(invoice->deviza) ? invoice->netto : invoice->nettoft,
                .afaft = isForint(invoice->deviza) ? invoice->afa : invoice->afaft,
                .hianyos = invoice->tkelt.isEmpty() || invoice->fizhat.isEmpty()};
        const std::vector<Row<Szallito>> suppliers = suppliersOf(invoice->szadoszam, invoice->szcsopados);
        // The first supplier found is the one that will be booked, while an earlier voucher is
        // sought under all that match, as it may have been entered under another. Without a match
        // `szkod` stays empty, and `take` refuses the row.
        if (!suppliers.empty()) {
            row.szkod = suppliers.front()->szkod;
            row.szneve2 = suppliers.front()->szneve.trimmed();
            row.bbizszam = takenAs(invoice->szszam, suppliers);
        }
        rows.push_back(row);
    }
    fillGrid(std::move(rows));
}

void InvoiceImport::setOrder(GridOrder order)
{
    m_order = order;
    // Sorts the rows as they stand, without matching suppliers or vouchers anew. They are handed
    // over as a copy, because `fillGrid` clears the grid before it refills it.
    fillGrid(m_grid.rows().values());
}

PartnerRow InvoiceImport::journalRow(const QString& voucher, const Nav& invoice, const Szallito& supplier,
                                     const Fejek& head, const InvoicePart& part) const
{
    // A posting code that is not in the table gives a blank record, so the row is still written,
    // with the code's accounts and VAT mark empty.
    const Jogcim code = jogcim.findOrBlank(part.jogcim);
    // The row's `fszsz` comes from the posting code's `eszsz`, and its `eszsz` from the journal
    // head's `fszsz`. Without a payment date the issue date serves as `ekelt`, and a part without
    // VAT gets no VAT account. Payment by card or voucher is stored as "U", like a transfer.
    return {.bbizszam = voucher,
            .bizszam = invoice.szszam,
            .bizkelt = invoice.tkelt,
            .ekelt = invoice.fizhat.isEmpty() ? invoice.szkelt : invoice.fizhat,
            .jogcim = part.jogcim,
            .szoveg = supplier.szneve.trimmed(),
            .kiad = part.gross,
            .osszeg = part.gross,
            .afa = part.vat,
            .afajel = code.afa_jel,
            .afakelt = invoice.tkelt,
            .fszsz = code.eszsz,
            .eszsz = head.fszsz,
            .aszsz = part.vat.isZero() ? QString() : code.aszsz,
            .szallito = invoice.szkod,
            .fizmod = invoice.fizmodnev == u"Készpénz" ? "K" : "U",
            .ki = context.fkod,
            .mikor = context.now(),
            .konyvelt = "N"};
}

void InvoiceImport::fillGrid(std::vector<Nav> rows)
{
    // Names are compared in upper case so that case does not affect the order. The second member
    // of each key settles ties in the first, and the stable sort keeps the previous order of rows
    // equal in both.
    const auto byDelivery = [](const Nav& row) { return std::tuple(row.tkelt, row.szneve.toUpper()); };
    const auto byName = [](const Nav& row) { return std::tuple(row.szneve.toUpper(), row.tkelt); };
    if (m_order == GridOrder::Delivery)
        std::ranges::stable_sort(rows, {}, byDelivery);
    else
        std::ranges::stable_sort(rows, {}, byName);
    // Every row is appended anew, so a row number held from before need not name the same invoice
    // afterwards.
    m_grid.clear();
    for (const Nav& row : rows)
        m_grid.append(row);
    m_grid.first();
}

std::optional<QString> InvoiceImport::take(RecordNumber gridRow)
{
    const std::optional<Row<Nav>> found = m_grid.at(gridRow);
    if (!found)
        return std::nullopt;
    Nav invoice = **found;
    // A row already taken answers with its voucher at once, without a question or a second
    // booking.
    if (!invoice.bbizszam.isEmpty())
        return invoice.bbizszam;
    if (invoice.szkod.isEmpty())
        return std::nullopt;
    if (invoice.fizmodnev == u"Készpénz"
        && !context.confirm(padded(invoice.szszam, invoiceNumberWidth)
                                + "  Készpénzes számlát is betegyen az iktatóba?",
                            Icon::Question))
        return std::nullopt;
    std::optional<QString> number;
    QString rounding;
    context.attempt([&] {
        // The vouchers go into the supplier journal with code "0", whose table is `ns0`. If its
        // head is missing, `headOf` throws and nothing is taken.
        const Row<Fejek> head = headOf(fejek, "S", "0");
        // A zero forint net beside a non-zero net means that the list gave no usable forint value;
        // booking it would enter the invoice with nothing for its net.
        if (!isForint(invoice.devizajel) && invoice.nettoft.isZero() && !invoice.netto.isZero())
            throw Failure("A(z) " + invoice.szszam
                          + " számla devizás, de a lista nem adja meg a forint értékét,\n"
                          + "ezért nem veszem át!");
        const Szallito supplier = szallito.findOrBlank(invoice.szkod);
        // Looked up again in the journal, since the tables are shared and the invoice may have
        // been taken after the grid was built. The earlier number is then returned and no row is
        // added.
        const QString taken = takenAs(invoice.szszam, suppliersOf(invoice.szadoszam, invoice.szcsopados));
        if (!taken.isEmpty())
            return number = taken, true;
        const QString defaultCode = supplier.jogcim.isEmpty() ? head->jogcim : supplier.jogcim;
        // The supplier journal keeps whole forints. The list gives the forint value of an invoice in another
        // currency with its fillér, and it cannot be mended: the gross and the VAT are rounded, and it is said.
        const Money listedGross = invoice.nettoft + invoice.afaft;
        // Gross and VAT are rounded separately and the net is taken as their difference, so the
        // three always agree. Net 1000.40 with VAT 270.11 gives gross 1271, VAT 270 and net 1001.
        const Money gross = roundToWhole(listedGross);
        const Money vat = roundToWhole(invoice.afaft);
        if (gross != listedGross || vat != invoice.afaft)
            rounding = "A(z) " + invoice.szszam
                       + " számla forint összegeit egész forintra kerekítettem:\nbruttó " + gross.shown() + " ("
                       + listedGross.shown(listedGross.decimals()) + " helyett), ÁFA " + vat.shown() + " ("
                       + invoice.afaft.shown(invoice.afaft.decimals()) + " helyett)";
        const std::vector<InvoicePart> parts = splitInvoice(supplier, gross - vat, vat, defaultCode);
        // The voucher number is issued within the same change as the rows, so they are stored
        // together. All parts of a split invoice share that number.
        return context.transact([&](Change& change) {
            const QString voucher = issueVoucherNumber(context, change, head);
            for (const InvoicePart& part : parts)
                change.add(ns0, journalRow(voucher, invoice, supplier, *head, part));
            number = voucher;
        });
    });
    // The grid row remembers its voucher, so taking it again returns early. The rounding is told
    // only now, when the invoice has a number.
    if (number) {
        invoice.bbizszam = *number;
        m_grid.replace(gridRow, invoice);
        if (!rounding.isEmpty())
            context.messagebox2(rounding, Icon::Information);
    }
    return number;
}

} // namespace talvoro
