#include "ledger/rules/feeds.h"

#include "ledger/rules/books.h"
#include "ledger/rules/journals.h"
#include "ledger/rules/voucher_numbers.h"
#include "platform/desktop/path.h"
#include "platform/table/outside_texts.h"
#include "platform/value/outside_amounts.h"
#include "rows/jogcim.h"
#include "rows/szallito.h"
#include "rows/sztukor.h"
#include "rows/vevo.h"

namespace talvoro {

namespace {

/// A feed opened exclusively, with its rows as they were read. Its reception reads the fields of `reads`; a
/// field of a kind that the tables do not know may stand in it only outside them, and its reception says so.
struct Feed {
    Feed(Context& context, const QString& fileName, const Layout& reads)
        : name(fileName), path(joinPath(context.datapath, fileName)),
          table(nuse(context, path, {.access = Access::Exclusive, .reads = &reads})),
          passedOver(table.passedOver())
    {
        table.forEach([this](const Record& row) { rows.push_back(row); });
        for (std::size_t row = 0; row < rows.size(); ++row)
            texts.takeRecord(rows[row], name + ' ' + QString::number(row + 1) + ". sor");
    }

    /// For the end of the message that tells of the reception.
    QString note() const
    {
        return (passedOver.isEmpty() ? QString()
                                     : "\nIsmeretlen típusú, át nem vett mező: " + passedOver.join(", "))
               + texts.note();
    }

    /// Refuses a feed that lacks a field which its reception reads.
    void require(std::initializer_list<const char*> fields) const
    {
        for (const char* field : fields)
            if (!table.layout().find(QString::fromLatin1(field)))
                throw Failure("A(z) " + name + " feladásból hiányzik a(z) " + field + " mező!");
    }

    /// Refuses a feed that keeps an amount or a voucher's date in a field of another type: received, it would
    /// reach the books as 0 or as no date. The fields are those of the row it is received into, or only the
    /// `read` ones. A date may come with its time.
    void requireTypesOf(const RowType& target, const QStringList& read = {}) const
    {
        for (const Field& field : table.layout().fields()) {
            const std::optional<int> member = target.schema.layout.find(field.name);
            if (rows.empty() || !member || (!read.isEmpty() && !read.contains(field.name)))
                continue;
            const ValueType wanted = target.schema.layout[*member].valueType();
            const ValueType given = field.valueType();
            if (wanted == ValueType::Number
                    ? given == wanted
                    : wanted != ValueType::Date || given == wanted || given == ValueType::Timestamp)
                continue;
            // A field that no row fills holds no figure: it reads as 0 or as no date, as a blank one of the
            // right type would.
            const auto filled = std::ranges::find_if(
                rows, [&](const Record& row) { return !row[field.name].text().trimmed().isEmpty(); });
            if (filled == rows.end())
                continue;
            const qsizetype index = filled - rows.begin();
            throw Failure("A(z) " + name + " feladás " + QString::number(index + 1) + ". sorában a(z) "
                          + field.name + " mező " + (wanted == ValueType::Number ? "összeg" : "dátum")
                          + " helyett " + QChar(char(field.type))
                          + " típusú: " + rows[index][field.name].text().trimmed().left(40) + nothingTaken);
        }
    }

    /// Refuses a feed whose row would bring into a forint journal an amount that the journal's field cannot
    /// keep: fillér where it keeps whole forints, or more digits than its mask shows. Rounded or cut, the
    /// amount would reach the books otherwise than the other program holds it.
    void requireRoomIn(const RowType& target, const Record& row, int number) const
    {
        for (const Field& field : target.schema.layout.fields())
            if (field.valueType() == ValueType::Number && !field.mask.isEmpty()
                && table.layout().find(field.name))
                fittedAmount(row[field.name].number(), {},
                             {name, "feladás " + QString::number(number) + ". sorában", field.name + " mező"},
                             AmountRoom::of(field.mask));
    }
    void requireRoomIn(const RowType& target) const
    {
        for (int number = 1; const Record& row : rows)
            requireRoomIn(target, row, number++);
    }

    QString name;
    QString path;
    Table table;
    QStringList passedOver;
    std::vector<Record> rows;
    OutsideTexts texts;
};

/// The tables that every journal feed is checked against.
struct Masters {
    explicit Masters(Context& context) : context(context) {}

