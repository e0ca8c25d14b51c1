#include "ledger/forms/entries.h"
#include "ledger/rules/double_entry_journal.h"
#include "ledger/rules/partner_posting.h"
#include "partners/forms/entries.h"
#include "partners/rules/voucher_history.h"
#include "partners/rules/voucher_journal.h"
#include "partners/rules/voucher_save.h"
#include "platform/desktop/path.h"
#include "rows/folyo.h"
#include "rows/tetel.h"
#include "scenarios/office_worker/vouchers.h"
#include "support/office/office.h"

#include <QDirIterator>

#include <csignal>
#include <iostream>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace talvoro::test {
namespace {

using namespace shared_office;

/// A few rounds in every test run; `TALVORO_KILL_ROUNDS=200` gives the long run (docs/testing.md).
int killRounds()
{
    const int asked = qEnvironmentVariableIntValue("TALVORO_KILL_ROUNDS");
    return asked > 0 ? asked : 8;
}

/// What the workers said in their logs.
struct Reports {
    std::set<std::pair<QString, QString>> stored; ///< journal and external number
    int modified = 0;                             ///< stored vouchers changed afterwards
    /// Saves refused because another workstation had meanwhile taken away an item that they had to mark: an
    /// invoice whose item went while it was being paid. The later save stores nothing and may be repeated.
    std::set<QString> collided; ///< the external numbers of new vouchers
    int collidedChanges = 0;
    /// Corrections refused because another workstation had stored the same row since it was loaded.
    int correctedTwice = 0;
    QStringList faults;
};

/// The refusal of a save that found an item it had to mark taken away by another workstation.
const QString deletedMeanwhile = "A rekordot időközben törölték. Tábla: folyo";
/// The refusal of a correction whose row another workstation had stored since it was loaded.
const QString storedMeanwhile = "A bizonylatot időközben módosították.";

/// A voucher as the journals hold it.
struct Found {
    QString bbizszam;
    int rows = 0;
    Money gross;
};

/// A client with the customer and the supplier "A", in which four workers enter vouchers and are killed.
struct SharedOffice : testing::Test, Office {
    SharedOffice() : Office({addLedgerEntries, addPartnersEntries})
    {
        given<Vevo>({{.vkod = partnerCode, .vneve = "Alma Kft.", .fiznap = 8, .fizmod = "U"}});
        given<Szallito>({{.szkod = partnerCode, .szneve = "Acél Zrt.", .fiznap = 30, .fizmod = "U"}});
    }

    QString logOf(int worker) const { return folder / QStringLiteral("worker%1.log").arg(worker); }

    /// Each start is another workstation, whose vouchers carry a number of their own.
    pid_t start(int worker)
    {
        const QByteArray program = context.programpath.toLocal8Bit(), client = context.cegpath.toLocal8Bit(),
                         number = QByteArray::number(++starts), seed = QByteArray::number(random()),
                         log = logOf(worker).toLocal8Bit();
        const pid_t child = fork();
        if (child == 0) {
            execl(OFFICE_WORKER, "office_worker", program.data(), client.data(), number.data(), seed.data(),
                  log.data(), nullptr);
            _exit(127);
        }
        return child;
    }

