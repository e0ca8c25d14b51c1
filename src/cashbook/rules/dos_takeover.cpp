#include "cashbook/rules/dos_takeover.h"

#include "framework/tables.h"
#include "platform/desktop/path.h"
#include "platform/table/outside_texts.h"
#include "platform/value/outside_amounts.h"
#include "rows/kkod.h"
#include "rows/naplo.h"
#include "rows/oszlop.h"

#include <QtEndian>

#include <set>

namespace talvoro {

namespace {

constexpr char endOfFile = 0x1a;
constexpr int headSize = 32;

Failure unreadable(const QString& path)
{
    return Failure(path + " nem olvasható!");
}

/// Where a field of a DOS table's row stands, for a refusal of its figure.
AmountPlace placeIn(const QString& table, std::size_t row, const QString& field)
{
    return {table, QString::number(row + 1) + ". sorában", field + " mező"};
}

/// The fields of a DOS table are read by name, and a number may have been stored as text: it is read as written
/// or refuses the table, and a blank one is 0.
int wholeNumber(const Record& row, const QString& field, const AmountPlace& place)
{
    return outsideAmount(row[field], Blank::IsZero, place, {.wholeDigits = 9, .decimals = 0}).toInt();
}

/// The whole of a DOS table, read before anything of ours is touched. Its mark is not trusted: the DOS program
/// wrote code page 852 whatever it said.
std::vector<Record> readDosTable(Context& context, const QString& folder, const QString& name)
{
    const QString path = withDefaultExtension(joinPath(folder, name), ".dbf");
    if (!fileExists(path))
        throw Failure("Nincs meg a " + path + " állomány!");
    const Table table = nuse(context, path, {.codePage = CodePage::Dos852});
    std::vector<Record> records;
    table.forEach([&](const Record& record) { records.push_back(record); });
    return records;
}

/// Empties the table and fills it with the rows, in one `Change`.
template <RowStruct R>
bool replaceRows(Context& context, const QString& name, const std::vector<R>& rows)
{
    return context.transact([&](Change& change) {
        const TableOf<R> table = nuse<R>(context, name, Access::Exclusive);
        change.empty(table);
        for (const R& row : rows)
            change.add(table, row);
    });
}

/// The business year that the DOS folder holds.
QString yearOfFolder(const QString& folder)
{
    const QString path = joinPath(folder, "ceg.mem");
    const auto variables = readMemoryFile(path);
    const auto year = variables.find("k_ev");
    if (year == variables.end())
        throw Failure(path + " nem olvasható, vagy nincs benne a k_ev!");
    return year->second.type() == ValueType::Text ? year->second.text().trimmed()
                                                  : QString::number(year->second.number().toInt());
}

} // namespace

std::map<QString, Value> readMemoryFile(const QString& path)
{
    if (!fileExists(path))
        throw unreadable(path);
    const QByteArray bytes = readOutsideFile(path);
    std::map<QString, Value> variables;
    for (qsizetype at = 0; at < bytes.size() && bytes[at] != endOfFile;) {
        if (at + headSize > bytes.size())
            throw unreadable(path);
        const char* head = bytes.constData() + at;
        const QString name = decode(QByteArrayView(head, qstrnlen(head, 11)), CodePage::Dos852).toLower();
        const char type = static_cast<char>(head[11] & 0x7f);
        const qsizetype length = type == 'C'                  ? qFromLittleEndian<quint16>(head + 16)
                                 : type == 'L'                ? 1
                                 : type == 'N' || type == 'D' ? 8
                                                              : -1;
        at += headSize;
        if (length < 0 || at + length > bytes.size())
            throw unreadable(path);
        const char* value = bytes.constData() + at;
        if (type == 'C') {
            variables[name] = decode(QByteArrayView(value, qstrnlen(value, length)), CodePage::Dos852);
        } else if (type == 'L') {
            variables[name] = *value != 0;
        } else {
            // Numbers and dates are stored as binary floating point; they are read exactly from their bits.
            const std::optional<Fraction> number = exactBinary64(qFromLittleEndian<quint64>(value));
            if (!number)
                throw unreadable(path);
            try {
                if (type == 'D') {
                    const Money day = roundToWhole(*number);
                    variables[name] = day > Money() ? Value(Date::fromJulianDay(day.whole())) : Value(Date());
                } else {
                    variables[name] = roundToCurrency(*number);
                }
            } catch (const Failure& failure) {
                throw Failure(path + " nem olvasható!\n" + name + ": " + failure.message());
            }
        }
        at += length;
    }
    return variables;
}

namespace {

/// The cash book keeps whole forints, as many digits as its amounts' mask shows.
AmountRoom cashBookRoom(QStringView field)
{
    const Layout& book = Naplo::type().schema.layout;
    return AmountRoom::of(book[book.indexOf(field)].mask);
}

} // namespace

bool takeOverCashBook(Context& context, const QString& folder)
{
    return context.attempt([&] {
        const QString year = yearOfFolder(folder);
        if (year != context.cegevm)
            throw Failure("Ez a könyvtár a " + year + " adatait tartalmazza, az aktuális év " + context.cegevm
                          + " !");
        std::vector<Naplo> lines;
        OutsideTexts texts;
        for (Record dos : readDosTable(context, folder, "naplo")) {
            const auto at = [&](const QString& field) { return placeIn("naplo.dbf", lines.size(), field); };
            // The figures as the table holds them, before its texts are fitted to ours: a character that a
            // text leaves out must refuse a figure, not drop out of it.
            Naplo line{.kelt = Date(year.toInt(), wholeNumber(dos, "ho", at("ho")),
                                    wholeNumber(dos, "nap", at("nap"))),
                       .alap = outsideAmount(dos["ertek"], Blank::IsZero, at("ertek"), cashBookRoom(u"alap")),
                       .afa = outsideAmount(dos["afa"], Blank::IsZero, at("afa"), cashBookRoom(u"afa")),
                       .sorszam = 0,
                       .al_biz = wholeNumber(dos, "al_biz", at("al_biz"))};
            texts.takeRecord(dos, "naplo.dbf " + QString::number(lines.size() + 1) + ". sor");
            line.bizszam = dos["biz_szam"].text();
            line.szoveg = dos["biz_szov"].text();
            line.mnem1 = dos["mnem1"].text();
            line.mnem2 = dos["mnem2"].text();
            lines.push_back(line);
        }
        if (!nuse<Naplo>(context, {}, Access::Exclusive).rows().empty()
            && !context.confirm("A cél napló nem üres! Felülírjam?", Icon::Question))
            return;
        if (replaceRows(context, {}, lines))
            context.messagebox2("Kész!" + texts.note(), Icon::Information);
    });
}

bool takeOverCodes(Context& context, const QString& folder)
{
    return context.attempt([&] {
        std::vector<Oszlop> columns;
        OutsideTexts texts;
        for (Record dos : readDosTable(context, folder, "oszlop")) {
            const auto at = [&](const QString& field) { return placeIn("oszlop.dbf", columns.size(), field); };
            Oszlop column{.helye = wholeNumber(dos, "helye", at("helye")),
                          .szorzo = wholeNumber(dos, "szorzo", at("szorzo"))};
            texts.takeRecord(dos, "oszlop.dbf " + QString::number(columns.size() + 1) + ". sor");
            column.oszl_kod = dos["oszl_kod"].text();
            column.csop = dos["csop"].text();
            column.ronev = dos["ronev"].text();
            column.rovrov = dos["rovrov"].text();
            column.provrov = dos["provrov"].text();
            columns.push_back(column);
        }
        if (!replaceRows(context, {}, columns))
            return;

        std::vector<Kkod> codes;
        for (Record dos : readDosTable(context, folder, "kkod")) {
            texts.takeRecord(dos, "kkod.dbf " + QString::number(codes.size() + 1) + ". sor");
            codes.push_back({.mnem = dos["mnem"].text(),
                             .jelentes = dos["jelentes"].text(),
                             .oszl_kod = dos["oszl_kod"].text(),
                             .afakod = dos["afakod"].text(),
                             .partner = "N"});
        }
        const QString systemCodes = joinPath(context.rendszerpath, "kkod");
        if (!tableExists<Kkod>(context, systemCodes) && !context.transact([&](Change& change) {
                change.create<Kkod>(tablePath<Kkod>(context, systemCodes));
            }))
            return;
        if (!replaceRows(context, systemCodes, codes))
            return;
        if (!texts.isEmpty())
            context.messagebox2("A mozgásnemek átvéve." + texts.note(), Icon::Information);
        context.showTable(nuse<Kkod>(context, systemCodes), "Mozgásnemek");
    });
}

namespace {

/// A cash-book line as the renumbering sees it: in the order of its voucher number, then of its record.
struct NumberedLine {
    QString bizszam;
    RecordNumber number;
    Date kelt;
    auto operator<=>(const NumberedLine& other) const
    {
        if (const auto order = bizszam.compare(other.bizszam); order != 0)
            return order <=> 0;
        return number <=> other.number;
    }
    bool operator==(const NumberedLine& other) const { return number == other.number; }
};

using NumberedLines = std::set<NumberedLine>;

/// What the renumbering does: the lines' new numbers, by record, and what the user is told.
struct Renumbering {
    std::map<RecordNumber, QString> renamed;
    QStringList told;
    int renames = 0;
};

/// Whether a line has the number, on that date or on any.
bool holds(const NumberedLines& lines, const QString& number, std::optional<Date> on)
{
    for (auto line = lines.lower_bound({number, 0, {}}); line != lines.end() && line->bizszam == number; ++line)
        if (!on || line->kelt == *on)
            return true;
    return false;
}

/// Gives the lines of the number and date their new number.
void moveGroup(NumberedLines& lines, const QString& number, Date date, const QString& newNumber,
               Renumbering& renumbering)
{
    std::vector<NumberedLine> moved;
    for (auto member = lines.lower_bound({number, 0, {}}); member != lines.end() && member->bizszam == number;)
        if (member->kelt == date) {
            moved.push_back(*member);
            member = lines.erase(member);
        } else {
            ++member;
        }
    for (NumberedLine line : moved) {
        line.bizszam = newNumber;
        renumbering.renamed[line.number] = newNumber;
        lines.insert(line);
    }
}

/// Walks the lines in number order. Where a number's lines stand on more than one date, those of each date but
/// the last move to the number with "/1", "/2" and on, the first that no line of that date has; a number that
/// would not fit the field stays.
Renumbering renumber(NumberedLines lines, int width)
{
    Renumbering renumbering;
    auto group = lines.begin();
    int counter = 1;
    for (auto at = lines.begin(); at != lines.end();) {
        if (at->bizszam != group->bizszam) {
            group = at;
            counter = 1;
            ++at;
            continue;
        }
        if (at->kelt == group->kelt) {
            ++at;
            continue;
        }
        const QString number = group->bizszam;
        const Date date = group->kelt;
        while (holds(lines, number + "/" + QString::number(counter), date))
            ++counter;
        const QString newNumber = number + "/" + QString::number(counter);
        if (newNumber.size() > width) {
            renumbering.told << number + ": az új bizonylatszám nem fér el, marad!";
            group = at;
            counter = 1;
            ++at;
            continue;
        }
        ++counter;
        ++renumbering.renames;
        if (holds(lines, newNumber, std::nullopt))
            renumbering.told << newNumber;
        const NumberedLine current = *at;
        moveGroup(lines, number, date, newNumber, renumbering);
        // The walk takes up again from the record before the current one, which begins a group of its own.
        at = lines.find(current);
        if (at == lines.begin()) {
            group = at;
            counter = 1;
            continue;
        }
        group = std::prev(at);
        counter = 1;
    }
    return renumbering;
}

} // namespace

bool jav_biz(Context& context)
{
    const TableOf<Naplo> naplo = nuse<Naplo>(context);
    const int width = Naplo::type().schema.layout[fieldIndex(&Naplo::bizszam)].width;
    NumberedLines lines;
    for (const Row<Naplo>& row : naplo.rows())
        lines.insert({row->bizszam.trimmed(), row.number(), row->kelt});
    const Renumbering renumbering = renumber(std::move(lines), width);

    const bool stored = renumbering.renamed.empty() || context.transact([&](Change& change) {
        for (const auto& [number, bizszam] : renumbering.renamed)
            change.update(*naplo.at(number), [&](Naplo& row) { row.bizszam = bizszam; });
    });
    if (!stored)
        return false;
    for (const QString& line : renumbering.told)
        context.notice(line);
    context.notice("Átszámozott bizonylatok: " + QString::number(renumbering.renames));
    return true;
}

} // namespace talvoro