    Context& context;
    TableOf<Fejek> fejek = nuse<Fejek>(context);
    TableOf<Jogcim> jogcim = nuse<Jogcim>(context);
    TableOf<Sztukor> sztukor = nuse<Sztukor>(context);

    Row<Fejek> head(const QString& kind, const QString& code) const { return headOf(fejek, kind, code); }

    /// `check_ok`: every row's posting code, and its counter account unless the code needs none. A code longer
    /// than the masters' field is no code of theirs, whatever it begins with.
    void validate(const Feed& feed) const
    {
        for (int number = 1; const Record& row : feed.rows) {
            // The feed and its row, and a blank code as such, so that the writer of the file can mend it.
            const auto refusal = [&](const QString& message, const QString& code) {
                return Failure(message + (code.isEmpty() ? QString("(üres)") : code) + "\n" + feed.name + ", "
                               + QString::number(number) + ". sor");
            };
            const QString code = row["jogcim"].text();
            if (const auto found = jogcim.find(code); !found || found->fields.jogcim != code)
                throw refusal("Nincs ilyen jogcímkód:", code);
            const QString account = row["fszsz"].text();
            if (const auto found = sztukor.find(account);
                code != bareCode && (!found || found->fields.szszam != account))
                throw refusal("Nincs ilyen főkönyviszám:", account);
            ++number;
        }
    }
};

/// What the reception of a journal feed reads: its rows, and for customer invoices their currency.
const Layout& journalFeedFields()
{
    static const Layout fields = [] {
        std::vector<Field> fields = PartnerRow::type().schema.layout.fields();
        fields.push_back({"deviza", FieldType::Text, 3});
        return Layout(std::move(fields));
    }();
    return fields;
}

std::vector<PartnerRow> partnerRowsOf(const Feed& feed)
{
    std::vector<PartnerRow> rows;
    for (const Record& record : feed.rows)
        rows.push_back(fromRecord<PartnerRow>(record));
    return rows;
}

/// Which fields make two journal rows the same entry for one kind of feed.
using Sameness = bool (*)(const PartnerRow&, const PartnerRow&);

bool sameInvoiceLine(const PartnerRow& a, const PartnerRow& b)
{
    return a.osszeg == b.osszeg && a.jogcim == b.jogcim && a.vevo == b.vevo && a.afa == b.afa
           && a.afajel == b.afajel;
}

bool sameSupplierLine(const PartnerRow& a, const PartnerRow& b)
{
    return a.osszeg == b.osszeg && a.jogcim == b.jogcim && a.szallito == b.szallito && a.afa == b.afa;
}

bool samePayment(const PartnerRow& a, const PartnerRow& b)
{
    return a.osszeg == b.osszeg && a.jogcim == b.jogcim && a.vevo == b.vevo && a.szallito == b.szallito;
}

/// A journal as it will stand once the rows taken so far from the feed are in it, for the duplicate tests.
class JournalView {
public:
    explicit JournalView(TableOf<PartnerRow> journal) : m_journal(std::move(journal)) {}

    const TableOf<PartnerRow>& journal() const { return m_journal; }

    /// Whether any row with the number in that tag, stored or taken, is the same entry as `row`.
    bool repeats(const PartnerRow& row, Sameness same, bool byInternalNumber) const
    {
        const QString& number = byInternalNumber ? row.bbizszam : row.bizszam;
        const Order order = byInternalNumber ? Order(PartnerRow::by::belső) : Order(PartnerRow::by::bizonylat);
        for (const Row<PartnerRow>& stored : m_journal.rows(order, number))
            if (same(*stored, row))
                return true;
        return std::ranges::any_of(m_taken, [&](const PartnerRow& taken) {
            return (byInternalNumber ? taken.bbizszam : taken.bizszam) == number && same(taken, row);
        });
    }

