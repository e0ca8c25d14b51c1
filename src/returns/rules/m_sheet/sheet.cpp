/*
 * Works out when the current relationship opened and writes the shared groups of lines, each
 * counting its codes up from the one it is given.
 */
#include "returns/rules/m_sheet/sheet.h"

namespace talvoro {

RelationshipOpening MSheet::jogv_kezd() const
{
    const std::vector<Berhisjg> earlier = tables.berhisjg.rows(Berhisjg::by::kód, settings.szekod).values();
    if (earlier.empty())
        return {person.biztkezd};
    // The rows must come oldest first, since the last one is taken as the latest. With two earlier
    // relationships, the current one is number 3 and starts the day after the last `kelt`.
    return {earlier.back().kelt + 1, static_cast<int>(earlier.size()) + 1};
}

void MSheet::addIdentifiers(int code)
{
    addEmployerNumbers(*this, tables.ceg, code, code + 1);
    add(code + 2, asStored(person, &Szemely::adoszam));
}

void MSheet::addName(int code)
{
    const PersonName split = name();
    split.addTitles(*this, code);
    split.addParts(*this, code + 1, code + 2);
}

void MSheet::addInsuredPeriod(int code)
{
    add(code, kezd());
    add(code + 1, veg());
    add({code + 2, true}, asStored(settings, &SzemEv::nyug_kod));
    add({code + 3, true}, bevall);
}

void MSheet::addOpening(int code, const RelationshipOpening& opening)
{
    add({code, true}, dateField(opening.start).right(6));
    add({code + 1, true}, zeroPadded(opening.serial, 3));
}

void MSheet::addRelationship(int code)
{
    addInsuredPeriod(code);
    // `addInsuredPeriod` uses four codes, so from 22465 the opening takes 22469 and 22470.
    addOpening(code + 4, jogv_kezd());
}

} // namespace talvoro
