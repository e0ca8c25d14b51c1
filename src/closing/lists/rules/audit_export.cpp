/*
 * Builds an XML export of the ledger items dated within a range, and while doing so gathers a text
 * of the bookkeeping faults it meets. A first pass collects the items and their distinct vouchers,
 * because the file states its counts before its contents. Master data follow, then the vouchers,
 * which receive their numbers there, and then the items, which refer to those numbers. The account
 * last seen on each side and the running totals pass from item to item, so the items' order
 * affects the result. The closing function writes the XML, and a separate findings file only if
 * there is something to report.
 */
#include "closing/lists/rules/audit_export.h"

#include "closing/lists/rules/ledger_lists.h"
#include "closing/lists/rules/xml_text.h"
#include "framework/company.h"
#include "framework/kept_files.h"
#include "ledger/rules/books.h"
#include "ledger/rules/journals.h"
#include "partners/rules/partner_accounts.h"
#include "platform/desktop/path.h"
#include "platform/value/text.h"
#include "rows/afak.h"
#include "rows/idoszak.h"
#include "rows/karton.h"
#include "rows/login.h"
#include <QTime>

namespace talvoro {

namespace {

// Suppliers and customers share one list of partners, but their record numbers come from two
// tables. The offset keeps them apart: supplier 12 becomes 1000012 while customer 12 stays 12. The
// partner list and the items must both apply it.
constexpr int firstSupplier = 1'000'000;
constexpr QStringView inputVatAccount = u"4661";

// The time is kept as seconds of the day and Qt wants milliseconds: 3661 becomes 01:01:01. The
// blank at the start of the pattern separates it from the date.
QString timestampText(Timestamp moment)
{
    return ud(moment.date) + QTime::fromMSecsSinceStartOfDay(moment.seconds * 1000).toString(" HH:mm:ss");
}

// Quotation marks go first, so that blanks that stood just inside them are trimmed as well.
QString unquoted(QString text)
{
    return text.remove(u'"').trimmed();
}

/// The record number; one past the last for a key that the table lacks.
int identifier(const Table& table, const Key& key)
{
    const RecordNumber number = table.locate(Order::numbered(1), key);
    return number != 0 ? number : table.recordCount() + 1;
}

// Items of the X and A journals never count here, even with a VAT code and amount, so items()
// passes them to examine() like items without VAT.
bool carriesVat(const Tetel& item)
{
    return !item.afajel.isEmpty() && item.afa != 0 && !item.naplo.startsWith(u'X')
           && !item.naplo.startsWith(u'A');
}

// An object serves for one run of write(): the XML, the findings, the totals and the carried
// accounts only grow or move on and are never reset.
class AuditFile {
public:
    AuditFile(Context& context, Date tol, Date ig) : m_context(context), m_tol(tol), m_ig(ig) {}

    void write()
    {
        // The order matters later, since items() expects a VAT item directly after the item it
        // belongs to. Items outside the range are dropped here, so "next" there means the next one
        // kept.
        for (const Row<Tetel>& item : m_books.tetel.rows(Tetel::by::belső)) {
            if (!item->bizkelt.isBetween(m_tol, m_ig))
                continue;
            m_items.push_back(item);
            // A key already present is left alone, so three items of one voucher make one entry.
            // The 0 holds the place until vouchers() gives the number.
            m_vouchers.emplace(voucherOf(*item), 0);
        }
        xml.line(R"(<?xml version="1.0" encoding="UTF-8"?>)");
        xml.open(
            R"(Adatok xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema")");
        within("XMLAdatok", [&] {
            xml.element("Verzio", "1.0.23.0");
            entry("LetrehozoProgram", {{"Nev", "Talvoro"}, {"Verzio", m_context.verz}});
            xml.element("Letrehozva", timestampText(m_context.now()));
        });
        within("Cegadatok", [&] { firm(); });
        within("Parameterek", [&] { within("SzamlaSzamok", [&] { accountParameters(); }); });
        controlCounts();
        masters();
        // Must come before the items, which would otherwise all be written with voucher number 0.
        within("FkBizonylatok", [&] { vouchers(); });
        within("FkTetelek", [&] { items(); });
        xml.close("Adatok");
        checkTotals();
    }

