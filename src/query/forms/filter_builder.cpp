/*
 * Composes a query's conditions row by row, and asks for the values that the conditions leave open
 * when the query is run. The panel edits the query's own rows in place, through a cursor shared by
 * the grid and the boxes. The list must never be empty: a blank row stands for "nothing yet", and
 * every operation here keeps at least one row. Picking a field or typing an expression fills a
 * row, whose value may then come from a master table or the expression editor. The prompt for open
 * values works on a copy, so the query itself stays open for the next run.
 */
#include "query/forms/filter_builder.h"

#include "class/dialogs.h"
#include "query/forms/column_dialogs.h"
#include "query/rules/conditions.h"

#include <QTimer>

namespace talvoro {

namespace {

const Mask anyValue(QString(50, u'X'));

/// A number is typed freely, with its sign and its decimals; the run checks it.
Mask valueMask(const Query& query, const Sel& row)
{
    // A row whose field is not found, or whose relation is one of those listed, takes free text,
    // even on a date field.
    const Kivmezo* offered = query.fieldOf(row);
    if (!offered || QStringView(u"$:^%12").contains(row.rel))
        return anyValue;
    const Field field = storedField(*offered);
    switch (field.type) {
    case FieldType::Date: return "9999.99.99";
    case FieldType::Timestamp: return "9999.99.99 99:99";
    case FieldType::Logical: return "!";
    // A text field without a width has no mask of its own to offer.
    case FieldType::Text: return field.width > 0 ? field.displayMask() : anyValue;
    default: return anyValue;
    }
}

bool hasMaster(const Query& query, const Sel& row)
{
    const Kivmezo* field = query.fieldOf(row);
    return field && !field->torzskapcs.isEmpty();
}

/// The key of the master's row that the user picks.
std::optional<QString> pickFromMaster(Context& context, const Query& query, const Sel& row)
{
    // Throws when the field has no master table. An empty result means that the user picked no
    // row, and callers then keep the old value.
    if (!hasMaster(query, row))
        throw Failure("Nincs beállított törzskapcsolata!");
    const Kivmezo& field = *query.fieldOf(row);
    const Structure& structure = query.structure(field.torzskapcs);
    const Table master = openForQuery(context, tablePath(context, structure), &structure.schema);
    const std::optional<Record> picked = master.recordAt(ker_form(context, master, structure));
    return picked ? std::optional((*picked)[field.torzskod].text().trimmed()) : std::nullopt;
}

/// Tells of one kind of event that reaches a widget.
class Watcher : public QObject {
public:
    // The watched widget becomes the parent, so the watcher is destroyed together with it and
    // needs no other owner.
    Watcher(QWidget* watched, QEvent::Type type, std::function<void()> action)
        : QObject(watched), m_type(type), m_action(std::move(action))
    {
        watched->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // The action waits until the event has been dealt with, so it may open a dialog without
        // interrupting the widget's own handling. If the watcher is gone by then, the timer does
        // not fire.
        if (event->type() == m_type)
            QTimer::singleShot(0, this, m_action);
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_action;
};

// Writes straight into the rows it is given. The boxes keep references to them, so the vector must
// not grow or shrink while the prompt is open.
class ValuePrompt : public a_form {
public:
    ValuePrompt(Context& context, const Query& query, std::vector<Sel>& rows)
        : a_form(context, "Szűrő feltételek"), m_query(query)
    {
        std::vector<Item> lines;
        for (Sel& row : rows)
            if (isAsked(row))
                lines.insert(lines.end(), {last_fcont(row), br});
        Down{Form(lines), Across{stretch, a_btn_ok([this] { accept(); }), a_btn_cancel()}}.attachTo(this);
    }

private:
    Box& last_fcont(Sel& row)
    {
        const Kivmezo* field = m_query.fieldOf(row);
        // A value already in the row is discarded: dates start from today, everything else from
        // empty.
        row.ertek = row.field_type == "D" ? context.today().text() : QString();
        Box& box = a_textbox(row.ertek).mask(valueMask(m_query, row)).width(16);
        box.caption((row.fejlec.isEmpty() && field ? field->fejlec : row.fejlec) + u' ' + row.rel);
        // A cancelled pick gives nothing, and value_or then puts back what the box held.
        if (hasMaster(m_query, row))
            box.withButton(
                [this, &row] { row.ertek = pickFromMaster(context, m_query, row).value_or(row.ertek); });
        return box;
    }

