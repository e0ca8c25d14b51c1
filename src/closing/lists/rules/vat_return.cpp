/*
 * Writes the period's VAT return as an XML file, with a main sheet followed by one sheet for each
 * supplier. PostedInvoices collects the suppliers' invoices from the ledger, afa_t and lineTotals
 * supply the return lines, and ReturnFile turns both into text. writeLedgerVatReturn chains these
 * steps, while writeVatReturn takes invoices and lines that are ready and saves the file.
 * reportsEveryInvoice decides the unit of the invoice amounts, whole forints or thousands, so
 * gathering and writing must be given the same period.
 */
#include "closing/lists/rules/vat_return.h"

#include "closing/lists/rules/xml_text.h"
#include "framework/company.h"
#include "framework/kept_files.h"
#include "platform/desktop/path.h"
#include "platform/value/text.h"
#include "rows/bankok.h"
#include "rows/kv.h"
#include "rows/szallito.h"
#include "rows/sztukor.h"
#include "rows/tetel.h"

namespace talvoro {

namespace {

// Must stay even. correctionRows writes pairs that start on an even row, and an odd page size
// would let a pair run over onto a page whose head is not yet written.
constexpr int rowsOnPage = 36;

using Invoices = std::vector<SupplierInvoice>;

Money inThousands(Money amount)
{
    return roundToWhole(Fraction(amount) / 1000);
}

Money sumOf(const Invoices& invoices, Money SupplierInvoice::*amount)
{
    Money sum;
    for (const SupplierInvoice& invoice : invoices)
        sum += invoice.*amount;
    return sum;
}

/// By name and tax number, each in date order.
std::vector<Invoices> partnerGroups(Invoices invoices)
{
    // Works on the function's own copy, so the caller's order is left alone.
    std::ranges::stable_sort(invoices, [](const SupplierInvoice& left, const SupplierInvoice& right) {
        return left.szneve != right.szneve
                   ? compareInTagOrder(left.szneve, right.szneve) < 0
                   : std::tie(left.adoszama, left.tkelt) < std::tie(right.adoszama, right.tkelt);
    });
    std::vector<Invoices> groups;
    for (const SupplierInvoice& invoice : invoices) {
        // Looks at the newest group alone, which is enough because the sort has put equal names
        // and tax numbers side by side. Suppliers who share a name but not a tax number get
        // separate groups. No group is ever empty.
        if (groups.empty() || groups.back()[0].szneve != invoice.szneve
            || groups.back()[0].adoszama != invoice.adoszama)
            groups.emplace_back();
        groups.back().push_back(invoice);
    }
    return groups;
}

Bankok bankOf(Context& context)
{
    // The first eight characters of the account number identify the bank; declarant takes the rest
    // as the account.
    const QString code = company(context).bankszama.left(8);
    const auto bank = nuse<Bankok>(context).find(code);
    // Throwing here lets callers use this function as a check before any work is done.
    if (!bank)
        throw Failure("Nem találom a bank törzsben a " + code + " kódot! Vigye fel!");
    return **bank;
}

// Builds the text of one return in m_xml. Use a new object for each return, as nothing here
// empties m_xml between calls of write.
class ReturnFile {
public:
    ReturnFile(Context& context, VatPeriod period) : m_context(context), m_period(period) {}

    QByteArray write(const Invoices& invoices, const std::vector<VatItem>& lines)
    {
        // The groups are formed before the main sheet is written because that sheet states how
        // many suppliers follow.
        const auto groups = partnerGroups(invoices);
        // The value ends up inside a quoted attribute, so a quotation mark left in it would end
        // the attribute early.
        const QString host = xmlValue(u_setup(m_context, "AFANS").text()).remove(u'"');
        m_xml.line(R"(<?xml version="1.0" encoding="utf-8"?>)");
        m_xml.open("nyomtatvanyok xmlns=\"" + host + "/abev/nyomtatvanyok/2005/01\"", 2);
        m_xml.open("abev", 4);
        for (const char* name : {"hibakszama", "hash", "programverzio"})
            m_xml.element(name, {}, 4);
        m_xml.close("abev", 4);
        mainSheet(invoices, std::ssize(groups), lines);
        for (const Invoices& group : groups)
            supplierSheet(group);
        m_xml.close("nyomtatvanyok", 1);
        return m_xml.bytes();
    }

private:
    void field(const QString& code, const Value& value)
    {
        // Dates go out as bare digits, other values in their usual text form.
        const QString text = value.type() == ValueType::Date ? value.date().digits() : value.text();
        m_xml.line("<mezo eazon=\"" + code + "\">" + xmlValue(text) + "</mezo>", 6);
    }

