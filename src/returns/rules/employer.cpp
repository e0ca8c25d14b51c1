/*
 * Turns the employer's, the office's and the employees' records into the lines and codes that the
 * returns share. The functions that add lines take their field codes from the caller, which also
 * settles the lines' order by the order of its calls.
 */
#include "returns/rules/employer.h"

namespace talvoro {

QString taxNumberOf(const Ceg& ceg)
{
    // The hyphens go after the padding, so the field's trailing blanks stay.
    return asStored(ceg, &Ceg::adószáma).remove(u'-');
}

bool isNaturalPerson(const Ceg& ceg)
{
    return !ceg.adoazon.isEmpty();
}

void addEmployerNumbers(ImportFile& file, const Ceg& ceg, FieldCode taxNumber, FieldCode taxIdentifier)
{
    file.add(taxNumber, taxNumberOf(ceg));
    file.add(taxIdentifier, ceg.adoazon.trimmed());
}

void addEmployerAddress(ImportFile& file, const Ceg& ceg, int firstCode)
{
    int code = firstCode;
    // A blank part is written too. With 7561 as the first code, the house number is always under
    // 7565.
    for (const auto part : {&Ceg::irsz, &Ceg::város, &Ceg::utca1, &Ceg::jellege, &Ceg::hsz})
        file.add(code++, asStored(ceg, part));
}

void addContact(ImportFile& file, const Kv& kv, FieldCode telephone, FieldCode name)
{
    file.add(telephone, asStored(kv, &Kv::telefon));
    file.add(name, asStored(kv, &Kv::cegnev));
}

bool isSelfEmployed(const QString& code)
{
    return code == "21" || code == "26";
}

QString sexCodeOf(const Szemely& person)
{
    // The comparison is exact, so a small letter stops the return as a blank does.
    if (person.neme != u"F" && person.neme != u"N")
        throw Failure(QString("%1 (%2) kartonján nincs megadva a neme. A bevallás nem készült el.")
                          .arg(person.szeneve.trimmed(), person.szekod));
    return person.neme == u"F" ? "1" : "2";
}

} // namespace talvoro
