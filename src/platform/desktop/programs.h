#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>

// Other programs and devices. Arguments always travel separately and never through a shell, so a file name
// cannot become a command. Whatever cannot be done throws a Failure.

namespace talvoro {

/// Hands the file to the program that the desktop has for its kind, and does not wait for it.
void openWithAssociatedProgram(const QString& path);

/// Gives the program's exit code. One that cannot be started, or that crashes, is a `Failure`. While it runs,
/// `whileWaiting` is called a few times a second, so that a window can keep painting.
int runAndWait(const QString& program, const QStringList& arguments, const QString& workingFolder = {},
               const std::function<void()>& whileWaiting = {});

/// Sends the bytes as they are. A name with a slash in it ("/dev/lp0") is a device, which must exist, as are
/// "LPT1" and its like on Windows; any other is a print queue.
void sendToPort(const QString& deviceOrQueue, QByteArrayView bytes);

} // namespace talvoro
