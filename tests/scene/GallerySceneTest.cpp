/*
 * Scene tests for the list_img picture strip and the parent_panel control. LoadGallery writes the
 * thumbnails, arrow pictures and item file into the course folder, loads a strip linked to two
 * buttons and keeps pointers to all three. The tests then check the items, the HTML page the strip
 * builds, how links, arrows and buttons move the current item, and how percentage sizes follow
 * window resizes.
 */
#include "AppError.h"
#include "ControlGeometry.h"
#include "CursorTable.h"
#include "HtmlViewer.h"
#include "ListImg.h"
#include "ParentPanel.h"
#include "SceneTest.h"
#include "SkButton.h"
#include "SkHtml.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

using namespace player;

namespace {

class GallerySceneTest : public SceneTest {
protected:
    std::unique_ptr<SceneInterpreter> LoadGallery()
    {
        // Names beginning with 't' are the thumbnails, saved as JPEG. The arrow pictures are saved
        // as PNG data under their .gif names, because the format argument, not the extension,
        // decides the encoding.
        for (const char* picture : {"thumbs/a.jpg", "thumbs/b.jpg", "thumbs/c.jpg", "next.gif", "next_off.gif", "prev.gif"}) {
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(Qt::blue);
            image.save(course.filePath(picture), picture[0] == 't' ? "JPG" : "PNG");
        }
        // Each line is thumbnail=picture;hint. The third line has no hint, and the upper-case
        // A.JPG shows that names are lowered when read.
        Write("gallery.txt", "thumbs\\a.jpg=pics\\A.JPG;Закат\nthumbs\\b.jpg=pics\\b.jpg;Sea\nthumbs\\c.jpg=pics\\c.jpg\n");
        auto scene = Load(R"(
[prev]
type=button
[next]
type=button
left=100
action=never
[strip]
type=list_img
top=40
width=400
height=80
action=show_picture*image1
center=1
next_gif=next.gif*next_off.gif
prev_gif=prev.gif
next_button=next
prev_button=prev
load=gallery.txt
)");
        strip = Find<TListImg>(*scene, "strip");
        next = Find<TSkButton>(*scene, "next");
        prev = Find<TSkButton>(*scene, "prev");
        return scene;
    }

    // Joins the course folder path and the name and lowers the whole, matching how the strip
    // stores its items.
    QString Picture(const char* name) const { return (course.path() + name).toLower(); }

    TListImg* strip = nullptr;
    TSkButton* next = nullptr;
    TSkButton* prev = nullptr;
};

TEST_F(GallerySceneTest, ItemLinesBecomeFullLowerCaseNamesWithHints)
{
    const auto scene = LoadGallery();
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->Items().size(), 3);
    EXPECT_EQ(strip->Items()[0], Picture("pics\\a.jpg") + "=" + Picture("thumbs\\a.jpg"));
    // With nothing chosen yet: no current picture, index 0, three items.
    EXPECT_EQ(strip->StateFields(), QStringList({"", "0", "3"}));

    // Before any choice: both arrows are links, no item is framed in red.
    EXPECT_TRUE(strip->Page().contains("<td><a href=\"$prev\"><img src=\"prev.gif\" Active></a></td>"));
    EXPECT_TRUE(strip->Page().contains("<td><a href=\"$next\"><img src=\"next.gif\" Active></a></td>"));
    EXPECT_FALSE(strip->Page().contains("#FF0000"));
    EXPECT_TRUE(strip->Page().startsWith("<html>\r\n<head></head>\r\n<body Link=FFFFFF leftMargin=0 topMargin=1 rigthMargin=0>\r\n<center>\r\n"));

    // Hovering a picture link shows its hint as the tooltip and the zoom-in cursor; an empty link
    // clears the tooltip.
    strip->HoverLink(Picture("pics\\a.jpg"));
    EXPECT_EQ(strip->toolTip(), QString::fromUtf8("Закат"));
    EXPECT_EQ(strip->View()->Viewer()->viewport()->cursor().pixmap().cacheKey(),
              CursorTable::Cursor(CursorTable::crZoomIn).pixmap().cacheKey());
    strip->HoverLink("");
    EXPECT_EQ(strip->toolTip(), "");
}

