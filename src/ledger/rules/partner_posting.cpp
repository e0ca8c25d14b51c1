/*
 * Turns the rows of a partner journal into ledger items and at most one current-account item per
 * group, then flags the rows; a `PostingProgram` supplies the differences between journals. A
 * `Posting` reads rows into `Line`s in voucher order, by batch or by voucher, and `post` checks
 * whole vouchers before it writes group by group. `isDue` carries the decision between these
 * steps: a check that clears it takes the row out of the posting. The functions at the end differ
 * in whose `Change` they use, how many rows they load and which program they choose.
 */
#include "ledger/rules/partner_posting.h"

#include "ledger/rules/current_account.h"
#include "ledger/rules/posting_programs.h"

namespace talvoro {

namespace {

using Business = PostingProgram::Business;
using Selection = PostingProgram::Selection;
using UnknownCode = PostingProgram::UnknownCode;
using Guard = PostingProgram::Guard;
using Item = PostingProgram::Item;

/// Enough to make a commit's cost vanish, and few enough to let other workstations in between two.
constexpr std::size_t rowsPerChange = 20'000;

/// A journal row on its way into the ledger.
struct Line : PartnerRow {
    RecordNumber number = 0;
    const Jogcim* code = nullptr; ///< null when `jogcim` lacks it
    bool isDue = false;           ///< whether this run has yet to deal with it
};

using Lines = std::vector<Line>;
using Group = std::vector<const Line*>;

/// Visits each run of neighbours that belong together.
template <typename Together, typename Visit>
void forEachRun(std::span<Line> lines, Together together, Visit visit)
{
    // Each candidate is compared with the first element of the run, and a value that comes back
    // later starts a new run. Vouchers 1, 1, 2, 1 give runs of 2, 1 and 1, so the lines must
    // arrive in an order that keeps them together.
    while (!lines.empty()) {
        std::size_t size = 1;
        while (size < lines.size() && together(lines.front(), lines[size]))
            ++size;
        visit(lines.first(size));
        lines = lines.subspan(size);
    }
}

bool inOneVoucher(const PartnerRow& first, const PartnerRow& second)
{
    return first.bbizszam == second.bbizszam;
}

/// One run of one program over one journal.
class Posting {
public:
    Posting(Books& books, const Fejek& head, const PostingProgram& program)
        : m_books(books), m_head(head), m_program(program)
    {}

    const Table& journal() const { return m_journal; }

    /// Locks the journal, and takes whole vouchers and groups off the front of `waiting`.
    Lines takeBatch(Change& change, std::span<const RecordNumber>& waiting)
    {
        // The record numbers were collected before this lock, so the contents of the rows are read
        // only after it.
        lockForPosting(m_books, change, m_journal);
        Lines lines;
        // The spare hundred is room for a voucher or group that runs past the limit; a longer one
        // merely makes the vector grow.
        lines.reserve(std::min(waiting.size(), rowsPerChange + 100));
        for (; !waiting.empty(); waiting = waiting.subspan(1)) {
            std::optional<Line> line = read(waiting.front());
            if (!line)
                continue;
            // The limit takes effect only where both a voucher and a group end. If rows 19,999 to
            // 20,003 are one voucher, all of them are taken, and the batch closes after 20,003
            // unless the next row continues the last one's group. The row that stops the loop
            // stays at the front of `waiting` and is read again for the next batch.
            if (lines.size() >= rowsPerChange && !inOneVoucher(lines.back(), *line)
                && !m_program.inOneGroup(lines.back(), *line))
                break;
            lines.push_back(*std::move(line));
        }
        return lines;
    }

    /// Locks the voucher's rows and adds them to `lines`.
    void takeVoucher(Change& change, const QString& bbizszam, Lines& lines)
    {
        // Each row is read after its own lock is asked for, and one for which `rlc` answers false
        // is left out.
        for (const RecordNumber number : m_journal.select(PartnerRow::by::belső, bbizszam))
            if (change.rlc(m_journal, number))
                lines.push_back(*read(number));
    }

    /// The voucher in which the invoice of an unposted line goes on.
    std::optional<QString> voucherContinuing(const Line& line)
    {
        // The order has to be set before `goTo`, because `next` steps along it. If voucher 7 ends
        // with an invoice that opens voucher 8, the answer is 8. Payment groups also need equal
        // voucher numbers, so there a following voucher never joins.
        m_journal.setOrder(PartnerRow::by::belső);
        if (!line.isDue || !m_journal.goTo(line.number) || !m_journal.next())
            return std::nullopt;
        const PartnerRow next = **m_journal.current();
        return m_program.inOneGroup(line, next) ? std::optional(next.bbizszam) : std::nullopt;
    }

