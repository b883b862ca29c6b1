#include "AboutWindow.h"

#include "WindowDefaults.h"

AboutWindow::AboutWindow(QWidget* owner) : TSkForm(owner)
{
    setWindowTitle(QStringLiteral("frmAbout"));
    WindowDefaults::Apply(*this, QSize(552, 353));
}
