/*
 * Makes a year of vouchers from their index alone, so repeated runs see the same data, and has the
 * ledger command total them for comparison.
 */
#include "posted_year.h"

#include "comparison.h"

#include "platform/desktop/path.h"
#include "platform/value/text.h"

#include <QFile>
#include <QProcess>

namespace talvoro::bench::posted_year {

QString accountNumber(int index)
{
    return QString::number(1000 + 20 * (index % accounts));
}

// The factor 7 shares no divisor with the 400 accounts, so 400 consecutive vouchers debit each
// account once, while the credited account changes after three vouchers. Index 10 debits 2400 and
// credits 1060.
Tetel voucher(int index, int count)
{
    const Money amount = 100 + index % 9973;
    return {.bbizszam = "X26" + zeroPadded(index, 7),
            .bizkelt = Date(2026, 1, 1) + static_cast<int>(365LL * index / count),
            .szsz = accountNumber(index * 7),
            .tartozik = amount,
            .eszsz = accountNumber(index / 3),
            .kovetel = amount};
}

double ledgerBalance(const QString& folder, int count, AccountBalances& balances)
{
    QFile journal(joinPath(folder, "peer.ledger"));
    require(journal.open(QFile::WriteOnly), "the peer's journal cannot be written");
    for (int index = 0; index < count; ++index) {
        const Tetel item = voucher(index, count);
        journal.write(QString("%1 %2\n  a%3  %4\n  a%5\n")
                          .arg(ud(item.bizkelt), item.bbizszam, item.szsz, item.tartozik.text(), item.eszsz)
                          .toUtf8());
    }
    // Closing writes out what is still buffered, before the peer opens the file by name.
    journal.close();

    QProcess peer;
    const double seconds = secondsOf([&] {
        peer.start("ledger", {"-f", journal.fileName(), "bal", "--flat", "--empty", "--no-total"});
        require(peer.waitForFinished(-1) && peer.exitCode() == 0, "ledger did not run");
    });
    balances.clear();
    // Accounts were written with an a in front, so the key is the text after the first a: "50
    // a1020" becomes 1020 with the amount 50.
    for (const QString& line : QString(peer.readAll()).split(u'\n', Qt::SkipEmptyParts))
        balances[line.section(u'a', 1).trimmed()] = leadingNumber(line);
    return seconds;
}

} // namespace talvoro::bench::posted_year
