/*
 * Opens the form that belongs to a kind of journal, asking for the journal head unless exactly one
 * exists. The command finds the kind's row in journalBars, gets a head from chooseHead and runs
 * the row's form with the argument that journalArgument builds. If the chooser is left without a
 * choice, nothing is run.
 */
#include "class/a_form.h"
#include "ledger/forms/entries.h"
#include "ledger/rules/journals.h"

namespace talvoro {

namespace {

struct JournalBar {
    char16_t kind;
    const char* form;
    // If null, a kind without heads raises no failure and the chooser opens all the same.
    const char* whenNoHead = nullptr;
};

// Each letter that kindOf can return needs a row here, because choice relies on finding one.
constexpr JournalBar journalBars[] = {
    {u'B', "bank1"},
    {u'P', "penz1"},
    {u'V', "vevon1"},
    {u'S', "iktato1"},
    {u'X', "tetel"},
    {u'N', "tetel"},
    {u'Z', "tetel"},
    {u'J', "tetel", "Nincs jövedelem napló!"},
    {u'E', "tetel", "Nincs eszköz napló!"},
    {u'K', "tetel", "Nincs készlet napló!"},
    {u'A', "tetel", "Nincs ÁFA napló!"},
    {u'F', "tetel", "Nincs folyószámlás napló!"},
    {u'Y', "tetel", "Nincs kompenzálós napló!"},
};

class JournalChooser : public a_form {
public:
    JournalChooser(Context& context, const QString& kind) : a_form(context, "Állomány választás")
    {
        // The filter captures kind by value, as it stays in use after the constructor's argument
        // is gone.
        m_heads.setFilter(Filter::of<Fejek>([kind](const Fejek& head) { return head.naplo == kind; }));
        m_heads.first();
        Grid& grid = a_kgrid(m_heads, {{"neve", "Neve"}, {"fszsz", "Számlaszám"}, {"bkod", "Kód"}});
        Down{grid.rowsShown(8).onActivate([this] { choose(); }),
             Across{stretch, a_btn_ok([this] { choose(); }), a_btn_cancel()}}
            .attachTo(this);
    }

private:
    void choose()
    {
        // Without a current row the button does nothing and the chooser stays open.
        if (const auto head = m_heads.current())
            accept(**head);
    }

    TableOf<Fejek> m_heads = nuse<Fejek>(context);
};

std::optional<Fejek> chooseHead(Context& context, const JournalBar& bar)
{
    const QString kind = QChar(bar.kind);
    const std::vector<Row<Fejek>> heads = headsOf(nuse<Fejek>(context), kind);
    // A single head is taken without asking.
    if (heads.size() == 1)
        return *heads.front();
    if (heads.empty() && bar.whenNoHead)
        throw Failure(bar.whenNoHead);
    const Argument chosen = JournalChooser(context, kind).exec();
    return chosen.isGiven() ? std::optional(*chosen.get<Fejek>()) : std::nullopt;
}

/// "NB0", "Jtetel0".
QString journalArgument(const Fejek& head)
{
    const JournalKind& kind = kindOf(head);
    if (kind.isPartnerJournal())
        return u'N' + journalMark(head);
    // A head with naplo "X" and bkod "2" gives "Xtetel2" if its kind is named by code, otherwise
    // "Xtetel".
    return head.naplo + "tetel" + (kind.naming == JournalKind::Naming::Coded ? head.bkod : QString());
}

void choice(Context& context, const Arguments& arguments)
{
    const JournalKind& kind = kindOf({.naplo = arguments[0].text()});
    const JournalBar& bar = *std::ranges::find(journalBars, kind.letter, &JournalBar::kind);
    if (const std::optional<Fejek> head = chooseHead(context, bar))
        context.run(bar.form, {journalArgument(*head)});
}

} // namespace

void addJournalChooser(Catalogue& catalogue)
{
    catalogue.add("choice", choice);
}

} // namespace talvoro
