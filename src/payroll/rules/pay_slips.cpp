/*
 * Turns stored pay records into printable lines: a slip for each employee's month, and a cover
 * sheet that sets the previous month's liabilities beside what was paid of them. Both pick their
 * records with monthsPayRecords and append rows through Lines to one scratch table, which is
 * handed on with a layout name and header values. The order of the calls is therefore the order of
 * the lines. Amounts come mostly straight from the pay record; the slip adds totals, shares of the
 * base pay and day lists, and looks up names and rates by code.
 */
#include "payroll/rules/day_grid.h"
#include "payroll/rules/layout_employee.h"
#include "payroll/rules/pay_lists.h"
#include "payroll/rules/year_tables.h"
#include "platform/desktop/path.h"
#include "rows/alkalmi.h"
#include "rows/ber.h"
#include "rows/berfizve.h"
#include "rows/berjov.h"
#include "rows/berlev.h"
#include "rows/berlevt.h"
#include "rows/berpot.h"
#include "rows/cafet.h"
#include "rows/cafet_szeh.h"
#include "rows/ledolgoz.h"
#include "rows/szem_ev.h"
#include "rows/tikett_sor.h"

namespace talvoro {

namespace {

/// What a slip line stands for when it carries only text: a day list or a rule.
constexpr Money textOnly = -999'999;
const QString dashes(47, u'-');

/// Letters of the time sheet's rows in a day slot.
const QString leaveDays = "CDE";
// A letter in a day slot, unrelated to the line group "J" used on the slip.
const QString sickLeaveDays = "J";

struct SlipTables {
    explicit SlipTables(Context& context) : context(context) {}

    // Must stay the first member: the tables below are opened from it by their initialisers, which
    // run in the order of declaration.
    Context& context;
    TableOf<Ber> ber = nuse<Ber>(context);
    TableOf<Szemely> szemely = nuse<Szemely>(context);
    TableOf<SzemEv> szem_ev = nuse<SzemEv>(context);
    TableOf<Ledolgoz> ledolgoz = nuse<Ledolgoz>(context);
    TableOf<Ev> ev = openCalendar(context, context.year());
    TableOf<Evpar> evpar = openYearParameters(context, context.year());
    TableOf<Alkalmi> alkalmi = nuse<Alkalmi>(context);
    TableOf<Berpot> berpot = nuse<Berpot>(context);
    TableOf<Berjov> berjov = nuse<Berjov>(context);
    TableOf<CafetSzeh> cafet_szeh = nuse<CafetSzeh>(context);
    TableOf<Cafet> cafet = nuse<Cafet>(context);
    TableOf<Berlev> berlev = nuse<Berlev>(context);
    TableOf<Berlevt> berlevt = nuse<Berlevt>(context);
};

/// The month's pay records of the person range, by person code. The other months' records are passed over on
/// their code and month alone: a pay record has some ninety fields, and a year holds twelve for each person.
std::vector<Ber> monthsPayRecords(const TableOf<Ber>& ber, const PayListRange& range, const QString& month)
{
    std::vector<Ber> records;
    // Only the code and the month may be read from these rows. The full record is fetched by its
    // record number once both match, and is passed over if it is not found.
    for (const Row<Ber>& key : ber.rows(Ber::by::kód).only(&Ber::szekod, &Ber::ho))
        if (key->ho == month && range.hasPerson(key->szekod))
            if (const std::optional<Row<Ber>> record = ber.at(key.number()))
                records.push_back(record->fields);
    return records;
}

/// Appends the lines of one slip or cover sheet, each with its employee and month.
class Lines {
public:
    Lines(Scratch<TikettSor>& rows, const Szemely& employee, const QString& ho) : m_rows(rows)
    {
        // The employee and month are filled in once; each line then starts as a copy of this
        // blank.
        m_blank.szk = employee.szekod;
        m_blank.ho = ho;
        nameEmployee(m_blank, employee);
    }

    // The paid amount stays zero on slips; the cover sheet is what fills it.
    void ad(const QString& text, Money amount, const QString& group = {}, Money paid = {})
    {
        TikettSor line = m_blank;
        line.sz1 = text;
        line.ert = amount;
        line.csop = group;
        line.befiz = paid;
        m_rows.append(line);
    }

