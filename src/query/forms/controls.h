#pragma once

#include "class/a_form.h"

#include <QListWidget>

// What the query generator's windows have beyond the usual boxes.

namespace talvoro {

/// A button that shows one of the `look` icons.
Button& pictureButton(a_form& form, const QString& icon, const QString& tip, Action action);

/// The right mouse button, or the keyboard's menu key.
QWidget& onRightClick(a_form& form, QWidget& widget, Action action);

/// The buttons "Mentés", "Megnyitás" and "Új", on Alt+S, Alt+N and Alt+U.
struct save_open {
    save_open(a_form& form, Action onSave, Action onOpen, Action onNew);

    Button& save;
    Button& open;
    Button& startAnew;
};

/// Drags "the selected fields" of the widget; whoever takes the drop knows which those are.
void dragFieldsFrom(QWidget& source);

/// Shows a list of fields, of which several can be selected. Dragging, or Ctrl with an arrow, reorders it.
class FieldList : public QListWidget {
public:
    FieldList(a_form& form, std::vector<int>& fields, std::function<QString(int field)> captionOf);

    Action onReorder;
    Action onDropFromElsewhere;
    /// A double click, or the Delete key.
    Action onActivate;

    std::optional<int> currentField() const;
    std::vector<int> selectedFields() const;

    QSize sizeHint() const override { return {200, 160}; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void startDrag(Qt::DropActions) override { dragFieldsFrom(*this); }
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void moveCurrentTo(int row);

    a_form& m_form;
    std::vector<int>& m_fields;
};

} // namespace talvoro
