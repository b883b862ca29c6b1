/*
 * Checks HtmlTableModel, which holds a grid of cells and writes it out as HTML table lines, one
 * tag per line. Cells come from text that starts with a "rows#cols" header and then gives the
 * cells row by row, from a stream of course text, or from SetSize and the row and column counts.
 * StripeByRows, TableWidth, TableHeight, FirstColumnWidth and ColumnWidth change the attributes
 * written. A bad header or a size that is too large throws AppError, and a load with too few cells
 * is ignored; in each case the table is left as it was.
 */
#include "AppError.h"
#include "HtmlTableModel.h"

#include <gtest/gtest.h>

using namespace player;

TEST(HtmlTableModel, WritesTheStripedTableLineForLine)
{
    HtmlTableModel table;
    // The header "2#2" makes two rows of two cells filled row by row: a,b then "",d. Row 0 gets
    // #CCCCCC and row 1 #FFFFFF, and the empty cell is written as &nbsp;.
    table.LoadText({"2#2", "a", "b", "", "d"});
    EXPECT_EQ(table.GetHtml(), (QStringList{
                                   R"(<table width="100%" height="100%" border="0" cellpadding="5" cellspacing="1">)",
                                   "<tr>", R"(<td bgcolor="#CCCCCC">a</td>)", R"(<td bgcolor="#CCCCCC">b</td>)", "</tr>",
                                   "<tr>", R"(<td bgcolor="#FFFFFF">&nbsp;</td>)", R"(<td bgcolor="#FFFFFF">d</td>)", "</tr>",
                                   "</table>"}));
    // Striping by columns gives b, in column 1, the #FFFFFF colour. A TableHeight of -1 drops the
    // height attribute, and a TableWidth of 300 replaces 100%.
    table.StripeByRows = false;
    table.TableHeight = -1;
    table.TableWidth = 300;
    const QStringList byColumns = table.GetHtml();
    EXPECT_EQ(byColumns[0], R"(<table width="300" border="0" cellpadding="5" cellspacing="1">)");
    EXPECT_EQ(byColumns[3], R"(<td bgcolor="#FFFFFF">b</td>)");
}

TEST(HtmlTableModel, ColumnWidthsGoToTheTableAndTheFirstRow)
{
    HtmlTableModel table;
    table.SetSize(2, 3);
    table.FirstColumnWidth = 100;
    table.ColumnWidth = 50;
    const QStringList lines = table.GetHtml();
    EXPECT_EQ(lines[0], R"(<table width="200" height="100%" border="0" cellpadding="5" cellspacing="1">)");
    EXPECT_TRUE(lines[2].startsWith(R"(<td Width="100" bgcolor=)"));
    EXPECT_TRUE(lines[3].startsWith(R"(<td Width="50" bgcolor=)"));
    EXPECT_TRUE(lines[4].startsWith(R"(<td Width="50" bgcolor=)"));
    EXPECT_TRUE(lines[7].startsWith(R"(<td bgcolor=)"));
}

TEST(HtmlTableModel, EmptyTablesWriteNothingAndNewCellsHoldASpace)
{
    HtmlTableModel table;
    // Rows with no columns write no HTML at all. New cells hold a single space, which is written
    // as it is rather than as &nbsp;.
    table.SetRowCount(3);
    EXPECT_TRUE(table.GetHtml().isEmpty());
    table.SetColCount(1);
    EXPECT_EQ(table.GetHtml()[2], R"(<td bgcolor="#CCCCCC"> </td>)");
    table.SetRowCount(4);  // rows added after the columns get their cells too
    EXPECT_EQ(table.Row(3), QStringList{" "});
    table.SetColCount(0);
    EXPECT_TRUE(table.GetHtml().isEmpty());
}

TEST(HtmlTableModel, ABadOrShortLoadLeavesTheTableAsItWas)
{
    HtmlTableModel table;
    table.LoadText({"1#2", "x", "y"});
    const QStringList before = table.GetHtml();
    // Three cells against the four promised is ignored without an exception, and the table stays
    // as it was.
    table.LoadText({"2#2", "a", "b", "c"});  // promises four cells, has three
    EXPECT_EQ(table.GetHtml(), before);
    // A header without "#", a non-number, a negative count and an empty header all throw before
    // anything changes.
    for (const char* header : {"3", "x#2", "-1#2", ""}) {
        EXPECT_THROW(table.LoadText({header, "a", "b", "c", "d", "e", "f"}), AppError) << header;
        EXPECT_EQ(table.GetHtml(), before);
    }
    // Sizes this large throw AppError and leave the table as it was.
    EXPECT_THROW(table.SetSize(100000, 100000), AppError);
    EXPECT_THROW(table.SetRowCount(2000000000), AppError);
    EXPECT_EQ(table.GetHtml(), before);
}

TEST(HtmlTableModel, StreamsAreReadAsCourseTextLines)
{
    HtmlTableModel table;
    // The stream is split at \r\n and its bytes are decoded as course text, and the markup in a
    // cell is kept as written.
    table.LoadStream("1#2\r\n\xC0\xE1\r\n<b>z</b>\r\n");
    EXPECT_EQ(table.Row(0), (QStringList{QString::fromUtf8("Аб"), "<b>z</b>"}));
}