    // Sets noert and leaves the amount at its default, whereas text() marks its line by putting
    // textOnly in the amount.
    void heading(const QString& text, const QString& group = {})
    {
        TikettSor line = m_blank;
        line.sz1 = text;
        line.noert = true;
        line.csop = group;
        m_rows.append(line);
    }

    void text(const QString& text, const QString& group = {}) { ad(text, textOnly, group); }

private:
    // Held by reference, as the Lines of successive employees append to the same table; it must
    // outlive them.
    Scratch<TikettSor>& m_rows;
    TikettSor m_blank;
};

// Pads a single digit with a blank, so 5 and 12 take the same width in the label.
QString twoWide(int number)
{
    return rightAligned(QString::number(number), 2);
}

// Writes slips for a single month, range.hom1. The rates and the calendar month are loaded once in
// the constructor, so each record given to write must be of that month; paySlips sees to this by
// its filter.
class SlipWriter {
public:
    SlipWriter(SlipTables& tables, const PayListRange& range)
        : m_tables(tables), m_range(range), m_rates(effectiveParameters(tables.evpar, range.hom1)),
          m_month(calendarMonth(tables.ev, range.hom1.toInt())), m_year(tables.context.year())
    {}

    // A nonzero casual amount in the pay record selects the short slip; otherwise the regular one
    // is written, with blank settings if the person has none.
    void write(const Ber& pay, Scratch<TikettSor>& rows)
    {
        const Szemely employee = layoutEmployee(m_tables.szemely, pay.szekod);
        Lines lines(rows, employee, pay.ho);
        if (!pay.alkalmi.isZero())
            casualSlip(pay, lines);
        else
            regularSlip(pay, m_tables.szem_ev.findOrBlank(pay.szekod), lines);
    }

private:
    void casualSlip(const Ber& pay, Lines& lines) const
    {
        std::vector<Alkalmi> occasions = m_tables.alkalmi.rows(Alkalmi::by::kód, {pay.szekod, pay.ho}).values();
        // Sorted by alkalom; occasions with equal values keep the order in which the table gave
        // them.
        std::ranges::stable_sort(occasions, {}, &Alkalmi::alkalom);
        Money paid;
        for (const Alkalmi& occasion : occasions) {
            lines.ad("Ledolgozott nap (" + twoWide(occasion.nap1) + "-" + twoWide(occasion.nap2) + ")",
                     occasion.nap3);
            lines.ad("Kifizetett összeg", occasion.aosszeg);
            paid += occasion.aosszeg;
        }
        // The sum of the occasions only decides whether the closing lines appear. The total
        // printed is the one stored in the pay record, not this sum.
        if (paid.isZero())
            return;
        lines.ad("Járandóságok összesen:", pay.alkalmi, "J");
        lines.heading("Munkáltatót terhelő járulékok", "M");
        lines.ad("Összes közteher", pay.kozteher, "M");
    }

    struct UsedDays {
        int leave = 0;
        int sickLeave = 0;
    };

    /// The days of leave and of sick leave in the person's pay records up to the slip's month, the opening
    /// month included, read in one pass over those three fields.
    UsedDays usedUpTo(const QString& szekod) const
    {
        UsedDays used;
        // Months compare as text, "00" being the lowest. For a slip of "03", with 2 days of leave
        // in "01", 3 in "03" and 4 in "05", the first two records count and the result is 5.
        for (const Row<Ber>& record :
             m_tables.ber.rowsBeginning(Ber::by::kód, {szekod}).only(&Ber::ho, &Ber::szabin, &Ber::betegnap))
            if (record->ho <= m_range.hom1) {
                used.leave += record->szabin;
                used.sickLeave += record->betegnap;
            }
        return used;
    }

    int daysInMonth() const { return DayGrid::daysIn(m_year, m_range.hom1.toInt()); }

    /// The day slots of the person's time sheet for the slip's month; blank without one.
    QString timeSheet(const QString& szekod) const
    {
        const std::optional<Row<Ledolgoz>> record = m_tables.ledolgoz.find({szekod, m_range.hom1});
        return record ? (*record)->orak : QString();
    }

