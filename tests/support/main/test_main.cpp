/*
 * Runs the tests inside a Qt application that needs no screen.
 */
#include <QApplication>

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    // Must precede `QApplication`, which picks its platform when constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "default.warning=false;qt.qpa.*=false");
    testing::InitGoogleMock(&argc, argv);
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
