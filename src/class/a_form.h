#pragma once

#include "class/boxes.h"
#include "class/grid.h"
#include "class/layout.h"
#include "framework/tables.h"

class QVBoxLayout;

namespace talvoro {

class Desk;

/// A window on the desk.
///
/// Its constructor is the load step: it opens its tables as members, lays out its boxes, and refuses to open by
/// throwing a `Failure` (or `Cancelled`). Enter and Tab move on, Shift+Tab and Up go back, Esc leaves. Every
/// action runs under `perform`, so it may throw, and the boxes show the variables again afterwards.
class a_form : public QWidget {
public:
    a_form(Context& context, const QString& caption);
    ~a_form() override;

    Context& context;

    /// Its name in the catalogue, under which its position is remembered.
    QString name() const { return objectName(); }
    QString caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }

    /// Shows it as a modal window and waits. The result is what it was closed with; not given when it was
    /// cancelled.
    Argument exec();
    /// Closes the window, without a result or with one.
    void release();
    void accept(Argument result = true);

    /// Shows the bound variables, and the grids' rows, as they are now; false when a failure was shown instead.
    bool refresh();
    /// Runs an action of this form: shows its failure, then refreshes. False when either failed.
    bool perform(const Action& action);
    /// Leaves the box that was being typed in, as before a button's action; false when it refuses.
    bool finishTyping();
    /// Moves the focus to the next control, or to the first.
    void moveOn();
    void focusFirst();

    const std::vector<Box*>& boxes() const { return m_boxes; }
    bool isModalForm() const { return m_modal; }
    Desk& desk() const { return *context.desk; }

    // Binding.

    /// A variable that outlives the form's boxes. A member of a row given to `describe` brings its dictionary
    /// entry.
    template <Bindable T>
    Binding bind(T& variable)
    {
        if (std::optional<Binding> described = bindDescribed(&variable))
            return *std::move(described);
        return {[&variable] { return Value(variable); },
                [&variable](const Value& value) { variable = valueAs<T>(value); }, plainField<T>()};
    }
    /// A field of whichever row the function gives: `bind([this]() -> Bbiz& { return voucher.line(); },
    /// &Bbiz::afa)`.
    template <RowStruct R, Bindable T>
    Binding bind(std::type_identity_t<std::function<R&()>> row, T R::*member)
    {
        return bindField([row] { return &row(); }, R::type(), context.dictionary.of<R>(), fieldIndex(member));
    }
    static Binding bind(Binding binding) { return binding; }

    template <RowStruct R>
    void describe(R& row)
    {
        describe(&row, R::type(), context.dictionary.of<R>());
    }

    // The controls. `source` is a variable or a `Binding`.

    /// The box that the dictionary asks for: a lookup for a link, a choice, a tick, a memo, or a text box.
    Box& field(auto&& source) { return addField(bind(source)); }
    /// A text box, whatever the dictionary links the field to.
    TextBox& a_textbox(auto&& source) { return *new TextBox(*this, bind(source)); }
    TextBox& a_date(auto&& source) { return a_textbox(source).withSpinner(); }
    /// Over the structure `master`; by default over the field's own link.
    LookupBox& a_ker(auto&& source, const QString& master = {}) { return addLookup(bind(source), master, {}); }
    /// Over a table that the form has opened, such as a yearly one.
    LookupBox& a_ker(auto&& source, const QString& master, const Table& table)
    {
        return addLookup(bind(source), master, table);
    }
    /// `items` as in "Igen,Nem".
    ChoiceBox& a_comker(auto&& source, const QString& items)
    {
        return *new ChoiceBox(*this, bind(source), items.split(u','));
    }
    CheckBox& a_check(auto&& source, const QString& caption = {}) { return addCheck(bind(source), caption); }
    ComboBox& a_combo(auto&& source, std::vector<Choice> choices)
    {
        return *new ComboBox(*this, bind(source), std::move(choices));
    }
    /// `items` as in "LPT1,LPT2". A text stores the item, a number its position from 1.
    ComboBox& a_combo(auto&& source, const QString& items) { return addCombo(bind(source), items.split(u',')); }
    OptionBox& options(auto&& source, const QStringList& captions, Qt::Orientation orientation = Qt::Vertical)
    {
        return *new OptionBox(*this, bind(source), captions, orientation);
    }
    /// A value that is only shown: `shown([this] { return t.osszeg - t.afa; })`.
    template <std::invocable Compute>
    TextBox& shown(Compute compute)
    {
        using T = std::remove_cvref_t<std::invoke_result_t<Compute&>>;
        return *new TextBox(*this, {[compute] { return Value(compute()); }, {}, plainField<T>()});
    }

    /// A text that changes, and a heading.
    QLabel& a_label(std::function<QString()> text);
    static QLabel& heading(const QString& text);

    Button& a_btn(const QString& caption, Action action)
    {
        return *new Button(*this, caption, std::move(action));
    }
    Button& a_btn_ok(Action action) { return a_btn("&Rendben", std::move(action)).primary(); }
    Button& a_btn_cancel(const QString& caption = "&Mégse");

