/*
 * Turns a DOS payroll posting file into journal rows and stores them under one voucher number. The
 * file is opened and its fields checked, each line becomes a row, and the rows are then added in a
 * single transaction. Only after that has succeeded is the file deleted, so a refused transaction
 * leaves it where it was.
 */
#include "payroll/rules/dos_posting.h"

#include "framework/tables.h"
#include "ledger/rules/journals.h"
#include "ledger/rules/voucher_numbers.h"
#include "platform/desktop/path.h"
#include "platform/value/outside_amounts.h"
#include "rows/fejek.h"
#include "rows/xtetel.h"

namespace talvoro {

namespace {

constexpr int textWidth = 25; ///< of a journal row's text

const QStringList postingFields{"bizkelt", "tartozik", "szsz", "eszsz", "bizszov"};

/// The DOS program marks its files as it pleases; their texts are always in code page 852.
Table openPostingFile(Context& context, const QString& path)
{
    Table file = nuse(context, path, {.codePage = CodePage::Dos852});
    // Checked before a line is read, so that a file of another kind is refused by the name of the
    // field it lacks.
    for (const QString& field : postingFields)
        if (!file.layout().find(field))
            throw Failure("A(z) " + path + " nem bér feladás file: hiányzik a(z) " + field + " mező!");
    return file;
}

} // namespace

// A name of eight characters or fewer is taken whole; "feladas0412" gives "adas0412".
QString dosPostingVoucher(const QString& path)
{
    return baseNameOf(path).right(8);
}

std::vector<Xtetel> readDosPosting(Context& context, const QString& path, OutsideTexts* texts)
{
    OutsideTexts unnoted;
    constexpr int accountWidth = 8; ///< of a journal row's accounts
    const Table file = openPostingFile(context, path);
    const QString voucher = dosPostingVoucher(path);
    std::vector<Xtetel> rows;
    file.forEach([&](const Record& line) {
        // The DOS program may have kept the number as text; it must then read whole.
        const Money amount =
            outsideAmount(line["tartozik"], Blank::IsMissing,
                          {fileNameOf(path), QString::number(rows.size() + 1) + ". sorában", "tartozik mező"});
        // The file has one amount a line, which goes on both the debit and the credit side, so
        // each row balances by itself. The text is cut to its width only after `take` has seen it
        // whole.
        Xtetel row{.bizszam = voucher,
                   .bizkelt = line["bizkelt"].date(),
                   .szoveg =
                       (texts ? *texts : unnoted)
                           .take(line["bizszov"].text().trimmed(),
                                 fileNameOf(path) + ' ' + QString::number(rows.size() + 1) + ". sor bizszov")
                           .left(textWidth),
                   .szsz = line["szsz"].text().trimmed(),
                   .tartozik = amount,
                   .eszsz = line["eszsz"].text().trimmed(),
                   .kovetel = amount};
        // An account number that is too long stops the whole file; cutting it could post to a
        // different account.
        if (row.szsz.size() > accountWidth || row.eszsz.size() > accountWidth)
            throw Failure("Hibás számlaszám a(z) " + path + " " + QString::number(rows.size() + 1)
                          + ". sorában: " + row.szsz + " " + row.eszsz);
        rows.push_back(row);
    });
    return rows;
}

bool takeOverDosPosting(Context& context, const QString& path)
{
    OutsideTexts texts;
    const bool stored = context.transact([&](Change& change) {
        // Cleared inside the transaction's function, so that a repeated run would not carry over
        // the notes of the one before.
        texts = {};
        // Read before the voucher number is issued, so a faulty file fails without using one up.
        const std::vector<Xtetel> rows = readDosPosting(context, path, &texts);
        const TableOf<Xtetel> journal = nuse<Xtetel>(context);
        // The number and the journal mark both come from the active head of journal "X"; without
        // one nothing can be posted.
        const std::optional<Row<Fejek>> head =
            nuse<Fejek>(context).findIf([](const Fejek& row) { return row.naplo == u"X" && row.aktiv == 1; });
        if (!head)
            throw Failure("Nincs ilyen naplófej:X");

        const QString bbizszam = issueVoucherNumber(context, change, *head);
        for (Xtetel row : rows) {
            row.bbizszam = bbizszam;
            row.naplo = journalMark(**head);
            change.add(journal, row);
        }
    });
    if (!stored)
        return false;
    if (!texts.isEmpty())
        context.messagebox2("A(z) " + fileNameOf(path) + " feladva." + texts.note(), Icon::Information);
    // Only a stored voucher lets the file go, so that it can be neither lost nor taken twice.
    try {
        // A failed deletion is only told of: the result is still true, because the voucher is
        // already stored.
        removeFile(path);
    } catch (const Failure&) {
        context.messagebox2("Feladva, de a file nem törölhető: " + path, Icon::Stop);
    }
    return true;
}

} // namespace talvoro