    XmlText xml;
    QString findings;

private:
    using VoucherKey = std::tuple<QString, QString, QString, Date>;

    // All four parts make up the voucher: the same numbers on two dates are two vouchers. The map
    // sorts by this key, which also settles the numbering.
    static VoucherKey voucherOf(const Tetel& item)
    {
        return {item.bbizszam, item.naplo, item.bizszam, item.bizkelt};
    }
    static QString number(std::int64_t value) { return QString::number(value); }

    void note(const QString& finding) { findings += finding + "\r\n"; }

    void within(const QString& name, const std::function<void()>& content)
    {
        xml.open(name);
        content();
        xml.close(name);
    }

    void entry(const QString& name, std::initializer_list<std::pair<QString, QString>> elements)
    {
        within(name, [&] { xml.elements(elements); });
    }

    void firm()
    {
        const Ceg ceg = company(m_context);
        xml.elements({{"Nev", ceg.cégnév.trimmed()},
                      {"Adoszam", padded(ceg.adószáma, 13)},
                      {"KezdoDatum", ud(m_tol)},
                      {"VegsoDatum", ud(m_ig)},
                      {"Penznem", "HUF"},
                      {"PenzEgyseg", "MNB alapegység"}});
        // The tax numbers and the town go as the records hold them, padded to their fields' widths; the other
        // parts of the address without the blanks around them.
        entry("Cim", {{"Orszag", "Magyarország"},
                      {"Telepules", padded(ceg.város, 30)},
                      {"Irszam", ceg.irsz.trimmed()},
                      {"KozterNev", ceg.utca1.trimmed()},
                      {"KozterJell", ceg.jellege.trimmed()},
                      {"Hazszam", ceg.hsz.trimmed()},
                      {"Epulet", ceg.epulet.trimmed()},
                      {"Lepcsohaz", ceg.lph.trimmed()},
                      {"Emelet", ceg.em.trimmed()},
                      {"Ajto", ceg.ajto.trimmed()}});
        xml.elements({{"KapcsolatTarto", ceg.ugyvezeto.trimmed()}, {"Telefonszam", ceg.telefon.trimmed()}});
    }

    void accountParameters()
    {
        const auto ofJournals = [&](const QString& kind) {
            QStringList accounts;
            for (const Row<Fejek>& head : headsOf(m_books.fejek, kind))
                accounts << head->fszsz;
            return accounts.join(u',');
        };
        // Collects the numbers of the accounts whose VAT direction matches, joined by commas; no
        // match gives an empty text.
        const auto ofVat = [&](const QString& direction) {
            QStringList accounts;
            for (const Row<Sztukor>& account : m_books.sztukor.rows())
                if (account->afairany == direction)
                    accounts << account->szszam;
            return accounts.join(u',');
        };
        xml.elements({{"Vevo", ofJournals("V")},
                      {"Szallito", ofJournals("S")},
                      {"Penztar", ofJournals("P")},
                      {"Bank", ofJournals("B")}});
        xml.line("<Deviza></Deviza>");
        xml.elements({{"BeAFA", ofVat("F")}, {"ViAFA", ofVat("L")}});
        xml.line("<KoAFA></KoAFA>");
    }

    // Each count has to agree with what is written further down. Partners are suppliers and
    // customers together, and every collected item yields exactly one "Tet", whether it is written
    // as an ordinary or as a VAT item.
    void controlCounts()
    {
        entry("Ellenorzes",
              {{"Naplok", number(m_books.fejek.rows().size())},
               {"Idoszakok", number(m_idoszak.rows().size())},
               {"Szamlaszamok", number(m_books.sztukor.rows().size())},
               {"Partnerek", number(m_partners.szallito.rows().size() + m_partners.vevo.rows().size())},
               {"Rogzitok", number(m_login.rows().size())},
               {"FkBizonylatok", number(m_vouchers.size())},
               {"FkTetelek", number(m_items.size())}});
    }

