/*
 * Times opening a record form and going to its last row, on a million rows and on a thousand. The
 * table is filled and the desk shown before the clock starts. Each run opens a new form, moves to
 * the end, draws, checks the record number and releases the form.
 */
#include "comparison.h"

#include "class/a_formk.h"
#include "class/look.h"
#include "class/screen.h"
#include "rows/setup.h"

namespace talvoro::bench {
namespace {

class ParameterForm : public a_formk<Setup> {
public:
    explicit ParameterForm(Context& context) : a_formk(context, "Paraméterek")
    {
        setOrder({});
        startAt(1);
    }

    RecordNumber row() const { return _tabla.recordNumber(); }
};

void fillTable(Context& context, int rows)
{
    Change change(context.workstation);
    const TableOf<Setup> table = change.create<Setup>(tablePath<Setup>(context));
    // In base 36 the codes stay short: row 999,999 becomes "lflr".
    for (int row = 0; row < rows; ++row)
        change.add(table, {.kod = QString::number(row, 36), .tip = "N", .ertek = QString::number(row)});
    change.commit();
}

double secondsToOpenAndReachTheEnd(int rows)
{
    const WorkFolder folder;
    Screen screen;
    Context& context = screen.context;
    context.programpath = context.datapath = folder.path();
    fillTable(context, rows);
    screen.desk.show();

    return bestSecondsOf(10, [&] {
        // Keeps a run from profiting by a table left over from the one before.
        context.workstation.forgetClosedTables();
        auto opened = std::make_unique<ParameterForm>(context);
        // Taken before the move below, after which `opened` is empty.
        ParameterForm& form = *opened;
        openForm({}, std::move(opened));
        form.showGrid(true);
        form.perform([&] { form.vege(); });
        // Grabbing the desk renders it, so drawing is part of the time.
        require(!screen.desk.grab().isNull() && form.row() == rows, "the last row is shown");
        form.release();
    });
}

const Comparison recordForm("record form opened and at its last row: a million rows over a thousand", 2, [] {
    look::apply();
    return ratioOf(secondsToOpenAndReachTheEnd(1'000'000), secondsToOpenAndReachTheEnd(1'000));
});

} // namespace
} // namespace talvoro::bench