    // Writes the slip from top to bottom: days and hours, earnings, cafeteria, deductions,
    // payments, credits and employer's charges. The helpers append lines as they go, so moving a
    // call moves its section.
    void regularSlip(const Ber& pay, const SzemEv& settings, Lines& lines)
    {
        const Evpar& rate = m_rates;
        const Money base = pay.alap - pay.ekho_alap;
        // Days worked, public holidays and leave share the base pay. Sick leave is not among them,
        // having its own amount in beteg.
        const int paidDays = pay.ledolg + pay.unnep + pay.szabin;

        lines.ad("Besorolási bér", pay.havi);
        // The opening month "00" has no calendar month, so its number of working days is shown as
        // 0.
        lines.ad("Ledolgozott nap (" + twoWide(m_range.hom1 == u"00" ? 0 : m_month.munkanap) + "-ből)",
                 pay.ledolg);
        // The hours worked hold the overtime of each day already, as the time sheet counts them.
        lines.ad("Ledolgozott óra", pay.ledolgora);
        if (!pay.tulora.isZero())
            lines.ad("  ebből rendkívűli", pay.tulora);
        if (settings.bertip == u"M" && !pay.munkeret.isZero())
            lines.ad("  időkeret eltér", pay.munkeret);
        if (pay.unnep != 0)
            lines.ad("Fizetett ünnep ", pay.unnep);
        const int entitlement = settings.szabi + settings.potszabi + settings.eloszabi;
        const UsedDays used = usedUpTo(pay.szekod);
        // The time sheet is read only when a list of leave or sick days will be printed from it.
        const QString orak = pay.szabin != 0 || pay.betegnap != 0 ? timeSheet(pay.szekod) : QString();
        // The label holds the yearly entitlement and the days used up to this month, the amount
        // just this month's days. With an entitlement of 25, 4 days taken earlier and 3 now, it
        // reads "25/7" beside an amount of 3.
        lines.ad("Szabadságon (" + twoWide(entitlement) + "/" + QString::number(used.leave) + " felh.)",
                 pay.szabin);
        if (pay.szabin != 0)
            lines.text(" Napok:" + dayList(orak, daysInMonth(), leaveDays));
        // Same pattern as for leave, but the limit comes from the year's parameters instead of the
        // person's settings.
        lines.ad("Betegszabadság (" + twoWide(rate.maxbeteg) + "/" + QString::number(used.sickLeave)
                     + " felh.)",
                 pay.betegnap);
        if (pay.betegnap != 0)
            lines.text(" Napok:" + dayList(orak, daysInMonth(), sickLeaveDays));

        lines.heading("JÁRANDÓSÁGOK", "J");
        lines.ad("Törzsbér", base, "J");
        // The part of the base pay that falls on the given number of days, kept as a fraction
        // until the caller rounds it. A base of 210,000 over 21 paid days gives 10,000 for one
        // holiday. Without paid days it gives zero instead of dividing by zero.
        const auto share = [&](int count) {
            return paidDays == 0 ? Fraction() : Fraction(base) * count / paidDays;
        };
        if (pay.unnep != 0)
            lines.ad("  ebből fiz.ünnepre járó bér", roundToWhole(share(pay.unnep)), "J");
        // Before 2013 the leave pay is worked out here as a share of the base; from 2013 the
        // stored tavolleti is shown. Like the holiday line, it is a part of the base line and is
        // not added to the total.
        if (pay.szabin != 0)
            lines.ad("  ebből szabadságra járó bér",
                     m_year < 2013 ? roundToCurrency(share(pay.szabin)) : roundToWhole(pay.tavolleti), "J");
        if (!pay.beteg.isZero())
            lines.ad("Beteg szab.bér", pay.beteg, "J");
        if (!pay.ekho_alap.isZero())
            lines.ad("EKHO alap", pay.ekho_alap, "J");
        // Has to run before the total is written, since it both appends the allowance lines and
        // gives their sum.
        const Money allowances = allowanceLines(pay, lines);
        lines.text(dashes, "J");
        // Cafeteria items are not in this total; they follow with a total of their own.
        lines.ad("Járandóságok összesen:", pay.alap + pay.beteg + allowances, "J");
        cafeteriaLines(pay, lines);

        withheldLines(pay, lines);
        paymentLines(pay, lines);
        creditLines(pay, lines);
        chargeLines(pay, lines);
    }