    // Journals, accounts and partners are coded by record number, the same number that
    // identifier() finds for vouchers and items, so the references meet. Changing a code here
    // means changing it there too.
    void masters()
    {
        within("Naplok", [&] {
            // The code is aligned to ten places just as vouchers() writes it, so the two texts
            // match.
            for (const Row<Fejek>& head : m_books.fejek.rows())
                entry("Naplo", {{"Kod", rightAligned(number(head.number()), 10)},
                                {"Nev", journalMark(*head) + " " + head->neve.trimmed().left(17)}});
        });
        within("Idoszakok", [&] {
            for (const Row<Idoszak>& period : m_idoszak.rows())
                entry("Idoszak", {{"Kod", number(period->honap)},
                                  {"Nev", period->tol.text() + "-" + period->ig.text().right(5)}});
        });
        within("Szamlaszamok", [&] {
            for (const Row<Sztukor>& account : m_books.sztukor.rows())
                entry("Szamlaszam", {{"Kod", number(account.number())},
                                     {"TKod", account->szszam},
                                     {"Nev", account->neve.trimmed().left(50)},
                                     {"ITKod", {}},
                                     {"INev", {}}});
        });
        within("Partnerek", [&] {
            for (const Row<Szallito>& row : m_partners.szallito.rows())
                partner(firstSupplier + row.number(), "S" + row->szkod, row->szneve,
                        asStored(m_partners.szallito, u"adoszama", row->adoszama));
            m_context.status("Vevők ");
            for (const Row<Vevo>& row : m_partners.vevo.rows())
                partner(row.number(), "V" + row->vkod, row->vneve,
                        asStored(m_partners.vevo, u"adoszama", row->adoszama));
        });
        within("Rogzitok", [&] {
            for (const Row<Login>& user : m_login.rows())
                within("Rogzito", [&] {
                    xml.element("Kod", user->kod);
                    xml.line("<TKod />");
                    xml.element("Nev", user->userid.trimmed().left(50));
                });
        });
    }

    void partner(int id, const QString& code, const QString& name, const QString& taxNumber)
    {
        within("Partner", [&] {
            xml.elements({{"Kod", number(id)}, {"TKod", code + " "}, {"Nev", unquoted(name).left(50)}});
            // A number whose first three characters are blank counts as missing, even if
            // separators follow, and the element is left out altogether.
            if (!taxNumber.left(3).trimmed().isEmpty())
                xml.element("Adoszam", taxNumber);
        });
    }

    void vouchers()
    {
        m_context.status("Bizonylatok ");
        // The number is stored through the reference into the map, from where the items look it
        // up. Counting starts at 1.
        for (int count = 0; auto& [key, id] : m_vouchers) {
            const auto& [bbizszam, naplo, bizszam, date] = key;
            id = ++count;
            // Without a journal the voucher number's first letter gives the kind, and the first
            // journal of that kind is taken. Otherwise the journal is split for the lookup: "P02"
            // is searched as "P" and "02".
            const QString kind = (naplo.isEmpty() ? bbizszam : naplo).left(1);
            const auto heads = headsOf(m_books.fejek, kind);
            const int journal = naplo.isEmpty() && !heads.empty()
                                    ? heads[0].number()
                                    : identifier(m_books.fejek, {kind, naplo.mid(1)});
            // Kinds N and Z stand outside the months: a Z voucher dated in December goes to period
            // 13, not 12.
            const int period = kind == u"N" ? 0 : kind == u"Z" ? 13 : date.month();
            entry("Biz", {{"BizID", number(id)},
                          {"Naplo", rightAligned(number(journal), 10)},
                          {"BizSzam", (bbizszam + " " + bizszam).trimmed()},
                          {"Datum", ud(date)},
                          {"Idoszak", number(period)}});
            // Only a date after the business year is noted, and the voucher is exported all the
            // same.
            if (date.year() > m_context.year())
                note(bbizszam + " Hibás dátum:" + date.text());
        }
    }

    void items()
    {
        Progress progress(m_context, "Bizonylat sorok:", std::ssize(m_items));
        for (std::size_t index = 0; index < m_items.size(); ++index) {
            const Row<Tetel>& item = m_items[index];
            ordinaryItem(item);
            // The following item is taken as the VAT of this one only if it has the same voucher
            // number. An item with VAT that stands last, or before another voucher, is examined
            // like one without VAT.
            const bool vatFollows = carriesVat(*item) && index + 1 < m_items.size()
                                    && m_items[index + 1]->bbizszam == item->bbizszam;
            // Stepping the index here keeps the VAT item from being written a second time as an
            // ordinary one. Progress then moves by two, so it still ends at the number of items.
            if (vatFollows)
                vatItem(*item, m_items[++index]);
            else
                examine(index);
            progress.advance(vatFollows ? 2 : 1);
        }
    }

