#pragma once

#include "class/desk.h"
#include "framework/context.h"

namespace talvoro {

class StatusWindow;

/// The running program's context and main window: what the rules say appears on the desk.
class Screen : public UserInterface {
public:
    Screen();
    ~Screen() override;

    Context context{*this};
    Desk desk{context};

    Answer show(const Message& message) override;
    void showStatus(const QString& text) override;
    void showProgress(const QString& text, std::int64_t done, std::int64_t total) override;
    void endProgress() override;
    void showNotice(const QString& line) override;
    void showTable(const Table& table, const QString& title) override;
    void showText(const QString& text, const QString& title) override;

private:
    StatusWindow* m_status;
};

} // namespace talvoro
