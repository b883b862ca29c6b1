#include "TestEnvironment.h"

#include <QApplication>

// Test programs of the window layers run with real widgets on the offscreen platform.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return RunAllTests<QApplication>(argc, argv);
}
