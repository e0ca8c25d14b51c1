/*
 * Makes the controls that the query's forms share: picture buttons, right-click actions and a list
 * of fields that can be reordered and dragged. The list owns no fields: it shows and reorders a
 * vector of the form's, and each refresh brings its rows into step with that. What the user does
 * to the list is passed on as actions that the form performs.
 */
#include "query/forms/controls.h"

#include "class/keys.h"
#include "class/look.h"

#include <QDrag>
#include <QMimeData>

namespace talvoro {

Button& pictureButton(a_form& form, const QString& icon, const QString& tip, Action action)
{
    Button& button = form.a_btn({}, std::move(action)).tip(tip).skipTab();
    button.setIcon(look::icon(icon));
    button.setStyleSheet("min-width: 14px");
    return button;
}

QWidget& onRightClick(a_form& form, QWidget& widget, Action action)
{
    widget.setContextMenuPolicy(Qt::CustomContextMenu);
    // The form is the connection's context, so the connection ends with it and the captured
    // reference is not used afterwards. When `finishTyping` gives false, the action is left out.
    QObject::connect(&widget, &QWidget::customContextMenuRequested, &form, [&form, action] {
        if (form.finishTyping())
            form.perform(action);
    });
    return widget;
}

save_open::save_open(a_form& form, Action onSave, Action onOpen, Action onNew)
    : save(pictureButton(form, "disk", "Mentés", std::move(onSave)).key("Alt+S")),
      open(pictureButton(form, "open", "Megnyitás", std::move(onOpen)).key("Alt+N")),
      startAnew(pictureButton(form, "new", "Új", std::move(onNew)).key("Alt+U"))
{}

void dragFieldsFrom(QWidget& source)
{
    auto* data = new QMimeData;
    // The drag carries no fields, only a type. Whoever takes the drop has to ask the source for
    // them.
    data->setData("application/x-talvoro-fields", {});
    auto* drag = new QDrag(&source);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
}

// `fields` is kept by reference and must outlive the list; `captionOf` is copied into the refresh.
FieldList::FieldList(a_form& form, std::vector<int>& fields, std::function<QString(int)> captionOf)
    : QListWidget(&form), m_form(form), m_fields(fields)
{
    setSelectionMode(ExtendedSelection);
    setDragDropMode(DragDrop);
    connect(this, &QListWidget::doubleClicked, this, [this] { m_form.perform(onActivate); });
    form.onRefresh([this, captionOf] {
        // Rows are added and removed only at the end and then renamed, not cleared and refilled,
        // so that the selection and the current row survive a refresh.
        while (count() > std::ssize(m_fields))
            delete takeItem(count() - 1);
        while (count() < std::ssize(m_fields))
            addItem(QString());
        for (int row = 0; row < count(); ++row)
            item(row)->setText(captionOf(m_fields[row]));
        // With no current row, -1 becomes 0 and the first row is chosen.
        if (selectedItems().isEmpty() && count() > 0)
            setCurrentRow(std::max(currentRow(), 0));
    });
}

std::optional<int> FieldList::currentField() const
{
    // A row is an index into `m_fields`, which holds only while the two are in step.
    return currentRow() < 0 ? std::nullopt : std::optional(m_fields[currentRow()]);
}

std::vector<int> FieldList::selectedFields() const
{
    std::vector<int> fields;
    for (const QListWidgetItem* selected : selectedItems())
        fields.push_back(m_fields[row(selected)]);
    return fields;
}

void FieldList::moveCurrentTo(int row)
{
    const std::optional<int> field = currentField();
    if (!field || row < 0 || row >= count() || row == currentRow())
        return;
    // `row` is the place after the move: with 4, 7, 9 and the current row 0, a move to 2 leaves 7,
    // 9 and puts 4 at the end. The erasure goes by value, so a field may stand in the list only
    // once.
    std::erase(m_fields, *field);
    m_fields.insert(m_fields.begin() + row, *field);
    setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    m_form.perform(onReorder);
}

void FieldList::keyPressEvent(QKeyEvent* event)
{
    const QKeySequence key = keyOf(*event);
    // Compared by the key alone, whatever modifiers the keyboard needs for it. Ctrl+Up on the
    // first row and Ctrl+Down on the last do nothing, as `moveCurrentTo` refuses a row outside the
    // list.
    if (event->key() == Qt::Key_Question)
        selectAll();
    else if (isKey(key, "Ctrl+Up") || isKey(key, "Ctrl+Down"))
        moveCurrentTo(currentRow() + (isKey(key, "Ctrl+Up") ? -1 : 1));
    else if (isKey(key, "Del"))
        m_form.perform(onActivate);
    else
        QListWidget::keyPressEvent(event);
}

void FieldList::dragEnterEvent(QDragEnterEvent* event)
{
    // A drag from another program has no source widget here and is refused.
    event->setAccepted(event->source() != nullptr);
}

void FieldList::dragMoveEvent(QDragMoveEvent* event)
{
    event->accept();
}

void FieldList::dropEvent(QDropEvent* event)
{
    // The base class is not called, so Qt moves no items itself: the vector changes and the rows
    // follow. A drop below the last row has no valid index and moves the field to the end.
    const QModelIndex target = indexAt(event->position().toPoint());
    if (event->source() == this)
        moveCurrentTo(target.isValid() ? target.row() : count() - 1);
    else
        m_form.perform(onDropFromElsewhere);
}

} // namespace talvoro