    /// `lines` are whole vouchers. The guard looks at the ledger before anything is written, so it never
    /// mistakes this run's items for older ones.
    void post(Change& change, Lines lines)
    {
        forEachRun(lines, inOneVoucher, [&](std::span<Line> voucher) {
            // Codes are checked first: a voucher held back has no due lines left, so the guard
            // neither looks them up nor flags them as posted.
            checkCodes(change, voucher);
            flagWhatIsInTheLedger(change, voucher);
        });
        forEachRun(lines, std::bind_front(&PostingProgram::inOneGroup, &m_program),
                   [&](std::span<Line> group) { postGroup(change, group); });
    }

private:
    std::optional<Line> read(RecordNumber number)
    {
        Line line;
        // The reader fills only the `PartnerRow` part; what `Line` adds is set below.
        if (!m_reader.read(number, static_cast<PartnerRow*>(&line)))
            return std::nullopt;
        line.number = number;
        line.code = codeOf(line.jogcim);
        // Any text in `konyvelt`, not just "K", counts as dealt with, unless the program takes
        // flagged rows too.
        line.isDue = m_program.takesFlaggedRows || line.konyvelt.isEmpty();
        return line;
    }

    // Looks up each code once per `Posting` and remembers misses as well, as an empty optional.
    // The pointer stays valid while further codes are added, because `std::map` does not move its
    // elements.
    const Jogcim* codeOf(const QString& jogcim)
    {
        const auto [known, isNew] = m_codes.try_emplace(jogcim);
        if (isNew)
            known->second = m_books.jogcim.find(jogcim);
        return known->second ? &known->second->fields : nullptr;
    }

    // `m_flag` is one record shared by all calls, so its value is set anew before each update. An
    // empty `konyvelt` takes the flag off.
    void setFlag(Change& change, const Line& line, const QString& konyvelt = QStringLiteral("K"))
    {
        m_flag.set(0, konyvelt);
        change.update(m_journal, line.number, m_flag);
    }

    // Before the posting.

    void checkCodes(Change& change, std::span<Line> voucher)
    {
        if (m_program.unknownCode == UnknownCode::Ignored)
            return;
        // `Reported` only shows the message and lets the voucher go on, while `HoldsVoucherBack`
        // also withdraws its lines.
        const bool holdsBack = m_program.unknownCode == UnknownCode::HoldsVoucherBack;
        bool isFaulty = false;
        for (const Line& line : voucher) {
            if (line.code || (holdsBack && !line.isDue))
                continue;
            m_books.context.messagebox2("Nincs ilyen jogcím!:" + line.jogcim + u' ' + line.bbizszam);
            isFaulty = true;
        }
        if (isFaulty && holdsBack)
            holdBack(change, voucher);
    }

    // One unknown code withdraws the whole voucher, good lines included, so that it is not posted
    // in part: with three lines and one bad code, none of the three stays due. Taking off the "K"
    // lets a later run find the rows unposted.
    void holdBack(Change& change, std::span<Line> voucher)
    {
        for (Line& line : voucher) {
            // A flagged row is due only when its earlier items have just been removed.
            if (line.isDue && line.konyvelt == u"K")
                setFlag(change, line, {});
            line.isDue = false;
        }
    }

    // A due line that the ledger already holds gets its flag without being posted a second time.
    void flagWhatIsInTheLedger(Change& change, std::span<Line> voucher)
    {
        if (m_program.guard == Guard::None)
            return;
        for (Line& line : voucher) {
            if (line.isDue && isInTheLedger(line)) {
                setFlag(change, line);
                line.isDue = false;
            }
        }
    }

    bool isInTheLedger(const Line& line) const
    {
        if (!m_books.tetel.contains(Tetel::by::belső, line.bbizszam))
            return false;
        if (m_program.guard == Guard::SameVoucher)
            return true;
        // The ledger's field can be narrower than the journal's, so the number is cut and trimmed
        // before the comparison. If the width were 10, "ABCDEFGHIJKL" would be looked for as
        // "ABCDEFGHIJ"; the full text would never match.
        const int width = Tetel::type().schema.layout[fieldIndex(&Tetel::bizszam)].width;
        const QString asPosted = trimmedRight(line.bizszam.left(width));
        return std::ranges::any_of(m_books.tetel.rows(Tetel::by::belső, line.bbizszam).values(),
                                   [&](const Tetel& item) { return item.bizszam == asPosted; });
    }

