/*
 * Two windows edit an employee's allowance lines and deduction lines for a month in a working list
 * and save the list as a whole. The shared template holds that list, the code box and the buttons,
 * while each derived form adds its grid and value boxes, which act on whichever line is current.
 * Leaving the code box demands a code, and leaving an amount box that is filled in starts the next
 * line. Storing first asks about a line the save would drop, and for that the derived constructor
 * must have set the pointer to its value box.
 */
#include "class/a_form.h"
#include "class/dialogs.h"
#include "payroll/forms/entries.h"
#include "payroll/rules/item_lists.h"
#include "payroll/rules/year_tables.h"

namespace talvoro {

namespace {

/// A working list above the boxes of its current line. It takes an employee's code and a month.
template <typename List, RowStruct Line>
class ItemListForm : public a_form {
protected:
    // The month goes through twoDigitMonth, so that "3" and "03" open the same list.
    ItemListForm(Context& context, const QString& caption, const Arguments& arguments)
        : a_form(context, caption),
          list(context, {arguments[0].text("001"), twoDigitMonth(arguments[1].text("01"))})
    {}

    template <typename T>
    TextBox& lineBox(T Line::*member)
    {
        // The line is asked for through a function instead of being held by reference, so the box
        // keeps to the current line when list.current moves.
        return a_textbox(bind<Line>([this]() -> Line& { return list.line(); }, member));
    }

    Box& codeBox(Grid& grid)
    {
        // A list given up leaves the code to be typed: entry going on would take the next keys as the value of
        // a line without a code.
        Box& box = lineBox(&Line::pkod).withButton([this] { pickType(); }).onLeave([this] {
            if (list.line().pkod.isEmpty())
                pickType();
            // Read a second time because the picker may just have filled the code in.
            return !list.line().pkod.isEmpty();
        });
        grid.rowsShown(8).skipTab().steeredFrom(box);
        return box;
    }

    /// Of the code in the box, which need not be a known one.
    auto type() { return list.types.findOrBlank(list.line().pkod); }

    Item buttons()
    {
        return Across{stretch, a_btn("&Tárol", [this] { store(); }).primary(),
                      a_btn("Tö&röl", [this] { list.removeLine(); }).skipTab(), a_btn_cancel().skipTab()};
    }

    // The grid and the boxes of a derived form work on this list; as a base class member it exists
    // before their constructors build them.
    List list;
    /// Where a line that would be dropped for want of a value is completed.
    Box* valueBox = nullptr;

private:
    void pickType()
    {
        // A choice given up yields nothing and leaves the line as it was. The first dereference
        // opens the result, the second reaches the record in it.
        if (const auto chosen = ker_form(context, list.types))
            list.takeType(**chosen);
    }

    void store()
    {
        // The question comes before anything is written, so a "no" leaves the stored list
        // untouched.
        if (!keepsWhatWasTyped())
            return;
        if (list.store())
            release();
        else
            list.takeStoredAgain();
    }