    void ordinaryItem(const Row<Tetel>& item)
    {
        // With both sides filled the smaller amount counts, otherwise the filled one: 1270 debit
        // against 1000 credit gives 1000, and 500 against 0 gives 500. For an item with VAT the
        // smaller side is the net amount, as the VAT is written separately.
        const bool creditCounts =
            item->tartozik == 0 || (item->kovetel != 0 && abs(item->tartozik) > abs(item->kovetel));
        within("Tet", [&] {
            // Record 215 becomes 2150. The multiplication is done in 64 bits, since ten times a
            // large record number may not fit in 32.
            const QString id = number(item.number() * 10LL);
            xml.elements({{"BizID", number(m_vouchers.at(voucherOf(*item)))}, {"TetID", id}, {"OrigAzon", id}});
            transfer(*item, creditCounts ? item->kovetel : item->tartozik);
            xml.elements({{"AfaAlap", {}}, {"AfaKulcs", {}}});
            tail(*item);
        });
    }

    // The base is the item just written, and it supplies the voucher, the VAT amount, the VAT base
    // and the rate; the item itself supplies the accounts, the text and the partner.
    void vatItem(const Tetel& base, const Row<Tetel>& item)
    {
        // Only the VAT's side is reset below; the other may still be carried over. On a sale
        // booked 311/911, a VAT item with no debit account and credit account 467 is written as
        // 311/467.
        const bool isSale = base.afa_tvk == u"K";
        // The VAT's own account is never taken over from the item before.
        (isSale ? m_credit : m_debit) = m_unknownAccount;
        within("Tet", [&] {
            xml.elements(
                {{"BizID", number(m_vouchers.at(voucherOf(base)))}, {"TetID", number(item.number() * 10LL)}});
            transfer(*item, base.afa);
            xml.elements({{"AfaAlap", (isSale ? base.kovetel : base.tartozik).text(0)},
                          {"AfaKulcs", m_afak.findOrBlank(base.afajel).afanev.left(10)}});
            tail(*item);
        });
        // The smaller side is taken from the larger, keeping the sign: 1270 and 1000 give 270,
        // while -1270 and -1000 give -270, as a reversed item needs.
        Money difference = abs(base.tartozik) > abs(base.kovetel) ? base.tartozik - base.kovetel
                                                                  : base.kovetel - base.tartozik;
        // A base with one side empty has no difference to compare. As its VAT is never 0 here, the
        // check below then always reports it.
        if (base.tartozik == 0 || base.kovetel == 0)
            difference = 0;
        // The VAT stated on the base must stand on one of the two sides of the VAT item.
        if (base.afa != item->tartozik && base.afa != item->kovetel)
            note(item->bbizszam + " ÁFA összeg <> tartozik/követel");
        if (base.afa != difference)
            note(item->bbizszam + " ÁFA összeg hiba:" + pus(base.afa, 12) + "<>" + pus(difference, 12));
    }

    /// An empty side goes on with the account of the item before.
    void takeSide(const Tetel& item, const QString& account, int& carried, Money& inputVat, Money amount)
    {
        // The carried number is a reference to the member for that side, so it outlives the item
        // and even the voucher. An unknown account is carried too, as the number one past the
        // last.
        if (!account.isEmpty()) {
            carried = identifier(m_books.sztukor, account);
            if (carried == m_unknownAccount)
                note("Nincs meg a " + item.bbizszam + "-on lévő fők.szám"
                     + asStored(m_books.tetel, u"szsz", account));
        }
        // An empty side has no account text to test, so its carried record number is compared with
        // that of the first account having the prefix. If there is no such account that number is
        // 0, which a carried one never is.
        if (account.isEmpty() ? carried == m_inputVatId : account.startsWith(inputVatAccount))
            inputVat += amount;
    }

