/*
 * Gives a window its starting look (the palette's button colour as background, an 11-pixel font
 * and the given size), then centres its frame on the primary screen's free area.
 */
#include "WindowDefaults.h"

#include "SkForm.h"

#include <QGuiApplication>
#include <QScreen>

namespace player {

namespace WindowDefaults {

void Apply(TSkForm& window, QSize size)
{
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    window.setPalette(palette);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    window.setFont(font);
    window.resize(size);
    // Resize comes first because centring uses the frame geometry, which depends on the new size.
    CentreOnScreen(window);
}

void CentreOnScreen(QWidget& window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

}  // namespace WindowDefaults

}  // namespace player
