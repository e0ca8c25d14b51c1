#include "lib/open_item_choice.h"

#include "lib/dvk_ker_form.h"

namespace talvoro {

std::optional<Folyo> chooseOpenItem(Context& context, const Scratch<Folyo>& open, bool ofCustomer)
{
    if (open.recordCount() == 0)
        return std::nullopt;
    Table items = Table::inMemory({open.layout(), {{"számlaszám", {"szlahiv"}}}});
    open.forEach([&](const Record& item) { items.append(item); });
    items.first();
    const Columns columns{{"szlahiv", "Számlaszám"},
                          {"kelt", "Telj.kelt"},
                          {ofCustomer ? "tartozik" : "kovetel", "Bruttó"},
                          {ofCustomer ? "kovetel" : "tartozik", "Fizetve"},
                          {"fizhat", "Fiz.hat"},
                          {"fizmod", "Fiz.mód"}};
    const std::optional<Found> picked = dvk_ker_form(context, items, {.columns = columns});
    return picked ? std::optional(fromRecord<Folyo>(picked->row)) : std::nullopt;
}

} // namespace talvoro
