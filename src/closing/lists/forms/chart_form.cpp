#include "class/graf_form.h"
#include "closing/lists/forms/entries.h"
#include "closing/lists/rules/management_charts.h"
#include "platform/desktop/path.h"

namespace talvoro {

namespace {

class vez_inf : public graf_form {
public:
    explicit vez_inf(Context& context)
        : graf_form(context, "Vezetői információk",
                    nuse<Grafikon>(context, joinPath(context.riportpath, "grafikon")))
    {}

private:
    std::optional<QString> query_2() override
    {
        return chartData(context, fromRecord<Grafikon>(grafikon.record()), tol, ig);
    }
};

} // namespace

void addChartForm(Catalogue& catalogue)
{
    addForm<vez_inf>(catalogue, "vez_inf");
}

} // namespace talvoro
