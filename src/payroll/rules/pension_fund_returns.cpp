/*
 * Builds the insert-sheet lines and the summaries of monthly pension-fund returns from three
 * sources: member records, pay records and the tables of a DOS payroll. `memberLines`,
 * `payRecordLines` and `dosLines` each match the month's records with their persons, collect them
 * as `Member` and have `byFundAndPerson` sort them. `pagedLines` cuts such a list into sheets and
 * needs the lines of a fund to stand together. The summaries are made apart from the lines, by
 * adding up member records or by copying one return record. Only `takeReturnTableFromTemplate`
 * writes into the year folder.
 */
#include "payroll/rules/pension_fund_returns.h"

#include "framework/company.h"
#include "framework/printing.h"
#include "framework/tables.h"
#include "framework/templates.h"
#include "platform/desktop/path.h"
#include "platform/value/outside_amounts.h"
#include "rows/ber.h"
#include "rows/berjogv.h"
#include "rows/bernyp.h"
#include "rows/mpenztar.h"
#include "rows/szem_ev.h"
#include "rows/szemely.h"

namespace talvoro {

namespace {

/// A line with the person code that orders it within its fund.
struct Member {
    // Used by the sort alone and dropped when the lines are copied out.
    QString szekod;
    NypBetet line;
};

Scratch<NypBetet> byFundAndPerson(std::vector<Member> members)
{
    // Fund and person code compare as texts. The sort is stable, so several records of one person
    // in one fund keep the order in which they were read.
    std::ranges::stable_sort(members, {},
                             [](const Member& member) { return std::pair(member.line.pkod, member.szekod); });
    Scratch<NypBetet> lines;
    for (const Member& member : members)
        lines.append(member.line);
    return lines;
}

// An empty date gives an empty text, which sorts before any digits; `later` depends on that.
QString digitsOf(Date date)
{
    return date.isEmpty() ? QString() : date.digits();
}

/// Dates as eight-digit texts compare as dates do, and an empty one gives way.
QString later(const QString& one, const QString& other)
{
    return std::max(one, other);
}

/// The employee's name and identifiers, and the insurance that the fund membership may shorten.
NypBetet lineOf(Context& context, const Szemely& employee, const SzemEv& year)
{
    NypBetet line{.neve = employee.szeneve,
                  .adoszam = employee.adoszam,
                  .taj = employee.taj,
                  .bizkezd = digitsOf(employee.biztkezd),
                  .bizveg = digitsOf(employee.biztveg),
                  .ev = context.cegevm,
                  .nytag_kezd = digitsOf(year.nytag_kezd)};
    // Someone insured since 1 January 2020 who joined the fund on 1 April 2023 gets 20230401.
    // Without a joining date the start of the insurance stays.
    line.bizkezd = later(line.bizkezd, line.nytag_kezd);
    return line;
}

// Fills what the summaries have in common, and the callers add the rest. A fund code that
// `Mpenztar` does not know gives a blank name and does not stop the return.
NypOsszesito summaryHead(Context& context, const Kv& office, const QString& fund,
                         Preparer preparer = Preparer::WithTelephone)
{
    // Longer texts lose their end. They are trimmed first, so that leading blanks do not use up
    // the width.
    constexpr int nameWidth = 30;
    constexpr int phoneWidth = 12;
    return {.pkod = fund,
            .ev = context.cegevm,
            .pneve = nuse<Mpenztar>(context).findOrBlank(fund).pnev,
            .szolg = office.cegnev.trimmed().left(nameWidth),
            .szolgt =
                preparer == Preparer::WithTelephone ? office.telefon.trimmed().left(phoneWidth) : QString()};
}

/// A field of a DOS table that one of two tables may hold; blank when neither does.
Value dosField(const Record& first, const Record& second, const QString& field)
{
    // The layout is asked before the value, as either table may lack the field. The first table
    // wins as soon as it has the field, even if the value in it is blank.
    if (first.layout().find(field))
        return first[field];
    return second.layout().find(field) ? second[field] : Value();
}

QString dosDate(const Value& value)
{
    // A date kept as text is taken as it stands, so it has to be in eight digits already for
    // `later` to compare it rightly.
    return value.type() == ValueType::Date ? digitsOf(value.date()) : value.text().trimmed();
}

} // namespace

bool sameMonth(const QString& asked, const QString& stored)
{
    bool askedIsNumber = false;
    bool storedIsNumber = false;
    const int one = asked.trimmed().toInt(&askedIsNumber);
    const int other = stored.trimmed().toInt(&storedIsNumber);
    // An empty text converts to 0, so without the two flags two empty months would count as the
    // same. 5 and 05 both give 5 and match.
    return askedIsNumber && storedIsNumber && one == other;
}

Scratch<NypBetet> memberLines(Context& context, const QString& month)
{
    const TableOf<Szemely> szemely = nuse<Szemely>(context);
    const TableOf<SzemEv> szem_ev = nuse<SzemEv>(context);
    std::vector<Member> members;
    for (const Row<Bernyp>& member : nuse<Bernyp>(context).rows()) {
        const auto employee = szemely.find(member->szekod);
        const auto year = szem_ev.find(member->szekod);
        // A line needs the person and the person's record of the year; a member record that lacks
        // either is passed over.
        if (!sameMonth(month, member->ho) || !employee || !year)
            continue;
        NypBetet line = lineOf(context, **employee, **year);
        line.pkod = member->pekod;
        line.b18 = member->jar_alap;
        line.b19 = member->tagdij;
        line.b20 = member->mtagdijki;
        line.b21 = member->vtagdijki;
        // Must follow the three amounts it adds: 5000, 2000 and 1000 give 8000.
        line.b24 = line.b19 + line.b20 + line.b21;
        line.kelt = context.today();
        line.ho = member->ho;
        line.tip = "T";
        line.jogvisz__ = member->jogcim;
        members.push_back({member->szekod, line});
    }
    return byFundAndPerson(members);
}

// Whether somebody belongs to a fund is decided by `nytag` in the record of the year, not by the
// pay record. The same field gives the line its fund code.
Scratch<NypBetet> payRecordLines(Context& context, const BevMg10& taxReturn)
{
    const TableOf<Szemely> szemely = nuse<Szemely>(context);
    const TableOf<SzemEv> szem_ev = nuse<SzemEv>(context);
    const TableOf<Berjogv> berjogv = nuse<Berjogv>(context);
    std::vector<Member> members;
    for (const Row<Ber>& pay : nuse<Ber>(context).rows()) {
        const auto employee = szemely.find(pay->szekod);
        const auto year = szem_ev.find(pay->szekod);
        // The order of the tests matters: `year` may be dereferenced only once it is known to be
        // there.
        if (!sameMonth(taxReturn.ho, pay->ho) || !employee || !year || (*year)->nytag.trimmed().isEmpty())
            continue;
        NypBetet line = lineOf(context, **employee, **year);
        line.pkod = (*year)->nytag;
        line.b18 = pay->brutto;
        // A pay record has a single amount for the fund, so it is the fee and the total at once,
        // and `b20` and `b21` are left unset.
        line.b19 = line.b24 = pay->nyugdijt;
        line.kelt = taxReturn.kelt;
        // The return's month in two digits, so 5 becomes 05. It is sure to be a number here, since
        // `sameMonth` has accepted it.
        line.ho = zeroPadded(taxReturn.ho.trimmed().toInt(), 2);
        line.tip = taxReturn.tip;
        // A `fogl_visz` without a match gives a blank code and keeps the line.
        line.jogvisz__ = berjogv.findOrBlank((*year)->fogl_visz).mnyp_kod;
        members.push_back({pay->szekod, line});
    }
    return byFundAndPerson(members);
}

// The counterpart of `payRecordLines` for tables without row types here: fields are found by name,
// texts are trimmed and amounts are converted one by one.
Scratch<NypBetet> dosLines(Context& context, const BevMg10& taxReturn)
{
    const QString folder = setup(context, "BERUT").text().trimmed();
    // An empty path would name the program's current folder, whose tables are none of the DOS payroll's.
    if (folder.isEmpty())
        throw Failure("Nincs megadva a DOS bérprogram mappája (BERUT évparaméter)!");
    // Both tables are opened in code page 852, without which the accented letters of the names
    // would come out wrong.
    const Table ber = nuse(context, joinPath(folder, "ber.dbf"), {.codePage = CodePage::Dos852});
    const Table szemely = nuse(context, joinPath(folder, "szemely.dbf"), {.codePage = CodePage::Dos852});
    // Lets each pay record find its person without another pass over the table. `emplace` keeps
    // the first person when a code occurs twice.
    std::map<QString, Record> persons;
    szemely.forEach([&](const Record& person) { persons.emplace(person["szkod"].text().trimmed(), person); });

    std::vector<Member> members;
    ber.forEach([&](const Record& pay) {
        const QString szkod = pay["szkod"].text().trimmed();
        const auto person = persons.find(szkod);
        // Leaving the lambda skips this pay record only; `forEach` goes on with the next.
        if (person == persons.end() || !sameMonth(taxReturn.ho, pay["ho"].text()))
            return;
        const QString fund = dosField(person->second, pay, "nytag__").text().trimmed();
        if (fund.isEmpty())
            return;
        // A blank amount counts as 0. The table, the record number and the field go along to tell
        // where an amount was read.
        const auto amount = [&](const QString& field) {
            return outsideAmount(pay[field], Blank::IsZero,
                                 {"ber.dbf", QString::number(pay.number()) + ". sorában", field + " mező"});
        };
        // The fund code gets a 0 in front, so 12 becomes 012.
        NypBetet line{.neve = person->second["neve"].text().trimmed(),
                      .taj = person->second["taj"].text().trimmed(),
                      .bizkezd = dosDate(person->second["biztkezd"]),
                      .bizveg = dosDate(person->second["biztveg"]),
                      .pkod = "0" + fund,
                      .b18 = amount("brutto"),
                      .b19 = amount("nyugdijt"),
                      .b24 = amount("nyugdijt"),
                      .ev = context.cegevm,
                      .kelt = taxReturn.kelt,
                      .ho = zeroPadded(taxReturn.ho.trimmed().toInt(), 2),
                      .tip = taxReturn.tip,
                      .nytag_kezd = dosDate(dosField(person->second, pay, "nytag_kezd"))};
        // The same rule as in `lineOf`, which takes typed rows and so cannot serve here.
        line.bizkezd = later(line.bizkezd, line.nytag_kezd);
        // Only a stored 30 is kept; any other value, a blank or a missing field becomes 20.
        line.jogvisz__ = dosField(person->second, pay, "jogvisz__").text().trimmed() == u"30" ? "30" : "20";
        members.push_back({szkod, line});
    });
    return byFundAndPerson(members);
}

// With two to a sheet, three members of fund A and one of fund B give sheet 1 with two members,
// sheet 2 with the third and a filler, and sheet 3 with B's member and a filler. The numbers run
// on from fund to fund.
Scratch<NypBetet> pagedLines(const TableOf<NypBetet>& lines, int perSheet)
{
    Scratch<NypBetet> paged;
    int sheet = 0;
    int onSheet = 0;
    QString fund;
    // Works with the old `fund` and `sheet`, so it must run before `fund` changes. A full sheet
    // gets no filler, and neither does one not yet begun, so an empty list gives no sheets.
    const auto fillUp = [&] {
        for (; onSheet > 0 && onSheet < perSheet; ++onSheet)
            paged.append({.pkod = fund, .lap = sheet});
        onSheet = 0;
    };
    for (const Row<NypBetet>& line : lines.rows()) {
        if (line->pkod != fund || onSheet == perSheet) {
            fillUp();
            fund = line->pkod;
        }
        // A number is taken only when a member arrives, so none is spent on an empty sheet.
        if (onSheet == 0)
            ++sheet;
        NypBetet member = *line;
        member.lap = sheet;
        paged.append(member);
        ++onSheet;
    }
    // No further line follows to close the last sheet, so it is filled up here.
    fillUp();
    return paged;
}

Scratch<NypOsszesito> memberSummary(Context& context, const QString& month)
{
    // Ordered by fund code, which is also the order of the finished summaries.
    std::map<QString, NypOsszesito> funds;
    const Kv office = bookkeepingOffice(context);
    for (const Row<Bernyp>& member : nuse<Bernyp>(context).rows()) {
        if (!sameMonth(month, member->ho))
            continue;
        // An existing sum is left as it is. `added` is true only for a fund's first record, which
        // supplies the month of its summary.
        auto [place, added] = funds.try_emplace(member->pekod);
        NypOsszesito& fund = place->second;
        if (added) {
            // Replaces the whole summary, so it has to come before anything is added up.
            fund = summaryHead(context, office, member->pekod);
            fund.ho = member->ho;
            fund.tip = "T";
            fund.kelt = context.today();
        }
        ++fund.b17;
        fund.b18 += member->jar_alap;
        fund.b19 += member->tagdij;
        fund.b20 += member->mtagdijki;
        fund.b21 += member->vtagdijki;
        fund.b24 += member->tagdij;
        // Two members to a sheet, rounded up: 3 members give (3 + 1) / 2 = 2 sheets, and 4 also
        // give 2.
        fund.betetlap = (fund.b17 + 1) / 2;
    }
    Scratch<NypOsszesito> summary;
    for (const auto& [code, fund] : funds)
        summary.append(fund);
    return summary;
}

Scratch<NypOsszesito> returnSummary(Context& context, const BevMg10& taxReturn, Preparer preparer)
{
    NypOsszesito sheet = summaryHead(context, bookkeepingOffice(context), taxReturn.pkod, preparer);
    // Runs after the head is filled, so where both set a field the return's value stands.
    copyFields(taxReturn, sheet);
    Scratch<NypOsszesito> summary;
    summary.append(sheet);
    return summary;
}

void takeReturnTableFromTemplate(Context& context)
{
    // A table that is already there may hold returns, so it is left alone.
    if (tableExists<BevMg10>(context))
        return;
    const QString source = templateFolder(context, Place::Year);
    const QString name = baseNameOf(tablePath<BevMg10>(context));
    // Takes every file with the table's base name, so that files which belong to the table come
    // along with it.
    for (const QString& file : filesIn(source, name + ".*"))
        writeFile(joinPath(context.folder(Place::Year), file),
                  readTemplateFile(context, joinPath(source, file)));
}

// For example 5000, 2000, 300 and 100 come to 7400.
Money payable(const BevMg10& taxReturn)
{
    return taxReturn.b19 + taxReturn.b20 + taxReturn.b22 + taxReturn.b23;
}

// For 2023 it looks for `2023/` and the name, so a form changed for one year needs a layout only
// in that year's folder. The plain name is returned without a check that it exists.
QString yearlyLayout(const Context& context, const QString& name)
{
    const QString ofYear = context.cegevm + "/" + name;
    return findLayout(context, ofYear) ? ofYear : name;
}

} // namespace talvoro