    /// A grid that moves `table`, a member of the form.
    Grid& a_kgrid(Table& table, Columns columns = {});
    /// A grid over the lines that a rule keeps, with the index of the current one.
    template <RowStruct R>
    Grid& a_kgrid(const std::vector<R>& lines, int& current, Columns columns)
    {
        return addLineGrid([&lines] { return Table(Scratch<R>(lines)); }, current, std::move(columns));
    }

    /// Shows or enables any part of the layout while a condition holds.
    Item visibleWhen(Condition condition, const Item& item);
    Item enabledWhen(Condition condition, const Item& item);
    /// Runs at every refresh, before the boxes show their values.
    void onRefresh(std::function<void()> update) { m_updates.push_back(std::move(update)); }

    /// "F7", "Ctrl+N". An action that answers false leaves the key to the control that has the focus.
    void hotKey(const QString& key, Action action);

protected:
    /// Whoever opens it waits until it is closed. A form that is opened from a modal one is always modal.
    void setModal(bool modal = true) { m_modal = modal; }
    /// For a window whose content differs at every opening: its last size is not remembered.
    void sizeToContent() { m_sizesItself = true; }
    /// Forgets that a box was being typed in, when its edit has been given up.
    void abandonTyping() { m_typedIn = nullptr; }
    /// Refuses to open without the right.
    void requireRight(int rights_code);
    /// The form's own pad of the menu bar, which can be used while the form is the active one.
    void setPad(const QString& caption, std::vector<Bar> bars);
    /// Puts a strip, such as a toolbar, above the content.
    void setToolbar(QWidget* strip);
    void describe(void* row, const RowType& type, const Structure& structure);

    /// After the constructor and before the window appears, when the overrides of a subclass work. It may
    /// throw.
    virtual void start() {}
    /// Once the window is on the screen.
    virtual void appeared() {}
    virtual void escape() { release(); }
    /// As the window closes, in whichever way.
    virtual void closing() {}
    /// Lays out what `attachTo` gives.
    virtual void setContent(QWidget* content);

    /// What the form asks of all its boxes, beyond their own conditions.
    virtual bool mayEdit(const Box&) const { return true; }
    virtual bool mayLeave(const Box&, bool onward) { return true; }
    /// Enter in the last box. By default entry goes round to the first.
    virtual void passedLastBox() { focusFirst(); }

private:
    friend class Box;
    friend class Desk;
    friend class Grid;
    friend class Item;

    struct Described {
        void* row;
        const RowType* type;
        const Structure* structure;
    };

    std::optional<Binding> bindDescribed(const void* member) const;
    Box& addField(Binding binding);
    LookupBox& addLookup(Binding binding, const QString& master, Table table);
    CheckBox& addCheck(Binding binding, const QString& caption);
    ComboBox& addCombo(Binding binding, const QStringList& items);
    Grid& addLineGrid(std::function<Table()> lines, int& current, Columns columns);
    /// Gives the indexes of the line grids the rows that their grids stand on.
    void followLineGrids();

    bool handleKey(QKeyEvent* event);
    bool handleNavigation(const QKeySequence& key, QWidget* focused);
    QAbstractButton* buttonWithAccessKey(const QKeySequence& key) const;
    void giveFocusTo(QWidget& control);
    /// The control that the focus goes to when the form is entered; the form itself when none can take it.
    QWidget& firstStop();
    /// A box that the last action made read-only, or a button that it disabled, lets the focus go on.
    void moveFocusOffDeadControl();
    /// Enter passes by some of the controls that Tab stops on.
    void step(QWidget* from, bool onward, bool byEnter);
    void leaveAndStep(QWidget* focused, bool onward, bool byEnter);
    void turnPage(int by);
    bool leave(Box& box, bool onward);

    QVBoxLayout* m_layout;
    std::vector<Box*> m_boxes;
    std::vector<Described> m_described;
    std::vector<std::function<void()>> m_updates;
    std::vector<std::function<void()>> m_lineGridFollowers;
    std::vector<std::pair<QKeySequence, Action>> m_hotKeys;
    Bar m_pad;
    Box* m_typedIn = nullptr;
    Box* m_focusAsked = nullptr;
    Argument m_result;
    int m_performing = 0;
    int m_focusRequests = 0;
    bool m_started = false;
    bool m_sizesItself = false;
    bool m_modal = false;
    bool m_refreshing = false;
};

/// Puts the form on the desk under its catalogue name; for a modal one, waits and gives its result.
Argument openForm(const QString& name, std::unique_ptr<a_form> form);

/// Enters a form in the catalogue. Its constructor takes the context, and the arguments if it wants them;
/// `fixed` come between the two, for one class that serves several entries.
template <std::derived_from<a_form> F, typename... Fixed>
void addForm(Catalogue& catalogue, const QString& name, Fixed... fixed)
{
    catalogue.add(name, [name, fixed...](Context& context, const Arguments& arguments) {
        if constexpr (std::constructible_from<F, Context&, const Fixed&..., const Arguments&>)
            return openForm(name, std::make_unique<F>(context, fixed..., arguments));
        else
            return openForm(name, std::make_unique<F>(context, fixed...));
    });
}

} // namespace talvoro
