/*
 * Turns the header of a DBF file into a TableFormat and builds the header for a new one. Both
 * directions send each field through `place`, which lengthens the blank record, so a column's
 * offset and the record size follow from the order of the calls. `of` reads and checks a file's
 * header, while `forNewFile` starts from `inMemory` and adds the bytes to be stored. The date and
 * the record count stay zero in the header kept in memory. `countBytes` makes them for each commit
 * and `countIn` reads the count from the file itself.
 */
#include "platform/table/disk/table_format.h"

#include <QDate>
#include <QtEndian>

namespace talvoro {

namespace {

// The header is a block of its own, a block for each field, a terminator and, in our version, a blank trailer.
constexpr int blockSize = 32;
constexpr char terminator = 0x0d;
constexpr int trailerSize = 263;
// Offsets in the header's first block. The count takes four bytes, the two sizes two bytes each,
// all little-endian.
constexpr int countAt = 4, headerSizeAt = 8, recordSizeAt = 10, flagsAt = 28, codePageAt = 29;
// Offsets in a field's block. The name may fill bytes 0 to 9, which leaves byte 10 as a zero
// before the letter.
constexpr int nameSize = 10, letterAt = 11, offsetAt = 12, widthAt = 16, decimalsAt = 17, fieldFlagsAt = 18;
constexpr char hasMemoFlag = 0x02, binaryFlag = 0x04;
/// The hidden field in which some programs keep which fields are null: no data of the user's.
constexpr char systemLetter = '0';
constexpr std::uint8_t ourVersion = 0x30, terminatedMemoVersion = 0x83;
constexpr std::uint8_t knownVersions[] = {0x03, ourVersion, 0x31, 0x32, terminatedMemoVersion, 0xf5};
constexpr std::uint8_t mark1250 = 0xc8, mark852 = 0x64;
constexpr std::uint8_t dosMarks[] = {mark852, 0x01, 0x02, 0x1f, 0x22, 0x23, 0x40, 0x87};

// The cast matters where char is signed: 0x83 would be negative there and equal to nothing in the
// list.
bool isAmong(char byte, std::span<const std::uint8_t> bytes)
{
    return std::ranges::count(bytes, static_cast<std::uint8_t>(byte)) != 0;
}

// Decides the filling of a blank field: zeros for these, spaces for the rest. A memo 4 wide holds
// its block number as binary, one 10 wide as text.
bool isBinary(const Column& column)
{
    return std::string_view("YTIB0").find(column.letter) != std::string_view::npos
           || (column.letter == 'M' && column.width == 4);
}

/// Takes the column into the record, behind those that it has.
Column place(TableFormat& format, char letter, int width, int decimals)
{
    // The offset is the record's length so far. The blank record starts with its one-byte mark, so
    // fields 10 and 8 wide get the offsets 1 and 11, and the record is 19 long.
    const Column column{letter, static_cast<int>(format.recordSize()), width, decimals};
    format.blankRecord.append(width, isBinary(column) ? '\0' : ' ');
    return column;
}

QByteArray fieldBlock(const Field& field, const Column& column, CodePage codePage)
{
    // The width is stored in a single byte, so 255 is the most that it can say.
    if (field.name.isEmpty() || field.name.size() > nameSize || field.width > 255)
        throw Failure(QString("Ez a mező nem tárolható táblában: %1").arg(field.name));
    QByteArray block = encode(field.name.toUpper(), codePage).leftJustified(blockSize, '\0');
    block[letterAt] = column.letter;
    qToLittleEndian<qint32>(column.offset, block.data() + offsetAt);
    block[widthAt] = static_cast<char>(column.width);
    block[decimalsAt] = static_cast<char>(column.decimals);
    block[fieldFlagsAt] = isBinary(column) && column.letter != 'M' ? binaryFlag : '\0';
    return block;
}

/// Our letter for one of another program's.
char ownLetter(char letter)
{
    return letter == 'F' ? 'N' : letter == 'G' || letter == 'P' || letter == 'W' ? 'M' : letter;
}

// Widths are checked after `ownLetter`, so another program's letters meet the rules of ours. For N
// the test also refuses a width of 0, as 0 decimals are not fewer than 0.
bool hasSoundWidth(const Column& column)
{
    switch (column.letter) {
    case 'D':
    case 'Y':
    case 'T':
    case 'B': return column.width == 8;
    case 'I': return column.width == 4;
    case 'L': return column.width == 1;
    case 'M': return column.width == 4 || column.width == 10;
    case 'N': return column.decimals < column.width;
    default: return column.width > 0;
    }
}

/// The field's name, or nothing when its bytes cannot be a name: a blank, a control character or a sign other
/// than the underscore. Bytes above 127 are letters of some code page, which the file's mark may not name.
std::optional<QString> nameIn(const char* block, CodePage codePage)
{
    // Whatever follows the first zero byte is not part of the name.
    QByteArrayView bytes(block, static_cast<qsizetype>(qstrnlen(block, nameSize + 1)));
    while (bytes.endsWith(' '))
        bytes.chop(1);
    const auto isNameByte = [](char byte) {
        return static_cast<std::uint8_t>(byte) >= 0x80 || (byte >= '0' && byte <= '9')
               || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte == '_';
    };
    if (bytes.isEmpty() || !std::ranges::all_of(bytes, isNameByte))
        return std::nullopt;
    return decode(bytes, codePage);
}

/// The bytes of a damaged name as the user can read them.
QString shownName(const char* block, CodePage codePage)
{
    QString name = decode({block, static_cast<qsizetype>(qstrnlen(block, nameSize + 1))}, codePage);
    for (QChar& character : name)
        if (!character.isPrint())
            character = u'?';
    return name.trimmed().isEmpty() ? "(üres)" : name;
}

bool isKnownLetter(char letter)
{
    return std::string_view("CNDLYTIMB").find(letter) != std::string_view::npos;
}

// A column of letter B is 8 bytes in the record but is shown as a number 20 wide with 4 decimals.
// The column keeps the stored letter and width. For the others the field type's value is the
// letter itself.
Field fieldOf(const QString& name, const Column& column)
{
    if (column.letter == 'B')
        return Field{name, FieldType::Numeric, 20, 4};
    return Field{name, static_cast<FieldType>(column.letter), column.width, column.decimals};
}

void readFields(TableFormat& format, const QString& path)
{
    std::vector<Field> fields;
    const QByteArray& header = format.header;
    int at = blockSize;
    for (; at + blockSize <= header.size() && header[at] != terminator; at += blockSize) {
        const char* block = header.constData() + at;
        const int position = at / blockSize;
        // Every field takes its place, even one that is left out of the layout below; otherwise
        // the offsets behind it would shift and the record size would not add up. The casts keep
        // widths above 127 from turning negative.
        const Column column =
            place(format, ownLetter(block[letterAt]), static_cast<std::uint8_t>(block[widthAt]),
                  static_cast<std::uint8_t>(block[decimalsAt]));
        const std::optional<QString> name = nameIn(block, format.codePage);
        if (!name)
            throwDamaged(path, QString("Olvashatatlan a(z) %1. mező neve: %2")
                                   .arg(position)
                                   .arg(shownName(block, format.codePage)));
        if (!hasSoundWidth(column))
            throwDamaged(path, QString("Hibás a(z) %1 mező leírása.").arg(*name));
        if (std::ranges::any_of(fields, [&](const Field& field) {
                return field.name.compare(*name, Qt::CaseInsensitive) == 0;
            }))
            throwDamaged(path, QString("Két mezőnek is ez a neve: %1").arg(*name));
        if (column.letter == 'M')
            format.memoKind = static_cast<std::uint8_t>(header[0]) == terminatedMemoVersion
                                  ? MemoKind::Terminated
                                  : MemoKind::Counted;
        // `fields` and `columns` grow together, so `columns[i]` always describes `layout[i]`.
        if (isKnownLetter(column.letter)) {
            fields.push_back(fieldOf(*name, column));
            format.columns.push_back(column);
        } else if (column.letter != systemLetter) {
            format.unknownFields.push_back({name->toLower(), column.letter});
        }
    }
    // The loop also stops when less than a whole block is left, which is normal for a header that
    // ends right at its terminator: with three fields that is byte 128 of 129.
    if (at >= header.size() || header[at] != terminator)
        throwDamaged(path, "A tábla fejlécében nincs vége a mezők leírásának.");
    format.layout = Layout(std::move(fields)).withOrigin(path);
}

} // namespace

TableFormat TableFormat::inMemory(const Layout& layout)
{
    TableFormat format{.layout = layout, .blankRecord = QByteArray(1, liveMark)};
    for (const Field& field : layout.fields()) {
        format.columns.push_back(place(format, static_cast<char>(field.type), field.width, field.decimals));
        if (!hasSoundWidth(format.columns.back()))
            throw Failure(QString("Hibás a mező szélessége: %1").arg(field.name));
        if (field.type == FieldType::Memo)
            format.memoKind = MemoKind::Counted;
    }
    return format;
}

TableFormat TableFormat::forNewFile(const Layout& layout, CodePage codePage)
{
    TableFormat format = inMemory(layout);
    format.codePage = codePage;
    QByteArray& header = format.header;
    header.fill('\0', blockSize);
    for (int index = 0; index < layout.size(); ++index)
        header += fieldBlock(layout[index], format.columns[index], codePage);
    header.append(terminator).append(trailerSize, '\0');
    // Both sizes are stored in 16 bits. Two fields give a header of 32 + 64 + 1 + 263 = 360 bytes.
    if (layout.size() == 0 || std::max(header.size(), format.recordSize()) > 0xffff)
        throw Failure("Ennyi mezővel nem készíthető tábla.");

    header[0] = ourVersion;
    qToLittleEndian<quint16>(header.size(), header.data() + headerSizeAt);
    qToLittleEndian<quint16>(format.recordSize(), header.data() + recordSizeAt);
    header[flagsAt] = format.memoKind == MemoKind::None ? '\0' : hasMemoFlag;
    header[codePageAt] = static_cast<char>(codePage == CodePage::Dos852 ? mark852 : mark1250);
    return format;
}

TableFormat TableFormat::of(const File& file, std::optional<CodePage> forced)
{
    char start[blockSize];
    if (file.read(0, start, blockSize) < blockSize || !isAmong(start[0], knownVersions))
        throwDamaged(file.path(), "A fájl nem DBF tábla.");
    const int headerSize = qFromLittleEndian<quint16>(start + headerSizeAt);
    const int recordSize = qFromLittleEndian<quint16>(start + recordSizeAt);

    TableFormat format{.header = file.read(0, headerSize), .blankRecord = QByteArray(1, liveMark)};
    if (format.header.size() < headerSize)
        throwDamaged(file.path(), "A tábla fejléce csonka.");
    // A caller's code page wins over the file's mark. Without one, a mark that is not in
    // `dosMarks`, zero included, means Windows 1250.
    format.codePage =
        forced.value_or(isAmong(start[codePageAt], dosMarks) ? CodePage::Dos852 : CodePage::Windows1250);
    readFields(format, file.path());
    // The sum counts hidden and unknown fields too, but a table with nothing except those is
    // refused.
    if (format.columns.empty() || format.recordSize() != recordSize)
        throwDamaged(file.path(), "A mezők nem adják ki a rekord hosszát.");
    // These bytes change with every commit, so the copy in memory does not keep them.
    std::fill(format.header.begin() + countOffset, format.header.begin() + headerSizeAt, '\0');
    return format;
}

// Date and count lie side by side, so a commit updates both in one write. The year is counted from
// 1900: 2025 is stored as 125.
QByteArray TableFormat::countBytes(RecordNumber count)
{
    const QDate today = QDate::currentDate();
    char bytes[headerSizeAt - countOffset] = {static_cast<char>(today.year() - 1900),
                                              static_cast<char>(today.month()), static_cast<char>(today.day())};
    qToLittleEndian(count, bytes + countAt - countOffset);
    return {bytes, sizeof bytes};
}

RecordNumber TableFormat::countIn(const File& file) const
{
    // If the read brings nothing, the count stays -1 and is refused below.
    qint32_le count(-1);
    file.read(countAt, reinterpret_cast<char*>(&count), sizeof count);
    // Where the next record would begin; widened first, so that adding 1 to the highest count does
    // not overflow.
    const std::int64_t end = offsetOf(std::int64_t{count} + 1), size = file.size();
    if (count < 0 || end > size)
        throwDamaged(file.path(), "A tábla rövidebb, mint amit a fejléce mutat.");
    // Behind the counted records stands the end mark or nothing. A commit that was stopped before it was stored
    // leaves its room there, which begins with the end mark too. Anything else is a record that the count
    // leaves out, and the next record added would be written over it.
    char next = endMark[0];
    if (end < size && (file.read(end, &next, 1) != 1 || next != endMark[0])) {
        // With a header of 360, records of 19 and a count of 2, the records end at 398. A file of
        // 417 bytes without the mark there holds (417 - 360) / 19 = 3 whole records, one more than
        // counted; one of 405 still gives 2, so its tail is a broken record.
        const std::int64_t whole = (size - header.size()) / recordSize();
        if (whole > count)
            throwDamaged(file.path(),
                         QString("A fájlban %1 rekord van, de a fejléce szerint %2.").arg(whole).arg(count));
        throwDamaged(
            file.path(),
            QString("A tábla csonka rekorddal végződik; a fejléce szerint %1 rekordja van.").arg(count));
    }
    return count;
}

} // namespace talvoro
