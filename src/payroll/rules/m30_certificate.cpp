/*
 * Builds, stores and prints one employee's yearly certificate as a working copy of the year's row
 * definition. load copies the definition, then lays the stored amounts over it or lets compute
 * derive them from the pay records; store writes the corrected rows back. The steps of compute
 * need their order, because fillItemsApart reduces the tax that later ones use and fillMonths
 * overwrites some rows of fillGross. Rows are found by the number in `sor` or by the id in
 * `sorid`, and a computed amount whose row the definition lacks is skipped without an error.
 */
#include "payroll/rules/m30_certificate.h"

#include "framework/printing.h"
#include "payroll/rules/layout_employee.h"
#include "platform/value/text.h"

#include <map>

namespace talvoro {

namespace {

const QString m30Store = "m30";

/// The store of the M30 certificate has the data sheet's structure, and the first opening of the year makes it.
TableOf<Berm30> openStore(Context& context, YearCertificate certificate)
{
    if (certificate == YearCertificate::DataSheet)
        return nuse<Berm30>(context);
    if (!tableExists<Berm30>(context, m30Store)) {
        Change change(context.workstation);
        change.create(tablePath<Berm30>(context, m30Store), context.dictionary.of<Berm30>().schema);
        change.commit();
    }
    return nuse<Berm30>(context, m30Store);
}

/// The four amounts of `from`, the row's other fields kept: between the certificate's rows and the store.
template <typename To, typename From>
void putAmounts(To& row, const From& from)
{
    row.a = from.a;
    row.b = from.b;
    row.c = from.c;
    row.d = from.d;
}

bool hasAmount(const Adatlap& row)
{
    return !row.a.isZero() || !row.b.isZero() || !row.c.isZero() || !row.d.isZero();
}

bool isGrossOfMember(const QString& bevall)
{
    return bevall == "30" || bevall == "53" || bevall == "36";
}

} // namespace

QString rowDefinitionName(YearCertificate certificate, int year)
{
    const QString yy = zeroPadded(year % 100, 2);
    return certificate == YearCertificate::M30 ? yy + "m30" : "ADATLAP" + yy;
}

QString certificateLayout(const Context& context, YearCertificate certificate)
{
    if (certificate == YearCertificate::DataSheet)
        return "ber_adatlap";
    const QString ofYear = "ber" + context.shortYear() + "m30";
    return findLayout(context, ofYear) ? ofYear : QString("ber_m30");
}

M30Certificate::M30Certificate(CertificateTables& tables, YearCertificate certificate, QString szekod)
    : m_tables(tables), m_certificate(certificate), m_szekod(std::move(szekod)),
      m_definition(nuse<Adatlap>(tables.context, rowDefinitionName(certificate, tables.context.year()))),
      m_store(openStore(tables.context, certificate)), m_berpot(nuse<Berpot>(tables.context)),
      m_berjov(nuse<Berjov>(tables.context))
{
    load();
}

void M30Certificate::load()
{
    m_rows.clear();
    for (const Row<Adatlap>& row : m_definition.rows())
        m_rows.append(*row);

    const std::vector<Row<Berm30>> stored = m_store.rowsBeginning(Berm30::by::kód, {m_szekod}).toVector();
    // The query that rereads the rows captures the store and the code by value, so it doesn't lean
    // on this object's members.
    m_seen = SeenRows(m_store, stored, [store = m_store, szekod = m_szekod] {
        return store.select(Berm30::by::kód, {szekod}, Match::Prefix);
    });
    // An employee counts as new as long as no row is stored. store adds no all-zero rows, so a
    // certificate without amounts is computed afresh at the next opening.
    m_isNew = stored.empty();
    if (m_isNew)
        compute();
    for (const Row<Berm30>& amounts : stored)
        set(rowWithId(amounts->sorid), [&amounts](Adatlap& row) { putAmounts(row, *amounts); });
    m_rows.first();
}

bool M30Certificate::takeStoredAgain()
{
    if (m_seen.standing() == SeenRows::Standing::AsSeen)
        return false;
    load();
    return true;
}

bool M30Certificate::includesEarlierWorkplace() const
{
    return m_rows.recordCount() && m_rows.at(1)->fields.a == Money(1);
}

void M30Certificate::setIncludesEarlierWorkplace(bool includes)
{
    if (m_rows.recordCount())
        set(1, [includes](Adatlap& row) { row.a = includes ? 1 : 0; });
}

bool M30Certificate::declinesTaxAssessment() const
{
    return m_rows.recordCount() && m_rows.at(m_rows.recordCount())->fields.d == Money(1);
}

void M30Certificate::setDeclinesTaxAssessment(bool declines)
{
    // Minus one counts as an amount for hasAmount, so the user's "no" is stored too and isn't left
    // out as an all-zero row would be.
    if (m_rows.recordCount())
        set(m_rows.recordCount(), [declines](Adatlap& row) { row.d = declines ? 1 : -1; });
}

bool M30Certificate::isShownWhenNonZero(const Adatlap& row)
{
    return row.vastag || hasAmount(row);
}

void M30Certificate::store(Change& change) const
{
    m_seen.lock(change, recordStoredMeanwhile);
    for (const Row<Adatlap>& row : m_rows.rows()) {
        std::optional<Row<Berm30>> stored = m_store.find({m_szekod, row->sorid});
        // A stored row is updated even when its amounts are now zero; otherwise the old amounts
        // would come back at the next load.
        if (stored)
            change.update(*stored, [&row](Berm30& amounts) { putAmounts(amounts, *row); });
        else if (hasAmount(*row))
            change.add(
                m_store,
                {.szekod = m_szekod, .sorid = row->sorid, .a = row->a, .b = row->b, .c = row->c, .d = row->d});
    }
}

void M30Certificate::forget(Change& change) const
{
    change.remove(m_store.rowsBeginning(Berm30::by::kód, {m_szekod}));
}

ReportData M30Certificate::printout() const
{
    ReportData data;
    data.rows = m_rows.copyToMemory();
    const RecordNumber last = m_rows.recordCount();
    data.values = {{"korabbi", includesEarlierWorkplace()},
                   {"nemvallal", declinesTaxAssessment()},
                   {"elso", last ? m_rows.at(1)->fields.sorid : QString()},
                   {"utolso", last ? m_rows.at(last)->fields.sorid : QString()},
                   {"ev", m_tables.context.year()}};
    data.records["dolgozo"] = toRecord(certificateRecord(m_tables, m_szekod));
    giveEmployee(data, layoutEmployee(m_tables.szemely, m_szekod));
    return data;
}

std::optional<RecordNumber> M30Certificate::rowNumbered(int sor) const
{
    for (const Row<Adatlap>& row : m_rows.rows())
        if (leadingNumber(row->sor.trimmed()) == Money(sor) && !row->sor.trimmed().isEmpty())
            return row.number();
    return std::nullopt;
}

std::optional<RecordNumber> M30Certificate::rowWithId(const QString& sorid) const
{
    for (const Row<Adatlap>& row : m_rows.rows())
        if (row->sorid == sorid)
            return row.number();
    return std::nullopt;
}

void M30Certificate::set(std::optional<RecordNumber> row, const std::function<void(Adatlap&)>& edit)
{
    if (!row)
        return;
    Adatlap values = m_rows.at(*row)->fields;
    edit(values);
    m_rows.replace(*row, values);
}

/// What the employee's pay records of the year add up to.
struct M30Certificate::YearTotals {
    explicit YearTotals(const std::vector<Ber>& records)
    {
        for (const Ber& record : records) {
            gross += record.brutto;
            tax += record.szja;
            credits += record.adojova + record.nyugkedv;
            firstMarriage += record.elsohazas;
            disabled += record.sulyfoszja;
            withCredit += !record.adojova.isZero();
            withFamily += !record.gyerkedv.isZero();
        }
    }