    /// Gives the sum of their amounts.
    Money allowanceLines(const Ber& pay, Lines& lines) const
    {
        struct Allowance {
            Berpot item;
            std::optional<Berjov> type;
        };
        std::vector<Allowance> allowances;
        // The types are looked up before sorting, because the sort depends on them. An unknown
        // code keeps an empty type and is still listed.
        for (const Berpot& item : m_tables.berpot.rows(Berpot::by::kód, {pay.szekod, pay.ho}).values()) {
            const std::optional<Row<Berjov>> type = m_tables.berjov.find(item.jogkod);
            allowances.push_back({item, type ? std::optional(type->fields) : std::nullopt});
        }
        // Descending by kind, in the order entered within a kind; a code without a kind comes last.
        std::ranges::stable_sort(allowances, [](const Allowance& left, const Allowance& right) {
            // Exactly one of the two has a type: that one goes first. When neither has, the last
            // line gives false both ways, so they count as equal and the stable sort keeps their
            // order.
            if (left.type.has_value() != right.type.has_value())
                return left.type.has_value();
            return left.type && compareInTagOrder(left.type->jov_tip, right.type->jov_tip) > 0;
        });

        // A kind that is not in this map gets no heading, though its allowances are printed as
        // usual.
        static const std::map<QString, QString> headings{
            {"A", "Adómentes pénzkifizetés"}, {"K", "Adómentes nem pénzb. kif."}, {"N", "Nem rendszeres jöv."}};
        Money sum;
        // Empty at first, so the first allowance with a type counts as a new kind. Since the list
        // is sorted by kind, each heading appears once.
        std::optional<QString> kind;
        for (const Allowance& allowance : allowances) {
            // Without a type, the bare code serves as the text.
            QString text = allowance.item.jogkod;
            if (allowance.type) {
                const Berjov& type = *allowance.type;
                if (type.jov_tip != kind) {
                    kind = type.jov_tip;
                    if (const auto heading = headings.find(type.jov_tip); heading != headings.end())
                        lines.heading(heading->second, "J");
                }
                // A type measured in hours shows its quantity too: the trimmed name, the number
                // with two decimals and "óra".
                text = type.jov_me == u"óra"
                           ? type.jov_nev.trimmed() + " " + allowance.item.ertek.shown(2) + " óra"
                           : type.jov_nev;
            }
            lines.ad(text, allowance.item.szamfejt, "J");
            // Counts allowances without a type as well.
            sum += allowance.item.szamfejt;
        }
        return sum;
    }

    void cafeteriaLines(const Ber& pay, Lines& lines) const
    {
        const std::vector<CafetSzeh> items =
            m_tables.cafet_szeh.rows(CafetSzeh::by::kód, {pay.szekod, pay.ho}).values();
        // Without items the whole section is left out, heading and total included.
        if (items.empty())
            return;
        lines.heading("BÉREN KÍVÜLI JUTATÁSOK", "J");
        Money sum;
        for (const CafetSzeh& item : items) {
            // An unknown code gives a line without a name, but its amount is still printed and
            // summed.
            lines.ad(m_tables.cafet.findOrBlank(item.cafet_kod).cafetnev, item.osszeg, "J");
            sum += item.osszeg;
        }
        lines.text(dashes, "J");
        lines.ad("Béren kívüli juttatások összesen:", sum, "J");
    }

