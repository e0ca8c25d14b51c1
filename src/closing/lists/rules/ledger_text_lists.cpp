/*
 * Writes two ledger lists as text for the printer, laid out in fixed columns: the account cards,
 * and the turnover of cost centres with subtotals. Both list classes build on TextList and use its
 * line count to decide when a new page begins. Rows must be passed in sorted order, since month
 * blocks and subtotals are written when the key changes. A closing finish() adds the grand total
 * and ends the page, after which the list is saved and sent to output.
 */
#include "closing/lists/rules/ledger_text_lists.h"

#include "framework/company.h"
#include "framework/output.h"
#include "framework/text_list.h"

namespace talvoro {

namespace {

// Shows the amount without its sign and marks a credit balance by its place: with a shift of 8,
// -500 is written as 500 behind 8 more blanks.
QString balanceText(Money balance, int creditShift)
{
    return blanks(balance < 0 ? creditShift : 0) + pus(abs(balance), 12);
}

class CardList : public TextList {
public:
    CardList(Context& context, const LedgerSelection& selection, bool monthly, bool dense)
        : TextList(context, "kartlis.lst"), m_firm(company(context).cégnév.right(70)),
          m_period(selection.periodLine(context)), m_today(context.today()), m_monthly(monthly), m_dense(dense)
    {
        // Puts the count past the end of the page, so that the first item brings up the page head.
        pr_sor = pageLength() + 1;
    }

    // Needs a card with at least one item and its items in date order; accountCards provides both.
    void account(const AccountCard& card)
    {
        Turnover total, ofMonth;
        int month = card.items.front().bizkelt.month();
        for (const Tetel& item : card.items) {
            // The page head comes before the account head, so a card that starts on a new page has
            // its heading below the page's.
            if (pr_sor > pageLength())
                pageHead();
            if (&item == &card.items.front())
                accountHead(card);
            // The block of the month that ended is written before the first item of the next. The
            // exchanges hand over the old month and its turnover while they start the new ones.
            // The total does not hold the current item yet: with an opening of 100 and 50 debited
            // in January, the first item of February brings a January balance of 150.
            if (m_monthly && item.bizkelt.month() != month)
                monthBlock("    Forgalom összesen:" + blanks(7), 12, std::exchange(month, item.bizkelt.month()),
                           std::exchange(ofMonth, {}), card.nyito + total.balance());
            itemLine(card.szszam, item);
            total += turnoverOn(card.szszam, item);
            ofMonth += turnoverOn(card.szszam, item);
        }
        // No later item closes the last month, so this is done after the loop.
        if (m_monthly)
            monthBlock("  Forgalom összesen:" + blanks(12), 13, month, ofMonth, card.nyito + total.balance());
        totalBlock(u'-', padded(card.szszam, 8) + " Forgalom összesen:   ", total, card.nyito);
        m_total += total;
        m_opening += card.nyito;
        if (pr_sor > pageLength() - 5)
            pr_sor = pageLength() + 1;
    }

    void finish()
    {
        totalBlock(u'=', "         Mindösszesen:  " + blanks(6), m_total, m_opening);
        endPage();
    }

private:
    int pageLength() const { return m_dense ? 88 : 66; }

    void pageHead()
    {
        // Marks the foot of the page just filled; before the first page there is none.
        if (pr_lap != 0)
            line(blanks(37), pageMarker());
        turnPage();
        line(escape(m_dense ? "0" : "2"), pr_norml, m_firm);
        line(pr_dupbe, blanks(10), "Karton lista   ", pr_dupki, shortDate(m_today));
        line(m_period);
        rule(80);
        line("Kelt     Bizonylat Ellenszámla    Tartozik   Követel  Napló Gazdasági esemény");
        rule(80);
    }

    void accountHead(const AccountCard& card)
    {
        write("\n\r");
        // Text sent through write() is counted by hand here, to keep the page length right.
        ++pr_sor;
        line(pr_vasbe, "Karton:", card.szszam, " ", card.neve, pr_vaski);
        line("Nyitó egyenleg:", blanks(16),
             card.nyito < 0 ? blanks(12) + pus(card.nyito, 12) : pus(card.nyito, 12) + blanks(8));
    }

    void itemLine(const QString& account, const Tetel& item)
    {
        const bool isDebit = item.szsz == account;
        // The internal number stands in when the external one is empty. Numbers over 12 characters
        // are printed whole and push the rest of the line to the right. The credit amount is
        // tested on its own account, so an item with the same account on both sides shows both
        // amounts.
        line(shortDate(item.bizkelt), " ",
             padded(item.bizszam.isEmpty() ? item.bbizszam : item.bizszam,
                    std::max<int>(12, item.bizszam.size())),
             " ", padded(isDebit ? item.eszsz : item.szsz, 8), " ",
             isDebit ? pus(item.tartozik, 12) : blanks(12),
             item.eszsz == account ? pus(item.kovetel, 12) : blanks(12), " ", padded(item.naplo, 2), " ",
             pr_kesk, item.szoveg, pr_norml);
    }

    void monthBlock(const QString& caption, int width, int month, Turnover turnover, Money balance)
    {
        rule(80);
        line(caption, pus(turnover.tartozik, width));
        line(blanks(42), pus(turnover.kovetel, width));
        line(QString("  %1.időszak egyenlege:").arg(month, 2), blanks(6), balanceText(balance, 8));
        line();
    }