    static void stop(pid_t worker)
    {
        kill(worker, SIGKILL);
        int status = 0;
        waitpid(worker, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "a worker ended by itself";
    }

    Reports readReports() const
    {
        Reports reports;
        for (int worker = 0; worker < workers; ++worker) {
            QStringList lines = QString::fromUtf8(readFile(logOf(worker))).split(u'\n');
            lines.removeLast(); // what follows the last line's end is either empty or cut by a kill
            for (const QString& line : lines) {
                const QString journal = line.section(u' ', 0, 0), number = line.section(u' ', 1, 1);
                if (line == "refused a change: " + deletedMeanwhile)
                    ++reports.collidedChanges;
                else if (line == "refused a change: " + storedMeanwhile)
                    ++reports.correctedTwice;
                else if (journal == "refused" && line.section(u' ', 2) == deletedMeanwhile)
                    reports.collided.insert(number);
                else if (journal == "refused" || journal == "failed")
                    reports.faults << line;
                else if (journal == "modified")
                    ++reports.modified;
                else if (!reports.stored.insert({journal, number}).second)
                    reports.faults << "reported twice: " + line;
            }
        }
        return reports;
    }

    /// Every voucher in the journals is whole and has its own internal number, every reported one is among
    /// them, the counters stand at the last number of their runs, and the posted and current-account items
    /// are exactly the vouchers'. Gives the vouchers found.
    int expectWholeVouchers(const Reports& reports)
    {
        QStringList faults;
        const int found = context.read([&] {
            std::map<std::pair<QString, QString>, Found> vouchers;
            const auto take = [&](const QString& journal, const QString& bizszam, const QString& bbizszam,
                                  Money gross) {
                Found& voucher = vouchers[{journal, bizszam}];
                if (voucher.rows++ > 0 && voucher.bbizszam != bbizszam)
                    faults << journal + " " + bizszam + ": two internal numbers";
                voucher.bbizszam = bbizszam;
                voucher.gross += gross;
            };
            for (const QString journal : {"nv0", "ns0", "nb0", "np0"}) {
                Money balance;
                for (const PartnerRow& row : stored<PartnerRow>(journal)) {
                    take(journal, row.bizszam, row.bbizszam, row.osszeg);
                    balance += movementOf(row);
                }
                if (VoucherJournal(context, journal).head()->egyenleg != balance)
                    faults << journal + ": the head's balance is not its rows'";
            }
            for (const Xtetel& row : stored<Xtetel>())
                take("xtetel", row.bizszam, row.bbizszam, row.tartozik);

            std::map<QString, Found> posted;
            std::map<QString, std::vector<Folyo>> open;
            std::map<QString, Money> credits;
            for (const Tetel& item : stored<Tetel>()) {
                Found& voucher = posted[item.bbizszam];
                ++voucher.rows;
                voucher.gross += item.tartozik;
                credits[item.bbizszam] += item.kovetel;
            }
            for (const auto& [number, voucher] : posted)
                if (credits[number] != voucher.gross)
                    faults << number + ": debits and credits differ";
            // What the bank has paid on each invoice, which its item must show.
            std::map<std::pair<QString, QString>, Money> paid;
            for (const Folyo& item : stored<Folyo>()) {
                open[item.bbizszam].push_back(item);
                if (item.naplo == "B0")
                    paid[{item.ceg, item.szlahiv}] += item.kovetel;
            }
            for (const Folyo& item : stored<Folyo>())
                if (item.naplo == "V0" && item.kovetel != paid[{item.ceg, item.szlahiv}])
                    faults << item.bbizszam + ": the invoice shows " + item.kovetel.text() + " paid of "
                                  + paid[{item.ceg, item.szlahiv}].text();

            std::map<QString, int> histories;
            // A voucher is entered once, and may be changed many times.
            for (const History& entry : openHistory(context).rows().values())
                histories[entry.bizszam] += entry.jel == "U";

            std::map<QString, std::set<int>> serials; // of each run of numbers, as "V26"
            std::set<QString> owned;
            for (const auto& [key, voucher] : vouchers) {
                const auto& [journal, bizszam] = key;
                const VoucherKind& kind = *std::ranges::find(voucherKinds, journal, &VoucherKind::journal);
                const QString name = journal + " " + bizszam + " " + voucher.bbizszam;
                if (voucher.rows != linesOf(bizszam))
                    faults << name + ": " + QString::number(voucher.rows) + " rows";
                if (!owned.insert(voucher.bbizszam).second)
                    faults << name + ": its internal number is used twice";
                if (!serials[voucher.bbizszam.section(u'-', 0, 0)]
                         .insert(voucher.bbizszam.section(u'-', 1).toInt())
                         .second)
                    faults << name + ": its serial is used twice";
                const Found postings = posted[voucher.bbizszam];
                if (postings.rows != kind.postedPerLine * voucher.rows || postings.gross != voucher.gross)
                    faults << name + ": " + QString::number(postings.rows) + " posted items";
                if (histories[bizszam] != kind.isHistory)
                    faults << name + ": " + QString::number(histories[bizszam]) + " history entries";
                const std::vector<Folyo>& items = open[voucher.bbizszam];
                if (std::ssize(items) != kind.openItems
                    || (kind.openItems
                        && (kind.isDebit ? items.front().tartozik : items.front().kovetel) != voucher.gross))
                    faults << name + ": " + QString::number(items.size()) + " current-account items";
            }
            for (const auto& [number, item] : posted)
                if (!owned.contains(number))
                    faults << "posted items of no voucher: " + number;
            for (const auto& [number, items] : open)
                if (!owned.contains(number))
                    faults << "current-account items of no voucher: " + number;
            for (const auto& [bizszam, count] : histories)
                if (count > 0 && std::ranges::none_of(vouchers, [&](const auto& found) {
                        return found.first.second == bizszam;
                    }))
                    faults << "a history entry of no voucher: " + bizszam;
            for (const auto& [journal, number] : reports.stored)
                if (!vouchers.contains({journal, number}))
                    faults << journal + " " + number + ": reported as stored, but not there";
            for (const auto& [key, voucher] : vouchers)
                if (reports.collided.contains(key.second))
                    faults << key.first + " " + key.second + ": refused, but stored";

            // Each run is counted from 1 without a gap, up to its head's counter.
            const auto expectRun = [&](const QString& run, int counter) {
                const std::set<int>& numbers = serials[run];
                if (std::ssize(numbers) != counter || (counter > 0 && *numbers.rbegin() != counter))
                    faults << run + ": the counter stands at " + QString::number(counter) + " after "
                                  + QString::number(numbers.size()) + " vouchers";
            };
            const QString year = context.shortYear();
            expectRun("V" + year, VoucherJournal(context, "nv0").head()->bbizsor);
            expectRun("S" + year, VoucherJournal(context, "ns0").head()->bbizsor);
            expectRun("B" + year, VoucherJournal(context, "nb0").head()->bbizsor);
            expectRun("PB" + year, VoucherJournal(context, "np0").head()->bbizsor);
            expectRun("PK" + year, VoucherJournal(context, "np0").head()->kbizsor);
            expectRun("X" + year, DoubleEntryJournal(context, "xtetel").head()->bbizsor);
            return static_cast<int>(vouchers.size());
        });
        EXPECT_THAT(faults, testing::IsEmpty());
        faultsFound += faults.size();
        return found;
    }

    /// Every table of the client opens, and gives its rows in the same order by each tag to the workstation
    /// that has followed the whole run as to a new one, which builds its tags from the rows.
    void expectTagsAgreeWithRows()
    {
        const auto numbers = [](Table table, int tag) {
            table.setOrder(Order::numbered(tag));
            std::vector<RecordNumber> numbers;
            for (bool more = table.first(); more; more = table.next())
                numbers.push_back(table.recordNumber());
            return numbers;
        };
        Workstation fresh;
        const CommittedState state(context.workstation, context.cegpath);
        for (QDirIterator each(context.cegpath, {"*.dbf"}, QDir::Files, QDirIterator::Subdirectories);
             each.hasNext();) {
            const QString path = each.next();
            SCOPED_TRACE(path.toStdString());
            const Table followed = context.workstation.open(path), rebuilt = fresh.open(path);
            const std::vector<RecordNumber> rows = numbers(rebuilt, 0);
            for (int tag = 0; tag <= std::ssize(rebuilt.schema().tags); ++tag) {
                const std::vector<RecordNumber> byTag = numbers(rebuilt, tag);
                EXPECT_EQ(numbers(followed, tag), byTag) << "tag " << tag;
                EXPECT_EQ(std::set(byTag.begin(), byTag.end()), std::set(rows.begin(), rows.end()));
                faultsFound += numbers(followed, tag) != byTag;
            }
        }
    }

    /// Whether a workstation holds the lock of the record.
    static bool isLocked(const QString& path, RecordNumber number)
    {
        Workstation probe;
        probe.setLockPatience(std::chrono::milliseconds(0));
        Change tried(probe);
        try {
            tried.rlc(probe.open(path), number);
            return false;
        } catch (const LockFailure&) {
            return true;
        }
    }

    /// Commits `change` on a thread of its own once the record is locked by another workstation too.
    static std::thread commitWhenLocked(Change& change, const QString& path, RecordNumber number)
    {
        return std::thread([&change, path, number] {
            for (int wait = 0; wait < 2000 && !isLocked(path, number); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            change.commit();
        });
    }

    /// The current-account items as "journal|debit|credit", sorted.
    QStringList items()
    {
        QStringList items;
        for (const Folyo& item : stored<Folyo>())
            items << item.naplo + "|" + item.tartozik.text() + "|" + item.kovetel.text();
        items.sort();
        return items;
    }

    static constexpr int workers = 4;
    std::mt19937 random{20'261'229};
    qsizetype faultsFound = 0;
    int starts = 0;
};

/// A sale of `amount` to the customer, stored in the sales journal.
void storeSale(Context& context, const QString& number, Money amount)
{
    VoucherJournal journal(context, "nv0");
    Voucher voucher(journal, Date(2026, 6, 15));
    voucher.bizszam = number;
    voucher.takeCode(journal.codeOf("V27"));
    voucher.takeCustomer(voucher.vevo.findOrBlank(partnerCode));
    voucher.line().osszeg = amount;
    voucher.takeAmount();
    ASSERT_EQ(checkVoucher(voucher), std::nullopt);
    ASSERT_TRUE(saveVoucher(voucher));
}

/// A bank receipt that pays the customer's only open invoice in full.
void payTheInvoice(Context& context, const QString& number)
{
    VoucherJournal journal(context, "nb0");
    Voucher voucher(journal, Date(2026, 6, 20));
    voucher.bizszam = number;
    voucher.takeCode(journal.codeOf("VEVO"));
    voucher.takeCustomer(voucher.vevo.findOrBlank(partnerCode));
    voucher.payInFull(voucher.offeredInvoices().invoices.at(0));
    ASSERT_TRUE(saveVoucher(voucher));
}

/// Gives the bank receipt's only row another amount, as a user who corrects it.
bool correctThePayment(Context& context, Money amount)
{
    VoucherJournal journal(context, "nb0");
    Voucher voucher(journal, *journal.rows().at(journal.rows().select(Order()).at(0)));
    voucher.line().osszeg = amount;
    voucher.takeAmount();
    return saveVoucher(voucher);
}

TEST_F(SharedOffice, APaymentCorrectedWhileItsInvoiceItemIsReplacedIsRefusedWholeAndCanBeRepeated)
{
    storeSale(context, "SZ-1", Money(12'700));
    payTheInvoice(context, "B-1");
    said();
    const QStringList paid = items();
    ASSERT_THAT(paid, testing::ElementsAre("B0|0|12700", "V0|12700|12700"));
    const std::vector<Folyo> before = stored<Folyo>();
    const RecordNumber invoice = 1 + (std::ranges::find(before, "V0", &Folyo::naplo) - before.begin());

    // Another workstation takes the invoice's item away and puts it into a new record, as a deletion and a new
    // entry would, and it holds the old one until its commit, while this one corrects the payment and must mark
    // the invoice anew.
    Workstation other;
    const Table folyo = other.open(joinPath(context.cegpath, "folyo.dbf"));
    auto repost = std::make_unique<Change>(other);
    const std::optional<Record> item = repost->rlc(folyo, invoice);
    ASSERT_TRUE(item);
    repost->remove(folyo, invoice);
    repost->add(folyo, *item);
    const RecordNumber payment = invoice == 1 ? 2 : 1;
    // The correction takes the payment's own item first, and then waits for the invoice's.
    std::thread commitSoon = commitWhenLocked(*repost, folyo.path(), payment);
    context.workstation.setLockPatience(std::chrono::seconds(10));
    const bool corrected = correctThePayment(context, Money(5'000));
    commitSoon.join();

    EXPECT_FALSE(corrected);
    EXPECT_THAT(said(), testing::ElementsAre("A rekordot időközben törölték.\nTábla: folyo"));
    EXPECT_EQ(stored<PartnerRow>("nb0").at(0).osszeg, Money(12'700));
    EXPECT_EQ(items(), paid) << "the payment and its marks stand as they were";

    // Saved again, the correction finds the invoice where it is now and marks on it what is paid now.
    ASSERT_TRUE(correctThePayment(context, Money(5'000)));
    EXPECT_THAT(items(), testing::ElementsAre("B0|0|5000", "V0|12700|5000"));
}

TEST_F(SharedOffice, APaymentCorrectedWhileItsInvoiceIsStoredAgainWaitsForItAndGoesThrough)
{
    storeSale(context, "SZ-1", Money(12'700));
    payTheInvoice(context, "B-1");
    said();
    const std::vector<Folyo> before = stored<Folyo>();
    const RecordNumber payment = 1 + (std::ranges::find(before, "B0", &Folyo::naplo) - before.begin());

    // Another workstation stores the invoice again and holds its item until its commit, while this one
    // corrects the payment and must mark the invoice anew.
    ScriptedUser otherUser;
    Context other(otherUser);
    other.enter(context.cegpath, context.cegevm);
    Books theirs{other};
    auto repost = std::make_unique<Change>(other.workstation);
    konyvtet(theirs, *repost, *VoucherJournal(other, "nv0").head(), stored<PartnerRow>("nv0").at(0).bbizszam);
    std::thread commitSoon = commitWhenLocked(*repost, theirs.folyo.path(), payment);
    context.workstation.setLockPatience(std::chrono::seconds(10));
    const bool corrected = correctThePayment(context, Money(5'000));
    commitSoon.join();

    // The invoice's item is where it was, and shows what is paid now.
    EXPECT_TRUE(corrected);
    EXPECT_THAT(said(), testing::IsEmpty());
    EXPECT_THAT(items(), testing::ElementsAre("B0|0|5000", "V0|12700|5000"));
    EXPECT_EQ(nuse<Folyo>(context).recordCount(), 2);
}

TEST_F(SharedOffice, KilledWorkstationsLoseNoStoredVoucherAndLeaveNoneHalfThere)
{
    expectTagsAgreeWithRows(); // so that the tags are built before the run and have to follow it
    std::array<pid_t, workers> running;
    for (int worker = 0; worker < workers; ++worker)
        running[worker] = start(worker);
    const int rounds = killRounds();
    int leftIntents = 0; // kills that fell between storing a commit and carrying it out
    for (int round = 1; round <= rounds; ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 250));
        pid_t& victim = running[random() % workers];
        stop(victim);
        leftIntents += fileExists(joinPath(context.cegpath, "talvoro.intent"));
        victim = start(static_cast<int>(&victim - running.data()));
        if (round % 50 == 0 || round == rounds / 2)
            expectWholeVouchers(readReports());
    }
    std::ranges::for_each(running, stop);

    const Reports reports = readReports();
    EXPECT_THAT(reports.faults, testing::IsEmpty());
    const int found = expectWholeVouchers(reports);
    expectTagsAgreeWithRows();
    for (const VoucherKind& kind : voucherKinds)
        EXPECT_TRUE(std::ranges::any_of(reports.stored,
                                        [&](const auto& voucher) { return voucher.first == kind.journal; }))
            << "nothing stored in " << kind.journal.toStdString();
    EXPECT_GT(reports.modified, 0);
    std::cout << "kill run: " << rounds << " rounds, " << reports.stored.size() << " vouchers reported stored ("
              << reports.modified << " changes), " << found << " found, " << faultsFound + reports.faults.size()
              << " faults; " << leftIntents << " kills left a commit to be finished; "
              << reports.collided.size() + reports.collidedChanges
              << " saves refused because another workstation had taken an item away, " << reports.correctedTwice
              << " corrections because it had stored the same row meanwhile\n";
}

} // namespace
} // namespace talvoro::test
