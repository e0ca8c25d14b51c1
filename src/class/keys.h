#pragma once

#include <QKeyEvent>
#include <QKeySequence>

namespace talvoro {

/// The key as forms name it. Both Enter keys are "Return", and the keypad is no modifier. A sign is the same
/// key on every keyboard, whether or not it takes Shift there.
inline QKeySequence keyOf(const QKeyEvent& event)
{
    Qt::KeyboardModifiers modifiers =
        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    auto key = static_cast<Qt::Key>(event.key());
    if (key == Qt::Key_Enter)
        key = Qt::Key_Return;
    if (key == Qt::Key_Backtab)
        return QKeyCombination(modifiers | Qt::ShiftModifier, Qt::Key_Tab);
    if (key < 0x80 && key != Qt::Key_Space && !QChar(key).isLetter())
        modifiers &= ~Qt::ShiftModifier;
    return QKeyCombination(modifiers, key);
}

inline QKeySequence keyNamed(const QString& name)
{
    return QKeySequence(QString(name).replace("Enter", "Return"), QKeySequence::PortableText);
}

inline bool isKey(const QKeySequence& key, const char* name)
{
    return key == keyNamed(name);
}

} // namespace talvoro
