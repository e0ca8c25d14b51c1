/*
 * Opens the window of management charts over the `grafikon` table in the report folder. The base
 * form keeps the list of charts and the period, and asks for data through `query_2`, which hands
 * the current chart and the period to `chartData`.
 */
#include "class/graf_form.h"
#include "closing/lists/forms/entries.h"
#include "closing/lists/rules/management_charts.h"
#include "platform/desktop/path.h"
#include "rows/ceg.h"
#include "rows/fejek.h"
#include "rows/karton.h"
#include "rows/szallito.h"
#include "rows/tetel.h"
#include "rows/vevo.h"

namespace talvoro {

namespace {

class vez_inf : public graf_form {
public:
    explicit vez_inf(Context& context)
        : graf_form(context, "Vezetői információk",
                    nuse<Grafikon>(context, joinPath(context.riportpath, "grafikon")))
    {}

private:
    // The chart is the record on which `grafikon` stands at the time of the call. An empty result
    // of `chartData` is passed on as it is.
    std::optional<QString> query_2() override
    {
        return chartData(context, fromRecord<Grafikon>(grafikon.record()), tol, ig);
    }

    // The charts read them; without any of them the window does not open.
    const TableOf<Ceg> m_ceg = nuse<Ceg>(context);
    const TableOf<Vevo> m_vevo = nuse<Vevo>(context);
    const TableOf<Karton> m_karton = nuse<Karton>(context);
    const TableOf<Szallito> m_szallito = nuse<Szallito>(context);
    const TableOf<Tetel> m_tetel = nuse<Tetel>(context);
    const TableOf<Fejek> m_fejek = nuse<Fejek>(context);
};

} // namespace

void addChartForm(Catalogue& catalogue)
{
    addForm<vez_inf>(catalogue, "vez_inf");
}

} // namespace talvoro
