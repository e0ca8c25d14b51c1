/*
 * Turns the calculated pay records of a person and month range into print requests: the register,
 * the pay cards, the summary, the card with twelve month columns and the transfer list. The first
 * four share listedPayRecords, which attaches names to the records in key order, and differ in how
 * they sort or regroup them. In transferList, transferSums adds the records up by transfer code
 * and replacesStoredAmount decides which stored lines take those sums. These two depend on the
 * same codes and years, so a change in one has to be matched in the other.
 */
#include "payroll/rules/layout_employee.h"
#include "payroll/rules/pay_lists.h"
#include "rows/ber.h"
#include "rows/ber_lista.h"
#include "rows/berjogv.h"
#include "rows/berkarton2.h"
#include "rows/bernyp.h"
#include "rows/ledolgoz.h"
#include "rows/mpenztar.h"
#include "rows/szem_ev.h"
#include "rows/utal.h"

namespace talvoro {

namespace {

/// The pay records of the ranges, each with its employee's name and identifiers. `needsCostCentre` keeps only
/// those whose employee has a card and a year record with a cost centre in the range.
std::vector<BerLista> listedPayRecords(Context& context, const PayListRange& range, bool needsCostCentre)
{
    const TableOf<Ber> ber = nuse<Ber>(context);
    const TableOf<Szemely> szemely = nuse<Szemely>(context);
    const TableOf<SzemEv> szem_ev = nuse<SzemEv>(context);
    std::vector<BerLista> listed;
    // Key order matters to the callers: payCards prints it as it is, and detailedPayCards needs
    // each person's records next to one another.
    for (const Row<Ber>& pay : ber.rows(Ber::by::kód)) {
        if (!range.hasPerson(pay->szekod) || !range.hasMonth(pay->ho))
            continue;
        // When this test is off, a record whose employee has no card or year record is still
        // listed, with a blank name if the card is missing.
        if (needsCostCentre) {
            const std::optional<Row<SzemEv>> settings = szem_ev.find(pay->szekod);
            if (!szemely.contains(pay->szekod) || !settings || !range.hasCostCentre((*settings)->ktghely))
                continue;
        }
        BerLista line = withFieldsOf<BerLista>(*pay);
        nameEmployee(line, layoutEmployee(szemely, pay->szekod));
        listed.push_back(std::move(line));
    }
    return listed;
}

OutputRequest listOf(const QString& layout, const std::vector<BerLista>& lines, const PayListRange& range)
{
    // A firm without casual work in the months gets no column of blanks for it.
    const bool casual = std::ranges::any_of(lines, [](const BerLista& line) { return !line.alkalmi.isZero(); });
    return {layout,
            {Scratch<BerLista>(lines), {{"hom1", range.hom1}, {"hom2", range.hom2}, {"alkalmiak", casual}}}};
}

/// A line of the detailed pay card: its text, the pay record's field or the time record's, and a rule under it.
struct CardLine {
    // A line with Nothing prints its text without amounts; its field name goes to the list but is
    // not looked up in a record.
    enum Source { PayRecord, TimeRecord, Nothing };

