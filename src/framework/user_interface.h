#pragma once

#include "platform/table/table.h"

namespace talvoro {

enum class Icon {
    Plain = 0,
    Stop = 16,
    QuestionMark = 32, ///< the icon alone, with one button
    Question = 36,     ///< "Igen" and "Nem"
    Warning = 48,
    Information = 64,
    QuestionDefaultNo = 292,
};

enum class Answer { Ok = 1, Yes = 6, No = 7 };

struct Message {
    QString text;
    Icon icon = Icon::Warning;
    QString title = "Quelvar üzenő";

    bool isQuestion() const { return icon == Icon::Question || icon == Icon::QuestionDefaultNo; }
};

/// The one way by which rules reach the user. The program gives dialogs; a test gives a script.
class UserInterface {
public:
    virtual ~UserInterface() = default;

    virtual Answer show(const Message& message) = 0;
    /// The status window: a short text that goes away by itself.
    virtual void showStatus(const QString& text) = 0;
    /// The status window during long work, which keeps painting but takes no input. `total` is 0 when the
    /// amount of work is not known.
    virtual void showProgress(const QString& text, std::int64_t done, std::int64_t total) = 0;
    virtual void endProgress() = 0;
    /// A line in the main window's notice area: it needs no click and can be read afterwards.
    virtual void showNotice(const QString& line) = 0;
    /// These two wait until the user has closed the window.
    virtual void showTable(const Table& table, const QString& title) = 0;
    virtual void showText(const QString& text, const QString& title) = 0;
};

} // namespace talvoro
