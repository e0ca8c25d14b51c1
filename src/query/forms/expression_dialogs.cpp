/*
 * Lets the user type an expression with a list of nameable fields at hand, either to define a
 * computed field or to fill in a condition. Both dialogs share a base that holds the working text,
 * the structure it is limited to and the helper list, and that appends a picked field to the text.
 * The caller's field or row is written only when OK passes the checks, so cancelling leaves it
 * alone. The two free functions at the end run the dialogs modally, and the objects passed in by
 * reference have to live that long.
 */
#include "query/forms/column_dialogs.h"
#include "query/forms/controls.h"
#include "query/rules/terms.h"

namespace talvoro {

namespace {

/// A dialog in which an expression is typed, with a list of the fields that it can name.
class ExpressionDialog : public a_form {
protected:
    ExpressionDialog(Context& context, const QString& caption, const Query& query, QString expression,
                     QString structure)
        : a_form(context, caption), m_query(query), m_expression(std::move(expression)),
          m_structure(std::move(structure))
    {
        // The list is filtered by m_structure, so this has to come after the members are set.
        listfel();
    }

    // The limit is kept for appendReference() as well. It starts at 0, so a dialog that shows the
    // helper list without calling this first would refuse every picked field.
    Box& expressionBox(int longest)
    {
        m_longest = longest;
        return a_textbox(m_expression).mask(QString(longest, u'X')).width(46);
    }

    Item helperList()
    {
        Grid& grid =
            a_kgrid(m_helpers, m_current,
                    {{"fejlec", "Mező", 24}, {"lower(field_name)", "Név", 10}, {"strunev", "Tábla", 8}});
        return Down{"Segéd mezők:", grid.rowsShown(7).skipTab().onActivate([this] { appendReference(); })};
    }

    // An empty m_structure keeps the fields of all tables; otherwise only those of that structure
    // stay. The cursor goes back to the first row, because the old index may lie past the end of a
    // shorter list.
    void listfel()
    {
        m_helpers = m_query.kivmezo;
        if (!m_structure.isEmpty())
            std::erase_if(m_helpers, [this](const Kivmezo& field) { return field.strunev != m_structure; });
        m_current = 0;
    }

    const Query& m_query;
    QString m_expression;
    QString m_structure; ///< empty: several tables

private:
    // The table prefix is added only while the expression may span several tables. With the text
    // "A + ", a field NAME of table abc gives "A +_abc.name": the trailing blank is trimmed and no
    // new one is put in.
    void appendReference()
    {
        const Kivmezo& field = m_helpers[m_current];
        const bool namesTable = m_structure.isEmpty() && !field.strunev.isEmpty();
        const QString longer = m_expression.trimmed() + (namesTable ? u'_' + field.strunev + u'.' : QString())
                               + field.field_name.toLower();
        // Checked before the assignment, so a refused reference leaves the text as it was. With a
        // limit of 60, a result of exactly 60 characters still passes.
        if (longer.size() > m_longest)
            throw Failure(QString("A kifejezés legfeljebb %1 karakter lehet!").arg(m_longest));
        m_expression = longer;
    }

    std::vector<Kivmezo> m_helpers;
    int m_current = 0;
    int m_longest = 0;
};

class ComputedFieldDialog : public ExpressionDialog {
public:
    ComputedFieldDialog(Context& context, const Query& query, Kivmezo& field)
        : ExpressionDialog(context, "Mező generálás", query, field.gen_ertek, field.strunev), m_field(field)
    {
        const Mask caption(QString(20, u'X'));
        std::vector<Choice> types;
        // The first letter is the stored value and the whole text is what the user sees, so "N
        // -numerikus" stands for "N".
        for (const QString item : {"Y -pénzügyi ", "N -numerikus", "C -karakteres", "D -dátum", "T -idő"})
            types.push_back({item, item.left(1)});
        // A type outside these five falls back to "Y". This has to precede the combo box, which
        // would otherwise be bound to a value that is not among its choices.
        if (std::ranges::count(types, Value(m_type), &Choice::value) == 0)
            m_type = "Y";

        // Leaving the caption fills the query header only while that is still empty, so a header
        // typed by the user is not overwritten.
        Box& name = a_textbox(m_caption).caption("Mező fejléce:").mask(caption).onLeave([this] {
            if (m_header.isEmpty())
                m_header = m_caption;
        });
        Box& several =
            a_check(m_isOverSeveral, "Több állományból").skipTab().onChange([this] { switchScope(); });
        Down{Form{name, br, a_textbox(m_header).caption("Lekérdezés fejléce:").mask(caption), br,
                  a_combo(m_type, types).caption("Mező típusa:"), br,
                  Across{a_textbox(m_structure).caption("Struktúra:").width(8).readOnly(), several}, br,
                  expressionBox(60).caption("Mező kifejezés:")},
             helperList(), Across{stretch, a_btn_ok([this] { store(); }), a_btn_cancel()}}
            .attachTo(this);
    }

private:
    // The expression is dropped with the scope, since references carry a table prefix in one scope
    // and none in the other. On return to a single table, the field's own structure is used, or
    // the query's current one if the field had none.
    void switchScope()
    {
        const QString own = m_field.strunev.isEmpty() ? m_query.akt_stru() : m_field.strunev;
        m_structure = m_isOverSeveral ? QString() : own;
        m_expression.clear();
        listfel();
    }

    // Both checks come before the first write, so a failure leaves the caller's field unchanged
    // and the dialog open for correction.
    void store()
    {
        if (m_expression.trimmed().isEmpty())
            throw Failure("Adja meg a kifejezést!");
        if (m_caption.trimmed().isEmpty())
            throw Failure("Adja meg a fejlécet!");
        m_field.fejlec = m_caption;
        m_field.lekfej = m_header;
        m_field.gen_ertek = m_expression.trimmed();
        m_field.strunev = m_structure;
        setComputedType(m_field, m_type);
        accept();
    }

    Kivmezo& m_field;
    // These start from m_field, so they have to stay declared after it.
    QString m_caption = m_field.fejlec;
    QString m_header = m_field.lekfej.trimmed();
    QString m_type = m_field.field_type;
    bool m_isOverSeveral = m_field.strunev.isEmpty();
};

class ConditionDialog : public ExpressionDialog {
public:
    ConditionDialog(Context& context, const Query& query, Sel& row)
        : ExpressionDialog(context, "Logikai kifejezés", query, row.ertek, row.strunev)
    {
        const auto store = [this, &row] {
            check();
            row.ertek = m_expression;
            accept();
        };
        Down{expressionBox(50).caption("Kifejezés:"), helperList(),
             Across{stretch, a_btn_ok(store), a_btn_cancel()}}
            .attachTo(this);
    }

private:
    // Turns an expression error into a message for the user. The throw also keeps the OK handler
    // from reaching the assignment to the row.
    void check() const
    {
        try {
            Terms(m_query).condition(m_expression, m_structure);
        } catch (const ExpressionError& error) {
            throw Failure("Logikai kifejezést kell megadni! Ez nem az!\n Próbálja újra\n\n" + error.reason());
        }
    }
};

} // namespace

// True only when the dialog was accepted.
bool kifgen(Context& context, const Query& query, Kivmezo& field)
{
    return ComputedFieldDialog(context, query, field).exec().isGiven();
}

// Needs no result, because the row changes only on OK.
void editCondition(Context& context, const Query& query, Sel& row)
{
    ConditionDialog(context, query, row).exec();
}

} // namespace talvoro
