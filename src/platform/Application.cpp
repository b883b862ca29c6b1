/*
 * Delivers every event under GuardedCall; an event whose delivery throws counts as not handled.
 */
#include "Application.h"

#include "ErrorGuard.h"

namespace player {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    GuardedCall([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

}  // namespace player