    void fields(const QString& prefix, std::initializer_list<std::pair<const char*, Value>> values)
    {
        // The prefix names the page and the code the cell: "0A0001" with "F001A" gives the field
        // "0A0001F001A". An empty prefix lets the codes be given whole.
        for (const auto& [code, value] : values)
            field(prefix + code, value);
    }

    // A null supplier makes the main sheet, form 65A; otherwise it is a supplier's sheet, 65M,
    // with a block naming that supplier. Two elements are left open for the fields, and closeSheet
    // must end them.
    void openSheet(const SupplierInvoice* supplier)
    {
        m_xml.open("nyomtatvany", 1);
        m_xml.open("nyomtatvanyinformacio", 4);
        m_xml.element("nyomtatvanyazonosito", m_context.shortYear() + (supplier ? "65M" : "65A"), 6);
        m_xml.element("nyomtatvanyverzio", "1.0", 6);
        m_xml.open("adozo", 6);
        m_xml.element("nev", m_name, 8);
        m_xml.element("adoszam", m_taxNumber, 8);
        m_xml.close("adozo", 6);
        if (supplier) {
            m_xml.open("albizonylatazonositas", 4);
            m_xml.element("megnevezes", supplier->szneve, 5);
            m_xml.element("azonosito", supplier->adoszama.left(8), 5);
            m_xml.close("albizonylatazonositas", 4);
        }
        m_xml.open("idoszak", 5);
        m_xml.element("tol", m_period.first().digits(), 6);
        m_xml.element("ig", m_period.last().digits(), 6);
        m_xml.close("idoszak", 6);
        m_xml.line("<megjegyzes></megjegyzes>", 6);
        m_xml.close("nyomtatvanyinformacio", 4);
        m_xml.open("mezok", 4);
    }

    void closeSheet()
    {
        m_xml.close("mezok", 4);
        m_xml.close("nyomtatvany", 1);
    }

    void mainSheet(const Invoices& invoices, std::ptrdiff_t partners, const std::vector<VatItem>& lines)
    {
        openSheet(nullptr);
        declarant(partners);
        std::map<int, VatItem> byNumber;
        for (const VatItem& line : lines) {
            // Lines are joined by their leading number, so rows that differ in direction, flag or
            // suffix share one entry. Flagged rows count here, unlike in printWithTotals, so an
            // item on a highlighted line is reported under both of its lines. A number of 0 falls
            // on no page.
            VatItem& total = byNumber[leadingNumber(line.sor).toInt()];
            total.alapx += line.alapx;
            total.afax += line.afax;
        }
        // The three ranges adjoin and cover 1 to 96; a line numbered above that is not written.
        linePage("0B0001", 1, 36, byNumber);
        linePage("0C0001", 37, 71, byNumber);
        linePage("0D0001", 72, 96, byNumber);
        fields({}, {{"0E0001B001A", m_taxNumber}, {"0F0001B001A", m_taxNumber}});
        // Without suppliers the summary is left out altogether instead of being filled with zeros.
        if (partners > 0)
            fields("0F0001D0105", {{"BA", partners},
                                   {"CA", std::ssize(invoices)},
                                   {"DA", sumOf(invoices, &SupplierInvoice::netto)},
                                   {"EA", sumOf(invoices, &SupplierInvoice::afa)}});
        closeSheet();
    }

    void declarant(std::ptrdiff_t partners)
    {
        const Bankok bank = bankOf(m_context);
        fields("0A0001",
               {{"E001A", m_taxNumber}, {"E007A", m_name}, {"E008A", bookkeepingOffice(m_context).cegnev}});
        // With no telephone set, the field is left out and not written empty.
        if (const QString telephone = u_setup(m_context, "KVTEL").text(); !telephone.isEmpty())
            field("0A0001E009A", telephone);
        // Compares text, not numbers, so the first digit decides: numbers that begin with 4, 5, 6
        // or 7 pass, and one that begins with 8 does not.
        const bool isPrivatePerson = m_taxNumber >= "4" && m_taxNumber < "8";
        if (isPrivatePerson && !m_firm.adoazon.isEmpty())
            field("0A0001E002A", m_firm.adoazon);
        // Skips the bank's eight characters and drops any separators. An account part of 8 digits
        // is filled up with zeros to 16 below; any other length goes out as it is.
        const QString account = digitsOf(m_firm.bankszama.mid(8));
        fields("0A0001", {{"F001A", m_period.first()},
                          {"F002A", m_period.last()},
                          {"F006A", setup(m_context, "AFABE").text().left(1).replace(u'É', u'E')},
                          {"F019A", partners},
                          {"G001A", bank.bankkod},
                          {"G002A", account.size() == 8 ? account + "00000000" : account},
                          {"G003A", bank.banknev},
                          {"I001A", m_firm.város},
                          {"I002A", m_context.today()}});
    }

