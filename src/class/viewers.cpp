/*
 * Shows a table in a grid or a text in a read-only box, each in a form that is run until it
 * closes. `browse` hands its table over to a `TableViewer`, which owns it while the grid, the
 * buttons and the row commands work on it. Rows are added and removed inside `context.transact`.
 * `viewText` does the same for a text, without any way to change it.
 */
#include "class/a_form.h"
#include "class/dialogs.h"

#include <QPlainTextEdit>

namespace talvoro {

namespace {

class TableViewer : public a_form {
public:
    TableViewer(Context& context, Table table, const QString& title, Editing editing, Columns columns)
        : a_form(context, title.isEmpty() ? "Szemle" : title), m_table(std::move(table))
    {
        setObjectName("browse");
        sizeToContent();
        // A damaged memo would fail every drawing of the grid, and the rows could still be typed into: such a
        // table is refused once, before it is shown.
        if (std::ranges::any_of(m_table.layout().fields(),
                                [](const Field& field) { return field.type == FieldType::Memo; }))
            m_table.forEach([](const Record&) {});
        m_table.first();
        Grid& grid = a_kgrid(m_table, std::move(columns)).rowsShown(18);
        std::vector<Item> buttons;
        // Without `Editing::Editable` no column is opened for typing and the close button is the
        // only one, so the row commands cannot be reached.
        if (editing == Editing::Editable) {
            for (const Field& field : m_table.layout().fields())
                grid.editable(field.name);
            buttons = {a_btn("Új sor", [this, &grid] { addRow(), grid.focus(); }).key("Ins"),
                       a_btn("Sor &törlés", [this, &grid] { deleteRow(), grid.focus(); })
                           .key("Ctrl+Del")
                           .enabledWhen([this] { return !m_table.atEnd(); })};
        }
        buttons.insert(buttons.end(), {stretch, a_btn("&Kilép", [this] { release(); })});
        Down{grid, Across(buttons)}.attachTo(this);
    }

private:
    void addRow()
    {
        // The number is set inside the transaction and used after it, so the cursor moves to the
        // new row only when `transact` reports success.
        RecordNumber added = 0;
        if (context.transact([&](Change& change) { added = change.add(m_table, Record(m_table.layout())); }))
            m_table.goTo(added);
    }

    bool deleteRow()
    {
        // The question comes first: when it is declined, `&&` stops before a transaction is begun.
        return context.confirm("Biztosan törölhetem ezt a tételt?", Icon::QuestionDefaultNo)
               && context.transact([this](Change& change) { change.remove(m_table, m_table.recordNumber()); });
    }

    Table m_table;
};

/// Lists are laid out in columns of characters, so lines are never wrapped.
class ListText : public QPlainTextEdit {
public:
    explicit ListText(const QString& text) : QPlainTextEdit(text)
    {
        // The families are tried in this order, and the style hint asks for another monospaced
        // font when none of them is installed; the columns line up in no other kind.
        QFont fixed({"Liberation Mono", "Consolas", "Courier New"}, 9);
        fixed.setStyleHint(QFont::Monospace);
        setFont(fixed);
        setReadOnly(true);
        setLineWrapMode(NoWrap);
        setTabChangesFocus(true);
        // This has to follow `setReadOnly`, which sets the interaction flags itself and would drop
        // the selection by keyboard.
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }

    QSize sizeHint() const override { return {740, 400}; }
};

class TextViewer : public a_form {
public:
    TextViewer(Context& context, const QString& text, const QString& title)
        : a_form(context, title.isEmpty() ? "Szemle" : title)
    {
        setObjectName("view_text");
        Down{new ListText(text), Across{stretch, a_btn_cancel("&Kilép")}}.attachTo(this);
    }
};

} // namespace

void browse(Context& context, Table table, const QString& title, Editing editing, Columns columns)
{
    TableViewer(context, std::move(table), title, editing, std::move(columns)).exec();
}

void viewText(Context& context, const QString& text, const QString& title)
{
    TextViewer(context, text, title).exec();
}

} // namespace talvoro
