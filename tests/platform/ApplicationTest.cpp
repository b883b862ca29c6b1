/*
 * Checks that Application reports an exception thrown from an event handler or a timer once,
 * through the installed Ui, and keeps its event loop running. The test runs a second copy of its
 * own program and reads that copy's output streams and exit code.
 */
#include "Application.h"

#include "AppError.h"
#include "ConsoleUi.h"

#include <QEvent>
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace player;

namespace {

// The test needs an Application of its own, while the test program's main() makes a plain
// QApplication. So the test starts this program again with this variable set, and the copy runs
// RunChild() before main() and ends.
constexpr char kChildVariable[] = "APPLICATION_TEST_CHILD";

// Throws an AppError when it receives a User event. This models a handler that fails during event
// delivery.
class ThrowingObject : public QObject {
protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            throw AppError(AppError::Kind::Other, "Ошибка в обработчике события");
        return QObject::event(event);
    }
};

int RunChild()
{
    // argc and argv are locals of this function, so they live as long as app.
    int argc = 1;
    char name[] = "application-test";
    char* argv[] = {name, nullptr};
    Application app(argc, argv);
    Ui::Install(std::make_unique<ConsoleUi>(stderr));
    ThrowingObject object;
    QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
    // The timer's exception and the posted event's exception both come up through app.exec(). The
    // 50 ms timer afterwards shows that the loop survived both and quits with code 0.
    QTimer::singleShot(0, [] { throw std::runtime_error("timer failed"); });
    QTimer::singleShot(50, [] {
        std::puts("the loop went on");
        QCoreApplication::quit();
    });
    return app.exec();
}

// This runs during static initialisation, before main. In the child copy it runs RunChild and ends
// the process right away. std::_Exit skips normal shutdown, so all streams are flushed first.
[[maybe_unused]] const bool kChildRan = [] {
    if (!qEnvironmentVariableIsSet(kChildVariable))
        return false;
    const int code = RunChild();
    std::fflush(nullptr);
    std::_Exit(code);
}();

TEST(ApplicationTest, ReportsErrorsFromEventHandlersOnceAndGoesOn)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kChildVariable, "1");
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_EQ(child.readAllStandardOutput(), "the loop went on\n");
    QStringList errors;
    // Only lines starting with "error: " count. Each of the two messages has to appear exactly
    // once, in either order.
    for (const QString& line : QString::fromUtf8(child.readAllStandardError()).split('\n'))
        if (line.startsWith("error: "))
            errors << line;
    EXPECT_THAT(errors, testing::UnorderedElementsAre("error: Ошибка в обработчике события",
                                                      "error: timer failed"));
}

}  // namespace