    const Query& m_query;
};

} // namespace

std::optional<std::vector<Sel>> last_filt(Context& context, const Query& query)
{
    // A copy is filled in, so the query's own conditions are asked for again next time. Without an
    // open value no prompt appears.
    std::vector<Sel> rows = query.conditions;
    if (std::ranges::any_of(rows, isAsked) && !ValuePrompt(context, query, rows).exec().isGiven())
        return std::nullopt;
    return rows;
}

szur::szur(a_form& form, Query& query, field_choi::Links links)
    : m_form(form), m_query(query), m_chooser(form, query, links)
{
    m_chooser.onPick = [this] { felt_add(); };
    // Called for its side effect: it pulls the cursor back into range before the grid and the
    // boxes are drawn.
    form.onRefresh([this] { row(); });
}

/// The rows may have been replaced since the last look.
Sel& szur::row()
{
    m_current = std::min(m_current, int(m_query.conditions.size()) - 1);
    return m_query.conditions[m_current];
}

Item szur::panel()
{
    Box& expression = m_form.a_textbox(m_expression).caption("Egyedi kifejezés").mask(anyValue).width(20);
    expression.skipTab().withChooser([this] { addExpression(); });
    Grid& rows = m_form.a_kgrid(
        m_query.conditions, m_current,
        {{"fejlec", "Mező", 14}, {"rel", "Reláció", 4}, {"ertek", "Érték", 11}, {"kapcs", "Kapcsolódás", 4}});
    return Across{m_chooser.panel(expression),
                  Down{rows.rowsShown(5).skipTab(), rowBoxes(),
                       Across{stretch, m_form.a_btn("&Hozzáad", [this] { addBlankRow(); }),
                              m_form.a_btn("T&öröl", [this] { removeRow(); }).skipTab()}}};
}

Item szur::rowBoxes()
{
    // Looks the row up on each access, because the cursor moves and the vector may reallocate. A
    // pointer to one row would go stale.
    const auto bound = [this](QString Sel::*member) {
        return m_form.bind<Sel>([this]() -> Sel& { return row(); }, member);
    };
    const auto isFieldRow = [this] { return holdsField() && !row().generalt; };
    Binding connective = bound(&Sel::kapcs);
    // Only the first letter is shown, "É" for "És", as the box is one character wide. Writing
    // still goes through the ordinary binding.
    connective.get = [this] { return Value(row().kapcs.left(1)); };

    TextBox& value = m_form.a_textbox(bound(&Sel::ertek));
    value.caption([this] { return QString(hasMaster(m_query, row()) ? "Érték   (F12 -törzs)" : "Érték"); });
    value.maskFrom([this] { return valueMask(m_query, row()); }).width(22).withButton([this] { fillValue(); });
    value.enabledWhen([this] { return holdsField() && takesValue(row()); });
    // A double click opens the chooser only on an editable box, and only once the text being typed
    // has been accepted.
    new Watcher(value.editor(), QEvent::MouseButtonDblClick, [this] {
        if (m_value->isEditable() && m_form.finishTyping())
            m_form.perform([this] { fillValue(); });
    });
    // An expression row left without its expression goes straight to the expression editor.
    value.onLeave([this] {
        if (row().generalt && row().ertek.isEmpty())
            fillValue();
    });
    m_value = &value;

    return Form{
        m_form.a_textbox(bound(&Sel::fejlec)).width(22).readOnly(),
        br,
        m_form.a_comker(bound(&Sel::rel), relationItems).enabledWhen(isFieldRow),
        br,
        value,
        br,
        m_form.a_comker(connective, "És,Vagy").width(1).skipTab().enabledWhen([this] { return holdsField(); })};
}

// Fills the current row if it is blank, otherwise the last one, appending a blank first when the
// last is taken. With rows A and B and the cursor on A, a third row is made and the condition goes
// to index 2. Needs panel() to have been called, as that sets m_value.
void szur::add(Sel condition)
{
    if (holdsField() && !m_query.conditions.back().fejlec.isEmpty())
        m_query.conditions.emplace_back();
    if (holdsField())
        m_current = int(m_query.conditions.size()) - 1;
    row() = std::move(condition);
    m_value->focus();
}

void szur::felt_add()
{
    if (const std::optional<int> field = m_chooser.current())
        add(conditionOn(m_query.kivmezo[*field]));
}

void szur::addExpression()
{
    if (m_expression.trimmed().isEmpty())
        throw Failure("Üres az egyedi szűrőfeltétel!");
    // The box is emptied only after the check above, so a refused text stays visible. The current
    // table is recorded with the row, and the expression editor later limits its fields to that
    // table.
    add({.fejlec = "egyedi kifejezés",
         .ertek = std::exchange(m_expression, {}),
         .kapcs = "És",
         .strunev = m_query.akt_stru(),
         .generalt = true});
}

void szur::addBlankRow()
{
    // A blank last row is reused, so repeated presses do not pile up empty rows.
    if (!m_query.conditions.back().fejlec.isEmpty())
        m_query.conditions.emplace_back();
    m_current = int(m_query.conditions.size()) - 1;
    m_chooser.focus();
}

void szur::removeRow()
{
    // A blank row is not erased. If the last condition goes, a blank one takes its place, because
    // row() cannot work on an empty list.
    if (holdsField())
        m_query.conditions.erase(m_query.conditions.begin() + m_current);
    if (m_query.conditions.empty())
        m_query.conditions.emplace_back();
    m_current = 0;
}

void szur::fillValue()
{
    if (row().generalt)
        editCondition(m_form.context, m_query, row());
    else if (const std::optional<QString> key = pickFromMaster(m_form.context, m_query, row())) {
        // A relation that takes a list gains the new key after a comma: "12" and the key 15 give
        // "12,15". Other relations have their value replaced.
        const QString value = takesList(row()) ? row().ertek.trimmed() + u',' + *key : *key;
        // The limit is the 50 characters of the free mask. The row is written only after this
        // check, so a refused key leaves the list intact.
        if (value.size() > anyValue.width())
            throw Failure("Nem fér több érték a felsorolásba!");
        row().ertek = value;
    }
}

} // namespace talvoro