    void take(const PartnerRow& row) { m_taken.push_back(row); }
    const std::vector<PartnerRow>& taken() const { return m_taken; }

private:
    TableOf<PartnerRow> m_journal;
    std::vector<PartnerRow> m_taken;
};

QString repeatedQuestion(const QString& number, int width)
{
    return padded(number, width) + " minden adata ismétlődik!\nMégis átvegyem?";
}

QString repeatedPaymentQuestion(const QString& number, int width, Money amount)
{
    return padded(number, width) + " minden adata ismétlődik! (" + pus(amount) + " Ft)\nMégis átvegyem?";
}

int widthIn(const Feed& feed, const QString& field)
{
    const std::optional<int> index = feed.table.layout().find(field);
    return index ? feed.table.layout()[*index].width : 0;
}

/// Asks about a row whose every compared field repeats a journal row; answers whether it is taken.
bool mayTake(Context& context, const JournalView& view, const PartnerRow& row, Sameness same,
             const QString& question, bool byInternalNumber = false)
{
    return !view.repeats(row, same, byInternalNumber) || context.confirm(question, Icon::Question);
}

/// After the rows are stored: a journal feed takes its received name, a master feed goes, each with the files
/// that belong to it. When that fails the rows are in already, so the file must not be received again.
void setAside(Context& context, Feed& feed, bool keep)
{
    try {
        Change change(context.workstation);
        if (keep)
            change.rename(feed.table, joinPath(context.datapath, receivedFeedName(feed.name)));
        else
            change.drop(feed.table);
        change.commit();
    } catch (const Failure& failure) {
        context.messagebox2("A(z) " + feed.name + " feladást fogadtam, de nem tudtam "
                            + (keep ? "átnevezni" : "törölni") + ":\n" + failure.message()
                            + "\nNe fogadja újra!");
    }
    feed.table = {};
}

void keepAsReceived(Context& context, Feed& feed)
{
    setAside(context, feed, true);
}

void removeReceived(Context& context, Feed& feed)
{
    setAside(context, feed, false);
}

/// The highest serial among the journal's numbers of the year that begin with `prefix`: all the digits after
/// it, four or five of them.
int highestSerial(const TableOf<PartnerRow>& journal, const QString& prefix)
{
    int highest = 0;
    for (const Row<PartnerRow>& row : journal.rows().only(&PartnerRow::bbizszam)) {
        const QString serial = row->bbizszam.mid(prefix.size());
        if (row->bbizszam.startsWith(prefix) && !serial.isEmpty() && std::ranges::all_of(serial, isAsciiDigit))
            highest = std::max(highest, serial.toInt());
    }
    return highest;
}

// The masters.

void receiveMaster(Context& context, const QString& fileName, bool customers)
{
    const Structure& structure = context.dictionary[customers ? "vevo" : "szallito"];
    Feed feed(context, fileName, structure.schema.layout);
    const QString key = customers ? "vkod" : "szkod";
    feed.require({customers ? "vkod" : "szkod"});
    const QStringList fields =
        customers ? QStringList{"vneve", "rneve", "varos", "utca", "fizmod", "telefon", "irsz", "fiznap"}
                  : QStringList{"szneve", "rszneve", "varos", "utca", "fizmod", "telefon", "irsz", "fiznap"};
    feed.requireTypesOf(customers ? Vevo::type() : Szallito::type(), fields);
    const Table master = nuse(context, structure, {}, customers ? Access::Exclusive : Access::Shared);
    const bool stored = context.transact([&](Change& change) {
        if (customers)
            change.pack(master);
        for (const Record& row : feed.rows) {
            const QString code = row[key].text();
            const RecordNumber number = master.locate(Order::numbered(1), code);
            Record record = number ? *master.recordAt(number) : Record(master.layout());
            record.set(key, code);
            for (const QString& field : fields)
                if (row.layout().find(field))
                    record.set(field, row[field]);
            if (number)
                change.update(master, number, record);
            else
                change.add(master, record);
        }
    });
    if (!stored)
        throw Cancelled();
    removeReceived(context, feed);
    context.messagebox2(QString(customers ? "Vevőtörzs fogadva!" : "Szállítótörzs fogadva!") + feed.note(),
                        Icon::Information);
}

// The customer invoices.

struct CurrencyGroup {
    Row<Fejek> head;
    std::vector<PartnerRow> rows;
};

/// Each row belongs to one group by its currency alone. A forint row goes to journal "0", unless a head keeps
/// the forint under that very name.
std::vector<CurrencyGroup> currencyGroups(const Masters& masters, const Feed& feed)
{
    std::vector<CurrencyGroup> groups;
    const Row<Fejek> forint = masters.head("V", "0");
    std::vector<PartnerRow> forintRows;
    for (int number = 0; const Record& record : feed.rows) {
        const PartnerRow row = fromRecord<PartnerRow>(record);
        ++number;
        const QString currency = record["deviza"].text().trimmed().toUpper();
        std::optional<Row<Fejek>> head;
        if (!currency.isEmpty()) {
            const std::vector<Row<Fejek>> heads = headsOf(masters.fejek, "V");
            if (const auto found = std::ranges::find_if(
                    heads, [&](const Row<Fejek>& h) { return h->deviza.trimmed().toUpper() == currency; });
                found != heads.end())
                head = *found;
            if (!head && !isForintCurrency(currency))
                throw Failure("Nincs meg a " + currency + " napló!");
        }
        if (isForintCurrency(currency))
            feed.requireRoomIn(PartnerRow::type(), record, number);
        if (!head || head->number() == forint.number()) {
            forintRows.push_back(row);
            continue;
        }
        auto group = std::ranges::find_if(
            groups, [&](const CurrencyGroup& g) { return g.head.number() == head->number(); });
        if (group == groups.end())
            group = groups.insert(groups.end(), {*head, {}});
        group->rows.push_back(row);
    }
    if (!forintRows.empty())
        groups.push_back({forint, std::move(forintRows)});
    return groups;
}

/// The number of an unposted voucher of the row's invoice, whose further lines it joins; empty when there is
/// none.
QString voucherOfInvoice(const TableOf<PartnerRow>& journal, const QString& invoice)
{
    QStringList seen;
    for (const Row<PartnerRow>& row : journal.rows(PartnerRow::by::bizonylat, invoice)) {
        if (row->bbizszam.isEmpty() || seen.contains(row->bbizszam))
            continue;
        seen << row->bbizszam;
        const auto voucher = journal.rows(PartnerRow::by::belső, row->bbizszam);
        if (std::ranges::none_of(voucher,
                                 [](const Row<PartnerRow>& line) { return !line->konyvelt.isEmpty(); }))
            return row->bbizszam;
    }
    return {};
}

void receiveCustomerInvoices(Context& context, const QString& fileName)
{
    Feed feed(context, fileName, journalFeedFields());
    feed.require({"bizszam", "osszeg", "jogcim", "fszsz", "vevo", "afa", "afajel", "deviza"});
    feed.requireTypesOf(PartnerRow::type());
    const Masters masters(context);
    const std::vector<CurrencyGroup> groups = currencyGroups(masters, feed);
    masters.validate(feed);

    std::vector<JournalView> views;
    for (const CurrencyGroup& group : groups) {
        JournalView& view =
            views.emplace_back(openJournal<PartnerRow>(context, *group.head, Access::Exclusive));
        for (const PartnerRow& row : group.rows)
            if (mayTake(context, view, row, sameInvoiceLine,
                        repeatedQuestion(row.bizszam, widthIn(feed, "bizszam"))))
                view.take(row);
    }

    int count = 0;
    Money total;
    const bool stored = context.transact([&](Change& change) {
        for (std::size_t i = 0; i < groups.size(); ++i) {
            const TableOf<PartnerRow>& journal = views[i].journal();
            for (PartnerRow row : views[i].taken()) {
                row.bbizszam = voucherOfInvoice(journal, row.bizszam);
                if (row.bbizszam.isEmpty())
                    row.bbizszam = issueVoucherNumber(context, change, groups[i].head);
                row.mikor = context.now();
                change.add(journal, row);
                ++count;
                total += row.osszeg;
            }
        }
    });
    if (!stored)
        throw Cancelled();
    views.clear();
    keepAsReceived(context, feed);
    context.messagebox2(rightAligned(QString::number(count), 4) + " db számla feladva!" + pus(total) + " Ft"
                            + feed.note(),
                        Icon::Information);
}

// The supplier invoices.

void receiveSupplierInvoices(Context& context, const QString& fileName)
{
    Feed feed(context, fileName, journalFeedFields());
    feed.require({"bizszam", "osszeg", "jogcim", "fszsz", "szallito", "afa"});
    feed.requireTypesOf(PartnerRow::type());
    const Masters masters(context);
    const Row<Fejek> head = masters.head("S", "0");
    feed.requireRoomIn(PartnerRow::type());
    masters.validate(feed);
    JournalView view(openJournal<PartnerRow>(context, *head));
    for (const PartnerRow& row : partnerRowsOf(feed))
        if (mayTake(context, view, row, sameSupplierLine,
                    repeatedQuestion(row.bizszam, widthIn(feed, "bizszam"))))
            view.take(row);

    int count = 0;
    Money total;
    const bool stored = context.transact([&](Change& change) {
        const TableOf<PartnerRow>& journal = view.journal();
        const int highest = highestSerial(journal, "S" + context.shortYear() + "-" + head->bkod);
        change.update(head, [&](Fejek& locked) { locked.bbizsor = std::max(locked.bbizsor, highest); });
        QString voucher;
        std::optional<QString> previousInvoice;
        for (PartnerRow row : view.taken()) {
            if (previousInvoice != row.bizszam)
                voucher = issueVoucherNumber(context, change, head, Series::Short);
            previousInvoice = row.bizszam;
            row.bbizszam = voucher;
            change.add(journal, row);
            ++count;
            total += row.osszeg;
        }
    });
    if (!stored)
        throw Cancelled();
    keepAsReceived(context, feed);
    context.messagebox2(rightAligned(QString::number(count), 4) + " db számlatétel feladva!\n" + pus(total)
                            + " Ft" + feed.note(),
                        Icon::Information);
}

// Cash and bank.

/// The journal code that a cash or bank feed names in its seventh character.
QString codeInName(const QString& fileName)
{
    return fileName.mid(6, 1).toUpper();
}

void setBalance(Change& change, const Row<Fejek>& head, const TableOf<PartnerRow>& journal)
{
    Money balance;
    for (const Row<PartnerRow>& row : journal.rows().only(&PartnerRow::bevet, &PartnerRow::kiad))
        balance += row->bevet - row->kiad;
    change.update(head, [&](Fejek& locked) { locked.egyenleg = balance; });
}

/// Takes each row of a cash or bank feed, asking first about one that repeats the journal. A cash row is
/// compared as an invoice line and, when it is new and carries an internal number, as a payment under it.
void choosePayments(Context& context, JournalView& view, const Feed& feed, bool cash)
{
    const int numberWidth = widthIn(feed, "bizszam");
    for (const PartnerRow& row : partnerRowsOf(feed)) {
        bool taken = true;
        if (cash) {
            const bool repeated = view.repeats(row, sameInvoiceLine, false);
            taken = !repeated || context.confirm(repeatedQuestion(row.bizszam, numberWidth), Icon::Question);
            if (taken && !repeated && !row.bbizszam.isEmpty())
                taken =
                    mayTake(context, view, row, samePayment,
                            repeatedPaymentQuestion(row.bbizszam, widthIn(feed, "bbizszam"), row.osszeg), true);
        } else {
            taken = mayTake(context, view, row, samePayment,
                            repeatedPaymentQuestion(row.bizszam, numberWidth, row.osszeg));
        }
        if (taken)
            view.take(row);
    }
}

void receivePayments(Context& context, const QString& fileName, bool cash)
{
    Feed feed(context, fileName, journalFeedFields());
    feed.require({"bizszam", "osszeg", "jogcim", "fszsz", "vevo", "szallito", "bevet", "kiad"});
    if (cash)
        feed.require({"bbizszam", "afa", "afajel"});
    feed.requireTypesOf(PartnerRow::type());
    const Masters masters(context);
    const Row<Fejek> head = masters.head(cash ? "P" : "B", codeInName(fileName));
    if (isForintCurrency(head->deviza.trimmed().toUpper()))
        feed.requireRoomIn(PartnerRow::type());
    masters.validate(feed);
    JournalView view(openJournal<PartnerRow>(context, *head));
    choosePayments(context, view, feed, cash);

    int count = 0;
    Money receipts;
    Money payments;
    const bool stored = context.transact([&](Change& change) {
        const TableOf<PartnerRow>& journal = view.journal();
        QString voucher;
        std::optional<QString> previousInvoice;
        for (PartnerRow row : view.taken()) {
            if (!row.bbizszam.isEmpty()) {
                previousInvoice.reset();
            } else if (cash) {
                row.bbizszam = issueVoucherNumber(context, change, head,
                                                  row.bevet.isZero() ? Series::CashPayment : Series::Main);
            } else {
                // Consecutive rows of one bank statement line share a voucher, as entered by hand.
                if (previousInvoice != row.bizszam)
                    voucher = issueVoucherNumber(context, change, head);
                previousInvoice = row.bizszam;
                row.bbizszam = voucher;
            }
            change.add(journal, row);
            ++count;
            receipts += row.bevet;
            payments += row.kiad;
        }
        setBalance(change, head, journal);
    });
    if (!stored)
        throw Cancelled();
    keepAsReceived(context, feed);
    context.messagebox2(rightAligned(QString::number(count), 4) + " db tétel feladva!\nBevétel:" + pus(receipts)
                            + (cash ? "   " : " ") + "Kiadás:" + pus(payments) + feed.note(),
                        Icon::Information);
}

// The stock journal.

void receiveStock(Context& context, const QString& fileName)
{
    const Masters masters(context);
    const std::vector<Row<Fejek>> heads = headsOf(masters.fejek, "K");
    if (heads.empty())
        throw Failure("Nincs készlet napló!");
    const Row<Fejek>& head = heads.front();
    const TableOf<Xtetel> journal = openJournal<Xtetel>(context, *head);
    Feed feed(context, fileName, Xtetel::type().schema.layout);
    feed.require({"bizszam", "tartozik"});
    feed.requireTypesOf(Xtetel::type());
    feed.requireRoomIn(Xtetel::type());
    std::vector<Xtetel> rows;
    for (const Record& record : feed.rows)
        rows.push_back(fromRecord<Xtetel>(record));
    if (!rows.empty() && journal.contains(Xtetel::by::bizonylat, rows.front().bizszam))
        throw Failure("Már fel van adva!");

    int count = 0;
    Money total;
    const bool stored = context.transact([&](Change& change) {
        QString voucher;
        std::optional<QString> previous;
        for (Xtetel row : rows) {
            if (previous != row.bizszam)
                voucher = issueVoucherNumber(context, change, head);
            previous = row.bizszam;
            row.bbizszam = voucher;
            row.naplo = journalMark(*head);
            change.add(journal, row);
            ++count;
            total += row.tartozik;
        }
    });
    if (!stored)
        throw Cancelled();
    context.status("Feladás a készlet naplóban kész!");
    keepAsReceived(context, feed);
    context.messagebox2(rightAligned(QString::number(count), 4)
                            + " db tétel feladva!\nFőösszeg:" + rightAligned(total.shown(), 9) + feed.note(),
                        Icon::Information);
}

} // namespace

FeedKind feedKindOf(const QString& fileName)
{
    const QString name = fileNameOf(fileName).toUpper();
    if (name.startsWith(u"SZALTZS"))
        return FeedKind::SupplierMaster;
    if (name.startsWith(u"VEVOTZS"))
        return FeedKind::CustomerMaster;
    static const std::pair<QStringView, FeedKind> journals[] = {{u"VF", FeedKind::CustomerInvoices},
                                                                {u"PF", FeedKind::Cash},
                                                                {u"BF", FeedKind::Bank},
                                                                {u"SF", FeedKind::SupplierInvoices},
                                                                {u"KF", FeedKind::Stock}};
    for (const auto& [beginning, kind] : journals)
        if (name.startsWith(beginning))
            return kind;
    return FeedKind::Other;
}

QString receivedFeedName(const QString& fileName)
{
    return baseNameOf(fileName).left(8) + ".zzz";
}

void removeFeed(const Context& context, const QString& fileName)
{
    removeFile(joinPath(context.datapath, fileName));
    removeFile(joinPath(context.datapath, fileName + ".tag"));
}

bool receiveFeed(Context& context, const QString& fileName)
{
    return context.attempt([&] {
        switch (feedKindOf(fileName)) {
        case FeedKind::SupplierMaster: return receiveMaster(context, "szaltzs.ffa", false), true;
        case FeedKind::CustomerMaster: return receiveMaster(context, "vevotzs.ffa", true), true;
        case FeedKind::CustomerInvoices: return receiveCustomerInvoices(context, fileName), true;
        case FeedKind::Cash: return receivePayments(context, fileName, true), true;
        case FeedKind::Bank: return receivePayments(context, fileName, false), true;
        case FeedKind::SupplierInvoices: return receiveSupplierInvoices(context, fileName), true;
        case FeedKind::Stock: return receiveStock(context, fileName), true;
        case FeedKind::Other: return false;
        }
        return false;
    });
}

} // namespace talvoro
