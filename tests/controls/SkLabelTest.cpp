/*
 * Tests TSkLabel's link look. SetLinkLook(true) replaces the font with a plain underlined one,
 * turns the text blue and sets a pointing-hand cursor. SetLinkLook(false) removes the underline
 * and uses the colour ColorToQColor gives for the tested value. It also unsets the label's own
 * cursor, so the parent's cursor shows again.
 */
#include "SkLabel.h"
#include "SystemColors.h"
#include "ValueParsers.h"

#include <gtest/gtest.h>

using namespace player;

namespace {

TEST(SkLabelTest, LinkLookReplacesTheFontStyleColourAndCursor)
{
    QWidget parent;
    parent.setCursor(Qt::CrossCursor);
    // Owned by parent, so it can inherit the parent's cross cursor once its own cursor is unset.
    TSkLabel& label = *new TSkLabel(&parent);
    QFont styled = label.font();
    styled.setBold(true);
    styled.setItalic(true);
    styled.setStrikeOut(true);
    label.setFont(styled);

    label.SetLinkLook(true);
    EXPECT_TRUE(label.font().underline());
    EXPECT_FALSE(label.font().bold());
    EXPECT_FALSE(label.font().italic());
    EXPECT_FALSE(label.font().strikeOut());
    // Bold, italic and strike-out set before are all dropped, not combined with the underline.
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);

    label.SetLinkLook(false);
    EXPECT_FALSE(label.font().underline());
    EXPECT_FALSE(label.font().bold());
    EXPECT_EQ(label.palette().color(QPalette::WindowText), ColorToQColor(static_cast<TColor>(0x80000008u)));
    // The attribute is off, so unsetCursor was used instead of setting some other cursor.
    EXPECT_FALSE(label.testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(label.cursor().shape(), Qt::CrossCursor) << "the default cursor is the parent's";
}

}  // namespace
