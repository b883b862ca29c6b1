/*
 * Builds the check box and collects the names of its enable list, cut off the text one by one.
 */
#include "SkCheckBox.h"

#include "TextUtils.h"

namespace player {

TSkCheckBox::TSkCheckBox(QWidget* parent) : QCheckBox(parent)
{
}

void TSkCheckBox::SetEnableList(const QString& text)
{
    QString rest = text;
    do {
        enableList_.append(SplitHead(rest, QStringLiteral(";")).toLower());
    } while (!rest.isEmpty());
}

}  // namespace player