TEST_F(GallerySceneTest, ThumbnailsArrowsAndButtonsSelectAndSendTheItem)
{
    const auto scene = LoadGallery();
    ASSERT_NE(strip, nullptr);
    // Choosing the second thumbnail makes it current at index 1 and sends the strip's action with
    // the full name appended. It is framed red while the others stay white links.
    EXPECT_TRUE(strip->View()->HandleLink(Picture("pics\\b.jpg")));
    EXPECT_EQ(actions, QStringList({"show_picture*image1*" + Picture("pics\\b.jpg")}));
    EXPECT_EQ(strip->StateFields(), QStringList({Picture("pics\\b.jpg"), "1", "3"}));
    EXPECT_TRUE(strip->Page().contains("bordercolor=\"#FF0000\"><tr><td><img src=\"" + Picture("thumbs\\b.jpg") + "\"></td>"));
    EXPECT_TRUE(strip->Page().contains("bordercolor=\"#FFFFFF\"><tr><td><a href=\"" + Picture("pics\\a.jpg") + "\">"));
    EXPECT_TRUE(prev->isEnabled());
    EXPECT_TRUE(next->isEnabled());

    actions.clear();
    // Moving to the last item, index 2, disables the next button and shows next_off.gif as the end
    // arrow.
    strip->View()->HandleLink("$next");
    EXPECT_EQ(strip->CurrentIndex, 2);
    EXPECT_TRUE(strip->Page().contains("<td><img src=\"next_off.gif\"></td>")) << "the end picture, without a link";
    EXPECT_FALSE(next->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);  // disabled: nothing
    next->click();
    EXPECT_EQ(strip->CurrentIndex, 2) << "the index does not move past the end";
    // Only the c.jpg sent by $next remains, since neither call on the disabled button reached the
    // strip.
    EXPECT_EQ(actions, QStringList({"show_picture*image1*" + Picture("pics\\c.jpg")}));

    actions.clear();
    next->setEnabled(true);
    next->click();  // at the end the current item is sent again; the button's own action is not run
    // From index 2, each prev click steps back and sends that picture, reaching index 0, where
    // prev is disabled.
    prev->click();
    prev->click();
    EXPECT_EQ(actions, QStringList({"show_picture*image1*" + Picture("pics\\c.jpg"), "show_picture*image1*" + Picture("pics\\b.jpg"),
                                    "show_picture*image1*" + Picture("pics\\a.jpg")}));
    EXPECT_FALSE(prev->isEnabled());
    EXPECT_TRUE(strip->Page().contains("<td><a href=\"$prev\"><img src=\"prev.gif\" Active></a></td>"))
        << "without an end picture the arrow stays a link";

    actions.clear();
    scene->RunActionString("click_but*next");
    EXPECT_EQ(actions, QStringList({"never"})) << "click_but still runs the button's own action";
    // The unknown name is sent as given, not lowered, and the index of 0 left by the prev clicks
    // stays.
    strip->View()->HandleLink("c:\\elsewhere\\x.jpg");
    EXPECT_EQ(strip->CurrentIndex, 0) << "a name of no item selects nothing";
    EXPECT_EQ(actions.last(), "show_picture*image1*c:\\elsewhere\\x.jpg");
}

TEST_F(GallerySceneTest, AMissingItemFileEndsTheStripsKeys)
{
    // A load file that does not exist makes loading throw.
    EXPECT_THROW(Load("[strip]\ntype=list_img\nload=none.txt\n"), AppError);
}

TEST(ParentPanelTest, SharesOfTheParentDropTheRemainderFirst)
{
    QWidget parent;
    parent.resize(799, 0);
    TParentPanel panel(&parent);
    panel.SetWidthText("50%");
    // Shares drop the remainder first: 799 / 100 = 7, then 7 * 50 = 350, not 399.
    EXPECT_EQ(panel.width(), 350);
    panel.SetHeightText("40%");
    EXPECT_EQ(panel.height(), 50) << "a parent without height leaves the height";
    parent.resize(1000, 300);
    panel.SetWidthText("100%");
    EXPECT_EQ(panel.width(), 1000);
    panel.SetWidthText("120");
    EXPECT_EQ(panel.width(), 120);
    EXPECT_EQ(panel.WidthPercent(), 100) << "a plain number leaves the share";
}

TEST_F(GallerySceneTest, ParentPanelsKeepTheirShareAndStayCentredWhenTheWindowIsResized)
{
    const auto scene = Load(R"(
[area]
type=parent_panel
width=50%
height=50%
anchor=* * * *
color=FF0000
[side]
type=parent_panel
width=40%
height=10
)");
    form.show();
    auto* area = Find<TParentPanel>(*scene, "area");
    auto* side = Find<TParentPanel>(*scene, "side");
    ASSERT_NE(area, nullptr);
    // The anchor on all four sides makes the panel centred both ways.
    EXPECT_TRUE(area->CenterH());
    EXPECT_TRUE(area->CenterV());

    const QWidget* page = scene->Page();
    form.resize(form.width() + 200, form.height() + 100);
    QTest::qWait(10);
    scene->HandleWindowSize(form.width(), form.height());
    // Each side is the page size / 100 * 50, and x centres the panel in the page.
    EXPECT_EQ(area->width(), page->width() / 100 * 50);
    EXPECT_EQ(area->height(), page->height() / 100 * 50);
    EXPECT_EQ(area->x(), (page->width() - area->width()) / 2);

    // The user drags the side panel wider: its new share holds when the window changes size.
    ControlGeometry::Of(side)->SetWidth(page->width() / 100 * 60);
    // After the drag, HandleSkinResize reads the new width back as a share of the page: 60.
    scene->HandleSkinResize();
    EXPECT_EQ(side->WidthPercent(), 60);
    form.resize(form.width() - 300, form.height());
    QTest::qWait(10);
    scene->HandleWindowSize(form.width(), form.height());
    EXPECT_EQ(side->width(), page->width() / 100 * 60);
}

}  // namespace
