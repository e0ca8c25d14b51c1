/*
 * Gathers the data of an employee's certificates from the payroll tables, which it only reads.
 * They build on `certificateRecord`, the personal card with its codes turned into names, and add
 * sums of pay, time or casual-work records. The result goes to a report layout as `ReportData`, or
 * as a single record into the workbook that the merged letters read. Two of them also reach into
 * the previous year's pay records, through a window of months that the leaving date fixes.
 */
#include "payroll/rules/certificates.h"

#include "framework/company.h"
#include "payroll/rules/layout_employee.h"
#include "payroll/rules/pay_lists.h"
#include "platform/desktop/path.h"
#include "platform/sheet/workbook_writer.h"
#include "platform/value/text.h"

#include <set>

namespace talvoro {

namespace {

constexpr int workplaceAddressWidth = 40;
constexpr int baseWageWidth = 10;
constexpr int totalWidth = 15;

std::vector<Ber> payRecordsOf(const TableOf<Ber>& ber, const QString& szekod)
{
    // Only the first part of the key is given, so this yields all the employee's months, the
    // opening row "00" too. Callers that want the year's own months alone filter it out.
    return ber.rowsBeginning(Ber::by::kód, {szekod}).values();
}

std::vector<Ledolgoz> timeRecordsOf(const TableOf<Ledolgoz>& ledolgoz, const QString& szekod)
{
    return ledolgoz.rowsBeginning(Ledolgoz::by::kód, {szekod}).values();
}

Money sumOf(const std::vector<Ber>& records, Money Ber::*amount,
            const std::function<bool(const Ber&)>& counts = {})
{
    Money sum;
    for (const Ber& record : records)
        if (!counts || counts(record))
            sum += record.*amount;
    return sum;
}

bool afterOpening(const Ber& record)
{
    // Months are two-digit texts, so comparing them as text keeps their order.
    return record.ho > "00";
}

/// The certificate's rows are copies of the card; the card itself is there too, as every payroll layout has it.
ReportData withRows(const CertificateTables& tables, const std::vector<SzemIg>& rows)
{
    // `rows` must hold at least one card, since the first names the employee.
    ReportData data;
    data.rows = Scratch<SzemIg>(rows);
    giveEmployee(data, layoutEmployee(tables.szemely, rows.front().szekod));
    return data;
}

/// The pay records of the window: this year's up to the last counted month, the opening row among them, and
/// the previous year's after it.
struct WindowRecords {
    std::vector<Ber> thisYear;
    std::vector<Ber> previousYear;
};

WindowRecords windowRecords(const std::vector<Ber>& records, const std::optional<TableOf<Ber>>& previous,
                            const QString& szekod, const InsuranceWindow& window)
{
    // For a leaving in May the last counted month is "03": this year gives its rows up to March,
    // the previous year those of April to December, so together they span twelve months. Without a
    // previous table that half stays empty.
    WindowRecords counted;
    for (const Ber& record : records)
        if (record.ho <= window.lastCountedMonth)
            counted.thisYear.push_back(record);
    if (previous)
        for (const Ber& record : payRecordsOf(*previous, szekod))
            if (record.ho > window.lastCountedMonth)
                counted.previousYear.push_back(record);
    return counted;
}

/// "15.0%)", as the slips print a rate.
QString rate(Money percent)
{
    return rateText(percent, 4) + "%)";
}

/// "1052 Budapest, Petőfi utca 12.": a part that the company record lacks leaves no stray blank or comma.
QString seatOf(const Ceg& firm)
{
    const QString place = (firm.irsz.trimmed() + " " + firm.város.trimmed()).trimmed();
    const QString street = firm.utca.trimmed();
    return place.isEmpty() || street.isEmpty() ? place + street : place + ", " + street;
}

/// `ad` of the certificate: a line with its amount, only when there is one.
void addLine(Scratch<JarigSor>& lines, const QString& text, Money amount, Money base)
{
    if (amount > Money())
        lines.append({.sz1 = text, .ert = amount, .csop = "L", .alap = base});
}

/// The gross pay of the window's records, and the months, by year, that it counts.
struct CountedPay {
    Money gross;
    std::set<std::pair<int, QString>> months;
};

CountedPay countedPay(const WindowRecords& counted, int year)
{
    // Two records of one month both add to the gross but count as one month. The year is kept
    // beside the month because `averageEarningsSheet` looks for the month of entry by both.
    CountedPay pay;
    for (const Ber& record : counted.thisYear) {
        pay.gross += record.brutto;
        pay.months.insert({year, record.ho});
    }
    for (const Ber& record : counted.previousYear) {
        pay.gross += record.brutto;
        pay.months.insert({year - 1, record.ho});
    }
    return pay;
}

/// What the year's time records give the sheet: the months they cover, and the layout's `mnap`, `ho_db`,
/// `fiznszabi` and `ledx`. A month that the employee was in from its first day counts the calendar's working
/// days; another, the days worked.
struct TimedDays {
    std::set<QString> months;
    int mnap = 0;
    int ho_db = 0;
    int fiznszabi = 0;
    int ledx = 0;
};

TimedDays timedDays(const CertificateTables& tables, const QString& szekod, Date entry)
{
    TimedDays days;
    for (const Ledolgoz& time : timeRecordsOf(tables.ledolgoz, szekod)) {
        // The set of months, `fiznszabi` and `ledx` take in every record; `mnap` and `ho_db` only
        // those of a calendar month.
        days.months.insert(time.ho);
        days.fiznszabi += time.n7;
        days.ledx += time.n1 + time.n3 + time.n4 + time.n5 + time.n6;
        const int month = time.ho.toInt();
        if (month < 1 || month > 12)
            continue;
        // After an entry on 10 March, March counts the days worked and April the calendar's
        // working days. An entry on 1 March counts March by the calendar too.
        days.mnap +=
            entry <= Date(tables.context.year(), month, 1) ? calendarMonth(tables.ev, month).munkanap : time.n1;
        ++days.ho_db;
    }
    return days;
}

} // namespace

SzemIg certificateRecord(const CertificateTables& tables, const QString& szekod)
{
    const std::optional<Row<Szemely>> card = tables.szemely.find({szekod});
    if (!card)
        throw Failure("Nincs ilyen dolgozó: " + szekod);
    // Starting from a blank certificate record leaves blank what the card cannot fill.
    Record record = toRecord(SzemIg{});
    record.copyFieldsFrom(toRecord(**card));
    auto row = fromRecord<SzemIg>(record);

    // A code without a row in its table gives a blank name and does not stop the certificate; only
    // a missing card does.
    const Varos home = tables.varos.findOrBlank({card->fields.lakhely});
    row.varos = tables.varos.findOrBlank({card->fields.szul_hely}).varos;
    row.avaros = home.varos;
    row.irsz = home.ir_szam;
    row.feornev = tables.feor.findOrBlank({card->fields.feor}).fogn;
    row.megszmod = tables.kilepo.findOrBlank({card->fields.kimod}).kil_nev;

    const SzemEv settings = tables.szem_ev.findOrBlank({szekod});
    row.nytag = settings.nytag;
    // A workplace without an address takes the firm's seat. The cut to the field's width comes
    // last, so that it holds for either.
    row.munkhcim = tables.telep.findOrBlank({settings.ktghely}).telep_cim.trimmed();
    if (row.munkhcim.isEmpty())
        row.munkhcim = seatOf(company(tables.context));
    row.munkhcim = row.munkhcim.left(workplaceAddressWidth);
    row.brutto = pus(settings.torzsber, baseWageWidth);
    return row;
}

InsuranceWindow insuranceWindow(Date leaving)
{
    // Integer division finds the first month of the quarter: May gives (5 - 1) / 3 * 3 + 1 = 4. A
    // leaving on 20 May 2024 thus opens the window on 1 April 2023 and makes "03" the last counted
    // month. In a first quarter that month is "00", so the previous year counts in full. The date
    // must not be empty; both callers test that first.
    const int quarterStart = (leaving.month() - 1) / 3 * 3 + 1;
    return {.first = Date(leaving.year() - 1, quarterStart, 1),
            .quarterStart = zeroPadded(quarterStart, 2) + ".01",
            .lastCountedMonth = zeroPadded(quarterStart - 1, 2)};
}

QString previousYearPayRecords(const Context& context)
{
    // Each year's tables lie in a folder of the company's that is named by the year.
    return joinPath(joinPath(context.cegpath, QString::number(context.year() - 1)), "ber");
}

ReportData leavingCertificate(const CertificateTables& tables, const QString& szekod)
{
    ReportData data = withRows(tables, {certificateRecord(tables, szekod)});
    data.values["betegm"] = sumOf(payRecordsOf(tables.ber, szekod), &Ber::beteg);
    return data;
}

ReportData contributionsCertificate(const CertificateTables& tables, const QString& szekod)
{
    const Evpar rates = lastParameters(tables.evpar);
    std::vector<Ber> records = payRecordsOf(tables.ber, szekod);
    // The opening row goes before any sum is taken, so that amounts and bases cover the same
    // months.
    std::erase_if(records, [](const Ber& record) { return !afterOpening(record); });
    const auto sum = [&records](Money Ber::*amount) { return sumOf(records, amount); };
    // Only the months that bore this contribution give its base.
    const Money egyeb = sumOf(records, &Ber::egyeb, [](const Ber& record) { return !record.dszocho.isZero(); });
    const Money pensionBase = sum(&Ber::nyb_alap);
    const Money healthBase = sum(&Ber::egb_alap);
    const Money socialBase = sum(&Ber::eba_alap);
    // The base that a contribution of that rate was reckoned from, kept as exactly as the currency holds it.
    const auto baseAt = [](Money amount, int percent) {
        // An amount of 2'000 at 4 % gives 2'000 * 100 / 4 = 50'000. Working in `Fraction` leaves
        // the rounding to the last step.
        return roundToCurrency(Fraction(amount) * 100 / percent);
    };

    // A label that shows a rate opens the bracket that `rate` closes. The rates come from one set
    // of parameters for the whole year, while the amounts are sums of what was recorded, so a line
    // need not multiply out.
    Scratch<JarigSor> lines;
    addLine(lines, "Egészségbiztosítási járulék  (" + rate(rates.egbizjar), sum(&Ber::egbizt), healthBase);
    addLine(lines, "Egészségbiztosítási járulék p(" + rate(rates.egbizjarp), sum(&Ber::egbiztp), healthBase);
    addLine(lines, "Nyugdíj járulék (" + rate(rates.nyugdij2), sum(&Ber::nyugdij2), pensionBase);
    addLine(lines, "Nyugdíj járulék (" + rate(rates.nyugdij1), sum(&Ber::nyugdij8), pensionBase);
    addLine(lines, "MNYP tagdíj     (" + rate(rates.maganny), sum(&Ber::nyugdijt), pensionBase);
    // A flat amount has no percentage base, so it stands as its own.
    addLine(lines, "Tételes egészségügyi hozzájárulás ", sum(&Ber::eho), sum(&Ber::eho));
    addLine(lines, " 4 %-s egészségügyi hozzájárulás ", sum(&Ber::ehos4), baseAt(sum(&Ber::ehos4), 4));
    addLine(lines, "11 %-s egészségügyi hozzájárulás ", sum(&Ber::ehos11), baseAt(sum(&Ber::ehos11), 11));
    addLine(lines, "14 %-s egészségügyi hozzájárulás ", sum(&Ber::ehos14), baseAt(sum(&Ber::ehos14), 14));
    addLine(lines, "Egészségbiztosítási járulék (" + rate(rates.egalap), sum(&Ber::eba), socialBase);
    addLine(lines, "Egészségbiztosítási járulék (" + rate(rates.egalapp), sum(&Ber::ebap), socialBase);
    const int year = tables.context.year();
    // The charge stays in the same field under both names. In 2012 alone the relief is taken off
    // the base that is shown.
    if (year < 2012)
        addLine(lines, "Nyugdíjbiztosítási járulék (" + rate(rates.nyugbizal), sum(&Ber::nyug_biz_a),
                pensionBase);
    else
        addLine(lines, "Szociális hj. adó (" + rate(rates.nyugbizal), sum(&Ber::nyug_biz_a),
                year == 2012 ? pensionBase - sum(&Ber::szocadokdv) : pensionBase);
    if (year >= 2013 && !sum(&Ber::dszocho).isZero())
        addLine(lines, "Szociális hj. adó- dolgozói", sum(&Ber::dszocho), egyeb);
    // This line can stand beside the separate contributions of the same year, because `addLine`
    // looks only at the line's own amount.
    if (year >= 2020)
        addLine(lines, "TB járulék            (" + rate(rates.tbjar), sum(&Ber::tbjar), pensionBase);

    ReportData data;
    data.rows = lines;
    // The rows are the contribution lines here, so the card travels as a record of its own.
    data.records["dolgozo"] = toRecord(certificateRecord(tables, szekod));
    giveEmployee(data, layoutEmployee(tables.szemely, szekod));
    return data;
}

ReportData averageEarningsSheet(const CertificateTables& tables, const QString& szekod)
{
    const SzemIg card = certificateRecord(tables, szekod);
    if (card.kilepett.isEmpty())
        throw Failure("Nincs kilépési dátum!");
    const InsuranceWindow window = insuranceWindow(card.kilepett);
    Context& context = tables.context;

    // The first year of a client has no year before it, which is no fault here.
    std::optional<TableOf<Ber>> previous;
    if (tableExists<Ber>(context, previousYearPayRecords(context)))
        previous = nuse<Ber>(context, previousYearPayRecords(context));
    const std::vector<Ber> records = payRecordsOf(tables.ber, szekod);
    const WindowRecords counted = windowRecords(records, previous, szekod, window);

    const CountedPay pay = countedPay(counted, context.year());
    const Money bru = pay.gross;
    const auto& countedMonths = pay.months;
    Fraction bruh(static_cast<int>(countedMonths.size()));

    const Date leaving = card.kilepett;
    int sumnap = leaving.daysInMonth();
    int elhonap = 0;
    const Date entry = card.belepett;
    // An employee who came within the window has an incomplete first month. It was counted as a
    // whole one, so it is taken off and its share put back: 12 months with a share of 0.63 become
    // 11.63. An entry on the window's first day or earlier changes nothing.
    if (entry > window.first) {
        sumnap = entry.daysInMonth();
        elhonap = entry.daysInMonth() - entry.day();
        // Only a counted month can be a part of one.
        if (countedMonths.contains({entry.year(), zeroPadded(entry.month(), 2)}))
            bruh = bruh - 1 + Fraction(roundTo(Fraction(elhonap) / sumnap, 2));
    }

    const TimedDays days = timedDays(tables, szekod, entry);
    const auto& [timedMonths, mnap, ho_db, fiznszabi, ledx] = days;
    // The average number of working days in a month; times the earnings of a day it gives the
    // monthly average. With 63 days in 3 months it is 21, and 1'200'000 earned over 60 days then
    // makes 21 * 1'200'000 / 60 = 420'000. With no month or no day to divide by, the result is
    // zero.
    const Money mnap_a = ho_db ? roundTo(Fraction(mnap) / ho_db, 2) : Money();

    // The earnings of the very months whose days are counted, so that the average is one of like with like.
    Money ber_x;
    // This reads the current year's records and not the window's, since the time records are the
    // current year's too.
    for (const Ber& record : records)
        if (timedMonths.contains(record.ho))
            ber_x += record.rendjov + record.nemrend;
    // The average stays as exact as the currency holds it; a benefit reckoned from it does its own rounding.
    const Money atlagberx = ledx ? roundToCurrency(Fraction(mnap_a) * ber_x / ledx) : Money();

    ReportData data = withRows(tables, {card});
    data.values = {{"negynap", window.first},
                   {"negyedkezd", window.quarterStart},
                   {"bru", bru},
                   {"bruh", roundTo(bruh, 2)},
                   {"uthonap", leaving.day()},
                   {"sumnap", sumnap},
                   {"elhonap", elhonap},
                   {"mnap", mnap},
                   {"ho_db", ho_db},
                   {"mnap_a", mnap_a},
                   {"fiznszabi", fiznszabi},
                   {"ledx", ledx},
                   {"ber_x", ber_x},
                   {"atlagberx", atlagberx},
                   {"torzsberm", tables.szem_ev.findOrBlank({szekod}).torzsber}};
    return data;
}

ReportData registrationCertificate(const CertificateTables& tables, const QString& szekod)
{
    const SzemIg card = certificateRecord(tables, szekod);
    // The layout gets two equal rows of the same card.
    return withRows(tables, {card, card});
}

ReportData casualWorkCertificate(const CertificateTables& tables, const QString& szekod)
{
    SzemIg card = certificateRecord(tables, szekod);
    for (const Row<Alkalmi>& occasion : tables.alkalmi.rowsBeginning(Alkalmi::by::kód, {szekod})) {
        // Zero-padded months and days make texts that sort as dates: "04.09" comes before "04.10".
        // The first and last day are therefore found whatever the order of the occasions.
        const QString first = occasion->ho + "." + zeroPadded(occasion->nap1, 2);
        const QString last = occasion->ho + "." + zeroPadded(occasion->nap2, 2);
        card.kifosz += occasion->aosszeg;
        card.kozteh += occasion->kozteher;
        card.nap3 += occasion->nap3;
        // The first day needs the test for empty, because an empty text is less than any date and
        // would never be replaced. The last day needs none.
        if (card.tol.isEmpty() || first < card.tol)
            card.tol = first;
        if (last > card.ig)
            card.ig = last;
        // An occasion of 3 days marked "K" adds 3, not 1.
        if (occasion->kozep == "K")
            card.kozepdb += occasion->nap3;
    }
    return withRows(tables, {card});
}

SzemIg employmentData(const CertificateTables& tables, const QString& szekod)
{
    Context& context = tables.context;
    SzemIg data = certificateRecord(tables, szekod);
    const std::vector<Ber> records = payRecordsOf(tables.ber, szekod);

    // With no leaving date the window's fields and the length of employment are not filled in, but
    // the rest still is.
    if (!data.kilepett.isEmpty()) {
        const InsuranceWindow window = insuranceWindow(data.kilepett);
        std::optional<TableOf<Ber>> previous;
        try {
            // When the previous year's records cannot be opened, a message says so and the work
            // goes on with this year's alone. `averageEarningsSheet` passes over a missing table
            // in silence.
            previous = nuse<Ber>(context, previousYearPayRecords(context));
        } catch (const NuseFailure& failure) {
            context.messagebox2(failure.message(), Icon::Stop);
        }
        const WindowRecords counted = windowRecords(records, previous, szekod, window);
        data.enegyed = window.first.text();
        data.tbjar4n =
            pus(sumOf(counted.thisYear, &Ber::tbjar) + sumOf(counted.previousYear, &Ber::tbjar), totalWidth);
        data.idotart = data.kilepett - data.belepett;
    }
    data.kil_mod = tables.kilepo.findOrBlank({data.kimod}).kil_nev;
    const Ceg firm = company(context);
    data.cegnev = firm.cégnév;
    data.cegado = firm.adószáma;
    data.cegteaor = firm.teaor;
    data.ma = context.today().text();
    // The year's totals leave out the opening row, which the window's total above takes in.
    data.tbjar = pus(sumOf(records, &Ber::tbjar, afterOpening), totalWidth);
    data.szja = pus(sumOf(records, &Ber::szja, afterOpening), totalWidth);
    data.netto = pus(sumOf(records, &Ber::netto, afterOpening), totalWidth);
    return data;
}

void writeEmploymentWorkbook(const SzemIg& data, const QString& path)
{
    // A merge field shows a date as the word processor likes; these are wanted as the card shows them.
    static const QStringList datesAsText{"biztkezd", "biztveg", "kilepett", "belepett", "szuletett"};
    const Record record = toRecord(data);
    std::vector<SheetColumn> columns;
    std::vector<Value> values;
    // Headers and values are filled in one pass over the layout, so each value stands under its
    // own field's name, by which the merge finds it.
    for (int field = 0; field < record.layout().size(); ++field) {
        const QString& name = record.layout()[field].name;
        columns.push_back({.header = name});
        // The names are tested before the type, as these fields would otherwise fall to the last
        // branch and stay dates.
        if (datesAsText.contains(name))
            values.push_back(record[field].date().text());
        // A merge field stands in a sentence, where the amounts' padding to their width would leave a gap.
        else if (record[field].type() == ValueType::Text)
            values.push_back(record[field].text().trimmed());
        else
            values.push_back(record[field]);
    }
    WorkbookWriter workbook;
    workbook.setColumns(std::move(columns));
    workbook.addRow(values);
    workbook.save(path);
}

} // namespace talvoro