    void transfer(const Tetel& item, Money amount)
    {
        // Both sides come first, as they set the account numbers written below.
        takeSide(item, item.szsz, m_debit, m_inputVat.tartozik, amount);
        takeSide(item, item.eszsz, m_credit, m_inputVat.kovetel, amount);
        // Two sums run side by side: what the items hold and what the file receives. A base of
        // 1270/1000 followed by VAT of 0/270 adds 1270 to debit, 1270 to credit and 1000 + 270 to
        // the amount transferred, so checkTotals() finds them equal.
        m_total += {item.tartozik, item.kovetel};
        m_transferred += amount;
        xml.elements({{"Szoveg", unquoted(item.szoveg)},
                      {"Tartozik", number(m_debit)},
                      {"Kovetel", number(m_credit)},
                      {"Osszeg", amount.text(0)},
                      {"DevOsszeg", {}},
                      {"DevNem", {}}});
    }

    void tail(const Tetel& item)
    {
        // A customer takes precedence when an item names both, and with neither the element stays
        // empty. A partner missing from its table gets the number after the last record.
        QString partnerId;
        if (!item.vevo.isEmpty())
            partnerId = number(identifier(m_partners.vevo, item.vevo));
        else if (!item.szallito.isEmpty())
            partnerId = number(firstSupplier + identifier(m_partners.szallito, item.szallito));
        const bool isInvoice = item.naplo.startsWith(u'S') || item.naplo.startsWith(u'V');
        xml.elements({{"Partner", partnerId},
                      {"PuAzo", isInvoice ? item.bizszam : QString()},
                      {"TeljDatum", isInvoice ? ud(item.bizkelt) : QString()},
                      {"FizHatarido", isInvoice ? dueDate(item) : QString()},
                      {"Szt", "N"},
                      {"SztTetID", {}},
                      {"Rogzito", item.ki.isEmpty() ? m_context.fkod : item.ki},
                      {"Rogzitve", timestampText(item.mikor.isEmpty() ? m_context.now() : item.mikor)}});
    }

    // Journal "S1" is looked for in table "ns1". Each name is tried once: a missing table leaves a
    // closed entry in the map, so later items skip the test and get an empty due date.
    QString dueDate(const Tetel& item)
    {
        const QString name = "n" + item.naplo.toLower();
        const auto [journal, isNew] = m_journals.try_emplace(name);
        if (isNew && tableExists<PartnerRow>(m_context, name))
            journal->second = nuse<PartnerRow>(m_context, name);
        const Date due = journal->second.isOpen() ? journal->second.findOrBlank(item.bbizszam).ekelt : Date();
        return due.isEmpty() ? QString() : ud(due);
    }

    void examine(std::size_t index)
    {
        const Tetel& item = *m_items[index];
        if (item.tartozik == 0 && item.kovetel == 0)
            return;
        // Two neighbours may balance each other: 500/300 beside 300/500 is no fault. For the first
        // item index - 1 wraps round to the largest value, which the size check turns away.
        const auto mirrors = [&](std::size_t other) {
            return other < m_items.size() && m_items[other]->tartozik == item.kovetel
                   && m_items[other]->kovetel == item.tartozik;
        };
        const bool isOneSided = item.tartozik == 0 || item.kovetel == 0;
        const bool isUneven =
            !isOneSided && item.tartozik != item.kovetel && !mirrors(index + 1) && !mirrors(index - 1);
        const std::pair<bool, const char*> faults[] = {
            {item.szsz.isEmpty(), " Nincs Tartozik számlaszám, de nem ÁFA-s "},
            {item.eszsz.isEmpty(), " Nincs Követel számlaszám, de nem ÁFA-s "},
            {item.tartozik == 0, " Tartozik oldal 0 , de nem ÁFA-s "},
            {item.kovetel == 0, " Követel oldal 0 , de nem ÁFA-s "},
            {isUneven, " Követel <> Tartozik , de nem ÁFA-s  "},
        };
        // One item can bring several notes, for instance a missing account and an empty side.
        for (const auto& [holds, text] : faults)
            if (holds)
                note(item.bbizszam + text + pus(item.tartozik) + "#" + pus(item.kovetel) + " " + item.szsz + "/"
                     + item.eszsz);
        // Counted once per item, by its larger side: 500/0 adds 500. A missing account alone adds
        // nothing.
        if (isOneSided || isUneven)
            m_faulty += std::max(abs(item.tartozik), abs(item.kovetel));
    }

