/*
 * Runs the modal dialogs that set the calculation, grouping, printing and look of a query's column
 * or of a part of its page. A dialog takes the settings into its members as it is made, the boxes
 * edit those, and "Rendben" calls its `store` to write them to the column before it closes. The
 * grouping and properties dialogs open others on the same column, and those store by their own
 * "Rendben".
 */
#include "query/forms/column_dialogs.h"

#include "class/a_form.h"

#include <QColorDialog>
#include <QFontDatabase>

namespace talvoro {

namespace {

/// A dialog about one column or one part of the page. "Rendben" stores, and closes it.
class ColumnDialog : public a_form {
protected:
    using a_form::a_form;

    // Called from the constructors of the derived dialogs, not from this class's own: the boxes
    // refer to members of theirs, which exist only by then.
    void layOut(const QString& name, const Item& boxes, std::vector<Item> buttons = {})
    {
        // `store` is called at the click, when the derived dialog is complete. It runs before the
        // dialog closes, so a question that it asks appears over the open dialog.
        const auto storeAndClose = [this] {
            store();
            accept();
        };
        buttons.insert(buttons.end(), {stretch, a_btn_ok(storeAndClose), a_btn_cancel()});
        // The name is copied into the function, because the box may ask for it after the caller's
        // string is gone.
        Down{shown([name] { return name; }).caption("Az oszlop neve").width(25), boxes, Across(buttons)}
            .attachTo(this);
    }

    virtual void store() = 0;
};

// Edits one calculation code through a reference, so that the same dialog serves `totaltype` and
// `totaltype2`.
class CalculationDialog : public ColumnDialog {
public:
    CalculationDialog(Context& context, const Kivmezo& column, int& code, const QString& label)
        : ColumnDialog(context, "Kalkuláció"), m_code(code)
    {
        const QStringList names{"Semmi", "Tételszám", "Felösszegzés", "Átlag", "Minimum", "Maximum"};
        OptionBox& calculations = options(m_option, names);
        // Options count from 1 and codes from 0, hence the + 1. From the sum to the last name the
        // options need a column of amounts; those before it stay open to any column.
        for (int option = int(Calculation::Sum) + 1; option <= names.size(); ++option)
            calculations.optionEnabledWhen(option, [&column] { return isAmount(column); });
        layOut(column.fejlec,
               Down{Group(label, calculations), a_check(m_onEveryPage, "minden lap alján is").skipTab()});
    }

private:
    void store() override { m_code = m_option - 1; }

    int& m_code;
    // The option is the code plus one: code 4 shows as option 5, "Minimum", and `store` takes the
    // one off again. `m_code` must be declared before this member, whose first value is read
    // through it.
    int m_option = m_code + 1;
    bool m_onEveryPage = false;
};

class GroupingDialog : public ColumnDialog {
public:
    GroupingDialog(Context& context, Kivmezo& column) : ColumnDialog(context, "Csoportosítás"), m_column(column)
    {
        // An empty letter means no grouping. The boxes below ask this while the dialog is open, so
        // they follow the letter as it is edited.
        const auto isGrouped = [this] { return !m_letter.isEmpty(); };
        layOut(
            column.fejlec,
            Down{a_textbox(m_letter).caption("Csoportjel:").mask("!"),
                 a_check(m_newPage, "Minden csoport külön lapon").enabledWhen(isGrouped),
                 a_check(m_restartsPages, "Lapszámozás 1-el indul minden csoport után").enabledWhen(isGrouped),
                 a_check(m_repeatsHead, "Csoport kiírása új oldal esetén").enabledWhen(isGrouped),
                 options(m_order, {"Emelkedő", "Csökkenő"}, Qt::Horizontal).caption("Rendezettség:")},
            {a_btn("&Kalkuláció", [this] {
                 // `this->context` is the form's own member; a plain `context` would be the
                 // constructor's parameter, which is not captured. The calculation goes straight
                 // into the column when its own dialog is accepted, so "Mégse" here does not take
                 // it back.
                 calcul(this->context, m_column, &Kivmezo::totaltype2);
             }).skipTab()});
    }

private:
    void store() override
    {
        m_column._group = m_letter;
        m_column.pagebreak = m_newPage;
        m_column.resetpage = m_restartsPages;
        m_column.asc_desc = m_order - 1;
    }

