/*
 * Turns an outside list of customer invoices, a workbook, an XML export or a CSV file, into a "VF"
 * feed table in the year folder. `convertInvoices` drives it: it loads the settings, opens the
 * customer master where buyers must be looked up, and runs the converter that fits. The converters
 * write nothing; they collect rows, new customers, notes and text changes in a `Conversion`, and
 * throw a `Failure` to give up the whole list. Amounts pass through `listFigure` on their way to
 * `outsideAmount`, so the lists share one reading of signs and currency marks. After the user's
 * consent the new customers and the feed are written in one transaction.
 */
#include "ledger/rules/invoice_converters.h"

#include "framework/kept_files.h"
#include "framework/tables.h"
#include "ledger/rules/xml_tree.h"
#include "platform/desktop/ini_file.h"
#include "platform/desktop/path.h"
#include "platform/sheet/workbook.h"
#include "platform/value/outside_amounts.h"

namespace talvoro {

namespace {

/// A workbook is read to this row and no further.
constexpr int lastWorkbookRow = 5000;
// The width of a code made for a new customer: after 131 comes "00132".
constexpr int newCodeDigits = 5;

// The section of konverter.ini that holds the converter's keys.
const char* sectionOf(Converter converter)
{
    switch (converter) {
    case Converter::Workbook: return "Munkafuzet";
    case Converter::InvoiceXml: return "XML";
    case Converter::Csv: return "CSV";
    }
    return "";
}

// The settings in force for each key that konverter.ini does not give. A field not named here
// starts empty and can still be filled from the file.
ConverterSettings defaultsOf(Converter converter)
{
    switch (converter) {
    case Converter::Workbook:
        return {.vevo = "00131",
                .vevoSzamla = "311",
                .rate5 = {"BEV1", "9111", "4671", "3"},
                .rate27 = {"BEV7", "9113", "4673", "H"}};
    // The 27 % entry has no `jogcim` or `fszsz` of its own here, since `putXmlRate` takes those
    // two from `rate27ByLetter` and just the VAT account and code from `rate27`.
    case Converter::InvoiceXml:
        return {.utanvetVevo = "WEB",
                .vevoSzamla = "311",
                .utanvetSzamla = "315",
                .rate5 = {"BEV1", "9111", "4671", "3"},
                .rate27 = {"", "", "4672", "H"},
                .rate27ByLetter = {
                    {u'D', {"ÁRBD", "91112"}}, {u'S', {"ÁRBS", "91122"}}, {u'K', {"ÁRBK", "91152"}}}};
    case Converter::Csv:
        return {.utanvetVevo = "WEB",
                .vevoSzamla = "311",
                .utanvetSzamla = "315",
                .rate27 = {"ÁRÁT", "911", "4671", "H"},
                .vatFree = {"ÁRBF", "912", "", "F"}};
    }
    return {};
}

/// The key's value, trimmed, where the section has it; else `into` keeps its default.
void readSetting(const IniFile& ini, const QString& section, const QString& key, QString& into)
{
    // Whatever value the lookup returns replaces the default, even an empty one; the default stays
    // only when the lookup returns nothing.
    if (std::optional<QString> value = ini.value(section, key))
        into = value->trimmed();
}

// Reads the four keys of one rate. The suffix completes each name, so "_5" reads "jogcim_5",
// "arbevetel_5", "afa_szamla_5" and "afa_kod_5", and each one falls back to its default
// separately.
void readRate(const IniFile& ini, const QString& section, const QString& suffix, RateSetting& rate)
{
    readSetting(ini, section, "jogcim" + suffix, rate.jogcim);
    readSetting(ini, section, "arbevetel" + suffix, rate.fszsz);
    readSetting(ini, section, "afa_szamla" + suffix, rate.aszsz);
    readSetting(ini, section, "afa_kod" + suffix, rate.afajel);
}

/// The customer's code, number or not, and the next free all-digit one.
class CustomerCodes {
public:
    explicit CustomerCodes(const TableOf<Vevo>& customers)
    {
        for (const Row<Vevo>& customer : customers.rows().only(&Vevo::vkod))
            see(customer->vkod);
    }

    // Raises the highest number if the code consists of digits alone: "00131" counts as 131, while
    // "WEB" and an empty code are passed over.
    void see(const QString& code)
    {
        if (!code.isEmpty() && std::ranges::all_of(code, isAsciiDigit))
            m_highest = std::max<std::int64_t>(m_highest, code.toLongLong());
    }

