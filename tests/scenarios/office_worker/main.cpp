// One workstation of a bookkeeping office that is killed at random moments: it enters vouchers into one client
// through the journals' own rules until it dies, and reports each voucher only after its save has said that it
// is stored.
//
//   office_worker PROGRAM_FOLDER CLIENT_FOLDER WORKER SEED LOG
#include "ledger/rules/double_entry_journal.h"
#include "partners/rules/voucher_save.h"
#include "scenarios/office_worker/vouchers.h"
#include "shell/rules/installation.h"
#include "support/context/scripted_user.h"

#include <QCoreApplication>

#include <fcntl.h>
#include <iostream>
#include <random>
#include <unistd.h>

using namespace talvoro;
using namespace talvoro::test::shared_office;

namespace {

const Date voucherDate(2026, 6, 15);

/// Nothing when the customer has no open invoice to pay.
std::optional<bool> payInvoice(Context& context, const VoucherKind& kind, const QString& number,
                               unsigned choice)
{
    VoucherJournal journal(context, kind.journal);
    Voucher voucher(journal, voucherDate);
    voucher.bizszam = number;
    voucher.takeCode(journal.codeOf(kind.code));
    voucher.takeCustomer(voucher.vevo.findOrBlank(kind.partner));
    const Voucher::Offer offer = voucher.offeredInvoices();
    if (offer.invoices.empty())
        return std::nullopt;
    voucher.payInFull(offer.invoices[choice % offer.invoices.size()]);
    if (const std::optional<Refusal> refusal = checkVoucher(voucher))
        throw Failure(refusal->message);
    return saveVoucher(voucher);
}

bool savePartnerVoucher(Context& context, const VoucherKind& kind, const QString& number,
                        const std::vector<Money>& amounts)
{
    VoucherJournal journal(context, kind.journal);
    Voucher voucher(journal, voucherDate);
    voucher.bizszam = number;
    for (const Money& amount : amounts) {
        if (&amount != &amounts.front())
            voucher.addLine();
        voucher.takeCode(journal.codeOf(kind.code));
        if (voucher.line().folyo_jel == "V")
            voucher.takeCustomer(voucher.vevo.findOrBlank(kind.partner));
        else if (voucher.line().folyo_jel == "S")
            voucher.takeSupplier(voucher.szallito.findOrBlank(kind.partner));
        voucher.line().osszeg = amount;
        voucher.takeAmount();
    }
    if (const std::optional<Refusal> refusal = checkVoucher(voucher))
        throw Failure(refusal->message);
    return saveVoucher(voucher);
}

/// Gives one row of a recent voucher another amount, as a user who corrects it, so that now and then two
/// workstations correct the same row. Nothing when the journal is empty.
std::optional<bool> modifyVoucher(Context& context, const VoucherKind& kind, unsigned choice, Money amount)
{
    VoucherJournal journal(context, kind.journal);
    const std::vector<RecordNumber> rows = journal.rows().select(Order());
    if (rows.empty())
        return std::nullopt;
    Voucher voucher(journal,
                    *journal.rows().at(rows[rows.size() - 1 - choice % std::min<std::size_t>(rows.size(), 3)]));
    // The user takes a moment to type, in which another workstation may store the same row.
    usleep(choice % 2000);
    voucher.line().osszeg = amount;
    voucher.takeAmount();
    if (const std::optional<Refusal> refusal = checkVoucher(voucher))
        throw Failure(refusal->message);
    return saveVoucher(voucher);
}

bool saveGeneralVoucher(Context& context, const QString& number, const std::vector<Money>& amounts)
{
    DoubleEntryJournal journal(context, "xtetel");
    VoucherDraft draft = journal.newVoucher();
    draft.bizszam = number;
    draft.lines.clear();
    for (const Money amount : amounts)
        draft.lines.push_back({.szsz = "381", .tartozik = amount, .eszsz = "384", .kovetel = amount});
    return journal.save(draft);
}

/// What the user was told, on one line of the log: a message may run over several lines, as "A rekordot
/// időközben törölték.\nTábla: folyo", whose second line would read as a voucher reported stored.
QString toldOnOneLine(test::ScriptedUser& user)
{
    return user.said().join(u' ').replace(u'\n', u' ');
}

/// Writes the whole line at once, so that a kill leaves either all of it or none.
void report(int log, const QString& line)
{
    const QByteArray bytes = line.toUtf8();
    if (write(log, bytes.constData(), bytes.size()) != bytes.size())
        throw Failure("A napló nem írható");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::cerr << "usage: office_worker PROGRAM_FOLDER CLIENT_FOLDER WORKER SEED LOG\n";
        return 2;
    }
    const QCoreApplication application(argc, argv);
    const int worker = std::atoi(argv[3]);
    std::mt19937 random(static_cast<unsigned>(std::atoll(argv[4])));
    const int log = open(argv[5], O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (log < 0)
        return 2;

    test::ScriptedUser user;
    Context context(user);
    try {
        context.clock = [] { return Timestamp{voucherDate, 10 * 3600}; };
        readInstallation(context, QString::fromLocal8Bit(argv[1]));
        context.fkod = "01";
        context.enter(QString::fromLocal8Bit(argv[2]), "2026");
        context.workstation.setLockPatience(std::chrono::minutes(1));
        // A little wait before each write makes many of the kills fall inside a commit.
        context.workstation.setWriteGate([] { return usleep(20) == 0; });

        for (int serial = 1;; ++serial) {
            const VoucherKind& kind = voucherKinds[random() % voucherKinds.size()];
            std::vector<Money> amounts(1 + random() % 3);
            for (Money& amount : amounts)
                amount = Money(static_cast<int>(1 + random() % 100'000));
            bool stored = false;
            if (random() % 8 == 0 && kind.journal != "xtetel") {
                const std::optional<bool> modified = modifyVoucher(context, kind, random(), amounts.front());
                if (modified)
                    report(log, *modified ? "modified " + kind.journal + u'\n'
                                          : "refused a change: " + toldOnOneLine(user) + u'\n');
                continue;
            }
            if (kind.journal == "nb0") {
                const std::optional<bool> paid =
                    payInvoice(context, kind, externalNumber(worker, serial, 1), random());
                if (!paid)
                    continue;
                stored = *paid;
            }
            const QString number =
                externalNumber(worker, serial, kind.journal == "nb0" ? 1 : std::ssize(amounts));
            if (kind.code.isEmpty())
                stored = saveGeneralVoucher(context, number, amounts);
            else if (kind.journal != "nb0")
                stored = savePartnerVoucher(context, kind, number, amounts);
            // Refusals are the test's to count; a message box that nobody sees is a fault here.
            report(log, stored ? reportLine(kind.journal, number)
                               : "refused " + number + u' ' + toldOnOneLine(user) + u'\n');
            user.said();
        }
    } catch (const Failure& failure) {
        report(log, "failed " + QString::fromUtf8(failure.what()).replace(u'\n', u' ') + u'\n');
    }
    return 1;
}