    // Debit and credit stand on separate lines, the credit moved right by 42 blanks. The balance
    // adds the opening to the turnover.
    void totalBlock(QChar ruling, const QString& caption, Turnover turnover, Money opening)
    {
        rule(80, ruling);
        line(caption, pus(turnover.tartozik, 13));
        line(blanks(42), pus(turnover.kovetel, 13));
        line("  Egyenleg:", blanks(20), balanceText(opening + turnover.balance(), 12));
    }

    QString m_firm;
    QString m_period;
    Date m_today;
    bool m_monthly;
    bool m_dense;
    Turnover m_total;
    Money m_opening;
};

// Keeps a running sum for each of the first eight lengths of the cost centre's code and writes a
// subtotal when the code changes at that length. The rows have to come sorted by centre, or a
// group would be closed more than once.
class CostCentreList : public TextList {
public:
    CostCentreList(Context& context, const LedgerSelection& selection, bool wide)
        : TextList(context, "ktghlist.lst",
                   {{"File megnyitási hiba", Icon::Warning},
                    {"Nem találom a printervezérlő filet!", Icon::QuestionMark}}),
          m_books(context), m_period(selection.periodLine(context)), m_wide(wide)
    {}

    void row(const QString& centre, const QString& account, Turnover turnover)
    {
        if (pr_sor > 66)
            pageHead();
        // Closes the old groups before the new row is added and before m_centre changes, as the
        // comparison needs the previous centre.
        closeLevels(centre);
        for (Level& level : m_levels) {
            level.sum += turnover;
            ++level.rows;
        }
        m_total += turnover;
        m_centre = centre;
        line(keyText(centre), keyText(account), amounts(turnover));
    }

    void finish()
    {
        if (isEmpty())
            return;
        // The empty key differs from any centre at every length, so the groups still open are
        // closed.
        closeLevels({});
        rule(m_wide ? 132 : 80);
        line(m_wide ? "  Forgalom összesen:" + blanks(70) : "Forgalom összesen:", amounts(m_total));
        endPage();
    }

private:
    struct Level {
        Turnover sum;
        int rows = 0;
    };

    static QString amounts(Turnover sum)
    {
        return pus(sum.tartozik, 12) + " " + pus(sum.kovetel, 12) + " " + pus(sum.balance(), 13);
    }

    QString keyText(const QString& key) const
    {
        return padded(key, 8) + " "
               + (m_wide ? pr_kesk + padded(nameUnder(m_books, key), 50) + pr_norml + " " : QString());
    }

    void pageHead()
    {
        startPage();
        line(pr_dupbe, blanks(10), "Költséghelyes kivonat  ", pr_dupki, m_books.today().text());
        line(m_period);
        rule(m_wide ? 135 : 80);
        line(
            m_wide
                ? "Másodlagos számla   neve                     Számla    neve                                   Tartozik      Követel      Egyenleg"
                : "Ktghely. Számla       Tartozik      Követel      Egyenleg");
        rule(m_wide ? 135 : 80);
    }

    // Goes from the longest code to the shortest, so inner subtotals come before outer ones. From
    // "1202" to "1300", groups 1202, 120 and 12 are closed, while 1 runs on.
    void closeLevels(const QString& next)
    {
        for (int digits = 8; digits >= 1; --digits) {
            if (next.left(digits) == m_centre.left(digits))
                continue;
            // The sum is reset even when no subtotal is written. A group of one row would just
            // repeat that row, and a length beyond the centre's own code has no group to name.
            const Level level = std::exchange(m_levels[digits - 1], {});
            if (level.rows < 2 || m_centre.size() < digits)
                continue;
            line(padded(m_centre.left(digits), 9), "összesen:", blanks(m_wide ? 72 : 0), amounts(level.sum));
            if (digits < 4)
                line();
        }
    }

    Context& m_books;
    QString m_period;
    bool m_wide;
    QString m_centre;
    std::array<Level, 8> m_levels;
    Turnover m_total;
};

} // namespace

// The cards are expected as accountCards gives them, with items in each.
void listAccountCards(Context& context, const LedgerSelection& selection, const std::vector<AccountCard>& cards,
                      bool monthly, bool dense)
{
    CardList list(context, selection, monthly, dense);
    for (const AccountCard& card : cards)
        list.account(card);
    list.finish();
    outputdos(context, list.save());
}

void listCostCentres(Context& context, const LedgerSelection& selection, int depth, bool wide)
{
    // The map's order, centre first and account second, is the one that CostCentreList needs.
    std::map<std::pair<QString, QString>, Turnover> sums;
    forSelectedItems(context, selection, [&](const Tetel& item) {
        // A further limit on top of the selection, in force for date ranges too. With periods 1 to
        // 3, items with t_idoszak 0 or 2 pass and one with 4 is left out.
        if (item.t_idoszak != 0 && (item.t_idoszak < selection.idoszak1 || item.t_idoszak > selection.idoszak2))
            return;
        // The two sides are handled separately, as each has its own cost centre: an item with
        // accounts of class 5 on both sides adds its debit under one centre and its credit under
        // the other. Both codes are cut to `depth`, which merges longer ones.
        if (item.szsz.startsWith(u'5'))
            sums[{item.mszsz.left(depth), item.szsz.left(depth)}].tartozik += item.tartozik;
        if (item.eszsz.startsWith(u'5'))
            sums[{item.mszszk.left(depth), item.eszsz.left(depth)}].kovetel += item.kovetel;
    });
    CostCentreList list(context, selection, wide);
    for (const auto& [key, turnover] : sums)
        list.row(key.first, key.second, turnover);
    list.finish();
    outputdos(context, list.save());
}

} // namespace talvoro