    /// A line with a code and without a value would be dropped by the save: the user says whether it may.
    bool keepsWhatWasTyped()
    {
        // The result is an index, tested for being there and not for its value: the first line,
        // index 0, counts as found.
        const std::optional<int> dropped = list.firstDropped(&List::isKept);
        if (!dropped)
            return true;
        const QString code = list.lines[*dropped].pkod;
        if (context.confirm("Érték nélkül nem tárolom ezt a tételt: " + code + " " + list.nameOf(code)
                                + ". Tárolhatom a listát nélküle?",
                            Icon::QuestionDefaultNo))
            return true;
        // The line becomes current before the refresh, so that the boxes already show it when the
        // focus arrives.
        list.current = *dropped;
        refresh();
        valueBox->focus();
        return false;
    }
};

class AllowanceForm : public ItemListForm<AllowanceList, PotlekSor> {
public:
    AllowanceForm(Context& context, const Arguments& arguments)
        : ItemListForm(context, "Bérpótlékok", arguments)
    {
        // The grid has to exist before the boxes, because codeBox ties it to the code box.
        Grid& grid = a_kgrid(list.lines, list.current, {"pkod", "pnev", "me", "ertek", "szamfejt"});
        Down{grid,
             Across{codeBox(grid), shown([this] { return type().jov_nev; }).width(25),
                    shown([this] { return type().jov_me; }).width(3), valueBox()},
             buttons()}
            .attachTo(this);
    }

private:
    Box& valueBox()
    {
        // The mask is worked out from the unit of the current line: "óra", in capitals or not,
        // allows 12.50, and other units take whole amounts up to 99,999,999.
        Box& box =
            lineBox(&PotlekSor::ertek)
                .maskFrom([this] { return Mask(list.line().me.toLower() == "óra" ? "999.99" : "99,999,999"); })
                .width(10)
                .onLeave([this] {
                    if (list.line().ertek != 0)
                        list.startNextLine();
                });
        // Qualified because this class has a method of the same name, which hides the member of
        // the template.
        ItemListForm::valueBox = &box;
        return box;
    }
};

class DeductionForm : public ItemListForm<DeductionList, BlevonSor> {
public:
    DeductionForm(Context& context, const Arguments& arguments) : ItemListForm(context, "Levonások", arguments)
    {
        Grid& grid = listGrid();
        // The assignment among the boxes places the value box and at the same time makes it known
        // to keepsWhatWasTyped.
        Down{grid,
             Across{codeBox(grid), shown([this] { return type().lev_nev; }).width(25),
                    *(valueBox = &amountBox(&BlevonSor::ertek).mask("99,999,999").skipTab()),
                    amountBox(&BlevonSor::szaz).caption("Százalék")},
             Group("Tárolás ezekbe a hónapokba", monthTicks()), buttons()}
            .attachTo(this);
    }

private:
    Grid& listGrid()
    {
        Columns columns{"pkod", {"pnev", {}, 18}, "szaz", "ertek", "szamfejt"};
        QStringList ticks;
        // Adds the columns n1 to n12. emplace_back returns the name just added, so one expression
        // feeds both the tick names and the columns.
        for (int month = 1; month <= 12; ++month)
            columns.emplace_back(ticks.emplace_back(u'n' + QString::number(month)), QString(), 1);
        Grid& grid = a_kgrid(list.lines, list.current, columns);
        for (const QString& tick : ticks)
            grid.ticked(tick);
        return grid;
    }

    Box& amountBox(Money BlevonSor::*amount)
    {
        // Serves the value and the percentage alike: either one above zero completes the line.
        // Each box looks only at its own amount.
        return lineBox(amount).onLeave([this, amount] {
            if (list.line().*amount > 0)
                list.startNextLine();
        });
    }

    Item monthTicks()
    {
        std::vector<Item> ticks;
        for (int month = 1;
             const char* name : {"Január", "Február", "Március", "Április", "Május", "Június", "Július",
                                 "Augusztus", "Szeptember", "Október", "Noverber", "December"}) {
            // The month is tested before it is stepped, so a row ends after the 6th and the 12th
            // box.
            ticks.emplace_back(a_check(tickOf(month), name));
            if (month++ % 6 == 0)
                ticks.push_back(br);
        }
        // Clearing this box clears all twelve months, just as ticking it ticks them. A month
        // changed by hand does not change this box.
        ticks.emplace_back(a_check(m_all, "Mind").onChange([this] {
            for (int month = 1; month <= 12; ++month)
                list.tick(month) = m_all;
        }));
        return Form(ticks);
    }

    Binding tickOf(int month)
    {
        return {[this, month] { return Value(list.tick(month) == 1); },
                [this, month](const Value& ticked) { list.tick(month) = ticked.logical(); },
                plainField<bool>()};
    }

    bool m_all = false;
};

} // namespace

void addItemListForms(Catalogue& catalogue)
{
    addForm<AllowanceForm>(catalogue, "potlek");
    addForm<DeductionForm>(catalogue, "blevon");
}

} // namespace talvoro
