/*
 * Reads the four-field font key into a font and a colour, and applies the result to a control,
 * writing the colour into three text roles of its palette.
 */
#include "FontKey.h"

#include "NumberText.h"
#include "SystemColors.h"
#include "TextUtils.h"
#include "ValueParsers.h"

#include <QWidget>

namespace player {

void ParseFontKey(QFont& font, QColor& color, const QString& value)
{
    QString rest = value;
    // Each SplitHead takes the next "*"-separated field off the front of rest, so after three
    // calls rest holds only the style letters.
    const QString name = SplitHead(rest, QStringLiteral("*"));
    const QString size = SplitHead(rest, QStringLiteral("*"));
    const QString colour = SplitHead(rest, QStringLiteral("*"));
    if (!name.isEmpty())
        font.setFamily(name);
    if (!size.isEmpty()) {
        // A negative size is a height in pixels, as the host library read it.
        const int points = StrToInt(size);
        // Zero leaves the size unchanged: "Arial*-12" sets a 12-pixel height, "Arial*12" sets 12
        // points.
        if (points > 0)
            font.setPointSize(points);
        else if (points < 0)
            font.setPixelSize(-points);
    }
    if (!colour.isEmpty())
        color = ColorToQColor(ParseColor(colour));
    if (rest.isEmpty())
        return;
    // Any style letters replace all three flags: "bx" gives bold, not italic, not underlined.
    // Strike-out is cleared either way.
    const QString styles = rest.toLower();
    font.setItalic(styles.contains('i'));
    font.setBold(styles.contains('b'));
    font.setUnderline(styles.contains('u'));
    font.setStrikeOut(false);
}

void ApplyFontKey(QWidget* control, const QString& value)
{
    QFont font = control->font();
    QColor color = control->palette().color(QPalette::WindowText);
    ParseFontKey(font, color, value);
    control->setFont(font);
    QPalette palette = control->palette();
    // The same colour goes to WindowText, ButtonText and Text, so it reaches labels, buttons and
    // editors alike.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, color);
    control->setPalette(palette);
}

}  // namespace player
