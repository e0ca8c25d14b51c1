/*
 * The account box, the date box, a combo box that steers a table handle, and the choices for VAT
 * codes. The account box keeps its own handle on the chart and checks its text against it on
 * leaving; a pick from the search dialog is put into the box with `edited`. The combo box follows
 * its table through the form's refresh, so the table must outlive the form's use of it.
 */
#include "lib/dvk_boxes.h"

#include "class/look.h"
#include "lib/dvk_ker_form.h"

#include <QLineEdit>
#include <QToolButton>

namespace talvoro {

namespace {

bool isPostableAccount(const Record& account)
{
    // Only the mark "G" bars posting; an empty or different mark counts as postable.
    return account["gyujto_jel"].text() != "G";
}

} // namespace

AccountBox::AccountBox(a_form& form, Binding binding)
    : TextBox(form, std::move(binding)), m_chart(nuse(form.context, form.context.dictionary["sztukor"]))
{
    mask("99999999").withButton([this] { pick(); });
    // Must come after `withButton`, which supplies the button looked up here. A right click on it
    // empties the box.
    QToolButton* button = findChild<QToolButton*>();
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(button, &QWidget::customContextMenuRequested, this,
            [this, &form] { form.perform([this] { edited(QString()); }); });
}

AccountBox& AccountBox::offering(std::function<Filter()> filter)
{
    m_filter = std::move(filter);
    return *this;
}

AccountBox& AccountBox::offering(const QString& condition)
{
    // The condition is parsed once, against the chart's layout, and the same filter then serves at
    // each use.
    return offering([filter = Filter::parse(condition, m_chart.layout())] { return filter; });
}

AccountBox& AccountBox::mayStayEmpty()
{
    m_asksWhenEmpty = false;
    return *this;
}

AccountBox& AccountBox::postableOnly()
{
    m_keepsOnlyPostable = true;
    return *this;
}

bool AccountBox::isPostable() const
{
    const std::optional<Record> found = account();
    return found && isPostableAccount(*found);
}

std::optional<Record> AccountBox::account() const
{
    // The filter of `offering` has no say here, since `pick` sets it on a copy of the handle. A
    // typed account outside the offered list is therefore still found.
    return m_chart.recordAt(m_chart.locate(Order::numbered(1), value()));
}

QString AccountBox::accountName() const
{
    const std::optional<Record> found = account();
    return found ? (*found)["neve"].text() : QString();
}

bool AccountBox::pick()
{
    Context& context = form().context;
    Table offered = m_chart;
    offered.setFilter(m_filter ? m_filter() : Filter());
    const std::optional<Found> found = dvk_ker_form(context, offered, {.near = value()});
    if (!found)
        return false;
    // The list may offer collectors too. Choosing one counts as no pick, and the box keeps its
    // text.
    if (!isPostableAccount(found->row)) {
        context.status("Gyűjtőre nem könyvelhet!");
        return false;
    }
    edited(found->row["szszam"]);
    return true;
}

bool AccountBox::accepts(Leaving how)
{
    // The order of the tests matters: the list opens only for a filled box whose account is
    // unknown or a collector. After a successful pick the base class checks the new value, not the
    // typed one.
    if (isempty(value()) || isPostable() || pick() || !m_keepsOnlyPostable)
        return TextBox::accepts(how);
    // An account that the chart lacks would be left out of the posting, and so out of the trial balance.
    edited(Value::blank(binding().field.valueType()));
    // The box is empty by now, so the next attempt to leave it passes the first test above.
    return false;
}

bool AccountBox::takesKey(const QKeySequence& key)
{
    if (key == QKeySequence(Qt::Key_Return) && m_asksWhenEmpty && isEditable() && isempty(value()))
        form().perform([this] { pick(); });
    return TextBox::takesKey(key);
}

DateBox::DateBox(a_form& form, Binding binding) : TextBox(form, binding)
{
    withSpinner();
    // A binding without a setter has nowhere to store a default and stays empty.
    if (binding.set && isempty(value()))
        binding.set(form.context.today());
}

void DateBox::showValue(const Value& value, bool editable)
{
    TextBox::showValue(value, editable);
    const QString style = value.date().isWeekend() ? "QLineEdit { color: " + look::alert.name() + " }" : "";
    // Setting a style sheet makes Qt style the widget again, so it is done only when the colour
    // changes.
    if (editor()->styleSheet() != style)
        editor()->setStyleSheet(style);
}

bool DateBox::accepts(Leaving how)
{
    if (!TextBox::accepts(how))
        return false;
    const Date date = value().date();
    // An empty date passes, and so does 1 January 1900; the day before it is refused.
    return date.isEmpty() || date >= Date(1900, 1, 1)
           || form().context.refuse("Túl régi dátumot adott meg:" + date.text(), Icon::Warning);
}

ComboBox& dvkcombo2(a_form& form, Table& table, const QString& field)
{
    const Binding position{[&table] { return Value(table.recordNumber()); },
                           [&table](const Value& row) { table.goTo(row.number().toInt()); },
                           plainField<RecordNumber>()};
    ComboBox& box = form.a_combo(position, std::vector<Choice>());
    form.onRefresh([&box, &table, field, listed = std::optional<std::uint64_t>()]() mutable {
        // `exchange` stores the new revision and gives the old one. At the first refresh `listed`
        // is empty and equals no revision, so the list is built then, and later only after the
        // table has changed.
        if (std::exchange(listed, table.revision()) == table.revision())
            return;
        std::vector<Choice> choices;
        table.forEach([&](const Record& row) { choices.push_back({row[field].text(), row.number()}); });
        box.setChoices(std::move(choices));
    });
    return box;
}

std::vector<Choice> vatCodeChoices(std::span<const Row<Afak>> codes, bool withBlank)
{
    std::vector<Choice> choices;
    if (withBlank)
        choices.push_back({"", ""});
    for (const Row<Afak>& code : codes)
        choices.push_back({code->afanev, code->kod});
    return choices;
}

} // namespace talvoro