    // The amounts come from the pay record and the percentages in the labels from the year's
    // parameters; nothing is recalculated. The tax advance is printed even at zero, the other
    // lines only with an amount.
    void withheldLines(const Ber& pay, Lines& lines) const
    {
        const Evpar& rate = m_rates;
        const bool from2010 = m_year >= 2010;
        lines.heading("LEVONÁSOK", "L");
        lines.ad("SZJA előleg", pay.szja, "L");
        if (!pay.egbizt.isZero())
            lines.ad("Eg.bizt.jár.(" + rateText(rate.egbizjar, 3) + "%)", pay.egbizt, "L");
        if (!pay.egbiztp.isZero())
            lines.ad("Eg.bizt.pénzbeli (" + rateText(rate.egbizjarp, 3) + "%)", pay.egbiztp, "L");
        // Two forms of pension contribution exclude each other. With nyugdij2 its line is printed,
        // followed by the fund fee if there is one; nyugdij8 is shown only when nyugdij2 is zero.
        if (!pay.nyugdij2.isZero())
            lines.ad("Nyugdíj jár.(" + rateText(rate.nyugdij2, 3) + "%)", pay.nyugdij2, "L");
        if (!pay.nyugdij2.isZero() && !pay.nyugdijt.isZero())
            lines.ad("MNYP tagdíj (" + rateText(rate.maganny, 3) + "%)", pay.nyugdijt, "L");
        if (pay.nyugdij2.isZero() && !pay.nyugdij8.isZero())
            lines.ad("Nyugdíj jár. (" + rateText(rate.nyugdij1, 3) + "%)", pay.nyugdij8, "L");
        if (!pay.tbjar.isZero())
            lines.ad("TB járulék (" + rateText(rate.tbjar, 4) + "%)", roundToWhole(pay.tbjar), "L");
        if (!pay.munka_val.isZero())
            lines.ad(QString(from2010 ? "Munkaerő piaci jár." : "Munkaváll.jár. (") + rateText(rate.m_vali, 3)
                         + "%)",
                     pay.munka_val, "L");
        if (!pay.vjar.isZero())
            lines.ad(QString(from2010 ? "Váll.munkaerő p.jár." : "Vállalkozói jár. (")
                         + rateText(rate.m_vjar, 3) + "%)",
                     pay.vjar, "L");
        // Three stored amounts share one line, which is left out when their sum is zero.
        if (const Money ekho = pay.ekho_szja + pay.ekho_tej + pay.ekho_nyj; !ekho.isZero())
            lines.ad("EKHO levonás ", ekho, "L");
        if (!pay.eho214.isZero())
            lines.ad("EHO (14.0%)       ", pay.eho214, "L");
        if (!pay.dszocho.isZero())
            lines.ad("Szoc.hozzájár.)       ", pay.dszocho, "L");
    }

    // These lines carry no group, unlike the sections for earnings, deductions and charges.
    void paymentLines(const Ber& pay, Lines& lines) const
    {
        // A net amount of zero or below gets no line.
        if (pay.netto > 0)
            lines.ad("Nettó összeg", roundToWhole(pay.netto));
        if (!pay.hokozi.isZero())
            lines.ad("Hóközi kifizetés", pay.hokozi);
        if (!pay.hokoziut.isZero())
            lines.ad("Hóközi utalás", pay.hokoziut);
        for (const Berlev& item : m_tables.berlev.rows(Berlev::by::kód, {pay.szekod, pay.ho}).values()) {
            const Berlevt type = m_tables.berlevt.findOrBlank(item.levkod);
            // Deductions of these three kinds are not listed here. An unknown code has a blank
            // kind, which is none of the three, so it is printed without a name if it has an
            // amount.
            if (!QStringList{"H", "Á", "U"}.contains(type.lev_tip) && !item.szamfejt.isZero())
                lines.ad(type.lev_nev, item.szamfejt);
        }
        if (!pay.utal.isZero())
            lines.ad("Banki utalás", pay.utal);
        if (!pay.kifizet.isZero())
            lines.ad("Pénztárból kifizetett összeg", roundToWhole(pay.kifizet));
    }

    static void creditLines(const Ber& pay, Lines& lines)
    {
        // Pairs each label with the field it shows. The order here is the order on the slip, and a
        // further credit needs just one more entry.
        const std::pair<const char*, Money Ber::*> credits[] = {
            {"Adójóváírás ", &Ber::adojova},
            {"Kieg. adójóváírás", &Ber::nyugkedv},
            {"Gyerek kedvezmény", &Ber::gyerkedv},
            {"Járulék kedvezmény EBJ", &Ber::csk_tebj},
            {"Járulék kedvezmény PEBJ", &Ber::csk_pebj},
            {"Járulék kedvezmény Ny", &Ber::csk_nyugd},
            {"25 év alatti SZJA kedv.", &Ber::szja25al},
            {"30 év alatti anya SZJA kedv.", &Ber::szja30anya},
            {"NÉTAK kedvezmény", &Ber::netakszja},
            {"Elsőházas kedvezmény", &Ber::elsohazas},
            {"Súlyos fogyatékkal élő kedv.", &Ber::sulyfoszja},
        };
        for (const auto& [text, field] : credits)
            if (!(pay.*field).isZero())
                lines.ad(text, pay.*field);
    }

