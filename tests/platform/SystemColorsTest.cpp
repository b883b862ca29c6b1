/*
 * Checks how TColor values become QColors. Plain values hold red in the low byte. clNone and
 * clDefault give invalid colours. A value with the high bit set picks a system colour by index,
 * from the application palette where a role fits and from fixed colours otherwise.
 */
#include "QtPrinters.h"
#include "SystemColors.h"

#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

using namespace player;

TEST(SystemColors, ColorToQColorReadsRedFromTheLowByte)
{
    EXPECT_EQ(ColorToQColor(ParseColor("#FF8000")), QColor(255, 128, 0));
    // The highest byte here is blue because red is read from the lowest one.
    EXPECT_EQ(ColorToQColor(0x00FF0000), QColor(0, 0, 255));
    EXPECT_FALSE(ColorToQColor(clNone).isValid());
    EXPECT_FALSE(ColorToQColor(clDefault).isValid());
}

TEST(SystemColors, SystemColorsFollowThePaletteOrTheClassicScheme)
{
    const QPalette palette = QGuiApplication::palette();
    const auto system = [](int index) { return ColorToQColor(static_cast<TColor>(0x80000000u | index)); };
    EXPECT_EQ(system(15), palette.color(QPalette::Active, QPalette::Button));
    EXPECT_EQ(system(8), palette.color(QPalette::Active, QPalette::Text));
    EXPECT_EQ(system(24), palette.color(QPalette::Active, QPalette::ToolTipBase));
    EXPECT_EQ(system(17), palette.color(QPalette::Disabled, QPalette::Text));
    EXPECT_EQ(system(1), QColor(58, 110, 165));  // the desktop has no palette role
    // An index past the known system colours gives black.
    EXPECT_EQ(system(200), QColor(Qt::black));
}
