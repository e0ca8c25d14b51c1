#pragma once

#include "class/a_form.h"
#include "rows/afak.h"

#include <span>

namespace talvoro {

/// A ledger account's number. Enter in the empty box, and leaving it with an account that cannot be posted to,
/// open the chart of accounts. When nothing is chosen there, what was typed stays: lists take it as a prefix,
/// unless the box takes only postable accounts.
class AccountBox : public TextBox {
public:
    AccountBox(a_form& form, Binding binding);

    /// Narrows the list, not what may be typed. It is asked at each use.
    AccountBox& offering(std::function<Filter()> filter);
    AccountBox& offering(const QString& condition);
    /// Enter in the empty box only moves on.
    AccountBox& mayStayEmpty();
    /// For a voucher's line: an account that the chart lacks, or a collector, is not kept. When the list is
    /// left without a pick the box is emptied, and the focus stays in it.
    AccountBox& postableOnly();
    bool isPostable() const;

    /// Of the account in the box; empty when the chart does not hold it.
    QString accountName() const;
    /// Opens the list; false when no account was taken.
    bool pick();

protected:
    bool accepts(Leaving how) override;
    bool takesKey(const QKeySequence& key) override;

private:
    std::optional<Record> account() const;

    Table m_chart;
    std::function<Filter()> m_filter;
    bool m_asksWhenEmpty = true;
    bool m_keepsOnlyPostable = false;
};

/// A date with its spinner. Saturdays and Sundays are red, and a day before 1900 is refused.
class DateBox : public TextBox {
public:
    /// An empty date becomes today.
    DateBox(a_form& form, Binding binding);

protected:
    void showValue(const Value& value, bool editable) override;
    bool accepts(Leaving how) override;
};

AccountBox& dvk_foksz(std::derived_from<a_form> auto& form, auto&& source)
{
    return *new AccountBox(form, form.bind(source));
}

DateBox& dvkdate(std::derived_from<a_form> auto& form, auto&& source)
{
    return *new DateBox(form, form.bind(source));
}

/// The VAT codes to choose from by their names, for a box that stores the code. `withBlank` offers no code
/// first.
std::vector<Choice> vatCodeChoices(std::span<const Row<Afak>> codes, bool withBlank);

/// Lists a field of the rows of `table`, a member of the form. It shows the handle's row, and choosing an item
/// moves the handle there.
ComboBox& dvkcombo2(a_form& form, Table& table, const QString& field);

} // namespace talvoro
