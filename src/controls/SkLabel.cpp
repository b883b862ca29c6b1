/*
 * Gives a label the look of a link (underline, blue, hand cursor) or takes it back to plain text
 * with the system's window-text colour.
 */
#include "SkLabel.h"

#include "CursorTable.h"
#include "SystemColors.h"
#include "ValueParsers.h"

namespace player {

namespace {

constexpr TColor kWindowTextColor = static_cast<TColor>(0x80000008u);  // system colour 8

}  // namespace

TSkLabel::TSkLabel(QWidget* parent) : QLabel(parent)
{
}

void TSkLabel::SetLinkLook(bool on)
{
    // Bold, italic and strike-out are cleared in both cases; only the underline follows the
    // switch.
    QFont styled = font();
    styled.setBold(false);
    styled.setItalic(false);
    styled.setStrikeOut(false);
    styled.setUnderline(on);
    setFont(styled);

    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, on ? QColor(0, 0, 255) : ColorToQColor(kWindowTextColor));
    setPalette(colours);

    CursorTable::SetCursorNumber(this, on ? CursorTable::crHandPoint : CursorTable::crDefault);
}

}  // namespace player
