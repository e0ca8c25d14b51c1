/*
 * Makes broken variants of a file in memory and checks that a reader either copes with each or
 * refuses it in words meant for the user. The generators only return byte arrays.
 * `expectEachReadOrRefused` writes them to disk one after another, takes a snapshot of the folder
 * before and after each read, and hands the checksums of both to `logMutant`. A snapshot maps path
 * to content, so a file that appears or vanishes during a read shows up as well as one that
 * changes.
 */
#include "support/main/damaged_files.h"

#include "platform/value/failure.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace talvoro::test {

namespace {

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Whether the message tells the user which file it is about: by its name, or by the name that its companions
/// share, such as the table's for its memo file.
bool namesFile(const QString& message, const QString& path)
{
    return message.contains(QFileInfo(path).baseName(), Qt::CaseInsensitive);
}

// A short write counts as a failure too. The failure is not fatal, so a caller in a loop still
// gets to put the sound file back.
void store(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

std::map<QString, QByteArray> filesOf(const QString& folder)
{
    std::map<QString, QByteArray> files;
    // Hidden files are included, so that a dot file left behind by a reader is noticed.
    for (QDirIterator each(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); each.hasNext();) {
        const QString path = each.next();
        files[path] = contentOf(path);
    }
    return files;
}

QString checksumOf(const std::map<QString, QByteArray>& files)
{
    // The map is sorted by path, so the order in which the disk lists the files does not matter.
    // The full path goes into the hash: equal files in two different folders give different sums.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const auto& [path, content] : files) {
        hash.addData(path.toUtf8());
        hash.addData(QByteArray::number(content.size()));
        hash.addData(content);
    }
    // Sixteen hex digits are the first 64 bits of the hash.
    return QString::fromLatin1(hash.result().toHex().left(16));
}

} // namespace

QString folderChecksum(const QString& folder)
{
    return checksumOf(filesOf(folder));
}

void logMutant(const QString& damaged, std::size_t copy, bool refused, const QString& before,
               const QString& after)
{
    const QString log = qEnvironmentVariable("TALVORO_MUTANT_LOG");
    if (log.isEmpty())
        return;
    // Null when no test is running; the first column is then left empty, so the later ones keep
    // their places.
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    QFile file(log);
    if (!file.open(QIODevice::Append | QIODevice::Text)) {
        ADD_FAILURE() << "cannot write " << log.toStdString();
        return;
    }
    const QString line = QStringList{test ? QString(test->test_suite_name()) + "." + test->name() : QString(),
                                     QFileInfo(damaged).fileName(),
                                     QString::number(copy),
                                     refused ? "refused" : "read",
                                     before,
                                     after}
                             .join(u'\t');
    file.write(line.toUtf8() + '\n');
}

std::vector<QByteArray> damagedCopiesOf(const QByteArray& sound, int count, unsigned seed)
{
    // The variable reads as 0 when it is unset or not a number, and `max` makes that 1. With 20, a
    // count of 50 becomes 1000.
    count *= std::max(1, qEnvironmentVariableIntValue("TALVORO_DAMAGE_TIMES"));
    // The standard fixes the numbers that `mt19937` yields for a seed, but not what the library's
    // distributions make of them; plain remainders are used below.
    std::mt19937 random(seed);
    // Gives an index below `size`. For 1000 bytes, half of the draws fall in 0 to 63 and the other
    // half in 0 to 999. Size 0 is handled apart, because a remainder by zero is undefined.
    const auto anywhere = [&](qsizetype size) {
        return size == 0
                   ? 0
                   : static_cast<qsizetype>(random() % (random() % 2 ? std::min<qsizetype>(size, 64) : size));
    };
    // These four come first whatever the count: a file of 10 bytes is cut to 0, 1, 5 and 9 bytes.
    std::vector<QByteArray> copies{{},
                                   sound.first(std::min<qsizetype>(1, sound.size())),
                                   sound.first(sound.size() / 2),
                                   sound.chopped(std::min<qsizetype>(1, sound.size()))};
    while (std::ssize(copies) < count) {
        QByteArray copy = sound;
        // One to three flaws, each on the result of the last. A cut or removal can leave nothing,
        // and then there is no byte left for `copy[at]` to touch.
        for (int flaw = 0, flaws = 1 + random() % 3; flaw < flaws && !copy.isEmpty(); ++flaw) {
            const qsizetype at = anywhere(copy.size());
            switch (random() % 6) {
            case 0: copy.truncate(at); break;
            case 1: copy[at] = static_cast<char>(copy[at] ^ (1 << random() % 8)); break;
            case 2: copy[at] = static_cast<char>(random()); break;
            case 3:
                // The lengths taken out and put in are drawn separately, so what follows may
                // shift: 3 bytes replaced by 7 move the rest by 4.
                copy.replace(at, 1 + random() % 8, QByteArray(1 + random() % 8, random() % 2 ? '\xff' : '\0'));
                break;
            case 4: copy.insert(at, QByteArray(1 + random() % 16, static_cast<char>(random()))); break;
            case 5: copy.remove(at, 1 + random() % 16); break;
            }
        }
        // A byte may be overwritten by its own value, or two flips may cancel out. Such a copy is
        // not damaged, so it is dropped and another is drawn.
        if (copy != sound)
            copies.push_back(copy);
    }
    return copies;
}

