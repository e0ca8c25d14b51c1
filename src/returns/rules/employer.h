#pragma once

#include "framework/company.h"
#include "payroll/rules/year_tables.h"
#include "returns/rules/import_file.h"
#include "rows/ber.h"
#include "rows/berjogv.h"
#include "rows/kv.h"
#include "rows/mpenztar.h"
#include "rows/orszag.h"
#include "rows/szem_ev.h"
#include "rows/szemely.h"
#include "rows/varos.h"

namespace talvoro {

/// What the A sheet and the 58 return stand on. Each table must exist, even where no line comes from it.
struct EmployerTables {
    Context& context;

    Kv kv = bookkeepingOffice(context);
    Ceg ceg = company(context);
    TableOf<Szemely> szemely = nuse<Szemely>(context);
    TableOf<Ber> ber = nuse<Ber>(context);
    TableOf<SzemEv> szem_ev = nuse<SzemEv>(context);
    TableOf<Varos> varos = nuse<Varos>(context);
    TableOf<Evpar> evpar = openYearParameters(context, context.year());
    TableOf<Orszag> orszag = nuse<Orszag>(context);
    TableOf<Berjogv> berjogv = nuse<Berjogv>(context);
    TableOf<Mpenztar> mpenztar = nuse<Mpenztar>(context);
};

/// Without its hyphens.
QString taxNumberOf(const Ceg& ceg);
/// Only a natural person has a personal tax identifier.
bool isNaturalPerson(const Ceg& ceg);

/// The tax number and the personal tax identifier.
void addEmployerNumbers(ImportFile& file, const Ceg& ceg, FieldCode taxNumber, FieldCode taxIdentifier);
/// Postcode, town, street, kind of street and house number, under five consecutive codes.
void addEmployerAddress(ImportFile& file, const Ceg& ceg, int firstCode);
void addContact(ImportFile& file, const Kv& kv, FieldCode telephone, FieldCode name);

/// The relationships of the self-employed, who file the 58 return.
bool isSelfEmployed(const QString& code);
/// "1" for a man, "2" for a woman; a card that tells neither stops the return.
QString sexCodeOf(const Szemely& person);

} // namespace talvoro