    void linePage(const QString& page, int first, int last, const std::map<int, VatItem>& lines)
    {
        // Written even when no line falls within the page's range.
        field(page + "B001A", m_taxNumber);
        for (const auto& [number, line] : lines) {
            if (number < first || number > last)
                continue;
            field(page + "C" + zeroPadded(number, 4) + "BA", line.alapx);
            if (line.afax != 0 || number >= 72)
                field(page + "C" + zeroPadded(number, 4) + "CA", line.afax);
        }
    }

    void supplierSheet(const Invoices& invoices)
    {
        // Amounts held in forints are added first and rounded once, so 1,400 and 1,400 give 3. In
        // the other case they are in thousands already, and dividing again would be wrong.
        const auto total = [&](Money SupplierInvoice::*amount) {
            return reportsEveryInvoice(m_period) ? inThousands(sumOf(invoices, amount))
                                                 : sumOf(invoices, amount);
        };
        // Relies on the group having at least one invoice, which partnerGroups ensures.
        const SupplierInvoice& supplier = invoices.front();
        openSheet(&supplier);
        fields("0A0001", {{"C001A", m_taxNumber},
                          {"C004A", m_name},
                          {"C005A", supplier.adoszama.left(8)},
                          {"C006A", supplier.szneve},
                          {"D001A", m_period.first()},
                          {"D002A", m_period.last()}});
        const std::pair<const char*, Money> summary[] = {{"BA", std::ssize(invoices)},
                                                         {"CA", total(&SupplierInvoice::netto)},
                                                         {"DA", total(&SupplierInvoice::afa)}};
        // The same three figures are entered in both rows of the summary.
        for (const auto& [column, value] : summary)
            for (const QString row : {"0A0001E0004", "0A0001E0007"})
                field(row + column, value);
        // Invoices and corrections fill separate series of pages, so each has its own counter. A
        // correction takes up two rows, hence the doubling.
        int invoiceRows = 0, corrections = 0;
        for (const SupplierInvoice& invoice : invoices) {
            // Must match the test in PostedInvoices::of, which looks up the corrected invoice when
            // netto is zero or less.
            if (invoice.netto > 0)
                invoiceRow(invoice, invoiceRows++);
            else
                correctionRows(invoice, 2 * corrections++);
        }
        closeSheet();
    }

    // Rows count from 0, pages and cells from 1: row 35 of "0B" is "0B0001C0036" and row 36 is
    // "0B0002C0001".
    static QString pageCode(const char* part, int row) { return part + zeroPadded(row / rowsOnPage + 1, 4); }
    static QString rowCode(const char* part, int row)
    {
        return pageCode(part, row) + "C" + zeroPadded(row % rowsOnPage + 1, 4);
    }

    void invoiceRow(const SupplierInvoice& invoice, int row)
    {
        const QString base = invoice.adoszama.left(8);
        // The first row of each page brings the page's head with it. The layout depends on the
        // year: B004A holds the supplier's number in the newer form but the period's first day in
        // the older one, where that number sits in B007A.
        if (row % rowsOnPage == 0 && m_period.year >= 2025)
            fields(pageCode("0B", row), {{"B002A", m_taxNumber}, {"B004A", base}, {"B005A", invoice.szneve}});
        else if (row % rowsOnPage == 0)
            fields(pageCode("0B", row), {{"B002A", m_taxNumber},
                                         {"B004A", m_period.first()},
                                         {"B005A", m_period.last()},
                                         {"B006A", m_name},
                                         {"B007A", base},
                                         {"B009A", invoice.szneve}});
        fields(rowCode("0B", row),
               {{"AA", invoice.szszam}, {"BA", invoice.tkelt}, {"CA", invoice.netto}, {"DA", invoice.afa}});
    }