    void checkTotals()
    {
        const auto plain = [](Money amount) { return rightAligned(amount.shown(), 10); };
        if (m_total.balance() != 0)
            note("Tartozik<>követel főösszeggel:" + plain(m_total.tartozik) + "<>" + plain(m_total.kovetel)
                 + "=" + pus(m_total.balance()));
        // The figures after this serve to explain a difference between the amounts written and the
        // debit total, so they are left out when the two agree.
        if (m_transferred == m_total.tartozik)
            return;
        Money onCards;
        // The cards are summed whole, without regard to the exported range.
        for (const Karton& card : nuse<Karton>(m_context).rows().values())
            if (card.szszam.startsWith(inputVatAccount))
                onCards += card.tartozik - card.kovetel;
        note("Átadás öszeg <> Tartozik főösszeggel:" + pus(m_transferred, 12) + "<>" + pus(m_total.tartozik, 12)
             + "=" + pus(m_transferred - m_total.tartozik, 12));
        note("Hibás bizonylaton:" + pus(m_faulty));
        findings += "4661:   T:" + plain(m_inputVat.tartozik) + " K:" + plain(m_inputVat.kovetel) + "="
                    + pus(m_inputVat.balance()) + " könyv:" + pus(m_inputVat.balance())
                    + " karton:" + pus(onCards);
    }

    // The order of the members matters: the tables are opened through the context, the two account
    // numbers below are worked out from the books, and the carried accounts start from the unknown
    // one.
    Context& m_context;
    Date m_tol;
    Date m_ig;
    Books m_books{m_context};
    PartnerAccounts m_partners{m_context};
    TableOf<Idoszak> m_idoszak = nuse<Idoszak>(m_context);
    TableOf<Login> m_login = nuse<Login>(m_context);
    TableOf<Afak> m_afak = nuse<Afak>(m_context);
    std::map<QString, TableOf<PartnerRow>> m_journals;
    std::vector<Row<Tetel>> m_items;
    std::map<VoucherKey, int> m_vouchers;
    // Must equal what identifier() returns for a missing account, since takeSide() recognises an
    // unknown one by comparing the two.
    const int m_unknownAccount = m_books.sztukor.recordCount() + 1;
    const int m_inputVatId =
        m_books.sztukor.locate(Sztukor::by::kód, inputVatAccount.toString(), Match::Prefix);
    int m_debit = m_unknownAccount;
    int m_credit = m_unknownAccount;
    Turnover m_total;
    Turnover m_inputVat;
    Money m_transferred;
    Money m_faulty;
};

} // namespace

std::optional<QString> exportAudit(Context& context, Date tol, Date ig, const QString& folder)
{
    // The date is that of the run, not of the range, so a second export on the same day gets the
    // same name.
    const QString name = "Audit" + fileNamePart(company(context).cégnév.left(20).remove(u'&')) + "_"
                         + context.today().digits() + ".xml";
    const QString path = joinPath(joinPath(context.programpath, folder), name);
    context.status("XML előállítása ... ");
    // A folder that cannot be written stops the run before the work; the file takes the name only when all of
    // it is written, so an older file of that name stays whole until then. Below the complaint stands which
    // file it was and why.
    const auto cannotWrite = [](const QString& why) {
        return Failure("XML létrehozási hiba\n" + why, Failure::Severity::Warning);
    };
    if (!isWritableFolder(folderOf(path)))
        throw cannotWrite("Nem írható a könyvtár: " + folderOf(path));
    AuditFile file(context, tol, ig);
    context.read([&] { file.write(); });
    // Only a failure in writing is reworded; one raised while the contents are built passes on as
    // it is.
    try {
        writeOutput(context, path, file.xml.bytes());
    } catch (const Failure& failure) {
        throw cannotWrite(failure.message());
    }
    context.messagebox2(path + " kész!");
    // Findings do not stop the export: the XML is already written, and the returned path tells the
    // caller that there is a list of faults to show.
    if (file.findings.isEmpty())
        return std::nullopt;
    const QString findings = joinPath(context.programpath, "Könyvelési_hibák.txt");
    writeOutput(context, findings, encode(file.findings));
    return findings;
}

} // namespace talvoro
