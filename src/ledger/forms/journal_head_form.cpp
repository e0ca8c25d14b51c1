/*
 * Maintains the journal heads and creates the journal that belongs to a new one. A head passes
 * before_save first; once it is inserted, after_insert hands it to createJournal together with the
 * running change.
 */
#include "class/a_formk.h"
#include "ledger/forms/entries.h"
#include "ledger/rules/journals.h"
#include "rows/idoszak.h"

namespace talvoro {

namespace {

class JournalHeadForm : public a_formk<Fejek> {
public:
    explicit JournalHeadForm(Context& context) : a_formk(context, "Napló fejek")
    {
        // clang-format off
        Form{field(t.naplo), br,
             field(t.bkod), br,
             field(t.neve), br,
             a_ker(t.fszsz).mayStayEmpty(), br,
             field(t.bankszama), br,
             field(t.egyenleg), br,
             field(t.sorszam), br,
             field(t.bbizsor), br,
             field(t.kbizsor), br,
             field(t.arfolyam), br,
             field(t.deviza), br,
             a_ker(t.jogcim).mayStayEmpty().skipTab(), br}
            .attachTo(this);
        // clang-format on
    }

private:
    bool before_save() override
    {
        // An edited head is checked only if its mark differs from that of _back, so a change that
        // leaves the mark alone passes; a new head is always checked.
        if (!isAdding() && journalMark(t) == journalMark(_back))
            return true;
        const QString fault = isAdding() ? faultOfNewHead(t) : faultOfHeadKey(t);
        // An empty text means no fault.
        return fault.isEmpty() || context.refuse(fault);
    }

    void after_insert(Change& change) override { createJournal(context, change, t); }

    const TableOf<Idoszak> m_periods = nuse<Idoszak>(context); ///< a year without periods takes no journals
};

} // namespace

void addJournalHeadForm(Catalogue& catalogue)
{
    addForm<JournalHeadForm>(catalogue, "fejek");
}

} // namespace talvoro
