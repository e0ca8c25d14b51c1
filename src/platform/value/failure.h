#pragma once

#include <QString>

#include <exception>

namespace talvoro {

/// Work that cannot go on, with the reason in Hungarian, ready to be shown to the user.
///
/// It travels up to the nearest place where an operation began (a menu bar, a button, a `Change`). That place
/// shows the message and answers false; whatever was half done has been rolled back on the way.
class Failure : public std::exception {
public:
    enum class Severity { Warning, Stop };

    explicit Failure(QString message, Severity severity = Severity::Stop)
        : m_message(std::move(message)), m_utf8(m_message.toUtf8()), m_severity(severity)
    {}

    const QString& message() const { return m_message; }
    Severity severity() const { return m_severity; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
    Severity m_severity;
};

} // namespace talvoro