    Money gross, tax, credits, firstMarriage, disabled;
    int withCredit = 0; ///< months with a tax credit
    int withFamily = 0; ///< months with a family allowance
};

void M30Certificate::compute()
{
    const std::vector<Ber> records = m_tables.ber.rowsBeginning(Ber::by::kód, {m_szekod}).values();
    YearTotals totals(records);
    // Tax shown on the separate rows must not appear again in row "20": of 100,000 withheld with
    // 15,000 reported apart, 85,000 remain. The gross isn't reduced.
    totals.tax -= fillItemsApart();
    set(rowWithId("20"), [tax = totals.tax](Adatlap& row) { row.d = tax; });
    const std::optional<RecordNumber> grossRow = fillGross(totals);
    fillMonths(totals, records, grossRow);
    set(rowWithId("22"), [&totals](Adatlap& row) {
        row.d = totals.credits;
        row.c = totals.withCredit;
    });
}

Money M30Certificate::fillItemsApart()
{
    // Summed by the row that their income type names.
    std::map<int, std::pair<Money, Money>> apart;
    // Types naming the same row are added together there, and a type whose `m30` is 0 gets no row
    // of its own.
    for (const Row<Berjov>& type : m_berjov.rows()) {
        if (type->m30 == 0)
            continue;
        Money amount;
        for (const Row<Berpot>& item : m_berpot.rowsBeginning(Berpot::by::kód, {m_szekod}))
            if (item->jogkod == type->jov_kod)
                amount += item->szamfejt;
        auto& [sum, itsTax] = apart[type->m30];
        sum += amount;
        // Tax is rounded once per income type on its summed items, not item by item: three items
        // of 1,003 at 15 percent give 3,009 and a tax of 451, where rounding each one would give
        // 450.
        itsTax += roundToWhole(percentOf(amount, type->szja_sz));
    }
    Money taxApart;
    for (const auto& [sor, amounts] : apart) {
        const auto row = rowNumbered(sor);
        // When the definition lacks the row, its tax isn't handed back either, so it stays in the
        // general tax.
        if (!row)
            continue;
        set(row, [&amounts](Adatlap& line) {
            line.a = line.b = amounts.first;
            line.c = line.d = amounts.second;
        });
        taxApart += amounts.second;
    }
    return taxApart;
}

std::optional<RecordNumber> M30Certificate::fillGross(const YearTotals& totals)
{
    const int year = m_tables.context.year();
    const SzemEv settings = m_tables.szem_ev.findOrBlank({m_szekod});
    const QString bevall = m_tables.berjogv.findOrBlank({settings.fogl_visz}).bevall;
    const int memberRow = m_certificate == YearCertificate::M30 ? 5 : 7;
    // Codes accepted by isGrossOfMember put the gross on row 5 of the M30 or row 7 of the data
    // sheet; anyone else, also when no code is found, gets row 1.
    const auto grossRow = rowNumbered(isGrossOfMember(bevall) ? memberRow : 1);
    const Money gross = totals.gross;
    // This is the tax after fillItemsApart, so the difference in row "63" leaves out the items
    // apart as well; it is negative when less was withheld than 16 percent of the base.
    const Money tax = totals.tax;
    // The allowance of the year record is taken once for each pay record that has one: 10,000 with
    // 8 such records gives 80,000.
    const Money familyAllowances = settings.gyerkedv * totals.withFamily;
    if (year >= 2013) {
        set(grossRow, [gross](Adatlap& row) { row.d = gross; });
        set(rowWithId("60"), [familyAllowances](Adatlap& row) { row.d = familyAllowances; });
    } else if (year == 2012) {
        constexpr int threshold = 2'424'000;
        // Only the part above the threshold carries the 27 percent: a gross of 3,424,000 gives a
        // supplement of 270,000 and, with no family allowance, a base of 3,694,000, whose 16
        // percent is 591,040. At the threshold or below, the supplement is zero.
        const Money supplement =
            gross > Money(threshold) ? roundToWhole(Fraction(gross - threshold) * 27 / 100) : Money();
        const Money base = gross - familyAllowances + supplement;
        set(grossRow, [gross](Adatlap& row) { row.d = gross; });
        set(rowWithId("56"), [gross](Adatlap& row) { row.d = gross; });
        if (gross > Money(threshold)) {
            set(rowWithId("55"), [gross](Adatlap& row) { row.a = gross - threshold; });
            set(rowWithId("51"), [supplement](Adatlap& row) { row.d = supplement; });
        }
        set(rowWithId("11"), [&](Adatlap& row) { row.d = supplement + gross; });
        set(rowWithId("57"), [base](Adatlap& row) { row.d = base; });
        set(rowWithId("58"), [base](Adatlap& row) { row.d = roundToWhole(Fraction(base) * 16 / 100); });
        set(rowWithId("59"), [tax](Adatlap& row) { row.d = tax; });
        set(rowWithId("60"), [familyAllowances](Adatlap& row) { row.d = familyAllowances; });
        set(rowWithId("63"), [&](Adatlap& row) { row.d = tax - roundToWhole(Fraction(base) * 16 / 100); });
    } else {
        set(grossRow, [gross, year](Adatlap& row) {
            row.a = gross;
            // In 2011 D holds the gross raised by 27 percent, 1,270,000 for 1,000,000; earlier
            // years fill A alone.
            if (year == 2011)
                row.d = roundToWhole(Fraction(gross) * 127 / 100);
        });
    }
    return grossRow;
}

void M30Certificate::fillMonths(const YearTotals& totals, const std::vector<Ber>& records,
                                std::optional<RecordNumber> grossRow)
{
    const int year = m_tables.context.year();
    // Data sheets before 2015 end here, so the monthly rows below begin with 2014 on the M30 and
    // with 2015 on the data sheet. D of the gross row is written again, over the 127 percent that
    // fillGross puts there for 2011; the added 27 percent goes to row 20 instead.
    if (m_certificate != YearCertificate::M30 && year < 2015) {
        set(grossRow, [gross = totals.gross](Adatlap& row) { row.d = gross; });
        if (year == 2011)
            set(rowNumbered(20),
                [gross = totals.gross](Adatlap& row) { row.d = roundToWhole(Fraction(gross) * 27 / 100); });
        return;
    }
    if (year >= 2014) {
        if (!totals.firstMarriage.isZero())
            set(rowNumbered(611), [&totals](Adatlap& row) { row.b = totals.firstMarriage; });
        if (!totals.disabled.isZero())
            set(rowNumbered(610), [&totals](Adatlap& row) { row.b = totals.disabled; });
        Fraction familyBase;
        Adatlap total;
        for (const Ber& record : records) {
            const int month = record.ho.toInt();
            if (month < 1 || month > 12)
                continue;
            // Dividing by the rate turns the allowance into the base it stands for: 16,000 at 16
            // percent is 100,000, and so is 15,000 at 15 percent. The sum stays a Fraction until
            // row "60" rounds it once, replacing what fillGross wrote there.
            familyBase += Fraction(record.gyerkedv) / (year < 2016 ? Fraction(16, 100) : Fraction(15, 100));
            const Money relief = record.csk_tebj + record.csk_pebj + record.csk_nyugd;
            // From July 2020 the single contribution replaces the other three.
            const Money own = record.nyugdij8 + record.egbizt + record.egbiztp + record.tbjar;
            // Ids "71" to "82" are the months and "83" their total. With own contributions of
            // 18,500 and reliefs of 5,000, B is 23,500, C 5,000 and D 18,500.
            const Adatlap monthly{.a = record.eba_alap, .b = own + relief, .c = relief, .d = own};
            set(rowWithId(QString::number(70 + month)), [&monthly](Adatlap& row) { putAmounts(row, monthly); });
            total.a += monthly.a;
            total.b += monthly.b;
            total.c += monthly.c;
            total.d += monthly.d;
        }
        set(rowWithId("83"), [&total](Adatlap& row) { putAmounts(row, total); });
        set(rowWithId("60"), [&familyBase](Adatlap& row) { row.d = roundToWhole(familyBase); });
    }
    // This comes last because it writes D of the last row, whatever an earlier step put there. It
    // is only a starting value: load doesn't compute once rows are stored, so the user's own
    // answer survives.
    if (year >= 2016)
        setDeclinesTaxAssessment(true);
}

} // namespace talvoro
