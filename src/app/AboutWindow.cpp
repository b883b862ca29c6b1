#include "AboutWindow.h"

#include "WindowDefaults.h"

namespace player {

AboutWindow::AboutWindow(QWidget* owner) : TSkForm(owner)
{
    setObjectName(QStringLiteral("frmAbout"));  // the name its saved position is stored under
    setWindowTitle(QStringLiteral("frmAbout"));
    WindowDefaults::Apply(*this, QSize(552, 353));
}

}  // namespace player
