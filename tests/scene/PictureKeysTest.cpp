/*
 * Loads small scenes through the SceneTest base and checks the keys of image, html_grid and grid
 * objects. It also checks the commands that drive them and the printing they route through
 * HtmlPrinting. SetUp writes the files the scenes name, a 400 x 300 JPEG and a text table, into
 * the course before any test loads. DumpFields picks one object's line out of SceneDump and drops
 * its leading common fields. What is left is the per-type part the tests compare.
 */
#include "AppError.h"
#include "HtmlPrinting.h"
#include "HtmlViewer.h"
#include "JpegCodec.h"
#include "SceneDump.h"
#include "SceneTest.h"
#include "SkGrid.h"
#include "SkHtmlGrid.h"
#include "SkImage.h"

#include <QTextDocument>
#include <gtest/gtest.h>

using namespace player;

namespace {

class PictureKeysTest : public SceneTest {
protected:
    void SetUp() override
    {
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        course.writeFile("img/photo.jpg", EncodeJpeg(picture, 90));
        // A table file of two rows by two columns; the last cell holds HTML markup, so the grid
        // must pass it through as HTML.
        Write("tables/prices.txt", "2#2\nТовар\nЦена\nХлеб\n<b>30</b>\n");
        form.resize(600, 500);
    }

    // The dump's fields of one object after its common ones.
    QStringList DumpFields(const SceneInterpreter& scene, const QString& name)
    {
        // Each dump line is tab-separated and starts with the object name. The first nine fields
        // are common to every object, which is why mid(9) keeps only the type's own fields. A name
        // with no line gives an empty list.
        for (const QString& line : SceneDump(scene).split('\n'))
            if (line.startsWith(name + '\t'))
                return line.split('\t').mid(9);
        return {};
    }
};

TEST_F(PictureKeysTest, ImageKeysFitThePictureAndTheCommandsDriveIt)
{
    const auto scene = Load(R"(
[box]
type=panel
width=200
height=300
[photo]
type=image
master=box
scale=1
max_scale=150
min_scale=10
center=1
action=test*clicked
load=img\photo.jpg
)");
    auto* photo = Find<TSkImage>(*scene, "photo");
    ASSERT_NE(photo, nullptr);
    // Scale keys are read as percentages: max_scale=150 becomes 1.5 and min_scale=10 becomes 0.1.
    EXPECT_DOUBLE_EQ(photo->MaxScale, 1.5);
    EXPECT_DOUBLE_EQ(photo->MinScale, 0.1);
    EXPECT_EQ(photo->ActionText, "test*clicked");
    // The 400 x 300 picture fitted to the 200-pixel-wide box gives 200 x 150, keeping the 4:3
    // ratio.
    EXPECT_EQ(DumpFields(*scene, "photo"), (QStringList{"img\\photo.jpg", "200x150"}));
    // A trailing "*0" hides the image; without a third field the command shows it again.
    scene->RunActionString("img_visible*photo*0");
    EXPECT_TRUE(photo->isHidden());
    scene->RunActionString("img_visible*photo");
    EXPECT_FALSE(photo->isHidden());
}

TEST_F(PictureKeysTest, AnHtmlGridIsDrawnOnceAfterAllItsKeys)
{
    const auto scene = Load(R"(
[table]
type=html_grid
width=400
height=300
color_noteven=#EEEEEE
width_one_row=100
width_row=80
load=tables\prices.txt
size_bordur=3
)");
    auto* table = Find<TskHtmlGrid>(*scene, "table");
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->AutoRefresh());
    const QString html = table->Viewer()->toHtml();
    EXPECT_TRUE(html.contains(QString::fromUtf8("Хлеб")));
    // The expected width of 180 equals width_one_row (100) plus one width_row (80) for the table's
    // two columns. The cellspacing of 3 comes from size_bordur.
    EXPECT_EQ(table->Table().GetHtml()[0], R"(<table width="180" height="100%" border="0" cellpadding="5" cellspacing="3">)");
    EXPECT_EQ(DumpFields(*scene, "table"), QStringList{"2x2"});
}

TEST_F(PictureKeysTest, AFailingKeyStillLeavesTheHtmlGridDrawing)
{
    Write("s.txt", "[main]\ntype=form\n[table]\ntype=html_grid\nline=2\nrow=2\nwidth_row=x\n");
    SceneInterpreter scene(&form, "s.txt");
    // width_row=x cannot be converted, so LoadStruct throws. The grid made before that key must
    // still have auto refresh on and hold drawn HTML.
    EXPECT_THROW(scene.LoadStruct(), AppError);  // the conversion error ends the load
    auto* table = Find<TskHtmlGrid>(scene, "table");
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->AutoRefresh());
    EXPECT_TRUE(table->Viewer()->toHtml().contains("<table"));
}

TEST_F(PictureKeysTest, GridColourKeysStartTheStripedDrawing)
{
    const auto scene = Load(R"(
[plain]
type=grid
draw_line=1
[striped]
type=grid
color_fix=#C0C0C0
width_fix=40
width_cell=60
font_cell=Arial*12
)");
    // draw_line alone does not start custom drawing; the colour keys in the second grid do.
    EXPECT_FALSE(Find<TSkGrid>(*scene, "plain")->CustomDraw());
    auto* striped = Find<TSkGrid>(*scene, "striped");
    EXPECT_TRUE(striped->CustomDraw());
    EXPECT_EQ(striped->FixedColor, QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(striped->columnWidth(0), 40);
    // width_fix sets fixed column 0 and width_cell sets the other columns, as column 3 shows. The
    // dump still reports the default 5 x 5 size.
    EXPECT_EQ(striped->columnWidth(3), 60);
    EXPECT_EQ(striped->CellFont.pointSize(), 12);
    EXPECT_EQ(DumpFields(*scene, "striped"), QStringList{"5x5"});
}

TEST_F(PictureKeysTest, PicturesAndGridsPrintThroughThePreviewOfTheirDocument)
{
    QStringList previewed;
    // The preview hook collects each printed document's HTML instead of showing a preview. It is
    // cleared after the commands run so later tests get the normal preview.
    HtmlPrinting().preview = [&](QWidget*, HtmlViewer& viewer) { previewed << viewer.toHtml(); };
    const auto scene = Load("[photo]\ntype=image\nload=img\\photo.jpg\n[marks]\ntype=grid\ncolor_fix=#FF0000\n");
    // "//" separates two commands in one action string, so a single call prints the image and then
    // the grid, in that order.
    scene->RunActionString("img_print*photo//grid_print*marks");
    HtmlPrinting().preview = nullptr;
    ASSERT_EQ(previewed.size(), 2);
    EXPECT_TRUE(previewed[0].contains("photo.jpg")) << previewed[0].toStdString();
    EXPECT_TRUE(previewed[1].contains("#ff0000", Qt::CaseInsensitive)) << previewed[1].toStdString();
}

}  // namespace