    void chargeLines(const Ber& pay, Lines& lines) const
    {
        const Evpar& rate = m_rates;
        const bool from2010 = m_year >= 2010;
        lines.heading("Munkáltatót terhelő járulékok", "M");
        // Tested for above zero, so a negative amount is left out too, unlike in the lines that
        // test isZero.
        if (pay.eba > 0)
            lines.ad("Eg.bizt.alap (" + rateText(rate.egalap, 4) + "%)", pay.eba, "M");
        if (pay.ebap > 0)
            lines.ad("Eg.bizt.pénzbeli (" + rateText(rate.egalapp, 4) + "%)", pay.ebap, "M");
        // Printed even at zero. The label changes with the year 2012, while the field and the rate
        // stay the same.
        lines.ad(QString(m_year < 2012 ? "TB járulék   (" : "Szoc.hozzájárulási adó (")
                     + rateText(rate.nyugbizal, 4) + "%)",
                 roundToWhole(pay.nyug_biz_a), "M");
        if (!pay.szocadokdv.isZero())
            lines.ad("Szoc.h.adó kedvezmény (-)", pay.szocadokdv, "M");
        if (!pay.szakkepzes.isZero())
            lines.ad("Szakképzési h.j.adó  (" + rateText(rate.szakkepz, 4) + "%)", roundToWhole(pay.szakkepzes),
                     "M");
        if (!pay.munka_ado.isZero())
            lines.ad(QString(from2010 ? "TB munkaerő p.jár." : "Munkaadói.jár.(") + rateText(rate.m_adoi, 3)
                         + "%)",
                     pay.munka_ado, "M");
        // Each of the two is tested by itself, then both are printed as one amount.
        if (!pay.start.isZero() || !pay.start25.isZero())
            lines.ad("Start járulék", pay.start + pay.start25, "M");
        const std::pair<const char*, Money Ber::*> charges[] = {
            {"EHO           ", &Ber::eho},      {"EHO (11.0%)       ", &Ber::ehos11},
            {"EHO (4.0%)       ", &Ber::ehos4}, {"EHO (14.0%)       ", &Ber::ehos14},
            {"Eü. Szolg.Járulék ", &Ber::eszo},
        };
        for (const auto& [text, field] : charges)
            if (!(pay.*field).isZero())
                lines.ad(text, pay.*field, "M");
        if (const Money ekho = pay.ekho_nybj + pay.ekho_ebj; !ekho.isZero())
            lines.ad("EKHO járulék ", ekho, "M");
    }

