#pragma once

#include "framework/user_interface.h"

#include <deque>

namespace talvoro::test {

/// Stands in for the bookkeeper: answers the questions and keeps what was said.
class ScriptedUser : public UserInterface {
public:
    /// The answers to the next questions. When they run out, the answer is yes.
    void willAnswer(std::initializer_list<Answer> answers) { m_answers.insert(m_answers.end(), answers); }

    /// The texts of the message boxes since the last call.
    QStringList said();

    std::vector<Message> messages;
    QStringList statuses;
    QStringList notices;
    QStringList texts;
    std::vector<Table> tables;

    Answer show(const Message& message) override;
    void showStatus(const QString& text) override { statuses << text; }
    void showProgress(const QString& text, std::int64_t done, std::int64_t total) override;
    void endProgress() override {}
    void showNotice(const QString& line) override { notices << line; }
    void showTable(const Table& table, const QString&) override { tables.push_back(table.copyToMemory()); }
    void showText(const QString& text, const QString&) override { texts << text; }

private:
    std::deque<Answer> m_answers;
};

} // namespace talvoro::test
