#include "SceneWindow.h"

#include "WindowDefaults.h"

namespace player {

SceneWindow::SceneWindow(QWidget* owner) : TSkForm(owner)
{
    WindowDefaults::Apply(*this, QSize(783, 540));
}

}  // namespace player
