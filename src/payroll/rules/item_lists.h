#pragma once

#include "framework/tables.h"
#include "payroll/rules/employee_month.h"
#include "rows/berjov.h"
#include "rows/berlev.h"
#include "rows/berlevt.h"
#include "rows/berpot.h"
#include "rows/blevon_sor.h"
#include "rows/potlek_sor.h"

// A month's allowances and deductions are edited as a list, which replaces the stored items as a whole. What
// another workstation has stored of them since the list was read refuses the save, lest it be replaced unseen.

namespace talvoro {

/// Lines that end in an empty one for the next entry.
template <RowStruct Line>
struct WorkingList {
    std::vector<Line> lines;
    int current = 0;

    Line& line() { return lines[current]; }

    void startNextLine()
    {
        if (lines.empty() || !lines.back().pkod.isEmpty())
            lines.emplace_back();
        current = int(lines.size()) - 1;
    }

    void removeLine()
    {
        if (line().pkod.isEmpty())
            return;
        lines.erase(lines.begin() + current);
        startNextLine();
    }

    /// The first line that has a code but nothing that a save would keep; none when every such line is kept.
    template <typename Kept>
    std::optional<int> firstDropped(Kept isKept) const
    {
        for (int index = 0; index < std::ssize(lines); ++index)
            if (!lines[index].pkod.isEmpty() && !isKept(lines[index]))
                return index;
        return std::nullopt;
    }
};

class AllowanceList : public WorkingList<PotlekSor> {
public:
    AllowanceList(Context& context, EmployeeMonth of);

    void takeType(const Berjov& type);
    /// An item without a value is not stored.
    static bool isKept(const PotlekSor& line) { return line.ertek != 0; }
    QString nameOf(const QString& code) const { return types.findOrBlank(code).jov_nev.trimmed(); }
    [[nodiscard]] bool store();
    /// After a refused save: when another workstation has stored the month's items meanwhile, lists them as
    /// they are now, for the user to correct again.
    bool takeStoredAgain();

    const TableOf<Berjov> types;

private:
    void load();

    Context& m_context;
    EmployeeMonth m_of;
    TableOf<Berpot> m_berpot;
    SeenRows m_seen;
};

class DeductionList : public WorkingList<BlevonSor> {
public:
    /// Each line is ticked for the months in which the employee has a deduction of its type.
    DeductionList(Context& context, EmployeeMonth of);

    /// The current line's tick of a month: 1 or 0.
    int& tick(int month);
    void takeType(const Berlevt& type);
    /// A deduction takes an amount or a percentage.
    static bool isKept(const BlevonSor& line) { return line.ertek > 0 || line.szaz > 0; }
    QString nameOf(const QString& code) const { return types.findOrBlank(code).lev_nev.trimmed(); }
    /// The whole list goes into each month, from the list's own on, that is ticked on the current line.
    [[nodiscard]] bool store();
    /// After a refused save: when another workstation has stored the employee's deductions meanwhile, lists
    /// them as they are now, for the user to correct again.
    bool takeStoredAgain();

    const TableOf<Berlevt> types;

private:
    void load();
    void replaceMonth(Change& change, const QString& ho) const;

    Context& m_context;
    EmployeeMonth m_of;
    TableOf<Berlev> m_berlev;
    SeenRows m_seen;
};

} // namespace talvoro
