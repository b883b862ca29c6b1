#include "SceneWindow.h"

#include "WindowDefaults.h"

namespace player {

SceneWindow::SceneWindow(QWidget* owner) : TSkForm(owner)
{
    setObjectName(QStringLiteral("frmFORM"));  // the name its saved position is stored under
    WindowDefaults::Apply(*this, QSize(783, 540));
}

}  // namespace player