    // The rows.

    bool isPosted(const Line& line) const
    {
        // `EveryRow` does not look at the code, so a line with a null `code` is posted as well;
        // the other selections need a known code marked "K".
        return m_program.selection == Selection::EveryRow || (line.code && line.code->konyvelni == u"K");
    }

    bool isFlagged(const Line& line) const
    {
        // The first two cases use `code` unchecked. The programs that choose them hold back
        // vouchers with unknown codes, so no such line is still due here. A code marked "C" gives
        // a flag without ledger items in both cases.
        switch (m_program.selection) {
        case Selection::FlagAllButN: return line.code->konyvelni != u"N";
        case Selection::FlagKAndC: return isPosted(line) || line.code->konyvelni == u"C";
        default: return isPosted(line);
        }
    }

    void postGroup(Change& change, std::span<const Line> lines)
    {
        Group group;
        // Under `OnlyK` a row that is not posted does not count towards the current-account item
        // either, and a null `code` is kept out of the steps below. Under the other selections
        // such a row stays in the group and its amount is totalled.
        for (const Line& line : lines)
            if (line.isDue && (isPosted(line) || m_program.selection != Selection::OnlyK))
                group.push_back(&line);
        // The steps below take the group's last line, so an empty group must not reach them.
        if (group.empty())
            return;

        bool leavesFlag = false;
        for (const Line* line : group) {
            if (isPosted(*line))
                addPostedItems(change, *line);
            if (isFlagged(*line)) {
                setFlag(change, *line);
                leavesFlag = true;
            }
        }
        // Without a flag, only the item itself can show that an earlier run has been here.
        if (const auto item = currentAccountItem(group); item && (leavesFlag || !isOnCurrentAccount(*item)))
            writeItem(m_books, change, *item);
    }

    // The posted items.

    /// Whether the journal's own side, which carries the gross amount, is the debit.
    bool debitsOwnAccount(const Line& line) const
    {
        // Payments decide row by row through the code, which must not be null here; sales always
        // debit the own account and purchases credit it.
        return m_program.business == Business::Payments ? isReceipt(*line.code)
                                                        : m_program.business == Business::Sales;
    }

    const QString& ownAccount(const Line& line) const
    {
        // An invoice row may name its own account in `eszsz`, with the head's as the fallback;
        // payments use the head's alone.
        return m_program.business == Business::Payments || line.eszsz.isEmpty() ? m_head.fszsz : line.eszsz;
    }

    // Writes the account and the amount of one side and leaves the other alone, so a full item
    // takes two calls.
    static void book(Tetel& item, bool onDebit, const QString& account, Money amount)
    {
        (onDebit ? item.szsz : item.eszsz) = account;
        (onDebit ? item.tartozik : item.kovetel) = amount;
    }

    void addPostedItems(Change& change, const Line& line)
    {
        auto shared = withFieldsOf<Tetel, PartnerRow>(line);
        shared.naplo = m_mark;
        if (m_program.dropsSupplier)
            shared.szallito.clear();
        // The main row is built from a copy and the VAT row takes `shared` itself, so the VAT row
        // has to come last.
        change.add(m_books.tetel, mainRow(shared, line));
        if (!line.afa.isZero())
            change.add(m_books.tetel, vatRow(std::move(shared), line));
    }

    Tetel mainRow(Tetel item, const Line& line) const
    {
        const bool debitsOwn = debitsOwnAccount(line);
        // For a sale of 127 with 27 VAT, the own account is debited with 127 and the counter
        // account credited with 100. `vatRow` credits the remaining 27, so the two items balance.
        book(item, debitsOwn, ownAccount(line), line.osszeg);
        book(item, !debitsOwn, line.fszsz, line.osszeg - line.afa);
        // The mark names the side of the net amount, which is opposite the own account: "K" when
        // the own account is debited.
        if (m_program.business != Business::Payments || hasVatCode(line.afajel))
            item.afa_tvk = debitsOwn ? QStringLiteral("K") : QStringLiteral("T");
        if (m_program.internalNumberStandsIn && item.bizszam.isEmpty())
            item.bizszam = line.bbizszam;
        if (m_program.datesVatByVoucher && !line.afa.isZero())
            item.afakelt = line.bizkelt;
        return item;
    }

