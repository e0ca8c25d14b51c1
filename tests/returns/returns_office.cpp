/*
 * Stores the company and employee rows that the return tests start from, and turns exported files
 * and the tests' short notation into comparable text. `hire` writes the members as they stand at
 * that moment, so they have to be set before it.
 */
#include "returns_office.h"

#include <QRegularExpression>

namespace talvoro::test {
namespace {

QString filledUp(const QString& line)
{
    const qsizetype brace = line.indexOf(u'{');
    if (brace < 0)
        return line;
    // The width counts from behind the "=": in "24330={4}" that sign is at 5, so the line is
    // filled to 5 + 1 + 4 = 10 characters.
    return line.first(brace).leftJustified(line.indexOf(u'=') + 1 + line.sliced(brace + 1).chopped(1).toInt());
}

} // namespace

ReturnsOffice::ReturnsOffice() : Office({addReturnsEntries}, 2025)
{
    makeFolder(folder / "ki");
    setLocalParameter("ADATC", folder / "ki/");
    setCompany(ceg);
}

void ReturnsOffice::setCompany(const Ceg& changed)
{
    const TableOf<Ceg> table = nuse<Ceg>(context);
    ASSERT_TRUE(context.transact(
        [&](Change& change) { change.update(*table.at(1), [&](Ceg& row) { row = changed; }); }));
}

void ReturnsOffice::hire()
{
    // The three rows share one code, so a test changes `person.szekod` alone.
    settings.szekod = pay.szekod = person.szekod;
    given<Szemely>({person});
    given<SzemEv>({settings});
    for (const char* month : {"01", "07"}) {
        pay.ho = month;
        given<Ber>({pay});
    }
}

QString ReturnsOffice::linesOf(const QString& ending, const QString& codes) const
{
    // "12156 25017" becomes "^(12156|25017)[[=]", which also finds an indexed line such as
    // "25017[1]=77700".
    const QRegularExpression wanted("^(" + QString(codes).replace(u' ', u'|') + ")[[=]");
    return decode(readFile(pathOf(ending))).split("\r\n").filter(wanted).join(u'|');
}

void ReturnsOffice::expectFile(const QString& ending, int edition, const QStringList& lines) const
{
    QStringList expected;
    for (QString group : lines) {
        if (group.indexOf(u':') == 7) {
            if (edition < group.first(3).toInt() || edition > group.sliced(4, 3).toInt())
                continue;
            group.remove(0, 8);
        }
        group.replace("YY", QString::number(edition / 10)).replace("MM", monthOf(edition));
        for (const QString& line : group.split(u'|'))
            expected << filledUp(line);
    }
    // This line comes second in the file and counts itself, hence the + 1.
    expected.insert(1, "$sorok_száma=" + QString::number(expected.size() + 1));
    EXPECT_EQ(decode(readFile(pathOf(ending))).toStdString(), (expected.join("\r\n") + "\r\n").toStdString())
        << edition;
}

} // namespace talvoro::test