    SlipTables& m_tables;
    // Refers to the caller's range, which must live as long as the writer.
    const PayListRange& m_range;
    Evpar m_rates;
    Ev m_month;
    int m_year;
};

/// The liabilities of a month beside what has been paid of them.
void coverLines(const Ber& pay, const Ber& paid, const Evpar& rate, Lines& lines)
{
    // Reads the same field from both records, so a liability always stands beside the payment of
    // the same kind. This is why payments are passed in as a Ber.
    const auto ad = [&](const QString& text, Money Ber::*field, const QString& group) {
        lines.ad(text, pay.*field, group, paid.*field);
    };
    lines.heading("Levonások", "L");
    ad("SZJA előleg", &Ber::szja, "L");
    // Whether an optional line appears depends on the liability, not on the amount paid.
    if (!pay.szja25al.isZero())
        ad("25 év alatti SZJA kedv.", &Ber::szja25al, "L");
    if (!pay.elsohazas.isZero())
        ad("Elsőházas kedvezmény", &Ber::elsohazas, "L");
    if (!pay.sulyfoszja.isZero())
        ad("Súlyos fogyatékkal élő kedv.", &Ber::sulyfoszja, "L");
    ad("Eg.bizt.jár.(" + rateText(rate.egbizjar, 3) + "%)", &Ber::egbizt, "L");
    if (!pay.egbiztp.isZero())
        ad("Eg.bizt.pénzbeli (" + rateText(rate.egbizjarp, 3) + "%)", &Ber::egbiztp, "L");
    // A fund fee brings both the reduced contribution and the fee; nyugdij8 is considered only
    // when there is no fee.
    if (!pay.nyugdijt.isZero()) {
        ad("Nyugdíj jár.(" + rateText(rate.nyugdij2, 3) + "%)", &Ber::nyugdij2, "L");
        ad("MNYP tagdíj (" + rateText(rate.maganny, 3) + "%)", &Ber::nyugdijt, "L");
    } else if (!pay.nyugdij8.isZero()) {
        ad("Nyugdíj jár. (" + rateText(rate.nyugdij1, 3) + "%)", &Ber::nyugdij8, "L");
    }
    if (!pay.munka_val.isZero())
        ad("Munkaváll.jár. (" + rateText(rate.m_vali, 3) + "%)", &Ber::munka_val, "L");

    lines.heading("Munkáltatót terhelő járulékok", "M");
    // These three lines are printed even when they are zero.
    ad("Eg.bizt.alap (" + rateText(rate.egalap, 4) + "%)", &Ber::eba, "M");
    ad("Eg.bizt.pénzbeli (" + rateText(rate.egalapp, 4) + "%)", &Ber::ebap, "M");
    ad("TB járulék   (" + rateText(rate.nyugbizal, 4) + "%)", &Ber::nyug_biz_a, "M");
    if (!pay.munka_ado.isZero())
        ad("Munkaadói.jár.(" + rateText(rate.m_adoi, 3) + "%)", &Ber::munka_ado, "M");
    // Two fields make up this line, so it cannot go through ad above; the liabilities and the
    // payments are summed separately.
    if (!pay.start.isZero() || !pay.start25.isZero())
        lines.ad("Start járulék", pay.start + pay.start25, "M", paid.start + paid.start25);
    const std::pair<const char*, Money Ber::*> charges[] = {{"EHO           ", &Ber::eho},
                                                            {"EHO (11.0%)       ", &Ber::ehos11},
                                                            {"EHO (14.0%)       ", &Ber::ehos14}};
    for (const auto& [text, field] : charges)
        if (!(pay.*field).isZero())
            ad(text, field, "M");
}

} // namespace

bool PayListRange::hasPerson(const QString& szekod) const
{
    // Both ends belong to the range. Codes are compared as text, character by character, so "10"
    // comes before "9"; if the lower end is above the upper, nobody matches.
    return szekod >= szkodm1 && szekod <= szkodm2;
}

bool PayListRange::hasMonth(const QString& ho) const
{
    // Two-digit months sort as text just as they do in the calendar, with "00" ahead of "01".
    return ho >= hom1 && ho <= hom2;
}

bool PayListRange::hasCostCentre(const QString& ktghely) const
{
    // A blank cost centre is the lowest, however many blanks stand for it.
    const QString code = ktghely.trimmed();
    // The ends are trimmed like the code itself, so padding in either place does not affect the
    // match.
    return compareInTagOrder(code, ktgh1.trimmed()) >= 0 && compareInTagOrder(code, ktgh2.trimmed()) <= 0;
}

// Accepts exactly two digits: "07" passes, "7" and "13" do not, and "00" passes only if the
// opening month is allowed. The digit tests are needed because toInt gives 0 for text that is not
// a number, which would otherwise look like the opening month.
bool isPayMonth(const QString& month, bool openingMonth)
{
    const int number = month.toInt();
    return month.size() == 2 && isAsciiDigit(month[0]) && isAsciiDigit(month[1]) && number <= 12
           && (number >= 1 || openingMonth);
}

// Lists the days whose slot begins with one of the letters, joining neighbouring days into runs.
// With "CDE", a C on days 2 and 3, a D on day 4 and a C on day 7 give "2-4,7": different letters
// do not break a run.
QString dayList(const QString& orak, int daysInMonth, const QString& letters)
{
    constexpr int slot = 3;
    const int daysInSlots = std::min(daysInMonth, DayGrid::days);
    const auto isListed = [&](int day) {
        // Each day takes three characters, of which the first is tested; day 4 starts at position
        // 9. Past the end of a short or blank time sheet the part is empty, and it must be refused
        // explicitly, since contains finds an empty string in every text.
        const QStringView part = QStringView(orak).mid((day - 1) * slot, 1);
        return !part.isEmpty() && part != u" " && letters.contains(part);
    };
    QStringList runs;
    for (int day = 1; day <= daysInSlots; ++day) {
        if (!isListed(day))
            continue;
        const int first = day;
        // Moves day itself to the end of the run, so the outer loop goes on after it. The bound is
        // tested first to keep the run within the month.
        while (day < daysInSlots && isListed(day + 1))
            ++day;
        runs << (first == day ? QString::number(day) : QString("%1-%2").arg(first).arg(day));
    }
    return runs.join(u',');
}

QString rateText(Money rate, int width)
{
    // One decimal is shown if it fits the width; otherwise the rate is rounded to a whole number.
    // In a width of 3, 8.5 keeps its decimal, while 10.0 needs four characters and becomes 10 with
    // a blank before it.
    const QString withDecimal = rate.shown(1);
    return withDecimal.size() <= width ? rightAligned(withDecimal, width)
                                       : rightAligned(roundToWhole(rate).text(), width);
}

OutputRequest paySlips(Context& context, const PayListRange& range)
{
    // Declared outside the read, because the rows are handed to the output after the tables have
    // been closed.
    Scratch<TikettSor> rows;
    context.read([&] {
        SlipTables tables(context);
        SlipWriter writer(tables, range);
        // Slips cover the first month of the range alone; hom2 is not used here.
        for (const Ber& pay : monthsPayRecords(tables.ber, range, range.hom1))
            writer.write(pay, rows);
    });
    return {"tikett", {rows, {{"ho", range.hom1}, {"ev", context.cegevm}}}};
}

std::optional<OutputRequest> coverSheet(Context& context, const PayListRange& range)
{
    // The sheet is about the month before hom1, and nothing comes before the opening month.
    if (range.hom1 == u"00")
        return std::nullopt;
    // For "03" the sheet shows "02" of the same year. For "01" it shows "12" of the year before,
    // so with 2024 open, January leads to December 2023.
    const bool isJanuary = range.hom1 == u"01";
    const int year = context.year() - (isJanuary ? 1 : 0);
    const QString month = isJanuary ? QString("12") : zeroPadded(range.hom1.toInt() - 1, 2);
    Scratch<TikettSor> rows;
    context.read([&] {
        // The previous year's folder is the client folder's subfolder named by that year.
        const QString yearFolder = joinPath(context.cegpath, QString::number(year));
        // Only January needs a path into the other year's folder; in the other months the plain
        // table name is enough.
        const auto yearTable = [&](const QString& name) {
            return isJanuary ? joinPath(yearFolder, name + ".dbf") : name;
        };
        const TableOf<Ber> ber = nuse<Ber>(context, yearTable("ber"));
        const TableOf<Berfizve> berfizve = nuse<Berfizve>(context, yearTable("berfizve"));
        // Taken for the month shown and its own year, so a January sheet carries December's rates.
        const Evpar rate = effectiveParameters(openYearParameters(context, year), month);
        // Names come from the current employee table, even when the pay records are last year's.
        const TableOf<Szemely> szemely = nuse<Szemely>(context);
        for (const Ber& pay : monthsPayRecords(ber, range, month)) {
            Lines lines(rows, layoutEmployee(szemely, pay.szekod), pay.ho);
            // Without a payment record a blank Ber stands in, and the paid column shows zeros.
            const std::optional<Row<Berfizve>> paid = berfizve.find({pay.szekod, month});
            coverLines(pay, paid ? withFieldsOf<Ber>(paid->fields) : Ber(), rate, lines);
        }
    });
    return OutputRequest{"tikett2", {rows, {{"ho", month}, {"ev", QString::number(year)}}}};
}

} // namespace talvoro