    // Starts from the shared fields and not from the finished main row, so what `mainRow` adds is
    // not carried over.
    Tetel vatRow(Tetel item, const Line& line) const
    {
        const bool debitsOwn = debitsOwnAccount(line);
        // The gross side is cleared explicitly, since the journal row has an `eszsz` of its own
        // that the shared fields can bring along.
        book(item, debitsOwn, {}, 0);
        book(item, !debitsOwn, line.aszsz, line.afa);
        // A customer invoice's VAT row goes by the invoice's number alone.
        item.szoveg = m_program.business == Business::Sales ? line.bizszam : line.bizszam.trimmed() + " ÁFA-ja";
        // The VAT amount and code stay on the main row alone, so a sum over both items counts them
        // once.
        item.afa = 0;
        item.afajel.clear();
        if (!m_program.vatRowKeepsInvoiceVat)
            item.szamlafa = 0;
        return item;
    }

    // The current-account item.

    std::optional<Folyo> currentAccountItem(const Group& group) const
    {
        if (m_program.item == Item::Always)
            return invoiceItem(group);
        if (m_program.item == Item::OnPartnerAccounts)
            return itemOfPartnerAccounts(group);

        // The last line speaks for the group: its code decides whether an invoice reference is
        // needed, and its partner is the item's.
        const Line& last = *group.back();
        if (!requiresInvoiceReference(*last.code))
            return std::nullopt;
        if (!m_program.partnerOf(last).isEmpty())
            return paymentItem(group, last);
        // The ledger items have been added by now, so only the current-account item is dropped;
        // `WithReference` drops it without a message.
        if (m_program.item == Item::WithReferenceOrSays)
            m_books.context.messagebox2(asStored(m_journal, u"bbizszam", last.bbizszam) + " bizonylat "
                                            + asStored(m_journal, u"szlahiv", last.szlahiv)
                                            + " számlahivatkozáshoz nincs cég!\nNem kerül a folyószámlára!",
                                        Icon::Stop);
        return std::nullopt;
    }

    std::optional<Folyo> itemOfPartnerAccounts(const Group& group) const
    {
        Group counted;
        std::ranges::copy_if(group, std::back_inserter(counted), [this](const Line* line) {
            return !m_program.partnerOf(*line).isEmpty() && requiresInvoiceReference(*line->code)
                   && (isCustomerAccount(line->fszsz) || isSupplierAccount(line->fszsz));
        });
        if (counted.empty())
            return std::nullopt;
        // Amounts and account come from the counted lines, but partner, date and direction come
        // from the group's last line, whether counted or not. A receipt of 500 and a payout of 500
        // cancel out, and no item is written.
        const Folyo item = paymentItem(counted, *group.back());
        return ownAmount(item).isZero() ? std::nullopt : std::optional(item);
    }

    Folyo invoiceItem(const Group& group) const
    {
        const Line& last = *group.back();
        Folyo item = totalOf(group, last, debitsOwnAccount(last) ? Side::Debit : Side::Credit);
        // An invoice refers to itself by its own number, the value a payment row carries in
        // `szlahiv`.
        item.szlahiv = last.bizszam;
        item.fizhat = last.ekelt;
        item.fizmod = last.fizmod;
        item.fszsz = ownAccount(last);
        return item;
    }

    /// The partner's account is the counter account here, so the item faces the journal's own side.
    Folyo paymentItem(const Group& counted, const Line& last) const
    {
        Folyo item = totalOf(counted, last, debitsOwnAccount(last) ? Side::Credit : Side::Debit);
        item.szlahiv = last.szlahiv;
        item.fizmod = m_head.naplo == u"B" ? QStringLiteral("U") : QStringLiteral("K");
        item.fszsz = counted.back()->fszsz;
        return item;
    }

    /// Rows that go the other way than the last one are subtracted.
    Folyo totalOf(const Group& counted, const Line& last, Side side) const
    {
        // With a receipt of 100 followed by a payout of 300, the total is 300 - 100 = 200 on the
        // payout's side. In the opposite order it is 100 - 300 = -200 on the receipt's side if the
        // payout of 300 comes first. Invoice lines all go one way, so they simply add up.
        Money forints, currency;
        for (const Line* line : counted) {
            const int sign = debitsOwnAccount(*line) == debitsOwnAccount(last) ? 1 : -1;
            forints += sign * line->osszeg;
            currency += sign * (debitsOwnAccount(*line) ? line->bevet : line->kiad);
        }
        // The voucher number is the first counted line's and the rest the last line's: an invoice
        // running from voucher 7 into 8 is kept under 7.
        Folyo item{.ceg = m_program.partnerOf(last),
                   .bbizszam = counted.front()->bbizszam,
                   .bizszam = m_program.itemHasExternalNumber ? last.bizszam : QString(),
                   .naplo = m_mark,
                   .kelt = last.bizkelt,
                   .deviza_ert = m_program.itemHasCurrencyValue && !last.arfolyam.isZero() ? currency : 0};
        setOwnAmount(item, side, forints);
        return item;
    }

