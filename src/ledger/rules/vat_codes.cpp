/*
 * Keeps the VAT codes and the rows of the VAT return fit for the business year.
 * `provideVatReturnRows` fills a year's missing table from the shipped one. `afa27` first
 * completes the VAT codes and then points the posting codes at them, in two transactions whose
 * order matters, since the second looks up what the first has added.
 */
#include "ledger/rules/vat_codes.h"

#include "framework/tables.h"
#include "framework/templates.h"
#include "platform/desktop/path.h"
#include "rows/afa65.h"
#include "rows/afak.h"
#include "rows/jogcim.h"

namespace talvoro {

namespace {

constexpr int oldRate = 25, newRate = 27;

struct Direction {
    const char* irany;
    const char* newName;
};

constexpr Direction directions[] = {{"F", "27%-os ÁFA felszámított"}, {"L", "27%-os ÁFA levonható"}};

std::optional<Row<Afak>> codeOf(const TableOf<Afak>& afak, int rate, const QString& irany)
{
    return afak.findIf([&](const Afak& code) { return code.szaz == rate && code.irany == irany; });
}

// Codes are compared as encoded bytes, and the next byte value is taken: after "5" comes "6", and
// an empty table gives "1". Nothing follows the byte 255, hence the failure.
QString codeAfterTheHighest(const TableOf<Afak>& afak)
{
    QByteArray highest = "0";
    for (const Row<Afak>& code : afak.rows())
        highest = std::max(highest, encode(code->kod));
    if (highest == "\xff")
        throw Failure("Nincs több szabad ÁFA kód!");
    ++highest[0];
    return decode(highest);
}

void addMissingCodes(Change& change, const TableOf<Afak>& afak)
{
    change.flc(afak);
    for (const auto& [irany, name] : directions)
        if (!codeOf(afak, newRate, irany))
            change.add(afak, {.kod = codeAfterTheHighest(afak),
                              .afanev = name,
                              .szaz = newRate,
                              .irany = irany,
                              .sor = "00"});
}

// Each direction is moved by itself, so an "F" posting code stays with an "F" VAT code. If the 25
// % code is "3" and the 27 % one "6", every posting code with `afa_jel` "3" gets "6". A second run
// finds nothing left to move.
void movePostingCodes(Change& change, const TableOf<Afak>& afak, const TableOf<Jogcim>& jogcim)
{
    for (const Direction& direction : directions) {
        const auto from = codeOf(afak, oldRate, direction.irany);
        const auto to = codeOf(afak, newRate, direction.irany);
        if (!from || !to)
            continue;
        for (const Row<Jogcim>& code : jogcim.rows())
            if (code->afa_jel == (*from)->kod)
                change.update(code, [&](Jogcim& moved) { moved.afa_jel = (*to)->kod; });
    }
}

} // namespace

QString vatReturnTable(const Context& context)
{
    return "afa65_" + context.shortYear();
}

void provideVatReturnRows(Context& context)
{
    // A table that exists is left as it is, so calling this again does not overwrite a year's
    // rows.
    const QString name = vatReturnTable(context);
    if (tableExists<Afa65>(context, name))
        return;
    const auto shipped = nuse<Afa65>(context, joinPath(constansFolder(context), "afa65"));
    Change change(context.workstation);
    change.addAll(change.create<Afa65>(tablePath<Afa65>(context, name)), shipped);
    change.commit();
}

void afa27(Context& context)
{
    if (context.year() != 2012)
        throw Failure("Csak 2012 szabad átírni!");
    const auto afak = nuse<Afak>(context);
    const auto jogcim = nuse<Jogcim>(context);
    // Declining leaves both tables untouched. If the second transaction fails after the first, the
    // new VAT codes remain, and another run finds them and only moves the posting codes.
    if (!codeOf(afak, newRate, "F")
        && !context.confirm("Nem találom a 27% -s ÁFA kulcs rekordot az ÁFA törzsben. Létrehozhatom?"))
        return;
    // The VAT codes are every client's, so they cannot share a `Change` with this client's posting codes.
    if (context.transact([&](Change& change) { addMissingCodes(change, afak); })
        && context.transact([&](Change& change) { movePostingCodes(change, afak, jogcim); }))
        context.messagebox2("Kész!");
}

} // namespace talvoro