    const char* text;
    const char* field = "";
    bool rule = false;
    Source source = PayRecord;
};

// clang-format off
const CardLine detailedCardLines[] = {
    {"Ledolgozott napok", "ledolg"},
    {"Ledolgozott órák", "ledolgora"},
    {"Túlóra 150%", "t2", false, CardLine::TimeRecord},
    {"Túlóra 200%", "t3", false, CardLine::TimeRecord},
    {"Szabadság", "szabin"},
    {"Betegszabadság", "betegnap"},
    {"Táppénzen", "tappenzen"},
    {"", "", true},
    {"Besorolási bér", "havi"},
    {"Törzs bér", "alap"},
    {"Pótlékok", "potlek"},
    {"Betegszabadságra", "beteg"},
    {"Bruttó", "brutto", true},
    {"Természetbeni", "x1", false, CardLine::Nothing},
    {""},
    {"Rendszeres jövedelem", "rendjov"},
    {"Nem rendszeres jövedelem", "nemrend"},
    {"Nem adós jövedelem", "nemados"},
    {""},
    {"Levonások"},
    {"SZJA", "szja"},
    {"  Adójóváírás", "adojova"},
    {"  Gyermek kedvezmény", "gyerkedv"},
    {"SZJA (forrásadós)", "szjaF", false, CardLine::Nothing},
    {"Nyugdíj járulék", "nyugdij2"},
    {"Magánnyugdíj pénztári járulék", "nyugdijt"},
    {"Nyugdíj járulék (állami)", "nyugdij8"},
    {"Egészség biztosítási járulék", "egbizt"},
    {"Egészség biztosítási járulék (pénz)", "egbiztp"},
    {"Munkaerő piaci jár.", "munka_val"},
    {"Egyéb levonások", "egyebl"},
    {"Nettó", "netto"},
    {"Hóközi kifizetés", "hokozi"},
    {"Utalás", "utal"},
    {"Kp-s kifizetés", "kifizet"},
    {"Munkáltatót terhelő jár."},
    {"SZJA (munkaadói)", "szja_caf"},
    {"Nyugdíj Biztosítási Alap", "nyug_biz_a"},
    {"Egészség Biztosítási Alap", "eba"},
    {"Egészség Biztosítási Alap (pénz)", "ebap"},
    {"TB munkaerő piaci jár.", "munka_ado"},
    {"Magánnyugdíj pénztári jár. (munkaa-i)", "nyugdijtc", false, CardLine::Nothing},
    {"Start kártya", "start"},
    {"Start kártya 2.év", "start25"},
    {"Szakképzési járulék", "szakkepzes"},
};
// clang-format on

Money Berkarton2::*const monthColumns[] = {
    &Berkarton2::h1, &Berkarton2::h2, &Berkarton2::h3, &Berkarton2::h4,  &Berkarton2::h5,  &Berkarton2::h6,
    &Berkarton2::h7, &Berkarton2::h8, &Berkarton2::h9, &Berkarton2::h10, &Berkarton2::h11, &Berkarton2::h12};

/// Adds up the amounts of a month range, by the sums that the transfer list pays.
struct TransferSums {
    std::map<QString, Money> sums;

