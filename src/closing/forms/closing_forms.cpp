// The monthly and the year-end closing, the checks, and the programs that work on the whole year.

#include "closing/forms/entries.h"

#include "class/desk.h"
#include "closing/rules/closing.h"
#include "closing/rules/logical_checks.h"
#include "closing/rules/reposting.h"
#include "closing/rules/settled_items.h"
#include "closing/rules/year_opening.h"
#include "lib/dvk_form.h"

namespace talvoro {

namespace {

/// Closes with a result when the user wants to see the cards.
class MonthlyClosingForm : public dvk_form {
public:
    explicit MonthlyClosingForm(Context& context) : dvk_form(context, "Zárások")
    {
        Down{heading("Havi zárás"), Form{m_monthBox, br, a_check(m_pairs, "Folyószámla párosítás"), br}}
            .attachTo(this);
    }

private:
    // A month without a period does not end the command: the focus is moved and `closeMonth` is
    // still called. The question is asked only if that succeeds, and a yes accepts the form, which
    // is the result that `zar` waits for.
    void start_cmd() override
    {
        // A month that the year's periods do not reach takes the focus back, for the user to correct it.
        if (!hasPeriod(m_tables, m_month))
            m_monthBox.focus();
        if (closeMonth(m_tables, m_month, m_pairs ? Pairing::Wanted : Pairing::Skipped)
            && context.confirm("Havi zárás kész!\nKarton szemlét kér?"))
            accept();
    }

    ClosingTables m_tables{context};
    // The current month when the open year is the calendar year, otherwise December: the year 2023
    // opened in May 2024 starts at 12. It is declared before `m_monthBox`, so it has its value
    // when the box is made over it.
    int m_month = context.today().year() == context.year() ? context.today().month() : 12;
    bool m_pairs = true;
    Box& m_monthBox = a_textbox(m_month).withSpinner().range(0, 14).mask("99").caption("Hányadik hónap");
};

class YearEndForm : public dvk_form {
public:
    explicit YearEndForm(Context& context) : dvk_form(context, "Zárások")
    {
        Down{heading("Éves zárás"),
             options(m_step, {"Költség számlák zárása (5 -> 8)", "Eredmény számlák zárása (8,9)",
                              "Mérleg számlák zárása (1-4)"})}
            .attachTo(this);
    }

private:
    // The number of the chosen option is cast straight to `YearEndStep`, so the order of the
    // captions has to agree with the values of that enumeration.
    void start_cmd() override { writeClosingEntries(m_tables, static_cast<YearEndStep>(m_step)); }

    ClosingTables m_tables{context};
    int m_step = 1;
};

class ChecksForm : public a_form {
public:
    explicit ChecksForm(Context& context) : a_form(context, "Logikai ellenőrzés")
    {
        // A change of check replaces whatever account was typed: the second option puts in 3891,
        // the first puts 311 back. The third leaves the account alone, as `runCheck` does not pass
        // it on.
        Down{options(m_check, {"Folyószámla - főkönyv", "Átvezetési számlák", "Könyvelés"}).onChange([this] {
                 if (m_check != Bookkeeping)
                     m_account = m_check == CurrentAccount ? "311" : "3891";
             }),
             Form{a_textbox(m_account).caption("Főkönyviszám:").mask("XXXXXXXX"), br},
             Across{stretch, a_btn_ok([this] { runCheck(); }), a_btn_cancel()}}
            .attachTo(this);
    }

private:
    // Numbered from 1 in the order of the option captions, because `m_check` holds the number of
    // the option chosen.
    enum { CurrentAccount = 1, TransferAccounts, Bookkeeping };

    void runCheck()
    {
        switch (m_check) {
        case CurrentAccount: return checkCurrentAccount(context, m_account.trimmed());
        case TransferAccounts: return checkTransferAccounts(context, m_account.trimmed());
        default: return checkBookkeeping(context);
        }
    }

    int m_check = CurrentAccount;
    QString m_account = "311";
};

/// The other windows hold tables that this work needs for itself.
void closeOtherForms(Context& context)
{
    if (context.desk)
        context.desk->releaseAll();
}

// A first argument of 2 opens the year-end form and anything else the monthly one. The cards are
// run from here, after `openForm` has returned, and not from inside the form.
void zar(Context& context, const Arguments& arguments)
{
    closeOtherForms(context);
    if (arguments[0].integer(1) == 2) {
        openForm("zar", std::make_unique<YearEndForm>(context));
        return;
    }
    const bool wantsCards = openForm("zar", std::make_unique<MonthlyClosingForm>(context)).isGiven();
    if (wantsCards)
        context.run("kart_kuk");
}

// Wraps a program so that the desk's windows are released before it starts. The pointer is
// captured by value, since the returned function is called long after this one has ended.
auto alone(void (*program)(Context&))
{
    return [program](Context& context) {
        closeOtherForms(context);
        program(context);
    };
}

} // namespace

// `zar` releases the other windows itself, so it needs no `alone`; `nyit` and the checks are added
// without that step.
void addClosingForms(Catalogue& catalogue)
{
    catalogue.add("zar", zar);
    addForm<ChecksForm>(catalogue, "logell");
    catalogue.add("nyit", nyit);
    catalogue.add("urit", alone(urit));
    catalogue.add("ujra", alone(ujra));
    catalogue.add("folyo_close", alone(folyo_close));
}

} // namespace talvoro
