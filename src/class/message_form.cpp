/*
 * Builds a message box as a form, runs it and turns the way it was closed into an answer. The
 * constructor lays out the sign, the text and the buttons, and notes in `m_default` which button
 * gets the focus once the form has appeared.
 */
#include "class/message_form.h"

#include "class/a_form.h"
#include "class/look.h"

#include <QLabel>
#include <QPainter>

namespace talvoro {

namespace {

/// A coloured disc with the message's sign.
class Sign : public QWidget {
public:
    explicit Sign(Icon icon) : m_icon(icon) { setFixedSize(46, 36); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        constexpr QColor amber{0xd0, 0x86, 0x00};
        constexpr QRect disc(1, 1, 34, 34);
        const auto [colour, sign] = m_icon == Icon::Stop          ? std::pair(look::alert, "×")
                                    : m_icon == Icon::Warning     ? std::pair(amber, "!")
                                    : m_icon == Icon::Information ? std::pair(look::accent, "i")
                                                                  : std::pair(look::accent, "?");
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(disc);
        painter.setPen(Qt::white);
        painter.setFont(QFont(font().family(), 16, QFont::Bold));
        painter.drawText(disc, Qt::AlignCenter, sign);
    }

private:
    Icon m_icon;
};

// Makes a label of fixed size for the text. The Windows line ends are replaced first, or each
// would become two line breaks. The plain format keeps a "<" in a message from being read as
// markup.
QLabel* textLabel(QString text)
{
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setText(text.replace("\r\n", "\n").replace(u'\r', u'\n'));
    // Measured before word wrap is turned on, so the hint is that of the longest line: 300 gives
    // 304, while 900 is held at 560 and wraps into more lines.
    const int width = std::clamp(label->sizeHint().width() + 4, 220, 560);
    label->setWordWrap(true);
    label->setFixedSize(width, label->heightForWidth(width));
    return label;
}

class MessageForm : public a_form {
public:
    MessageForm(Context& context, const Message& message) : a_form(context, message.title)
    {
        std::vector<Item> content{textLabel(message.text), stretch};
        if (message.icon != Icon::Plain)
            content.insert(content.begin(), new Sign(message.icon));
        Down{Across(content), message.isQuestion() ? yesAndNo(message.icon == Icon::Question) : ok()}.attachTo(
            this);
    }

private:
    Item ok()
    {
        m_default = &a_btn_ok([this] { accept(); });
        return Across{stretch, *m_default};
    }

    // Only a message with the question icon suggests yes. With any other icon "Nem" is the
    // default, so a hasty Enter does not agree to a warning.
    Item yesAndNo(bool suggestsYes)
    {
        Button& yes = a_btn("&Igen", [this] { accept(); }).key("I");
        Button& no = a_btn("&Nem", [this] { release(); }).key("N");
        hotKey("Left", [&yes] { yes.focus(); });
        hotKey("Right", [&no] { no.focus(); });
        m_default = &(suggestsYes ? yes : no).primary();
        return Across{stretch, yes, no};
    }

    // Either `ok` or `yesAndNo` has run in the constructor by now, so `m_default` is set.
    void appeared() override { m_default->focus(); }

    Button* m_default = nullptr;
};

} // namespace

// `exec` waits until the form is closed. A message that asks nothing gives Ok however it was left.
Answer showMessage(Context& context, const Message& message)
{
    const bool agreed = MessageForm(context, message).exec().isGiven();
    return !message.isQuestion() ? Answer::Ok : agreed ? Answer::Yes : Answer::No;
}

} // namespace talvoro