    bool isOnCurrentAccount(const Folyo& item) const
    {
        const Key key{item.ceg, item.szlahiv, item.bbizszam};
        // The items of a voucher that is posted again are there until the posting has written them again.
        const std::vector<RecordNumber> open = m_books.folyo.select(Folyo::by::cég, key);
        return std::ranges::any_of(open, [&](RecordNumber number) { return !isEarlierItem(m_books, number); })
               || m_books.folyo_z.contains(Folyo::by::cég, key);
    }

    // The order of these members matters: `m_mark` and `m_journal` are initialised from `m_head`,
    // and `m_reader` from `m_journal`.
    Books& m_books;
    const Fejek m_head;
    const PostingProgram& m_program;
    const QString m_mark = journalMark(m_head);
    TableOf<PartnerRow> m_journal = openJournal<PartnerRow>(m_books.context, m_head);
    const RowReader m_reader{m_journal, PartnerRow::type()};
    std::map<QString, std::optional<Row<Jogcim>>> m_codes;
    /// Writing this one field spares the rest of the row.
    Record m_flag{Layout{Field{"konyvelt", FieldType::Text, 1}}};
};

/// `inChange` runs a batch in a `Change` and answers whether to go on.
template <typename InChange>
bool postInBatches(Books& books, const Fejek& head, InChange inChange)
{
    Posting posting(books, head, journalProgramOf(head));
    // The numbers are selected once for the whole run, and `waiting` is a view into them that
    // `takeBatch` shortens, which is what ends the loop.
    const std::vector<RecordNumber> numbers = posting.journal().select(PartnerRow::by::belső);
    Progress progress(books.context, "Könyvelés: " + head.neve, std::ssize(numbers));
    for (std::span<const RecordNumber> waiting = numbers; !waiting.empty();) {
        const auto before = std::ssize(waiting);
        // `waiting` has already moved on when a batch fails, so the loop must stop here and not
        // try the next one.
        if (!inChange([&](Change& change) { posting.post(change, posting.takeBatch(change, waiting)); })) {
            // Each batch is stored by itself, and a posting that stops keeps those before it.
            if (before < std::ssize(numbers))
                books.context.messagebox2(
                    "A napló könyvelése megszakadt. Ami addig könyvelődött, tárolva van; a "
                    "többit egy újabb könyvelés könyveli le.",
                    Icon::Information);
            return false;
        }
        progress.advance(before - std::ssize(waiting));
    }
    return true;
}

} // namespace

bool postPartnerJournal(Books& books, const Fejek& head)
{
    Context& context = books.context;
    return context.attempt(
        [&] { return postInBatches(books, head, [&](auto batch) { return context.transact(batch); }); });
}

// All batches go into the caller's `Change`, so storing or dropping them is up to the caller, and
// the loop is always told to go on.
void postPartnerJournal(Books& books, Change& change, const Fejek& head)
{
    postInBatches(books, head, [&](auto batch) {
        batch(change);
        return true;
    });
}

void postPartnerVoucher(Books& books, Change& change, const Fejek& head, const QString& bbizszam)
{
    Posting posting(books, head, journalProgramOf(head));
    Lines lines;
    for (std::optional<QString> voucher = bbizszam; voucher;) {
        const std::size_t before = lines.size();
        posting.takeVoucher(change, *voucher, lines);
        // Without a new line, `lines.back()` would belong to the previous voucher or not exist, so
        // the chain ends there.
        voucher = lines.size() > before ? posting.voucherContinuing(lines.back()) : std::nullopt;
    }
    posting.post(change, std::move(lines));
}

void konyvtet(Books& books, Change& change, const Fejek& head, const QString& bbizszam)
{
    Posting posting(books, head, voucherFormProgramOf(head));
    Lines lines;
    // Loads this voucher alone; an invoice that goes on in the next one is not followed.
    posting.takeVoucher(change, bbizszam, lines);
    postAgain(books, change, bbizszam, [&] { posting.post(change, std::move(lines)); });
}

} // namespace talvoro
