#include "SceneWindow.h"

#include "WindowDefaults.h"

SceneWindow::SceneWindow(QWidget* owner) : TSkForm(owner)
{
    WindowDefaults::Apply(*this, QSize(783, 540));
}
