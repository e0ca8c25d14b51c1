/*
 * Keeps the messages, questions included, and answers the questions from the queue in order.
 */
#include "support/context/scripted_user.h"

#include <utility>

namespace talvoro::test {

QStringList ScriptedUser::said()
{
    QStringList all;
    // The exchange leaves the list empty for the next call.
    for (const Message& message : std::exchange(messages, {}))
        all << message.text;
    return all;
}

Answer ScriptedUser::show(const Message& message)
{
    messages.push_back(message);
    if (!message.isQuestion())
        return Answer::Ok;
    if (m_answers.empty())
        return Answer::Yes;
    const Answer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

void ScriptedUser::showProgress(const QString& text, std::int64_t, std::int64_t)
{
    // Progress that repeats the last text is kept once.
    if (statuses.isEmpty() || statuses.back() != text)
        statuses << text;
}

} // namespace talvoro::test
