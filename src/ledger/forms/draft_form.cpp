/*
 * Drives paging, searching and line editing over a single voucher draft. Navigation asks the pager
 * for a group of records and hands them to showVoucher, which the derived form supplies; whether
 * the draft is stored decides what Previous and Next do. The entry boxes work on whatever line the
 * draft has current, so leavingLine runs before the index moves or a line is added.
 */
#include "ledger/forms/draft_form.h"

#include "class/name_label.h"
#include "lib/dvk_ker_form.h"

namespace talvoro {

DraftForm::DraftForm(Context& context, const QString& caption, VoucherPager pager)
    : WizardForm(context, caption), m_pager(std::move(pager))
{
    m_date.caption("Kelte:");
    m_creditAmount.onLeave([this] { m_draft.completeCreditAmount(); });
    addPaging();
    for (const auto& [key, step] : {std::pair{"Alt+Up", -1}, {"Alt+Down", 1}}) {
        hotKey(key, [this, by = step] {
            // When typing cannot be finished, neither the hook nor the index is touched and the
            // same line stays under edit.
            if (!finishTyping())
                return;
            leavingLine();
            // With three lines, Alt+Down on index 2 gives clamp(3, 0, 2) = 2, so the last line
            // stays current. The draft must hold at least one line, or the upper bound would fall
            // below 0.
            m_draft.current = std::clamp<int>(m_draft.current + by, 0, std::ssize(m_draft.lines) - 1);
        });
    }
}

void DraftForm::addPaging()
{
    addNavigationBar(m_barTable, "tetel");
    nav(Nav::First).does([this] { showVoucher(m_pager.first()); });
    nav(Nav::Last).does([this] { showVoucher(m_pager.last()); });
    nav(Nav::Find).does([this] { find(); });
    nav(Nav::Search).does([this] { search(); });
    // A voucher that is not stored stands after the last one.
    nav(Nav::Previous).does([this] { m_draft.isStored() ? showNeighbour() : showVoucher(m_pager.last()); });
    // For a voucher that is not stored, the empty Records make showIfAny do nothing.
    nav(Nav::Next).does([this] { showIfAny(m_draft.isStored() ? m_pager.next() : Records()); });
}

void DraftForm::showIfAny(const Records& records)
{
    if (!records.empty())
        showVoucher(records);
}

void DraftForm::showNeighbour()
{
    const Records previous = m_pager.previous();
    // With nothing before the deleted voucher the first one is shown; if that is empty too,
    // showVoucher gets no records.
    showVoucher(previous.empty() ? m_pager.first() : previous);
}

bool DraftForm::showStoredElsewhere()
{
    const Records now = m_draft.storedElsewhere();
    if (now.empty())
        return false;
    showVoucher(m_pager.around(now.front()));
    return true;
}

void DraftForm::find()
{
    if (const std::optional<Filter> filter = searchAndFilter(context, m_barTable, "tetel")) {
        // The filter is set before first() is asked, so the voucher shown already obeys it.
        // Without a filter from the dialog, pager and screen stay as they are.
        m_pager.setFilter(*filter);
        showVoucher(m_pager.first());
    }
}

void DraftForm::search()
{
    Table rows = m_pager.rows();
    // Only a stored voucher has a record at which the list can open.
    if (m_draft.isStored())
        rows.goTo(m_draft.records.front());
    const Columns columns{{"bizszam", "Bizonylatszám"}, {"bizkelt", "Kelt"}, {"szoveg", "Szöveg"}};
    const bool isForeign = !context.dictionary.describing(rows.name());
    if (const auto found = dvk_ker_form(
            context, rows,
            {.order = last_ker, .maintenance = false, .columns = isForeign ? columns : Columns()})) {
        // Kept for the next search, which opens in the order used last.
        last_ker = found->order;
        // The row picked, in whatever order, is sought by its number: the voucher is shown from its first row.
        showIfAny(m_pager.startOf(found->row.number()));
    }
}

Item DraftForm::sides()
{
    const auto side = [this](const QString& title, AccountBox& account, Box& amount, int sign) {
        // If sideAhead() is 1, the debit boxes (sign 1) stop being tab stops while the credit
        // boxes (sign -1) remain so.
        const Condition isOpen = [this, sign] { return m_draft.sideAhead() != sign; };
        const auto total = [this, sign] { return sign > 0 ? m_draft.debitTotal() : m_draft.creditTotal(); };
        auto* name = new NameLabel;
        onRefresh([name, &account] { name->setText(account.accountName()); });
        return Group{title, Down{Across{account.caption("Számla").tabStopWhen(isOpen), stretch,
                                        amount.tabStopWhen(isOpen)},
                                 Across{name, shown(total).caption("Összesen").mask("999,999,999")}}};
    };
    return Across{side("T a r t o z i k", m_debitAccount, m_debitAmount, 1),
                  side("K ö v e t e l", m_creditAccount, m_creditAmount, -1)};
}

Grid& DraftForm::lineGrid(Columns columns)
{
    columns.emplace(
        columns.begin(), [](const Record& line) { return Value(line.number()); }, "Sorsz.", 3);
    // The grid works with the same index that the hot keys move.
    return a_kgrid(m_draft.lines, m_draft.current, std::move(columns)).rowsShown(7).skipTab();
}

Item DraftForm::lineButtons(Button& store)
{
    return Across{m_newLine, store.primary().key("PgDown").key("Ctrl+S"), m_removeLine};
}

void DraftForm::addLine()
{
    // Must come first, while the old line is still the current one.
    leavingLine();
    m_draft.addLine(m_keepsText);
    m_text.focus();
}

} // namespace talvoro
