#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace talvoro::test {

/// Damaged copies of a sound file, the same in every run: cut at several lengths, and with bytes flipped,
/// overwritten by runs of 0x00 or 0xFF, put in or taken out. Half of the damage falls into the first 64 bytes,
/// where files keep their counts and lengths. `TALVORO_DAMAGE_TIMES=20` makes 20 times as many, for a long
/// search.
std::vector<QByteArray> damagedCopiesOf(const QByteArray& sound, int count, unsigned seed = 1);

/// A byte field of a file's head: where it stands and how many bytes it has.
struct HeadField {
    qsizetype at;
    qsizetype size;
};

/// Copies with each field in turn set to the values that counts and lengths go wrong with: 0, 1, the largest
/// and the half-largest, in either byte order.
std::vector<QByteArray> extremeCopiesOf(const QByteArray& sound, const std::vector<HeadField>& fields);

/// Copies of a text file with each of its first `count` whole numbers in turn replaced by one that a size or a
/// count goes wrong with: 0, -1 and the very large.
std::vector<QByteArray> extremeNumbersOf(const QByteArray& text, int count = 40);

/// Whether a complaint is one for the user: a sentence of ours, not the English words of a library.
bool isHungarianMessage(const QString& text);

/// A checksum of the names and bytes of every file under `folder`: what a refusal must leave as it was.
QString folderChecksum(const QString& folder);

/// With `TALVORO_MUTANT_LOG` naming a file, appends to it a line for one damaged copy: the test, the damaged
/// file's name, the copy's number, "read" or "refused", and the folder's checksums before and after. The
/// mutation run `./run fuzz` counts these lines.
void logMutant(const QString& damaged, std::size_t copy, bool refused, const QString& before,
               const QString& after);

/// Writes each copy in turn over `path` and runs `read`, which either reads it or throws a `Failure` with a
/// Hungarian message that names the file. Every file of `folder` must be as it was before, apart from `path`'s
/// copy. The sound file is put back at the end. Gives how many copies were refused.
int expectEachReadOrRefused(const QString& folder, const QString& path, const std::vector<QByteArray>& copies,
                            const std::function<void()>& read);

} // namespace talvoro::test