    Kivmezo& m_column;
    QString m_letter = m_column._group;
    bool m_newPage = m_column.pagebreak;
    bool m_restartsPages = m_column.resetpage;
    bool m_repeatsHead = false;
    // Options count from 1: `asc_desc` 0 is "Emelkedő" and 1 is "Csökkenő".
    int m_order = m_column.asc_desc + 1;
};

class PrintingDialog : public ColumnDialog {
public:
    PrintingDialog(Context& context, Kivmezo& column)
        : ColumnDialog(context, "Nyomtatási tulajdonságok"), m_column(column)
    {
        layOut(column.fejlec,
               Down{a_check(m_once, "Ismétlődő tételek elnyomása"),
                    a_check(m_dropsEmpty, "Sor eltávolítása ha üres").skipTab(),
                    "Csak az alábbi feltétel esetén  nyomtasd :", a_textbox(m_condition).width(40).skipTab()});
    }

private:
    void store() override { m_column.noreprint = m_once; }

    Kivmezo& m_column;
    bool m_once = m_column.noreprint;
    bool m_dropsEmpty = false;
    QString m_condition;
};

class PropertiesDialog : public ColumnDialog {
public:
    enum class Of { Column, PagePart };

    // With `PagePart` the boxes and buttons that make sense only for a column are hidden: header,
    // mask, spacing, the condition and the calculation. `store` then also leaves the query's other
    // fields alone.
    PropertiesDialog(Context& context, Query& query, Kivmezo& format, const QString& name, Of kind)
        : ColumnDialog(context, "Tulajdonságok beállítása"), m_query(query), m_format(format),
          m_isColumn(kind == Of::Column)
    {
        const auto isColumn = [this] { return m_isColumn; };
        // The sample is drawn anew at the form's refresh, so the boxes need no handlers of their
        // own for it.
        onRefresh([this] { changepropvalue(); });
        // The upper limit grows with a column that is already wider: one of 450 may stay 450,
        // while one of 120 may go up to 300.
        TextBox& width = a_textbox(m_width).withSpinner().range(0, std::max(m_width, 300));
        TextBox& spacing = a_textbox(m_spacing).withSpinner().range(0, 800);
        // The header box edits a trimmed copy, which reaches the column only on a change, so a
        // header that nobody touches keeps its blanks. The mask box is bound to the column's own
        // member.
        const Item measures =
            Form{a_textbox(m_header)
                     .caption("Az oszlop fejléce")
                     .mask(QString(20, u'X'))
                     .visibleWhen(isColumn)
                     .onChange([this] { m_format.lekfej = m_header; }),
                 br,
                 a_textbox(m_format.picturepar)
                     .caption("Maszk")
                     .mask(QString(30, u'X'))
                     .width(20)
                     .visibleWhen(isColumn),
                 br,
                 width.caption("Mező szélessége").mask("999"),
                 br,
                 Across{spacing.caption("Szóköz").mask("9999").visibleWhen(isColumn),
                        visibleWhen(isColumn, "Karakter/10")},
                 br,
                 options(m_edited.alighment, {"Balra zár", "Jobbra zár", "Középre zár"}, Qt::Horizontal)
                     .caption("Igazítás")};
        const Item colours = Across{"Színek", a_btn("&ForeColor...", [this] { pickColour(m_ink); }).skipTab(),
                                    a_btn("&BackColor...", [this] { pickColour(m_paper); }).skipTab()};
        // The two extra buttons open dialogs that write into the same `m_format`, each when it is
        // accepted.
        layOut(name,
               Down{measures, Group("Betűk", fontBoxes()), colours,
                    Across{visibleWhen(isColumn, "Előző mező"), m_gap, m_sample, stretch}},
               {a_btn("&Speciális", [this] { printwhen(this->context, m_format); })
                    .skipTab()
                    .visibleWhen(isColumn),
                a_btn("&Kalkuláció", [this] { calcul(this->context, m_format, &Kivmezo::totaltype); })
                    .skipTab()
                    .visibleWhen(isColumn)});
    }

private:
    // Width and interval are stored in hundredths of the step that the boxes show: a stored 2500
    // is shown as 25.
    static constexpr int unitsPerStep = 100;

