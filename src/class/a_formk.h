#pragma once

#include "class/a_form.h"

class QStackedWidget;

namespace talvoro {

class RecordChecks;

enum class EditMode { Browse = 'N', New = 'U', Modify = 'M', Duplicate = 'D' };

/// All of `a_formk` that does not depend on the row struct.
class RecordForm : public a_form {
public:
    EditMode editmode() const { return m_mode; }
    bool isAdding() const { return m_mode == EditMode::New || m_mode == EditMode::Duplicate; }
    bool isEditing() const { return m_mode != EditMode::Browse; }
    const Structure& structure() const { return m_structure; }

    // The toolbar's actions. A form may replace those that are virtual.

    void eleje();
    virtual bool elore();
    virtual bool hatra();
    void vege();
    virtual bool ujtetel();
    virtual bool duplikal();
    virtual bool javit();
    virtual bool torol();
    /// Checks and stores the edit record.
    bool rogzit();
    void edit_undo();
    void keres();
    void szur();
    void sorrend();
    /// Prints the layout of the structure's name over the rows that the form lists.
    virtual void riport();
    virtual void leker();

    /// Copies the current row into `t` and `_back`. It runs whenever the shown row changes; an override calls
    /// it first.
    virtual void egysorbe();

    void showGrid(bool grid);
    bool showsGrid() const;

protected:
    struct EditRows {
        const RowType& type;
        void* t;
        void* back;
        Table& table;
    };

    RecordForm(Context& context, const QString& caption, const Structure& structure, const QString& table,
               EditRows rows);

    // Settings, for the constructor.

    bool ask_before_add = false;
    bool ask_before_del = true;
    bool add_again = false;
    /// Refuses to open without the right, and guards the actions.
    void setRightsCode(int rights_code);
    /// The caption before the row count.
    void setOwnCaption(const QString& caption) { m_caption = caption; }
    /// Rows that the form never shows, whatever filter the user sets.
    void setStandingFilter(Filter filter);
    /// Starts in this order, whatever order it was left in.
    void setOrder(const Order& order);
    /// Starts on this row, wherever it was left; on an empty record for 0.
    void startAt(RecordNumber number) { m_startAt = number; }

    struct Parent {
        QString form;     ///< its catalogue name
        QString join_key; ///< the field of this form's rows that holds the parent's key
        Value parent_id;  ///< the key to start with; when it is blank, that of the open parent form
        Order order = Order::numbered(1); ///< a tag that begins with the join key
        QString parentField;              ///< when the parent's key field has another name

        const QString& keyField() const { return parentField.isEmpty() ? join_key : parentField; }
    };
    /// Makes this a child form: it lists the rows of one parent, gives new rows that key, follows the parent
    /// form to other rows, refreshes it after a change and closes with it. Without any parent key it lists
    /// every row.
    void setParentForm(Parent parent);
    /// For work of its own that has changed the parent's row.
    void refreshParent();
    const Value& parent_id() const { return m_parent.parent_id; }

    Grid& grid() const { return *m_grid; }
    /// Closes the window and, at once, its table and its lookups' masters: for work that needs them
    /// exclusively.
    void releaseWithTables();

    // Hooks. These may ask the user; false stops the action.

    /// A new record has the dictionary's defaults and its parent's key; this may add more.
    virtual void set_default() {}
    /// After the dictionary's checks: before any save, and then before that of a new or duplicated record.
    virtual bool before_save() { return true; }
    virtual bool before_insert() { return true; }
    virtual bool before_mod() { return true; }
    virtual bool before_del() { return true; }

    // These run inside the record's `Change`, so they ask nothing, and a `Failure` undoes the whole save.
    // `_tabla` stands on the stored row, and `_back` is the row as it was.

    /// Before a new record is appended: the place to draw its number.
    virtual bool fogas(Change&) { return true; }
    virtual void after_insert(Change&) {}
    virtual void after_modify(Change&) {}
    /// `t` is the deleted row.
    virtual void after_delete(Change&) {}

    /// After the commit, while `_back` still is the row as it was. It may ask.
    virtual void saved(EditMode) {}

    void start() override;
    void escape() override;
    void closing() override;
    void setContent(QWidget* content) override;
    bool mayEdit(const Box& box) const override;
    bool mayLeave(const Box& box, bool onward) override;
    void passedLastBox() override;

    /// Shows the refusal when the user lacks the right.
    bool hasRight(Right right);

private:
    struct Tool;
    static const std::vector<Tool>& tools();
    QWidget* makeToolbar();
    bool mayUse(const Tool& tool) const;
    void addHotKeys();

    Record editRecord() const { return m_rows.type.toRecord(m_rows.t); }
    std::optional<int> fieldOf(const Box& box) const;
    void setEditRecord(const Record& record);
    bool rereadRow();
    void beginAdding(EditMode mode, Record record);
    void beginEditing(EditMode mode);
    RecordChecks checks() const;
    void checkKeysUnderLock(Change& change) const;
    bool passesChecks();
    bool store();
    /// The row being modified, as the user was shown it.
    SeenRows shownRow() const;
    void insert(Change& change);
    void modify(Change& change);

    Table withoutHiddenFields(const Table& rows) const;
    void applyFilters();
    Filter ownFilter() const;
    void layOutEveryField();
    void restoreState();
    void follow(const Value& parentKey);
    void catchUpWithParent();
    RecordForm* parentForm() const;
    std::vector<RecordForm*> childForms() const;
    Value keyFor(const RecordForm& child) const;

    const Structure& m_structure;
    EditRows m_rows;
    QString m_caption;
    EditMode m_mode = EditMode::Browse;
    int m_rightsCode = 0;
    Filter m_standingFilter;
    Filter m_userFilter;
    Parent m_parent;
    std::optional<Value> m_awaitedParent; ///< where the parent form has gone during an edit
    bool m_hasOwnOrder = false;
    bool m_returnsToGrid = false;
    bool m_startsInGrid = false;
    RecordNumber m_shownRow = 0;
    std::optional<RecordNumber> m_startAt;
    QStackedWidget* m_views;
    Grid* m_grid;
};

template <RowStruct R>
struct EditRowsOf {
    /// The edit record, to which the boxes are bound.
    R t;
    /// The row as it was when last shown.
    R _back;
    /// The form's table, under its order and filter.
    TableOf<R> _tabla;
};

/// The record form over one table: it browses, adds, modifies, duplicates, deletes, searches, filters, orders
/// and prints, as the dictionary describes. A plain master only lays out its boxes; with no layout at all it
/// gets one box for each field.
///
///     class BankForm : public a_formk<Bankok> {
///     public:
///         explicit BankForm(Context& context) : a_formk(context, "Bankok")
///         {
///             Form{field(t.bankkod), br, field(t.banknev), br}.attachTo(this);
///         }
///     };
template <RowStruct R>
class a_formk : protected EditRowsOf<R>, public RecordForm {
public:
    /// `table` names another table of the same layout, `s_alias` another structure of the same row.
    a_formk(Context& context, const QString& caption, const QString& table = {}, const QString& s_alias = {})
        : RecordForm(context, caption, context.dictionary[s_alias.isEmpty() ? R::type().name : s_alias], table,
                     {R::type(), &this->t, &this->_back, this->_tabla})
    {}
};

/// A master of which the dictionary says everything.
template <RowStruct R>
class PlainMasterForm : public a_formk<R> {
public:
    explicit PlainMasterForm(Context& context) : a_formk<R>(context, context.dictionary.of<R>().caption) {}
};

} // namespace talvoro
