/*
 * Edits the casual work occasions of an employee, opened for the employee and month in its
 * arguments. Leaving a day box checks the day, counts the length and computes kozteher anew. A
 * save repeats the day checks, then tests the limits and draws the number under the table's lock.
 * After each insert, deletion or change, the totals of the affected month are computed again in
 * the same Change.
 */
#include "class/a_formk.h"
#include "payroll/forms/entries.h"
#include "payroll/forms/month_box.h"
#include "payroll/rules/casual_work.h"

namespace talvoro {

namespace {

class CasualWorkForm : public a_formk<Alkalmi> {
public:
    CasualWorkForm(Context& context, const Arguments& arguments)
        : a_formk(context, "Alkalmi munkavállalás"), m_of{arguments[0].text(),
                                                          twoDigitMonth(arguments[1].text())}
    {
        // Looks for an occasion of this month first, and falls back to a search by the employee
        // alone when locate returns 0.
        const RecordNumber ofMonth = _tabla.locate(Alkalmi::by::kód, m_of.key());
        startAt(ofMonth != 0 ? ofMonth : _tabla.locate(Alkalmi::by::kód, m_of.szekod));
        // clang-format off
        Form{field(t.szekod), br,
             Across{monthBox(*this, t.ho), field(t.alkalom).readOnly()}, br,
             Across{m_firstDay = &field(t.nap1).onLeave([this] { return leaveFirstDay(); }),
                    m_lastDay = &field(t.nap2).onLeave([this] { leaveLastDay(); }),
                    field(t.nap3).skipTab()}, br,
             field(t.aosszeg), br,
             field(t.jelleg).onLeave([this] { computeBurden(); }), br,
             field(t.kozteher).readOnly(), br,
             field(t.kozep)}.attachTo(this);
        // clang-format on
    }

    bool ujtetel() override
    {
        // The check belongs to the start of a new occasion, so it is skipped while one is already
        // being edited.
        if (!isEditing())
            checkMayStartOccasion(_tabla, m_of);
        return a_formk::ujtetel();
    }

    bool duplikal() override
    {
        if (!a_formk::duplikal())
            return false;
        // The copy would otherwise carry the number of the occasion it was made from.
        takeNextNumber();
        return true;
    }

    void riport() override { context.run("leker", {"alkalmi", "alkalmi", "alkalmi"}); }

private:
    void set_default() override
    {
        t.szekod = m_of.szekod;
        t.ho = m_of.ho;
        takeNextNumber();
    }

    bool leaveFirstDay()
    {
        if (t.nap1 == 0) {
            context.status("Írja be az alkalom első napját!");
            return false;
        }
        checkDayExists(t, t.nap1, context.year());
        // An empty last day is taken as a one-day occasion; one already typed is left alone.
        if (t.nap2 == 0)
            t.nap2 = t.nap1;
        countDays();
        return true;
    }

    void leaveLastDay()
    {
        if (t.nap2 > 0)
            checkDayExists(t, t.nap2, context.year());
        checkLength(t);
        countDays();
    }

    void countDays()
    {
        // Both ends count: from day 5 to day 7 is 7 - 5 + 1 = 3 days. kozteher is computed after
        // this, so that it follows the new length.
        t.nap3 = t.nap2 - t.nap1 + 1;
        computeBurden();
    }

    void computeBurden() { t.kozteher = koztsz(t, context.year()); }
    // The number shown while typing is provisional, since another workstation may take it first;
    // fogas draws it again.
    void takeNextNumber() { t.alkalom = nextOccasionNumber(_tabla, t.szekod); }

    /// A day that makes no occasion takes the focus back, for the user to correct it: the first day when it is
    /// not in the month, else the last.
    bool before_save() override
    {
        // Runs one check and, on a Failure, moves the focus to its box before passing the same
        // exception on, so the save still stops.
        const auto checkedIn = [](Box& box, const std::function<void()>& check) {
            try {
                check();
            } catch (const Failure&) {
                box.focus();
                throw;
            }
        };
        checkedIn(*m_firstDay, [this] { checkDayExists(t, t.nap1, context.year()); });
        checkedIn(*m_lastDay, [this] { checkDays(t, context.year()); });
        // Computed once more from the days that have just passed the checks, so the stored amount
        // does not depend on which boxes were left.
        computeBurden();
        return true;
    }

    /// Under the table's lock, so that two workstations neither pass a limit nor draw one number together.
    bool fogas(Change& change) override
    {
        change.flc(_tabla);
        checkLimits(_tabla, t);
        takeNextNumber();
        return true;
    }

    void after_insert(Change& change) override { total(change, t); }
    void after_delete(Change& change) override { total(change, t); }
    void after_modify(Change& change) override
    {
        // An edit may move the occasion to another month or employee. When it goes from month 3 to
        // month 4, both totals have to be computed again.
        total(change, _back);
        total(change, t);
    }

    void total(Change& change, const Alkalmi& occasion)
    {
        // The key comes from the occasion itself and not from m_of, because the form can also edit
        // records outside the month it was opened for.
        totalCasualWork(change, _tabla, m_ber, {occasion.szekod, occasion.ho});
    }

    EmployeeMonth m_of;
    TableOf<Ber> m_ber = nuse<Ber>(context);
    // Both are set while the constructor lays out the form, and before_save relies on them to
    // place the focus.
    Box* m_firstDay = nullptr;
    Box* m_lastDay = nullptr;
};

} // namespace

void addCasualWorkForm(Catalogue& catalogue)
{
    addForm<CasualWorkForm>(catalogue, "alkalmi");
}

} // namespace talvoro