    // Counts up before it formats, so repeated calls give different codes although none of them is
    // in the master yet. With no numeric code in the master the first is 1, padded to "00001".
    QString next() { return zeroPadded(++m_highest, newCodeDigits); }

private:
    std::int64_t m_highest = 0;
};

/// Finds the customers of a list in the master and among those that the list adds.
class CustomerFinder {
public:
    // Keeps references to the table and the conversion, so both must outlive the finder. The
    // master is scanned once here for its highest code; later codes come from the counter.
    CustomerFinder(const TableOf<Vevo>& customers, Conversion& conversion)
        : m_customers(customers), m_conversion(conversion), m_codes(customers)
    {}

    // Returns the code of the first customer that `matches` accepts, or adds `newOne` under a new
    // code. The caller's `matches` alone decides what counts as the same customer; a code already
    // set in `newOne` is overwritten.
    QString find(const std::function<bool(const Vevo&)>& matches, const Vevo& newOne)
    {
        for (const Row<Vevo>& customer : m_customers.rows())
            if (matches(*customer))
                return customer->vkod;
        // Without this second search, two invoices of one new buyer would add that buyer twice
        // under two codes.
        for (const Vevo& added : m_conversion.newCustomers)
            if (matches(added))
                return added.vkod;
        Vevo customer = newOne;
        customer.vkod = m_codes.next();
        m_conversion.newCustomers.push_back(customer);
        return customer.vkod;
    }

private:
    const TableOf<Vevo>& m_customers;
    Conversion& m_conversion;
    CustomerCodes m_codes;
};

/// "U" transfer, "P" cash on delivery, "K" cash: the first that the text names.
QString paymentModeOf(const QString& text)
{
    // The order of the tests decides, not the place of the words in the text: "készpénz, utalás"
    // gives "U". The accent keeps "utánvét" from matching "utal". An empty text and one that names
    // none of the three count as transfer.
    const QString mode = text.toLower();
    if (mode.isEmpty() || mode.contains(u"utal"))
        return "U";
    if (mode.contains(u"utánvét"))
        return "P";
    if (mode.contains(u"készpénz"))
        return "K";
    return "U";
}

// Overwrites all four posting fields, also with empty settings.
void putRate(Talvov& row, const RateSetting& rate)
{
    row.jogcim = rate.jogcim;
    row.fszsz = rate.fszsz;
    row.aszsz = rate.aszsz;
    row.afajel = rate.afajel;
}

/// A row of the XML and CSV lists, once its customer is known.
Talvov invoiceRow(const ConverterSettings& settings, const QString& mode, const QString& customer,
                  const QString& name, Date date)
{
    // Cash on delivery changes both the text and the counter account. The text is cut to 25
    // characters: "Árbevétel " takes 10, which leaves 15 for the customer's name, and the fixed
    // delivery text fits whole with 24.
    const bool onDelivery = mode == u"P";
    return {.bizkelt = date,
            .szoveg = (onDelivery ? QString("Árbevétel utánvétes vevő") : "Árbevétel " + name).left(25),
            .eszsz = onDelivery ? settings.utanvetSzamla : settings.vevoSzamla,
            .vevo = customer,
            .fizmod = mode,
            .ekelt = date};
}

// A form for comparing names, not for storing them: "Minta Kft." and "MINTA KFT" both become
// "MINTAKFT". The cut to 40 comes before dots and spaces are removed, so both sides of a
// comparison must go through this function to be cut alike.
QString normalName(const QString& name)
{
    return name.trimmed().left(40).toUpper().remove(u'.').remove(u' ');
}

/// What the feed's amount field keeps, by its mask: the forint customer journal's whole forints.
AmountRoom feedRoom(QStringView field)
{
    // Looks the field up by name in the feed's own layout, so a changed mask there changes the
    // decimals accepted here without a second constant to maintain.
    const Layout& layout = Talvov::type().schema.layout;
    return AmountRoom::of(layout[layout.indexOf(field)].displayMask());
}

/// An amount of the XML export, written as a list writes it.
Money amountIn(const XmlElement& invoice, QStringView element, Blank blank, const AmountPlace& place,
               AmountRoom room = {})
{
    // The text is handed on together with the figure read from it. Without a `room`, as for the
    // VAT rate, the default one sets the decimals.
    const QString text = invoice.writtenAt(element);
    return outsideAmount(text, listFigure(text, room.decimals), blank, place, room);
}

/// An amount of a workbook: a number cell as it is, and a text cell as a list writes it.
Money cellAmount(const Value& cell, Blank blank, const AmountPlace& place, AmountRoom room = {})
{
    if (cell.type() != ValueType::Text)
        return outsideAmount(cell, blank, place, room);
    return outsideAmount(cell.text(), listFigure(cell.text(), room.decimals), blank, place, room);
}

/// A voucher without a date would reach no period and no VAT return, and would name no feed.
Failure undated(const QString& source, const QString& invoice, const QString& where)
{
    return Failure("A(z) " + fileNameOf(source) + " " + where + "a(z) " + invoice
                   + " számlának nincs vagy hibás a kelte, nem írtam feladást!");
}

/// The code of an XML invoice's buyer: by tax number, or without one by name, town and street; a buyer not
/// found is added under the next free code.
QString buyerCode(CustomerFinder& finder, const XmlElement& buyer)
{
    const QString name = buyer.xmlpoz(u"nev");
    const QString taxNumber = buyer.xmlpoz(u"adoszam");
    const QString town = buyer.xmlpoz(u"telepules");
    // Trimmed after joining, so that a buyer without any street part gets an empty street and not
    // the two joining spaces.
    const QString street = (buyer.xmlpoz(u"kozterulet_neve") + " " + buyer.xmlpoz(u"kozterulet_jellege") + " "
                            + buyer.xmlpoz(u"hazszam"))
                               .trimmed();
    // A tax number decides alone, so a buyer whose name or address has changed keeps the old code.
    // Without one, name, town and street must all agree, letter case included.
    return finder.find(
        [&](const Vevo& known) {
            return taxNumber.isEmpty() ? known.vneve.trimmed() == name && known.varos.trimmed() == town
                                             && known.utca.trimmed() == street
                                       : known.adoszama.trimmed() == taxNumber;
        },
        {.vneve = name,
         .irsz = buyer.xmlpoz(u"iranyitoszam"),
         .varos = town,
         .utca = street,
         .adoszama = taxNumber});
}

/// An XML invoice's posting by its VAT rate: the 27 % revenue by the first letter of the invoice number.
void putXmlRate(Talvov& row, const ConverterSettings& settings, Money rate)
{
    // Needs `row.bizszam` already set, because the 27 % branch reads its first letter. With the
    // defaults, invoice "d123" at 27 % gets "ÁRBD", "91112", "4672" and "H".
    if (rate == 5) {
        putRate(row, settings.rate5);
    } else if (rate == 27) {
        row.aszsz = settings.rate27.aszsz;
        row.afajel = settings.rate27.afajel;
        // An empty invoice number is looked up as a null character, since `front()` must not be
        // called on an empty string.
        if (const auto byLetter =
                settings.rate27ByLetter.find(row.bizszam.isEmpty() ? QChar() : row.bizszam.front().toUpper());
            byLetter != settings.rate27ByLetter.end()) {
            row.jogcim = byLetter->second.jogcim;
            row.fszsz = byLetter->second.fszsz;
        }
    }
}

// Drops the first two characters of the date's digits: 20240315 would give "VF240315.ffa". The
// "VF" start is what marks the feed as customer invoices for its receiver.
QString feedNameOf(Date date)
{
    return "VF" + date.digits().mid(2) + ".ffa";
}

} // namespace

ConverterSettings converterSettings(const Context& context, Converter converter)
{
    ConverterSettings settings = defaultsOf(converter);
    const QString path = joinPath(context.torzspath, "konverter.ini");
    // konverter.ini is optional; without it the defaults apply unchanged.
    if (!fileExists(path))
        return settings;
    const IniFile ini(path);
    const QString section = sectionOf(converter);
    readSetting(ini, section, "vevo", settings.vevo);
    readSetting(ini, section, "utanvet_vevo", settings.utanvetVevo);
    readSetting(ini, section, "vevo_szamla", settings.vevoSzamla);
    readSetting(ini, section, "utanvet_szamla", settings.utanvetSzamla);
    readRate(ini, section, "_5", settings.rate5);
    readRate(ini, section, "_27", settings.rate27);
    readRate(ini, section, "_0", settings.vatFree);
    if (converter == Converter::InvoiceXml) {
        // A letter is taken up only when its `jogcim` or `arbevetel` key exists, because
        // `operator[]` creates an entry for a letter that has none. For D, S and K a missing key
        // keeps the default, so "arbevetel_27_D" alone changes just the account.
        for (const QChar letter : u"ABCDEFGHIJKLMNOPQRSTUVWXYZ")
            if (ini.value(section, QString("jogcim_27_") + letter)
                || ini.value(section, QString("arbevetel_27_") + letter))
                readRate(ini, section, QString("_27_") + letter, settings.rate27ByLetter[letter]);
    }
    return settings;
}

// Peels sign and currency marks off the text and leaves the bare figure to `readFigure`: from "-1
// 234,50 Ft" it passes on "1 234,50" and negates the result. Blank text gives zero without a
// fault, while text that has characters but no digit gives no amount.
Figure listFigure(QStringView text, int decimals)
{
    // A control or invisible character stands in no figure that a list writes, not even beside it.
    if (std::ranges::any_of(text.trimmed(), [](QChar character) {
            // The text is trimmed before this test, so a tab or line end around it does no harm,
            // while one inside it refuses the figure.
            return character.category() == QChar::Other_Control || character.category() == QChar::Other_Format;
        }))
        return {};
    const auto digit = [&](qsizetype i) { return isAsciiDigit(text[i]); };
    qsizetype first = 0;
    while (first < text.size() && !digit(first))
        ++first;
    // Also guards the loop below, which runs backwards until it meets a digit and needs at least
    // one to stop.
    if (first == text.size())
        return text.trimmed().isEmpty() ? Figure{Money(), FigureFault::None} : Figure{};
    qsizetype last = text.size() - 1;
    while (!digit(last))
        --last;
    // Before the figure a currency mark and the sign; after it a currency mark, ",-" for no fillér, or the
    // minus that many bookkeepers write after a negative figure. A minus on both sides is no figure.
    const QStringView after = text.mid(last + 1).trimmed();
    const bool minusAfter = after == u"-";
    // "500-", "500,-" and "500.- Ft" pass; "500 Ft -" is refused, because its minus neither stands
    // alone nor follows a decimal mark directly.
    if (after.contains(u'-') && !minusAfter && !after.startsWith(u",-") && !after.startsWith(u".-"))
        return {};
    // "-500-" ends here with a sign fault, but "-500,-" goes on as minus 500, since its trailing
    // dash stands for the missing fillér.
    if (minusAfter && text.first(first).contains(u'-'))
        return {std::nullopt, FigureFault::Sign};
    // A minus anywhere before the first digit counts, so "-500" and "Ft -500" are both negative.
    const bool negative = minusAfter || text.first(first).contains(u'-');
    // A decimal mark before the first digit belongs to the figure: ",5".
    if (first > 0 && (text[first - 1] == u'.' || text[first - 1] == u','))
        --first;
    Figure figure = readFigure(text.sliced(first, last - first + 1), decimals);
    // The slice holds no leading or trailing sign, so the sign must be put back here, and only if
    // there is an amount to negate.
    if (negative && figure.amount)
        figure.amount = -*figure.amount;
    return figure;
}

// Whole figures only, with `listFigure`'s rules: blank text gives zero, and an unreadable figure
// gives no value.
std::optional<Money> tonum(QStringView text)
{
    return listFigure(text, 0).amount;
}

// Columns are named by letter as in a sheet and counted from 1: in "x;y;z" column "B" is "y". A
// column beyond the end of a short line gives an empty text, which callers cannot tell from an
// empty field.
QString vagc(QStringView line, QStringView column)
{
    const int number = columnNumber(column);
    const QList<QStringView> fields = line.split(u';');
    return number >= 1 && number <= fields.size() ? fields[number - 1].toString() : QString();
}

// Reads from row 2 to the first empty cell in column B. Every row goes to the one customer in
// `settings.vevo`, so no master is needed, and the last row's date names the feed.
Conversion convertWorkbook(const QString& path, const ConverterSettings& settings, const RowCounter& counted)
{
    const Workbook book(path);
    const Sheet& sheet = book.activeSheet();
    Conversion conversion;
    // Declared outside the loop because the check after it needs to know where reading stopped.
    int row = 2;
    for (; row <= lastWorkbookRow && !isempty(sheet.cell(row, u"B")); ++row) {
        if (counted)
            counted(row - 1);
        const auto at = [&](QStringView column) {
            return AmountPlace{fileNameOf(path), "munkafüzet " + QString::number(row) + ". sorában",
                               column.toString() + " oszlop"};
        };
        const Date date = sheet.cell(row, u"C").date();
        if (date.isEmpty())
            throw undated(path, sheet.cell(row, u"B").text().trimmed(),
                          "munkafüzet " + QString::number(row) + ". sorában ");
        // The number keeps the last six characters of column B, so "2024/000123" becomes "000123".
        // The payment mode comes from two dates: "K" if column D equals the invoice date in column
        // C, otherwise "U". A blank gross in L is missing, a blank VAT in M is zero.
        Talvov invoice{.bizszam = conversion.texts.take(sheet.cell(row, u"B").text().right(6).trimmed(),
                                                        fileNameOf(path) + " munkafüzet " + QString::number(row)
                                                            + ". sor B oszlop"),
                       .bizkelt = date,
                       .szoveg = "Utánvétes vevő",
                       .osszeg =
                           cellAmount(sheet.cell(row, u"L"), Blank::IsMissing, at(u"L"), feedRoom(u"osszeg")),
                       .afa = cellAmount(sheet.cell(row, u"M"), Blank::IsZero, at(u"M"), feedRoom(u"afa")),
                       .eszsz = settings.vevoSzamla,
                       .vevo = settings.vevo,
                       .fizmod = sheet.cell(row, u"D").date() != date ? "U" : "K",
                       .ekelt = date};
        // A row without its rate would reach the feed without a posting code.
        const Money rate = cellAmount(sheet.cell(row, u"J"), Blank::IsMissing, at(u"J"));
        if (rate == 5)
            putRate(invoice, settings.rate5);
        else if (rate == 27)
            putRate(invoice, settings.rate27);
        conversion.rows.push_back(invoice);
        conversion.named = date;
    }
    // True only if the loop ended at the row limit with an invoice still waiting. The rows read so
    // far are kept, and the note tells the user that the feed is not complete.
    if (row > lastWorkbookRow && !isempty(sheet.cell(row, u"B")))
        conversion.notes << "A munkafüzetet csak az " + QString::number(lastWorkbookRow)
                                + ". soráig olvastam, a további számlák nem kerültek a feladásba!";
    return conversion;
}

// Posts the invoices that are not cash. The number of `szamla` elements must first agree with the
// count that the export states, so a truncated file is refused before any row is built.
Conversion convertInvoiceXml(const QString& path, const ConverterSettings& settings,
                             const TableOf<Vevo>& customers, const RowCounter& counted)
{
    XmlElement root = readXml(readOutsideFile(path), fileNameOf(path));
    Conversion conversion;
    // Comes before the texts are read out of the tree, so that changes are collected for the whole
    // file in one pass.
    takeTexts(root, conversion.texts, fileNameOf(path));
    const std::vector<const XmlElement*> invoices = root.findAll(u"szamla");
    // The count is either the root's own text or an element within the root, depending on how the
    // export is built.
    const QString stated =
        root.name == u"export_szla_db" ? root.text.trimmed() : root.writtenAt(u"export_szla_db");
    // The empty case needs its own test: an empty text converts to 0 and would agree with a file
    // that has no invoices.
    if (stated.toLongLong() != qsizetype(invoices.size()) || stated.isEmpty())
        throw Failure("Sérült számla XML: " + fileNameOf(path) + "\nA számlák száma "
                      + QString::number(invoices.size()) + ", az export_szla_db szerint "
                      + (stated.isEmpty() ? QString("hiányzik") : stated) + "!");
    CustomerFinder finder(customers, conversion);
    int number = 0;
    for (const XmlElement* invoice : invoices) {
        // Counts cash invoices too, so the number in an error message is the invoice's place in
        // the file and not in the feed.
        ++number;
        if (counted)
            counted(number);
        const Date date = ctodd(invoice->writtenAt(u"teljdatum"));
        // Set before cash invoices are skipped, so the last dated invoice names the feed even if
        // it was paid in cash.
        if (!date.isEmpty())
            conversion.named = date;
        const QString mode = paymentModeOf(invoice->xmlpoz(u"fiz_mod"));
        if (mode == u"K")
            continue;
        // Checked after the cash test: a cash invoice without a date does not stop the conversion,
        // since it is not posted.
        if (date.isEmpty())
            throw undated(path, invoice->xmlpoz(u"szlasorszam"), "állományban ");
        const XmlElement* buyer = invoice->find(u"vevo");
        // Stands in for a missing `vevo` element, so that the reads below need no null check. It
        // must live as long as `customer`, which may refer to it.
        const XmlElement none;
        const XmlElement& customer = buyer ? *buyer : none;
        // Invoices paid on delivery share one collective customer, and their buyers are neither
        // looked up nor added.
        const QString code = mode == u"P" ? settings.utanvetVevo : buyerCode(finder, customer);
        Talvov row = invoiceRow(settings, mode, code, customer.xmlpoz(u"nev"), date);
        // Must precede `putXmlRate`, which picks the 27 % revenue account by this number.
        row.bizszam = invoice->xmlpoz(u"szlasorszam");
        const auto at = [&](const char* element) {
            return AmountPlace{fileNameOf(path), "állomány " + QString::number(number) + ". számlájában",
                               element + QString(" elem")};
        };
        // An export writes every total and the rate of each invoice; one that lacks them is damaged, and its
        // invoice would reach the books without VAT or without a posting code.
        row.osszeg =
            amountIn(*invoice, u"bruttoarossz", Blank::IsMissing, at("bruttoarossz"), feedRoom(u"osszeg"));
        row.afa = amountIn(*invoice, u"afaertekossz", Blank::IsMissing, at("afaertekossz"), feedRoom(u"afa"));
        putXmlRate(row, settings, amountIn(*invoice, u"adokulcs", Blank::IsMissing, at("adokulcs")));
        conversion.rows.push_back(row);
    }
    return conversion;
}

// Each line exists in two forms: `line`, with its characters fitted to the tables, serves for
// texts, and `read`, as the file has it, for date and amounts. The first posted row names the
// feed.
Conversion convertCsv(const QString& path, const ConverterSettings& settings, const TableOf<Vevo>& customers,
                      const RowCounter& counted)
{
    QString text = readOutsideText(path);
    // A byte order mark left in place would keep the first line from being recognised by its
    // beginning.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    Conversion conversion;
    CustomerFinder finder(customers, conversion);
    int number = 0;
    for (QStringView read : QStringView(text).split(u'\n')) {
        ++number;
        if (counted)
            counted(number);
        if (read.endsWith(u'\r'))
            read.chop(1);
        const QString taken =
            conversion.texts.take(read, fileNameOf(path) + ' ' + QString::number(number) + ". sor");
        const QStringView line = taken;
        // The first empty line ends the list; whatever follows it is not read.
        if (line.isEmpty())
            break;
        if (line.startsWith(u"Bizony"))
            continue;
        const QString mode = paymentModeOf(vagc(line, u"R").trimmed());
        if (mode == u"K")
            continue;
        const QString name = vagc(line, u"H").trimmed();
        QString code = settings.utanvetVevo;
        // The collective code applies to cash on delivery alone. Other invoices get the code found
        // by name, or an empty one if the line names no customer.
        if (mode != u"P") {
            code.clear();
            if (!name.isEmpty()) {
                // "1234 Város, Utca 5." splits into postcode "1234", town "Város" and street "Utca
                // 5.". Without a comma the whole rest is the town. The address only fills a new
                // customer's record; the search compares names alone.
                const QString address = vagc(line, u"L");
                const QString afterPostcode = address.mid(5);
                const qsizetype comma = afterPostcode.indexOf(u',');
                code =
                    finder.find([&](const Vevo& known) { return normalName(known.vneve) == normalName(name); },
                                {.vneve = name,
                                 .irsz = address.left(4),
                                 .varos = (comma < 0 ? afterPostcode : afterPostcode.left(comma)).trimmed(),
                                 .utca = comma < 0 ? QString() : afterPostcode.mid(comma + 1).trimmed()});
            }
        }
        // A date and an amount are read as the file wrote them: a character that the tables do not take, left
        // out of a text, must refuse a figure rather than drop out of it ("1␀00" is no hundred).
        const QString dateText = vagc(read, u"N").remove(u' ').left(10);
        // Spaces go before the cut to ten characters: "2024. 03. 15." becomes "2024.03.15." and
        // then "2024.03.15". A line without a usable date yields no row.
        const std::optional<Date> date = Date::parse(dateText);
        if (!date || date->isEmpty())
            continue;
        Talvov row = invoiceRow(settings, mode, code, name, *date);
        row.bizszam = vagc(line, u"A").trimmed();
        const auto amountAt = [&](QStringView column, Blank blank, QStringView field) {
            const QString text = vagc(read, column);
            return outsideAmount(
                text, listFigure(text, feedRoom(field).decimals), blank,
                {fileNameOf(path), QString::number(number) + ". sorában", column.toString() + " oszlop"},
                feedRoom(field));
        };
        row.afa = amountAt(u"V", Blank::IsZero, u"afa");
        row.osszeg = amountAt(u"W", Blank::IsMissing, u"osszeg");
        // The VAT amount picks the posting here, as no rate is read. With the defaults, zero VAT
        // gives "ÁRBF", "912" and "F" with no VAT account, and any other amount gives the 27 %
        // set.
        if (row.afa.isZero()) {
            row.jogcim = settings.vatFree.jogcim;
            row.fszsz = settings.vatFree.fszsz;
            row.afajel = settings.vatFree.afajel;
        } else {
            putRate(row, settings.rate27);
        }
        if (conversion.rows.empty())
            conversion.named = *date;
        conversion.rows.push_back(row);
    }
    return conversion;
}

// Returns the feed's name once it is written, and no value if the list was refused, the user
// declined or the writing did not succeed.
std::optional<QString> convertInvoices(Context& context, Converter converter, const QString& source)
{
    std::optional<QString> written;
    context.attempt([&] {
        const ConverterSettings settings = converterSettings(context, converter);
        TableOf<Vevo> customers;
        // Opened for exclusive use before the conversion and held until the new customers are
        // added, because their codes are counted up from the highest one found in it.
        if (converter != Converter::Workbook)
            customers = nuse<Vevo>(context, Access::Exclusive);
        Conversion conversion;
        {
            // Lives in its own block, so the progress display is gone before the questions and
            // messages below appear.
            Progress progress(context, fileNameOf(source));
            const auto counted = [&](int row) { progress.setText(QString::number(row) + " sor "); };
            conversion = converter == Converter::Workbook ? convertWorkbook(source, settings, counted)
                         : converter == Converter::InvoiceXml
                             ? convertInvoiceXml(source, settings, customers, counted)
                             : convertCsv(source, settings, customers, counted);
        }
        if (conversion.rows.empty())
            return context.refuse("A(z) " + fileNameOf(source)
                                      + " állományban nincs feladható számla, nem írtam feladást!",
                                  Icon::Warning);
        const QString name = feedNameOf(conversion.named);
        const QString path = joinPath(context.datapath, name);
        // Only a feed that waits under this name is replaced, never a table that a link gives its name.
        requireOutputMayReplace(context, path, ".ffa");
        if (fileExists(path)
            && !context.confirm("A(z) " + name + " feladás még nincs fogadva.\nFelülírjam?",
                                Icon::QuestionDefaultNo))
            return false;
        // Orders by invoice number as text, so "10" comes before "9". Rows with the same number
        // keep their order from the list.
        std::ranges::stable_sort(conversion.rows, {}, &Talvov::bizszam);
        const Scratch<Talvov> feed(conversion.rows);
        // Customers and feed belong in one change: a feed without its new customers would carry
        // codes that the master does not know.
        if (!context.transact([&](Change& change) {
                for (const Vevo& customer : conversion.newCustomers)
                    change.add(customers, customer);
                change.copy(feed, path);
            }))
            return false;
        if (!conversion.texts.isEmpty())
            conversion.notes << "A(z) " + name + " feladásba a táblák kódlapjához igazítva került:\n"
                                    + conversion.texts.changes();
        for (const QString& note : conversion.notes)
            context.messagebox2(note, Icon::Warning);
        // Set only after the transaction has succeeded, so each earlier exit leaves the result
        // empty.
        written = name;
        return true;
    });
    return written;
}

} // namespace talvoro
