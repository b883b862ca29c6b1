/*
 * Tests TSkGrid's HTML export and its striped drawing. For a 2x2 grid, PrintLines writes
 * FixedColor into the first row and the first column and OddColor into cell (1,1), and a grid with
 * no colours set writes no bgcolor at all. Custom drawing paints EvenColor into even rows only
 * after SetCustomDraw(true), and cells whose stripe colour is unset fall back to the palette's
 * Base colour.
 */
#include "SkGrid.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace player;

TEST(SkGrid, PrintsEveryCellWithTheColoursOfItsStripe)
{
    TSkGrid grid;
    grid.setColumnCount(2);
    grid.setRowCount(2);
    grid.FixedColor = QColor(0xC0, 0xC0, 0xC0);
    grid.OddColor = Qt::white;
    const QStringList cell00{R"( <td bgcolor="#C0C0C0">)", "&nbsp", " </td>"};
    const QStringList cell11{R"( <td bgcolor="#FFFFFF">)", "&nbsp", " </td>"};
    QStringList expected{"<html>", "<head></head>", "<body >", R"(<table border="1" cellpadding="2" cellspacing="0">)", "<tr>"};
    expected << cell00 << cell00 << "</tr>" << "<tr>" << cell00 << cell11 << "</tr>" << "</table>" << "</body>" << "</html>";
    EXPECT_EQ(grid.PrintLines(), expected);

    TSkGrid plain;
    // A default grid has no colours set, so no cell carries a bgcolor, and its only state field is
    // its 5x5 size.
    EXPECT_FALSE(plain.PrintLines().join('\n').contains("bgcolor"));
    EXPECT_EQ(plain.StateFields(), QStringList{"5x5"});
}

TEST(SkGrid, StripesAreDrawnOnlyOnceAColourIsSet)
{
    TSkGrid grid;
    grid.resize(300, 200);
    grid.SetCellWidth(50);
    grid.StripeByRows = true;
    EXPECT_FALSE(grid.CustomDraw());
    grid.EvenColor = QColor(Qt::red);
    grid.SetCustomDraw(true);
    const QImage shot = grid.grab().toImage();
    // A point 25 pixels into column 2 (half the 50-pixel cell) and 5 pixels into row 2, in
    // viewport coordinates.
    const QPoint inEvenRow(grid.columnViewportPosition(2) + 25, grid.rowViewportPosition(2) + 5);
    // Mapped to grid coordinates because grab() covers the whole widget, viewport frame included.
    EXPECT_EQ(shot.pixelColor(grid.viewport()->mapTo(&grid, inEvenRow)), QColor(Qt::red));
    EXPECT_TRUE(grid.PrintLines().join('\n').contains(R"(<td bgcolor="#FF0000">)"));
    EXPECT_EQ(grid.CellColor(1, 1), grid.palette().color(QPalette::Base));  // odd colour not set
}
