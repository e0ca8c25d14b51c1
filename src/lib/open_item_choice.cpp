/*
 * Copies a partner's open items into an in-memory table, shows them in the search dialog and turns
 * the picked row back into a `Folyo`. With no items the dialog does not open.
 */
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
    // A picked item is booked in whole forints, so the list shows the amounts that the voucher will take.
    const auto forints = [&items](const QString& field, const QString& header) {
        // The rounding is done for display only: the rows keep their exact amounts, and the
        // returned item carries those. The field's position is looked up once, not for each row.
        return Column([at = items.layout().indexOf(field)](
                          const Record& item) -> Value { return roundToWhole(item[at].number()); },
                      header, 11, Mask("999,999,999"));
    };
    // The two amount fields change places with `ofCustomer`, so "Bruttó" is the debit for a
    // customer and the credit for a supplier.
    const Columns columns{{"szlahiv", "Számlaszám"},
                          {"kelt", "Telj.kelt"},
                          forints(ofCustomer ? "tartozik" : "kovetel", "Bruttó"),
                          forints(ofCustomer ? "kovetel" : "tartozik", "Fizetve"),
                          {"fizhat", "Fiz.hat"},
                          {"fizmod", "Fiz.mód"}};
    const std::optional<Found> picked = dvk_ker_form(context, items, {.columns = columns});
    return picked ? std::optional(fromRecord<Folyo>(picked->row)) : std::nullopt;
}

} // namespace talvoro
