#include "ThemeObject.h"

#include <QStyle>
#include <QWidget>

namespace player {

void SetThemeObject(QWidget* control, const QString& name)
{
    control->setProperty("themeObject", name);
    // A control not polished yet takes the property into account when it first is.
    if (!control->testAttribute(Qt::WA_WState_Polished))
        return;
    control->style()->unpolish(control);
    control->style()->polish(control);
    control->update();
}

}  // namespace player
