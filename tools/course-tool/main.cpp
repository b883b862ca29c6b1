#include "CourseTool.h"

#include <QGuiApplication>
#include <cstring>
#include <memory>

using namespace player;

int main(int argc, char** argv)
{
    // Drawing a movie, measuring its text, and reading the font keys of a course, need the font
    // database of a GUI application; without a display it works offscreen.
    const bool drawing = argc > 1 && (std::strcmp(argv[1], "swf-render") == 0 || std::strcmp(argv[1], "swf-run") == 0
                                      || std::strcmp(argv[1], "check") == 0);
    if (drawing && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app = drawing ? std::make_unique<QGuiApplication>(argc, argv)
                                                          : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName("course-tool");
    return CourseTool::Run(QCoreApplication::arguments());
}
