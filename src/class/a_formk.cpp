/*
 * Browses and edits the rows of one table, with a grid on the first page of a stack and the field
 * boxes on the second. Moves end in egysorbe, which copies the table's current row into m_rows.t,
 * the row the boxes edit, and m_rows.back, the row as it was read. Editing runs from ujtetel,
 * duplikal or javit to rogzit or edit_undo, and the difference between the two copies decides what
 * is written. Forms opened under a parent filter by its key and follow it, but wait while they are
 * being edited.
 */
#include "class/a_formk.h"

#include "class/desk.h"
#include "class/dialogs.h"
#include "class/record_checks.h"
#include "class/window_state.h"
#include "framework/output.h"

#include <QStackedWidget>

namespace talvoro {

const QString& deletedElsewhere = recordStoredMeanwhile.deleted;

RecordForm::RecordForm(Context& context, const QString& caption, const Structure& structure,
                       const QString& table, EditRows rows)
    : a_form(context, caption), m_structure(structure), m_rows(rows), m_caption(caption),
      m_views(new QStackedWidget(this))
{
    try {
        // A table named by its caller, and so by whoever types in the repair console, is never one that a right
        // guards: it would be read and written past that right.
        if (!table.isEmpty())
            requireQueryableFile(context, tablePath(context, structure, table));
        m_rows.table = nuse(context, structure, table);
    } catch (const Failure&) {
        context.status("Kilépek!");
        throw;
    }
    if (!table.isEmpty() && table.compare(structure.name, Qt::CaseInsensitive) != 0)
        m_caption += "   " + table;
    // From here on a box bound to a member of m_rows.t gets the caption, rules and checks of its
    // dictionary field.
    describe(m_rows.t, m_rows.type, structure);

    m_grid = &a_kgrid(m_rows.table, kgrid_init(context, structure)).mayStandOnNoRow().rowsShown(8);
    m_grid->onMove([this] { egysorbe(); }).onActivate([this] { javit(); });
    m_views->addWidget(m_grid);
    // The qualified call puts the stack itself into the window. The override would instead add the
    // stack as a page to itself.
    a_form::setContent(m_views);
    setToolbar(makeToolbar());
    addHotKeys();
}

// Opening and closing.

void RecordForm::setContent(QWidget* content)
{
    m_views->addWidget(content);
}

void RecordForm::start()
{
    // A single page means that no content was laid out beside the grid, so the form gets a box for
    // each field of the structure.
    if (m_views->count() == 1)
        layOutEveryField();
    // The filters come first because restoreState tests the remembered row against them, and
    // egysorbe comes last because it shows the row chosen there.
    applyFilters();
    restoreState();
    egysorbe();
}

void RecordForm::layOutEveryField()
{
    std::vector<Item> lines;
    for (int field = 0; field < m_structure.schema.layout.size(); ++field) {
        lines.emplace_back(
            this->field(bindField([this] { return m_rows.t; }, m_rows.type, m_structure, field)));
        lines.push_back(br);
    }
    Form(lines).attachTo(this);
}

void RecordForm::restoreState()
{
    const WindowState state = rememberedState(context, name());
    Table& table = m_rows.table;
    // A master is walked by its first tag, its code, unless the form's user has chosen another order before.
    const auto tags = std::ssize(table.schema().tags);
    // A remembered order counts only while the table still has that tag: with three tags, a
    // remembered 4 is dropped and tag 1 is used. An order set by the form itself beats both.
    if (!m_hasOwnOrder && state.order && *state.order <= tags)
        table.setOrder(Order::numbered(*state.order));
    else if (!m_hasOwnOrder && tags > 0)
        table.setOrder(Order::numbered(1));
    // A form opened at a given row starts on the field page, whatever view was remembered.
    m_views->setCurrentIndex(state.showsGrid.value_or(m_startsInGrid) && !m_startAt ? 0 : 1);

    if (m_startAt)
        table.goTo(*m_startAt);
    else if (!table.goTo(state.row) || !table.filter().passes(table.record()))
        table.last();
}

void RecordForm::closing()
{
    // Children depend on this form's row, so they close with it. childForms returns a list of its
    // own, which stays intact while the forms leave the desk.
    for (RecordForm* child : childForms())
        child->release();
    remember(context, name(), [this](WindowState& state) {
        state.order = m_rows.table.order();
        state.row = m_rows.table.recordNumber();
        // Editing forces the field page, so what is remembered then is the view that the user came
        // from.
        state.showsGrid = isEditing() ? m_returnsToGrid : showsGrid();
    });
}

void RecordForm::releaseWithTables()
{
    release();
    // The row table and the lookups' masters are let go at once rather than when the form is
    // destroyed.
    m_rows.table = {};
    for (Box* box : boxes())
        if (auto* lookup = dynamic_cast<LookupBox*>(box))
            lookup->closeMaster();
}

void RecordForm::escape()
{
    isEditing() ? edit_undo() : release();
}

void RecordForm::setRightsCode(int rights_code)
{
    requireRight(rights_code);
    m_rightsCode = rights_code;
}

bool RecordForm::hasRight(Right right)
{
    // Indexed by the value of Right, so the texts must stay in the order of its enumerators.
    constexpr const char* refusals[] = {"Nincs joga a belépéshez!", "Nincs joga az új tétel felviteléhez!",
                                        "Nincs joga a módosításhoz!", "Nincs joga a tétel törléshez!",
                                        "Nincs joga a lekérdezéshez!"};
    return context.hasRight(m_rightsCode, right) || context.refuse(refusals[static_cast<int>(right)]);
}

// Browsing.

void RecordForm::egysorbe()
{
    Table& table = m_rows.table;
    // m_rows.back still holds the row shown before. Each child's key in it is compared with the
    // new one below, which tells a move from a refresh.
    const Record before = m_rows.type.toRecord(m_rows.back);
    try {
        setEditRecord(table.record());
    } catch (const Failure&) {
        // A row that cannot be read, such as one whose memo is damaged, is not shown: the form stays on the row
        // that it shows, so that a correction or a deletion is done to that one and nothing reads the other
        // again.
        if (m_shownRow != 0)
            table.goTo(m_shownRow);
        throw;
    }
    m_rows.type.assign(m_rows.back, editRecord());
    m_shownRow = table.recordNumber();
    setCaption(QString("%1   %2 / %3").arg(m_caption).arg(table.recordCount()).arg(m_shownRow));
    // Only a move leads the children: one that was opened for another key stays there through a refresh.
    for (RecordForm* child : childForms())
        if (const Value key = keyFor(*child); key != before[child->m_parent.keyField()])
            child->follow(key);
}

void RecordForm::eleje()
{
    m_rows.table.first();
    egysorbe();
}

bool RecordForm::elore()
{
    const bool moved = m_rows.table.previous();
    if (!moved)
        context.status("Az állomány elején vagyunk!");
    egysorbe();
    return moved;
}

bool RecordForm::hatra()
{
    if (m_rows.table.next()) {
        egysorbe();
        return true;
    }
    context.status("Az állomány végén vagyunk!");
    // Stands the table on the last row again, so that the form goes on showing a record after a
    // step past the end.
    vege();
    return false;
}

void RecordForm::vege()
{
    m_rows.table.last();
    egysorbe();
}

void RecordForm::keres()
{
    if (const RecordNumber found = ker_form(context, m_rows.table, m_structure, {.maintenance = false})) {
        m_rows.table.goTo(found);
        egysorbe();
    }
}

void RecordForm::szur()
{
    // The dialog gets a copy without the user's previous filter, so a new choice is made over all
    // rows that the form itself allows. A result that holds no filter leaves the old one in force.
    Table unfiltered = m_rows.table;
    unfiltered.setFilter(ownFilter());
    const Argument chosen = context.run("szur_form", {unfiltered, m_structure.name});
    if (const Filter* filter = chosen.get<Filter>()) {
        m_userFilter = *filter;
        applyFilters();
        eleje();
    }
}

void RecordForm::sorrend()
{
    if (const std::optional<int> order = chooseOrder(context, m_rows.table)) {
        m_rows.table.setOrder(Order::numbered(*order));
        // Whether the parent's key can limit the new order depends on its tag, so the limit is
        // worked out again.
        applyFilters();
    }
}

void RecordForm::riport()
{
    // A list reads best by its key; entry order is only the order that the form happens to open in.
    Table rows = m_rows.table;
    if (rows.order() == 0 && !rows.schema().tags.empty())
        rows.setOrder(Order::numbered(1));
    output(context, m_structure.name, {m_structure.rightsCode == 0 ? rows : withoutHiddenFields(rows)});
}

/// A table that a right guards, such as the users' with their password hashes, reaches no list, browse or
/// workbook with the fields that the dictionary hides.
Table RecordForm::withoutHiddenFields(const Table& rows) const
{
    std::vector<Field> shown;
    for (int field = 0; field < m_structure.schema.layout.size(); ++field)
        if (!m_structure.rules[field].flags.contains(u'*'))
            shown.push_back(m_structure.schema.layout[field]);
    Table copy = Table::inMemory(Schema{std::move(shown)}, rows.name());
    context.read([&] {
        rows.forEach([&](const Record& row) {
            // The record has just the shown fields, so copying by field leaves the hidden ones
            // behind.
            Record kept(copy.layout());
            kept.copyFieldsFrom(row);
            copy.append(kept);
        });
    });
    return copy;
}

void RecordForm::leker()
{
    if (hasRight(Right::Query))
        context.run("leker", {m_structure.name, m_rows.table.name()});
}

void RecordForm::showGrid(bool grid)
{
    m_startsInGrid = grid;
    m_views->setCurrentIndex(grid ? 0 : 1);
    focusFirst();
}

bool RecordForm::showsGrid() const
{
    return m_views->currentIndex() == 0;
}

void RecordForm::setOrder(const Order& order)
{
    m_rows.table.setOrder(order);
    // Keeps restoreState from replacing this order with the remembered one.
    m_hasOwnOrder = true;
    applyFilters();
}

void RecordForm::setStandingFilter(Filter filter)
{
    m_standingFilter = std::move(filter);
    applyFilters();
}

Filter RecordForm::ownFilter() const
{
    // Without a parent's key the rows are not narrowed, and the standing filter applies alone.
    if (isempty(m_parent.parent_id))
        return m_standingFilter;
    const int field = m_rows.table.layout().indexOf(m_parent.join_key);
    return m_standingFilter
           && Filter([field, key = m_parent.parent_id](const Record& row) { return row[field] == key; });
}

void RecordForm::applyFilters()
{
    Table& table = m_rows.table;
    table.setFilter(ownFilter() && m_userFilter);
    // When the order's tag begins with the join key, the table is also limited to the parent's
    // part of the index. Tags count from 1, so order 2 looks at tags[1]. Under other orders the
    // filter alone keeps foreign rows out, and an empty Key stands for no limit.
    if (table.order() > 0 && table.schema().tags[table.order() - 1].parts.front() == m_parent.join_key)
        table.limitTo(isempty(m_parent.parent_id) ? Key() : Key(m_parent.parent_id));
}

// Editing.

void RecordForm::setEditRecord(const Record& record)
{
    // Goes through the structure's layout, because the table's own may differ. Fields that the
    // table lacks stay as the new record has them.
    Record whole(m_structure.schema.layout);
    whole.copyFieldsFrom(record);
    m_rows.type.assign(m_rows.t, whole);
}

bool RecordForm::ujtetel()
{
    if (isEditing() || !hasRight(Right::Add))
        return false;
    Record fresh(m_structure.schema.layout);
    // The expressions are worked out in field order on the record so far, so one can use the
    // initial value of an earlier field but not of a later one.
    for (int field = 0; field < fresh.layout().size(); ++field)
        if (const QString& initial = m_structure.rules[field].initial; !initial.isEmpty())
            fresh.set(field, evaluate(initial, fresh));
    beginAdding(EditMode::New, fresh);
    // Runs after beginAdding, so it finds the initial values and the parent's key already in the
    // edited row.
    set_default();
    focusFirst();
    return true;
}

bool RecordForm::duplikal()
{
    if (isEditing() || m_rows.table.atEnd() || !hasRight(Right::Add))
        return false;
    Record copy = editRecord();
    // Fields that the dictionary does not mark as duplicated start blank. Neither initial
    // expressions nor set_default fill them here.
    for (int field = 0; field < copy.layout().size(); ++field)
        if (!m_structure.rules[field].duplicated)
            copy.set(field, Value::blank(copy.layout()[field].valueType()));
    beginAdding(EditMode::Duplicate, copy);
    focusFirst();
    return true;
}

bool RecordForm::javit()
{
    if (isEditing() || m_rows.table.atEnd() || !hasRight(Right::Modify))
        return false;
    // The row is read again before before_mod, so the hook and the user start from what is stored
    // now.
    if (!rereadRow() || !before_mod())
        return false;
    beginEditing(EditMode::Modify);
    focusFirst();
    return true;
}

bool RecordForm::rereadRow()
{
    Table& table = m_rows.table;
    // When the row has been deleted, the form moves to the one before it, or to the first if there
    // is none, and shows that before it refuses.
    const bool exists = table.recordAt(table.recordNumber()).has_value();
    if (!exists && !table.previous())
        table.first();
    egysorbe();
    return exists || context.refuse(deletedElsewhere);
}

void RecordForm::beginAdding(EditMode mode, Record record)
{
    // Set last, so the parent's key overrides an initial value or a duplicated one.
    if (!isempty(m_parent.parent_id))
        record.set(m_parent.join_key, m_parent.parent_id);
    setEditRecord(record);
    beginEditing(mode);
}

void RecordForm::beginEditing(EditMode mode)
{
    m_mode = mode;
    m_returnsToGrid = showsGrid();
    m_views->setCurrentIndex(1);
}

void RecordForm::edit_undo()
{
    // The typed text is given up with the edit, so no later action tries to leave that box and
    // runs its checks.
    abandonTyping();
    m_mode = EditMode::Browse;
    // Another workstation may have changed or deleted the row meanwhile.
    if (!m_rows.table.filter().passes(m_rows.table.record())
        || !m_rows.table.recordAt(m_rows.table.recordNumber()))
        m_rows.table.last();
    egysorbe();
    showGrid(m_returnsToGrid);
    catchUpWithParent();
}

std::optional<int> RecordForm::fieldOf(const Box& box) const
{
    for (int field = 0; field < std::ssize(m_structure.rules); ++field)
        if (box.binding().rules == &m_structure.rules[field])
            return field;
    return std::nullopt;
}

bool RecordForm::mayEdit(const Box& box) const
{
    const std::optional<int> field = fieldOf(box);
    if (!field)
        return true;
    // The key that ties the row to its parent cannot be changed, even while editing.
    const bool isParentsKey = !isempty(m_parent.parent_id) && box.binding().field.name == m_parent.join_key;
    const QString& when = m_structure.rules[*field].when;
    return isEditing() && !isParentsKey && (when.isEmpty() || evaluate(when, editRecord()).logical());
}

bool RecordForm::mayLeave(const Box& box, bool onward)
{
    const std::optional<int> field = fieldOf(box);
    // An empty box can be left backwards or by a button without an objection. Onward it is
    // checked, and a save checks the whole record anyway.
    if (!field || !isEditing() || (!onward && isempty(box.value())))
        return true;
    const std::optional<Objection> objection = checks().ofField(*field);
    return !objection || context.refuse(objection->message);
}

void RecordForm::passedLastBox()
{
    if (isEditing())
        context.status("Rögzítés: PgDown, elvetés: Esc");
    focusFirst();
}

// Storing.

RecordChecks RecordForm::checks() const
{
    // A correction also passes the row as it was read, while an added record has no earlier state
    // and passes none.
    return {m_structure, m_rows.table, editRecord(),
            isAdding() ? std::nullopt : std::optional(m_rows.type.toRecord(m_rows.back))};
}

bool RecordForm::passesChecks()
{
    const std::optional<Objection> objection = checks().ofRecord();
    if (!objection)
        return true;
    context.messagebox2(objection->message, Icon::Stop);
    for (Box* box : boxes())
        if (fieldOf(*box) == objection->field && box->isEditable())
            box->focus();
    return false;
}

bool RecordForm::rogzit()
{
    // The right is read again: it may have been taken away since the editing began.
    if (!isEditing() || !hasRight(isAdding() ? Right::Add : Right::Modify) || !finishTyping()
        || !passesChecks())
        return false;
    if (ask_before_add && !context.confirm("Biztosan rögzíthetem ezt a tételt?"))
        return false;
    // These hooks run before the transaction begins, so a refusal leaves nothing to take back.
    if (!before_save() || (isAdding() && !before_insert()))
        return false;
    if (!store()) {
        context.status("Sikertelen rögzítés !!");
        return false;
    }
    context.status("Rögzítve! ");
    // The record is stored, and the form no longer offers it for a save, whatever cannot be read back now.
    const EditMode mode = std::exchange(m_mode, EditMode::Browse);
    if (!context.afterSave([&] { setEditRecord(m_rows.table.record()); }))
        return true;
    context.afterSave([&] { saved(mode); });
    context.afterSave([&] {
        egysorbe();
        refreshParent();
        showGrid(m_returnsToGrid);
        catchUpWithParent();
        // Uses the mode taken out above, as m_mode is already back to Browse. New and duplicated
        // records lead on to another new one, a correction does not.
        if (add_again && mode != EditMode::Modify)
            ujtetel();
    });
    return true;
}

bool RecordForm::store()
{
    // Kept because the hooks inside the transaction may change the edited row. After a failure the
    // user gets back what was typed.
    const Record typed = editRecord();
    const bool stored =
        context.transact([this](Change& change) { isAdding() ? insert(change) : modify(change); });
    if (!stored) {
        // insert may have moved the table to a row that was then taken back.
        m_rows.table.goTo(m_shownRow);
        // What another workstation stored meanwhile stands, and the user makes the correction on that again.
        if (!isAdding() && shownRow().standing() == SeenRows::Standing::Changed) {
            egysorbe();
            focusFirst();
        } else {
            setEditRecord(typed);
        }
    }
    return stored;
}

SeenRows RecordForm::shownRow() const
{
    return {m_rows.table, m_shownRow, m_rows.type.toRecord(m_rows.back)};
}

void RecordForm::checkKeysUnderLock(Change& change) const
{
    // Without a unique field or tag there is nothing to compare, and the table is spared a lock.
    if (std::ranges::none_of(m_structure.rules, &FieldRules::unique)
        && std::ranges::none_of(m_structure.schema.tags, &Tag::unique))
        return;
    // The lock comes before the check, so no other workstation can store the same key between the
    // check and the write.
    change.flc(m_rows.table);
    if (const std::optional<Objection> objection = checks().ofKeys())
        throw Failure(objection->message);
}

void RecordForm::insert(Change& change)
{
    // A refusal ends the transaction by exception, before the record is added.
    if (!fogas(change))
        throw Cancelled();
    checkKeysUnderLock(change);
    m_rows.table.goTo(change.add(m_rows.table, editRecord()));
    after_insert(change);
}

void RecordForm::modify(Change& change)
{
    // Compares the stored row with the one shown before anything is written, so a row that was
    // changed or deleted meanwhile is not overwritten.
    shownRow().lock(change, recordStoredMeanwhile);
    std::optional<Record> stored = change.rlc(m_rows.table, m_shownRow);
    checkKeysUnderLock(change);

    // Only what the user changed is written, over the row as it was shown.
    const Record edited = editRecord();
    const Record shown = m_rows.type.toRecord(m_rows.back);
    // If the user changed one field out of ten, just that one is set, and fields that the table
    // has beyond the structure keep their stored values. They are set by name because the two
    // layouts may number them differently.
    for (int field = 0; field < edited.layout().size(); ++field)
        if (edited[field] != shown[field])
            stored->set(edited.layout()[field].name, edited[field]);
    if (stored->layout().find(u"moditime"))
        stored->set("moditime", context.now());
    change.update(m_rows.table, m_shownRow, *stored);
    m_rows.table.goTo(m_shownRow);
    after_modify(change);
}

bool RecordForm::torol()
{
    Table& table = m_rows.table;
    if (isEditing() || table.atEnd() || !rereadRow() || !before_del() || !hasRight(Right::Delete))
        return false;
    if (ask_before_del && !context.confirm("Biztosan törölhetem ezt a tételt?", Icon::QuestionDefaultNo))
        return false;
    const bool deleted = context.transact([&](Change& change) {
        // The hook takes back what the row holds now, which may have changed while the question stood.
        const std::optional<Record> stored = change.rlc(table, table.recordNumber());
        if (!stored)
            throw Failure(deletedElsewhere);
        setEditRecord(*stored);
        change.remove(table, table.recordNumber());
        after_delete(change);
    });
    if (!deleted)
        return false;
    // The table still stands on the deleted row, so it steps back, or goes to the first row when
    // there was none before it.
    if (!table.previous())
        table.first();
    egysorbe();
    refreshParent();
    return true;
}

// Parents and children.

void RecordForm::setParentForm(Parent parent)
{
    m_parent = std::move(parent);
    // keyFor reads this form's m_parent for the key field, so the assignment above has to come
    // first. A key given by the caller is kept.
    if (const RecordForm* open = isempty(m_parent.parent_id) ? parentForm() : nullptr)
        m_parent.parent_id = open->keyFor(*this);
    // Also applies the filters, now with the parent's key.
    setOrder(m_parent.order);
}

RecordForm* RecordForm::parentForm() const
{
    return m_parent.form.isEmpty() ? nullptr : dynamic_cast<RecordForm*>(desk().is_form(m_parent.form));
}

std::vector<RecordForm*> RecordForm::childForms() const
{
    std::vector<RecordForm*> children;
    for (a_form* form : desk().forms())
        if (auto* child = dynamic_cast<RecordForm*>(form);
            child && !name().isEmpty() && child->m_parent.form == name())
            children.push_back(child);
    return children;
}

Value RecordForm::keyFor(const RecordForm& child) const
{
    return editRecord()[child.m_parent.keyField()];
}

void RecordForm::follow(const Value& parentKey)
{
    // A row that is being edited belongs to the parent that it was begun for.
    m_awaitedParent = isEditing() ? std::optional(parentKey) : std::nullopt;
    if (isEditing() || parentKey == m_parent.parent_id)
        return;
    // A parent without a key, such as one on an empty row, has nothing for the child to show, so
    // the child closes.
    if (isempty(parentKey))
        return release();
    m_parent.parent_id = parentKey;
    applyFilters();
    perform([this] { vege(); });
}

void RecordForm::catchUpWithParent()
{
    if (m_awaitedParent)
        follow(Value(*m_awaitedParent));
}

void RecordForm::refreshParent()
{
    // egysorbe would overwrite what is being typed in the parent, so a parent in editing is left
    // alone.
    if (RecordForm* parent = parentForm(); parent && !parent->isEditing())
        parent->perform([parent] { parent->egysorbe(); });
}

} // namespace talvoro
