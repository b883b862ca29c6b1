#include "Actions.h"
#include "FlashWidget.h"
#include "MovieWriter.h"

#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace player;

using swfwriter::Actions;

// A script may take its own widget down through the host (an FSCommand that closes the window
// holding the movie): the script returns into a live engine, later commands of the same frame
// are not heard, and nothing touches the freed widget.
TEST(FlashWidget, AScriptMayDestroyTheWidgetPlayingIt)
{
    swfwriter::MovieWriter movie(100, 100, 12);
    movie.frame().action(Actions().fsCommand("close").fsCommand("after"));
    movie.frame().action(Actions().fsCommand("second frame"));
    QTemporaryDir dir;
    const QString path = dir.filePath("m.swf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(movie.bytes());
    file.close();

    QStringList heard;
    QPointer<FlashWidget> widget = new FlashWidget;
    widget->SetManualTicks(true);
    QObject::connect(widget, &FlashWidget::fsCommand, [&](const QString& command, const QString&) {
        heard << command;
        if (command == "close")
            delete widget.data();
    });
    widget->SetMovie(path);
    EXPECT_TRUE(widget.isNull());
    EXPECT_EQ(heard, QStringList{"close"});
}