    void correctionRows(const SupplierInvoice& note, int row)
    {
        // `row` is even here, so a page starts with the first row of a pair and the test cannot
        // miss it.
        if (row % rowsOnPage == 0)
            fields(pageCode("0C", row),
                   {{"B002A", m_taxNumber}, {"B004A", m_period.first()}, {"B005A", m_period.last()}});
        // The pair's first row, marked E, describes the invoice being corrected. If that invoice
        // was not found, the mark stands alone, so the pair keeps its two rows.
        const auto& original = note.corrects;
        if (original)
            fields(rowCode("0C", row), {{"AA", original->szszam},
                                        {"BA", "E"},
                                        {"EA", original->tkelt},
                                        {"FA", original->netto},
                                        {"GA", original->afa}});
        else
            field(rowCode("0C", row) + "BA", "E");
        // The second row, marked KT, holds the note itself and repeats the original's number, or
        // leaves it empty when unknown.
        fields(rowCode("0C", row + 1), {{"AA", note.szszam},
                                        {"BA", "KT"},
                                        {"CA", original ? original->szszam : QString()},
                                        {"EA", note.tkelt},
                                        {"FA", note.netto},
                                        {"GA", note.afa}});
    }

    // Members are initialised in this order, and the later ones need the earlier: the company is
    // read through m_context, and the name and tax number come from m_firm. Keep the order when
    // adding members.
    Context& m_context;
    VatPeriod m_period;
    Ceg m_firm = company(m_context);
    QString m_name = m_firm.cégnév.trimmed();
    // The dashes are removed from a copy, so m_firm keeps the number as stored.
    QString m_taxNumber = QString(m_firm.adószáma).remove(u'-');
    XmlText m_xml;
};

/// Finds the suppliers' invoices among the posted items.
struct PostedInvoices {
    // The object is created from the context alone and the tables below open through it, so this
    // member must stay first.
    Context& context;
    TableOf<Tetel> tetel = nuse<Tetel>(context);
    TableOf<Szallito> szallito = nuse<Szallito>(context);
    TableOf<Sztukor> sztukor = nuse<Sztukor>(context);

    bool isReported(const Tetel& item, VatPeriod period) const
    {
        // The date tested is afakelt, and an item whose supplier code is missing from the supplier
        // table is ignored.
        if (!period.holds(item.afakelt) || !szallito.contains(item.szallito))
            return false;
        // In the older periods the limit applies to a single item, not to the sum of an invoice's
        // items.
        if (!reportsEveryInvoice(period))
            return item.afa >= 100'000;
        // Journals starting with P need both accounts in the chart of accounts but may have zero
        // VAT; those starting with S need VAT. Other journals are not reported.
        if (item.naplo.startsWith(u'P'))
            return sztukor.contains(item.szsz) && sztukor.contains(item.eszsz);
        return item.naplo.startsWith(u'S') && item.afa != 0;
    }

    std::optional<CorrectedInvoice> find(const TableOf<Tetel>& items, const QString& taxNumber,
                                         const QString& number) const
    {
        std::optional<CorrectedInvoice> found;
        // An invoice may be posted as several items under one number, so all matches are added up,
        // each rounded to whole forints first. The date is that of the first match.
        for (const Row<Tetel>& item : items.rows(Tetel::by::bizonylat, number)) {
            // Different suppliers can use the same invoice number, so the tax number has to agree
            // as well.
            if (!item->naplo.startsWith(u'S') || item->kovetel == 0
                || szallito.findOrBlank(item->szallito).adoszama != taxNumber)
                continue;
            if (!found)
                found = {number, item->afakelt};
            found->netto += roundToWhole(item->tartozik);
            found->afa += roundToWhole(item->afa);
        }
        return found;
    }

    /// A credit note's text begins with the number of its invoice, which may be last year's.
    std::optional<CorrectedInvoice> correctedBy(const QString& text, const QString& taxNumber) const
    {
        // Takes the text up to the first space; a text that is empty or begins with a space names
        // no invoice.
        const QString number = text.section(u' ', 0, 0);
        if (number.isEmpty())
            return std::nullopt;
        if (auto found = find(tetel, taxNumber, number))
            return found;
        // Last year's items lie in a sibling folder named after the year. Their presence is
        // checked first, as there may be none. Supplier codes found there are still looked up in
        // the current supplier table.
        const QString lastYear =
            joinPath(joinPath(context.cegpath, QString::number(context.year() - 1)), "tetel");
        return context.workstation.exists(lastYear) ? find(nuse<Tetel>(context, lastYear), taxNumber, number)
                                                    : std::nullopt;
    }