std::vector<QByteArray> extremeCopiesOf(const QByteArray& sound, const std::vector<HeadField>& fields)
{
    std::vector<QByteArray> copies;
    for (const auto& [at, size] : fields) {
        // A field that reaches past the end is skipped, so a short file gives fewer copies.
        if (at + size > sound.size())
            continue;
        const QByteArray zeros(size, '\0'), ones(size, '\xff');
        // After all zeros and all ones come pairs, one for each byte order. A field of two bytes
        // gets 01 00 and 00 01 for 1, FF 7F and 7F FF for 32767, 00 80 and 80 00 for 32768. In a
        // field of one byte both halves of a pair are the same.
        const QByteArray values[] = {zeros,
                                     ones,
                                     QByteArray(zeros).replace(0, 1, "\x01"),
                                     QByteArray(zeros).replace(size - 1, 1, "\x01"),
                                     QByteArray(ones).replace(size - 1, 1, "\x7f"),
                                     QByteArray(ones).replace(0, 1, "\x7f"),
                                     QByteArray(zeros).replace(size - 1, 1, "\x80"),
                                     QByteArray(zeros).replace(0, 1, "\x80")};
        for (const QByteArray& value : values)
            if (QByteArray copy = QByteArray(sound).replace(at, size, value); copy != sound)
                copies.push_back(copy);
    }
    return copies;
}

std::vector<QByteArray> extremeNumbersOf(const QByteArray& text, int count)
{
    // Takes digits that stand alone or before a point, not those after a point or joined to a
    // letter: in "12 A4 3.5" it finds 12 and 3.
    static const QRegularExpression number(R"((?<![\w.])\d+(?![\w]))");
    std::vector<QByteArray> copies;
    const QString whole = QString::fromUtf8(text);
    // `count` limits the numbers, not the copies: 40 numbers give 200 copies, each with a single
    // number changed.
    for (auto match = number.globalMatch(whole); match.hasNext() && count-- > 0;) {
        const QRegularExpressionMatch found = match.next();
        for (const char* value : {"0", "-1", "99999999", "2147483648", "1e308"})
            copies.push_back(
                QString(whole).replace(found.capturedStart(), found.capturedLength(), value).toUtf8());
    }
    return copies;
}

// Does not recognise Hungarian; it only looks for words that give a library away, anywhere in the
// text. "Unexpected end" fails on "expected", and a blank message fails as well.
bool isHungarianMessage(const QString& text)
{
    static const QStringList libraryWords{"error",   "encountered", "expected",  "invalid", "unexpected",
                                          "std::",   "exception",   "failed",    "cannot",  "unknown",
                                          "illegal", "missing",     "malformed", "while"};
    return !text.trimmed().isEmpty() && std::ranges::none_of(libraryWords, [&](const QString& word) {
        return text.contains(word, Qt::CaseInsensitive);
    });
}

int expectEachReadOrRefused(const QString& folder, const QString& path, const std::vector<QByteArray>& copies,
                            const std::function<void()>& read)
{
    const QByteArray sound = contentOf(path);
    int refused = 0;
    for (std::size_t index = 0; index < copies.size(); ++index) {
        SCOPED_TRACE("copy " + std::to_string(index) + " of " + path.toStdString());
        store(path, copies[index]);
        // Taken after the damaged copy is written, so that copy belongs to the state that `read`
        // must leave alone.
        const std::map<QString, QByteArray> before = filesOf(folder);
        bool wasRefused = false;
        try {
            // Only a `Failure` counts as a refusal; another exception passes through to the test.
            read();
        } catch (const Failure& failure) {
            ++refused;
            wasRefused = true;
            EXPECT_TRUE(isHungarianMessage(failure.message())) << failure.message().toStdString();
            EXPECT_TRUE(namesFile(failure.message(), path)) << failure.message().toStdString();
        }
        const std::map<QString, QByteArray> after = filesOf(folder);
        // Compared inside `EXPECT_TRUE`, because `EXPECT_EQ` would print the content of every file
        // when it fails.
        EXPECT_TRUE(after == before) << "reading changed the files";
        logMutant(path, index, wasRefused, checksumOf(before), checksumOf(after));
    }
    store(path, sound);
    return refused;
}

} // namespace talvoro::test