    // Starts a code's sum at zero on first use; `of` reads without adding an entry, so a code that
    // no record touched gives zero.
    Money& operator[](const QString& code) { return sums[code]; }
    Money of(const QString& code) const
    {
        const auto found = sums.find(code);
        return found == sums.end() ? Money() : found->second;
    }
};

TransferSums transferSums(const std::vector<std::pair<Ber, QString>>& records, int year)
{
    TransferSums sum;
    for (const auto& [pay, returnCode] : records) {
        // The return code picks one of two transfer codes: with "21" or "26" `nyugdij2` and
        // `nyugdij8` go to NYU, with another code to NYA, and without one `grouped` adds nothing.
        // Sums added directly, such as SZK, take every record.
        const bool isInsured = returnCode == u"21" || returnCode == u"26";
        const bool isOther = !returnCode.isEmpty() && !isInsured;
        const auto grouped = [&](const QString& insured, const QString& other, Money amount) {
            if (isInsured)
                sum[insured] += amount;
            else if (isOther)
                sum[other] += amount;
        };
        sum["EUA"] += pay.eszo;
        grouped("NYU", "NYA", pay.nyugdij2 + pay.nyugdij8);
        sum["SZK"] += pay.szakkepzes;
        // Until 2009 `munka_ado`, `munka_val` and `vjar` are summed separately; from 2010 they go
        // into one sum with the `egbizt` and `eba` fields. replacesStoredAmount splits its codes
        // at the same year.
        if (year < 2010) {
            grouped("MNA", "", pay.munka_ado);
            grouped("MNV", "", pay.munka_val);
            grouped("VAL", "", pay.vjar);
        } else {
            grouped("MPJ", "MPA",
                    pay.vjar + pay.munka_val + pay.munka_ado + pay.egbizt + pay.egbiztp + pay.eba + pay.ebap);
        }
        sum["ALK"] += pay.kozteher;
        grouped("SZJ", "SZA", pay.szja);
        sum["SZJ"] += pay.szja_caf;
        sum["SZO"] += pay.nyug_biz_a - pay.szocadokdv + pay.dszocho;
        sum["STR"] += pay.start + pay.start25;
        // From 2019 EHO gets no sum, so `of` gives zero; as the code is always replaced, its line
        // falls out of the list whatever amount is stored.
        if (year < 2019)
            sum["EHO"] += pay.eho + pay.ehos4 + pay.ehos11 + pay.ehos14 + pay.ehos27 + pay.eho_caf14
                          + pay.eho_caf27 + pay.eho214;
        sum["EKO"] += pay.ekho_nybj + pay.ekho_ebj;
        const Money ekho = pay.ekho_szja + pay.ekho_tej + pay.ekho_nyj;
        // The three cases exclude one another, so a record's `ekho` is counted once at most. With
        // `ekho_szja` 9,500, `ekho_tej` 4,000 and no `ekho_nyj`, EKN gets 13,500.
        if (pay.ekho_nyj > 0 && pay.ekho_tej > 0)
            sum["EKA"] += ekho;
        if (pay.ekho_nyj.isZero() && pay.ekho_tej > 0)
            sum["EKN"] += ekho;
        if (pay.ekho_nyj.isZero() && pay.ekho_tej.isZero())
            sum["EKE"] += pay.ekho_szja;
        // A record without a return code is neither 21 nor 41.
        sum[returnCode == u"21" || returnCode == u"41" ? "TB2" : "TBJ"] += pay.tbjar;
    }
    return sum;
}

/// Whether a code's sum replaces the amount that `utal` holds for it. Only the codes that the pay records
/// compute take their sum; any other line is a standing transfer that the payroll office keeps by hand.
bool replacesStoredAmount(const QString& code, Money amount, int year)
{
    // These take the sum even when it is zero, which keeps a leftover stored amount off the list.
    static const QStringList always{"EUA", "NYU", "NYA", "SZK", "ALK", "SZJ", "SZA", "SZO", "STR", "EHO"};
    static const QStringList untilTen{"MNA", "MNV", "VAL"};
    static const QStringList fromTen{"MPJ", "MPA"};
    static const QStringList whenPositive{"EKO", "EKA", "EKN", "EKE"};
    static const QStringList whenNotZero{"TBJ", "TB2"};
    if (always.contains(code))
        return true;
    if (untilTen.contains(code))
        return year < 2010;
    if (fromTen.contains(code))
        return year >= 2010;
    // A sum that isn't positive leaves the stored amount standing, so a line kept by hand under
    // such a code still prints.
    if (whenPositive.contains(code))
        return amount > 0;
    if (whenNotZero.contains(code))
        return !amount.isZero();
    return false;
}

} // namespace

OutputRequest payRegister(Context& context, const PayListRange& range, const QString& layout)
{
    std::vector<BerLista> lines = context.read([&] { return listedPayRecords(context, range, true); });
    // The sort must be stable: records under one name keep their key order, so the months of
    // namesakes are not mixed.
    std::ranges::stable_sort(lines, [](const BerLista& left, const BerLista& right) {
        return compareHungarian(left.szeneve, right.szeneve) < 0;
    });
    return listOf(layout, lines, range);
}

OutputRequest payCards(Context& context, const PayListRange& range)
{
    // No cost centre is asked for, so the range's `ktgh1` and `ktgh2` have no effect here, nor in
    // paySummary and detailedPayCards.
    return listOf("bkarton", context.read([&] { return listedPayRecords(context, range, false); }), range);
}

OutputRequest paySummary(Context& context, const PayListRange& range)
{
    std::vector<BerLista> lines = context.read([&] { return listedPayRecords(context, range, false); });
    // Months are two-digit texts, so comparing them as texts puts "02" before "11"; within a month
    // the key order stays.
    std::ranges::stable_sort(lines, {}, &BerLista::ho);
    return listOf("bossz", lines, range);
}

OutputRequest detailedPayCards(Context& context, const PayListRange& range)
{
    Scratch<Berkarton2> rows;
    context.read([&] {
        const std::vector<BerLista> records = listedPayRecords(context, range, false);
        const TableOf<Ledolgoz> ledolgoz = nuse<Ledolgoz>(context);
        // Each pass takes one person's run of records, from `first` up to the first record with
        // another code, where the next pass starts. With no records nothing is added.
        for (auto first = records.begin(); first != records.end();) {
            const auto last = std::find_if(first, records.end(),
                                           [&](const BerLista& pay) { return pay.szekod != first->szekod; });
            // The months' records, each read once: the opening month "00" is not one of the twelve.
            std::vector<std::tuple<int, Record, Record>> months;
            for (auto pay = first; pay != last; ++pay)
                if (const int month = pay->ho.toInt(); month >= 1 && month <= 12)
                    months.emplace_back(month, toRecord(*pay),
                                        toRecord(ledolgoz.findOrBlank({pay->szekod, pay->ho})));
            // Every person gets all the lines, also the headings and those without an amount, so
            // the cards have the same length.
            for (const CardLine& definition : detailedCardLines) {
                Berkarton2 line{.szekod = first->szekod,
                                .megnev = definition.text,
                                .von = definition.rule,
                                .mezo = definition.field};
                nameEmployee(line, *first);
                // A heading has no field, so it is left without amounts. The lookup goes by name,
                // so the names in the table must match fields of the pay or time record.
                if (*definition.field != 0 && definition.source != CardLine::Nothing) {
                    for (const auto& [month, pay, time] : months) {
                        const Record& record = definition.source == CardLine::TimeRecord ? time : pay;
                        const Money amount = record[definition.field].number();
                        // March, month 3, goes to index 2, which is `h3`. Adding instead of
                        // assigning lets several records of one month share the column, and `hs`
                        // gathers the line's total.
                        line.*monthColumns[month - 1] += amount;
                        line.hs += amount;
                    }
                }
                rows.append(line);
            }
            first = last;
        }
    });
    return {"berkarton2", {rows, {{"hom1", range.hom1}, {"hom2", range.hom2}}}};
}

OutputRequest transferList(Context& context, const PayListRange& range)
{
    Scratch<Utal> rows;
    bool paysEmployees = false;
    context.read([&] {
        const TableOf<SzemEv> szem_ev = nuse<SzemEv>(context);
        const TableOf<Szemely> szemely = nuse<Szemely>(context);
        const TableOf<Berjogv> berjogv = nuse<Berjogv>(context);
        const TableOf<Mpenztar> mpenztar = nuse<Mpenztar>(context);

        // Every fee counts under the fund that the employee belongs to now.
        std::map<QString, Money> funds;
        // Fees of a person without a year record are left out, as no fund can be found for them.
        for (const Row<Bernyp>& member : nuse<Bernyp>(context).rows(Bernyp::by::kód))
            if (range.hasPerson(member->szekod) && range.hasMonth(member->ho))
                if (const std::optional<Row<SzemEv>> settings = szem_ev.find(member->szekod))
                    funds[(*settings)->nytag] += member->tagdij;

        std::vector<std::pair<Ber, QString>> records;
        // The return code is looked up by the pay record's own `jogv_kod`, so when that changes
        // during the year each month is summed under the code of its own record.
        for (const Row<Ber>& pay : nuse<Ber>(context).rows(Ber::by::kód))
            if (range.hasPerson(pay->szekod) && range.hasMonth(pay->ho))
                records.emplace_back(*pay, pay->jogv_kod.isEmpty() ? QString()
                                                                   : berjogv.findOrBlank(pay->jogv_kod).bevall);

        const int year = context.year();
        const TransferSums sums = transferSums(records, year);
        for (const Utal& payee : nuse<Utal>(context).rows().values()) {
            // Only this copy is changed; the stored `utal` table keeps its amounts.
            Utal line = payee;
            if (const Money amount = sums.of(payee.utalkod); replacesStoredAmount(payee.utalkod, amount, year))
                line.osszeg = amount;
            rows.append(line);
        }
        for (const auto& [fund, fees] : funds) {
            // A fund without its own record still prints its fees, with name and account blank.
            const Mpenztar payee = mpenztar.findOrBlank(fund);
            rows.append({.nev = payee.pnev, .bankszama = payee.bankszama, .osszeg = fees});
        }
        // Every pay record with a positive `utal` makes its own line, so a range of three months
        // can list an employee three times.
        for (const auto& [pay, returnCode] : records) {
            if (pay.utal > 0) {
                paysEmployees = true;
                const Szemely employee = layoutEmployee(szemely, pay.szekod);
                rows.append({.nev = employee.szeneve,
                             .bankszama = employee.bankszama,
                             .osszeg = pay.utal,
                             .adoszam = employee.adoszam,
                             .taj = employee.taj});
            }
        }
    });
    // Lines with nothing to pay are filtered only now, when all three parts are in. Negative sums
    // stay.
    rows.setFilter(Filter::of<Utal>([](const Utal& line) { return !line.osszeg.isZero(); }));
    return {"utal",
            {rows.copyToMemory(), {{"hom1", range.hom1}, {"hom2", range.hom2}, {"dolgozok", paysEmployees}}}};
}

} // namespace talvoro
