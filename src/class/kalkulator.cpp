#include "class/a_form.h"
#include "class/dialogs.h"
#include "platform/value/figure.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace talvoro {

namespace {

/// Exact up to the one rounding of the result. Either sign may stand before the decimals. Each number is read
/// as a Hungarian writes it: "1.250" and "1 250" are a thousand two hundred and fifty, "1,25" has decimals, and
/// "1,250", which may be either, is refused.
Money calculate(const QString& typed)
{
    QString expression;
    QString number;
    const auto takeNumber = [&] {
        if (!number.trimmed().isEmpty()) {
            constexpr int decimalsOfAnAmount = 2;
            const Figure figure = readFigure(number, decimalsOfAnAmount);
            if (!figure.amount)
                throw Failure(figureRefusal(number, figure.fault, decimalsOfAnAmount));
            expression += figure.amount->text();
        }
        number.clear();
    };
    for (const QChar character : typed) {
        if (character.isDigit() || character == u'.' || character == u',' || character.isSpace()) {
            number += character;
        } else {
            takeNumber();
            expression += character;
        }
    }
    takeNumber();
    const Names none = [](const QString&) { return std::nullopt; };
    return Expression(expression, none, ValueType::Number).evaluate({}).number();
}

/// The whole calculation stays in sight and can be corrected; its result follows every keystroke.
class Calculator : public a_form {
public:
    explicit Calculator(Context& context) : a_form(context, "Számológép")
    {
        setObjectName("kalkulator");
        const Action finish = [this] { accept(m_typed.isEmpty() ? Money() : calculate(m_typed)); };
        m_box.caption("Számítás:").width(26).onKey("Return", finish).onKey("=", finish);
        m_box.onChange([] {});
        TextBox& result = shown([this] { return resultSoFar(); });
        result.caption("Eredmény:").width(26);
        for (TextBox* box : {&m_box, &result})
            box->editor()->setAlignment(Qt::AlignRight);
        Down{Form{m_box, br, result, br}, keypad(), Across{stretch, a_btn_ok(finish), a_btn_cancel()}}.attachTo(
            this);
    }

private:
    QString resultSoFar() const
    {
        // An operator that still waits for its number does not blank the result.
        QString complete = m_typed;
        while (!complete.isEmpty() && QString("+-*/(,. ").contains(complete.back()))
            complete.chop(1);
        try {
            const Money result = complete.isEmpty() ? Money() : calculate(complete);
            return result.shown(result.decimals());
        } catch (const Failure&) {
            return {};
        }
    }

    QWidget* keypad()
    {
        constexpr int columns = 5;
        auto* pad = new QWidget;
        auto* grid = new QGridLayout(pad);
        grid->setContentsMargins({});
        grid->setSpacing(4);
        const QStringList keys = QString("7 8 9 / C 4 5 6 * ← 1 2 3 - ( 0 000 , + )").split(u' ');
        for (int i = 0; i < keys.size(); ++i) {
            Button& button = a_btn(keys[i], [this, key = keys[i]] { press(key); });
            // For the mouse: the keyboard types the same into the box, "C" as Ctrl+A and Del, "←" as Backspace.
            button.setFocusPolicy(Qt::NoFocus);
            button.setProperty("keypad", true);
            button.setStyleSheet("min-width: 30px");
            grid->addWidget(&button, i / columns, i % columns);
        }
        return pad;
    }

    void press(const QString& key)
    {
        if (key == "C")
            m_typed.clear();
        else if (key == "←")
            m_typed.chop(1);
        else
            m_typed += key;
    }

    QString m_typed;
    TextBox& m_box = a_textbox(m_typed);
};

} // namespace

std::optional<Money> kalkulator(Context& context)
{
    const Argument result = Calculator(context).exec();
    return result.isGiven() ? std::optional(result.money()) : std::nullopt;
}

} // namespace talvoro