    // Both rows of font boxes are made, and the query's output decides which one shows: a text
    // list chooses among three letter widths, any other output a font family and size.
    Item fontBoxes()
    {
        const auto isTextList = [this] { return m_query.options.output == int(QueryOutput::TextList); };
        std::vector<Choice> fonts;
        for (const QString& family : QFontDatabase::families())
            fonts.push_back({family, family});
        std::vector<Choice> sizes;
        for (const int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
            sizes.push_back({QString::number(size), size});
        return Down{
            visibleWhen(std::not_fn(isTextList),
                        Across{a_combo(m_edited.fontname, fonts).width(26), a_combo(m_edited.fontsize, sizes)}),
            options(m_edited.fontwidth, {"Széles betűk", "Keskeny betűk", "Normál betűk"}, Qt::Horizontal)
                .visibleWhen(isTextList),
            Across{a_check(m_edited.fontbold, "Vastag betű..."), a_check(m_edited.fontitalic, "Dőlt betű.."),
                   a_check(m_edited.fontunder, "Aláhúzott..."), a_check(m_edited.fontstrike, "Áthúzott...")}};
    }

    void pickColour(QColor& colour)
    {
        // A cancelled colour dialog gives an invalid colour, and the earlier one stays.
        if (const QColor picked = QColorDialog::getColor(colour, this); picked.isValid())
            colour = picked;
    }

    /// Shows the settings on the sample.
    void changepropvalue()
    {
        // These limits are for the sample alone: a width of 450 is drawn as 300 but stays 450 in
        // the box.
        constexpr int widestSample = 300;
        constexpr int widestGap = 99;
        const bool isMoment = m_format.field_type == "D" || m_format.field_type == "T";
        m_sample->setText(isAmount(m_format) ? "9999.9" : isMoment ? "2003.01.01" : "Minta");
        // Any alignment but 2 and 3 is drawn to the left, a value of 0 too.
        m_sample->setAlignment(Qt::AlignVCenter
                               | (m_edited.alighment == 2   ? Qt::AlignRight
                                  : m_edited.alighment == 3 ? Qt::AlignHCenter
                                                            : Qt::AlignLeft));
        m_sample->setStyleSheet(
            QString("border: 1px solid gray; color: %1; background: %2").arg(m_ink.name(), m_paper.name()));
        QFont font(m_edited.fontname, m_edited.fontsize, m_edited.fontbold ? QFont::Bold : QFont::Normal,
                   m_edited.fontitalic);
        font.setUnderline(m_edited.fontunder);
        font.setStrikeOut(m_edited.fontstrike);
        m_sample->setFont(font);
        m_sample->setFixedSize(std::min(m_width, widestSample), 44);
        m_gap->setFixedWidth(std::min(m_spacing, widestGap));
    }

    void store() override
    {
        constexpr int widestSpacing = 99;
        // The fields are written one by one, never `m_edited` as a whole: it was copied when the
        // dialog was made, and would overwrite the header, the mask and what the inner dialogs
        // have stored since.
        copyFont(m_edited, m_format);
        m_format.alighment = m_edited.alighment;
        // The division dropped the remainder, so an untouched width must not be written back: 2550
        // is shown as 25 and would become 2500.
        if (m_width != m_format.width / unitsPerStep)
            m_format.width = m_width * unitsPerStep;
        // The limit applies to steps, before the multiplication: a spacing of 120 is stored as 99
        // * 100 = 9900.
        m_format.interval = std::min(m_spacing, widestSpacing) * unitsPerStep;
        // The column has its settings by now, so a "no" only keeps them from the other fields. For
        // a part of the page the question is not asked at all.
        if (!m_isColumn || !context.confirm("Minden mezőre ezeket a beállítsokat szeretné?"))
            return;
        // Only what `copyFont` copies goes to every field; the width and the interval stored above
        // remain this column's own.
        for (Kivmezo& field : m_query.kivmezo)
            copyFont(m_edited, field);
        copyFont(m_edited, m_query.formats.field);
    }

    Query& m_query;
    Kivmezo& m_format;
    const bool m_isColumn;
    // A working copy for the boxes and the sample. This and the members below read `m_format`, so
    // they must be declared after it.
    Kivmezo m_edited = m_format;
    QString m_header = m_format.lekfej.trimmed();
    int m_width = m_format.width / unitsPerStep;
    int m_spacing = m_format.interval / unitsPerStep;
    QColor m_ink = Qt::black;
    QColor m_paper = Qt::white;
    // The dialog is the parent of both widgets, so Qt deletes them with it. They are made before
    // the constructor's body, which lays them out.
    QWidget* m_gap = new QWidget(this);
    QLabel* m_sample = new QLabel(this);
};

} // namespace

void calcul(Context& context, Kivmezo& column, int Kivmezo::*calculation)
{
    // The member pointer says which code is edited, and the label of the options follows from it.
    const bool isAtEnd = calculation == &Kivmezo::totaltype2;
    CalculationDialog(context, column, column.*calculation,
                      isAtEnd ? "Mező kalkulációja a riport végén" : "Mező kalkulációja")
        .exec();
}

void groups(Context& context, Kivmezo& column)
{
    GroupingDialog(context, column).exec();
}

void printwhen(Context& context, Kivmezo& column)
{
    PrintingDialog(context, column).exec();
}

void properties(Context& context, Query& query, int column)
{
    // `column` must be a valid index, for it is not checked. The dialog holds a reference into the
    // vector, so no field may be added or removed while it is open.
    Kivmezo& field = query.kivmezo[column];
    PropertiesDialog(context, query, field, field.fejlec, PropertiesDialog::Of::Column).exec();
}

void properties(Context& context, Query& query, Kivmezo& format, const QString& name)
{
    PropertiesDialog(context, query, format, name, PropertiesDialog::Of::PagePart).exec();
}

} // namespace talvoro
