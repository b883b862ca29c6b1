#include "SystemColors.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>

namespace player {

namespace {

struct SystemColor {
    QRgb classic;  // the colour of the classic Windows scheme
    QPalette::ColorGroup group;
    QPalette::ColorRole role;  // NoRole: the palette has nothing like it
};

// Indexed by the Windows system colour number (scroll bar, desktop, active caption, ...).
constexpr std::array<SystemColor, 31> kSystemColors{{
    {qRgb(212, 208, 200), QPalette::Active, QPalette::Button},           // scroll bar
    {qRgb(58, 110, 165), QPalette::Active, QPalette::NoRole},            // desktop
    {qRgb(10, 36, 106), QPalette::Active, QPalette::Highlight},          // active caption
    {qRgb(128, 128, 128), QPalette::Inactive, QPalette::Highlight},      // inactive caption
    {qRgb(212, 208, 200), QPalette::Active, QPalette::Window},           // menu
    {qRgb(255, 255, 255), QPalette::Active, QPalette::Base},             // window
    {qRgb(0, 0, 0), QPalette::Active, QPalette::Shadow},                 // window frame
    {qRgb(0, 0, 0), QPalette::Active, QPalette::WindowText},             // menu text
    {qRgb(0, 0, 0), QPalette::Active, QPalette::Text},                   // window text
    {qRgb(255, 255, 255), QPalette::Active, QPalette::HighlightedText},  // caption text
    {qRgb(212, 208, 200), QPalette::Active, QPalette::Window},           // active border
    {qRgb(212, 208, 200), QPalette::Inactive, QPalette::Window},         // inactive border
    {qRgb(128, 128, 128), QPalette::Active, QPalette::Dark},             // application workspace
    {qRgb(10, 36, 106), QPalette::Active, QPalette::Highlight},          // highlight
    {qRgb(255, 255, 255), QPalette::Active, QPalette::HighlightedText},  // highlight text
    {qRgb(212, 208, 200), QPalette::Active, QPalette::Button},           // button face
    {qRgb(128, 128, 128), QPalette::Active, QPalette::Dark},             // button shadow
    {qRgb(128, 128, 128), QPalette::Disabled, QPalette::Text},           // grey text
    {qRgb(0, 0, 0), QPalette::Active, QPalette::ButtonText},             // button text
    {qRgb(212, 208, 200), QPalette::Inactive, QPalette::HighlightedText},  // inactive caption text
    {qRgb(255, 255, 255), QPalette::Active, QPalette::Light},            // button highlight
    {qRgb(64, 64, 64), QPalette::Active, QPalette::Shadow},              // 3D dark shadow
    {qRgb(212, 208, 200), QPalette::Active, QPalette::Midlight},         // 3D light
    {qRgb(0, 0, 0), QPalette::Active, QPalette::ToolTipText},            // info text
    {qRgb(255, 255, 225), QPalette::Active, QPalette::ToolTipBase},      // info background
    {qRgb(181, 181, 181), QPalette::Active, QPalette::NoRole},           // (unused)
    {qRgb(0, 0, 128), QPalette::Active, QPalette::Link},                 // hot-tracked item
    {qRgb(166, 202, 240), QPalette::Active, QPalette::NoRole},           // active caption gradient
    {qRgb(192, 192, 192), QPalette::Active, QPalette::NoRole},           // inactive caption gradient
    {qRgb(10, 36, 106), QPalette::Active, QPalette::Highlight},          // menu highlight
    {qRgb(212, 208, 200), QPalette::Active, QPalette::Window},           // menu bar
}};

QColor SystemColorValue(int index)
{
    if (index >= int(kSystemColors.size()))
        return QColor(Qt::black);  // Windows answers unknown indexes with black too
    const SystemColor& entry = kSystemColors[index];
    const bool hasPalette = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (hasPalette && entry.role != QPalette::NoRole)
        return QGuiApplication::palette().color(entry.group, entry.role);
    return QColor(entry.classic);
}

}  // namespace

QColor ColorToQColor(TColor color)
{
    if (color == clNone || color == clDefault)
        return QColor();
    if (color < 0)
        return SystemColorValue(color & 0xFF);
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

}  // namespace player