    Invoices of(VatPeriod period) const
    {
        const bool inForints = reportsEveryInvoice(period);
        Invoices invoices;
        QStringList texts;
        // Leads from supplier and invoice number to the place in `invoices`, so that later items
        // of an invoice find its entry.
        std::map<std::tuple<QString, QString, QString>, std::size_t> places;
        for (const Row<Tetel>& item : tetel.rows()) {
            if (!isReported(*item, period))
                continue;
            const Szallito supplier = szallito.findOrBlank(item->szallito);
            const auto [place, isNew] =
                places.try_emplace({supplier.szneve, supplier.adoszama, item->bizszam}, invoices.size());
            // When every invoice is reported, items with the same number merge: 10,000 and 5,000
            // become one invoice of 15,000. In the older periods each item stays a row of its own.
            if (isNew || !inForints) {
                invoices.push_back({supplier.adoszama, supplier.szneve, item->bizszam, item->afakelt});
                // Runs parallel to `invoices`, so the two must grow together. A merged invoice
                // keeps the text of its first item.
                texts << (inForints ? item->szoveg : QString());
            }
            SupplierInvoice& invoice = inForints ? invoices[place->second] : invoices.back();
            // Rounds item by item, before adding.
            invoice.netto += inForints ? roundToWhole(item->tartozik) : inThousands(item->tartozik);
            invoice.afa += inForints ? roundToWhole(item->afa) : inThousands(item->afa);
        }
        // Has to wait until all items are added, as only then is the sign of netto known: 10,000
        // and -12,000 make a correction of -2,000. The index moves on in the initialiser, so it
        // keeps step even for invoices that need no lookup.
        for (int index = 0; SupplierInvoice & invoice : invoices)
            if (const QString& text = texts[index++]; invoice.netto <= 0)
                invoice.corrects = correctedBy(text, invoice.adoszama);
        return invoices;
    }
};

QString importFolder(Context& context)
{
    const QString program = joinPath(homeFolder(), "abevjava");
    // An empty program folder does not count as an installation; the folder from the ADATC setting
    // is used then.
    if (folderExists(program) && !filesIn(program).isEmpty())
        return joinPath(program, "import");
    return joinPath(context.programpath, u_setup(context, "ADATC").text());
}

} // namespace

bool reportsEveryInvoice(VatPeriod period)
{
    // Tests the period's last day, so a period that begins before the limit but ends on or after
    // it counts as a whole.
    return period.last() >= Date(2020, 7, 1);
}

void writeVatReturn(Context& context, VatPeriod period, const Invoices& invoices,
                    const std::vector<VatItem>& lines)
{
    bankOf(context); // the return names the account's bank
    if (lines.empty())
        return context.messagebox2("Nincs ÁFA!");
    const QByteArray content = ReturnFile(context, period).write(invoices, lines);
    // The period's two months close the name: January to March ends in "65_0103.xml".
    const QString name = fileNamePart(company(context).cégnév) + "_" + context.shortYear() + "65_"
                         + zeroPadded(period.ho1, 2) + zeroPadded(period.ho2, 2) + ".xml";
    // When the chosen folder does not take the file, the current one is tried once; the word of success names
    // the file that was written, and the complaint every file that was not, with the reason.
    QString refusals;
    for (const QString& folder : {importFolder(context), context.programpath}) {
        const QString path = joinPath(folder, name);
        try {
            // The first folder that accepts the file ends the function, so the message after the
            // loop is reached only when both have refused. Failures of any other type are not
            // caught here.
            writeOutput(context, path, content);
            return context.messagebox2(path + " kész!");
        } catch (const Failure& failure) {
            refusals += u'\n' + failure.message();
        }
    }
    context.messagebox2("XML létrehozási hiba" + refusals);
}

void writeLedgerVatReturn(Context& context, VatPeriod period, bool onlyWithVat)
{
    // Without the bank the return cannot be filed, so the user hears of it before the lines are gathered.
    bankOf(context);
    const PostedInvoices posted{context};
    // Both parts are gathered within one read. onlyWithVat narrows the return lines alone; the
    // invoices follow the rules of isReported.
    const auto [invoices, lines] = context.read(
        [&] { return std::pair(posted.of(period), lineTotals(afa_t(context, period, onlyWithVat))); });
    writeVatReturn(context, period, invoices, lines);
}

} // namespace talvoro
