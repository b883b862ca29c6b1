/*
 * Tests TSkHtml and its HtmlViewer on a course whose page, picture and style sheet files exist
 * only inside a packed archive. The tests cover page decoding, a failed load that keeps the page
 * in view, history limits and navigation, and the title label. Link clicks are sorted into
 * actions, pages, anchors, zoomed pictures or desktop hand-overs, and drag scrolling is checked as
 * well. Actions go to the OnAction callback, picture zooms to the static PictureWindow hook, and
 * desktop URLs to a UrlCatcher. The ScopedScriptedUi records any message or error.
 */
#include "AppError.h"
#include "CodePage.h"
#include "HtmlPageText.h"
#include "HtmlViewer.h"
#include "JpegCodec.h"
#include "LinkClick.h"
#include "PictureBytes.h"
#include "ScopedScriptedUi.h"
#include "SkHtml.h"
#include "SkLabel.h"
#include "TempCourse.h"
#include "UrlCatcher.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace player;

namespace {

// Gives the bytes CodePage::ToAnsi produces, so a page can be written in the encoding used when it
// declares none.
QByteArray Ansi(const char* utf8)
{
    return CodePage::ToAnsi(QString::fromUtf8(utf8));
}

// A course whose pages, pictures and style sheet are members of the archive only.
class SkHtmlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // a.htm reaches its style sheet and picture through relative backslash paths and has one
        // link of each kind the link tests click.
        course.writeFile("pack/html/a.htm",
                         Ansi("<html><head><title>Страница А</title>"
                              "<link rel=\"stylesheet\" href=\"..\\css\\page.css\"></head><body>"
                              "<p class=\"lead\">Первая</p><img src=\"..\\img\\red.png\">"
                              "<p><a href=\"b.htm#part2\">to-b</a> <a href=\"$test*from*a\">act</a> "
                              "<a href=\"$html_load*html1*b.htm\">act-htm</a> "
                              "<a href=\"pic.JPG\">pic</a> <a href=\"#top\">top</a> "
                              "<a href=\"http://example.org/\">web</a> <a href=\"doc.pdf\">doc</a> "
                              "<a href=\"tool.sh\">tool</a> <a href=\"$sound1.wav\">sound</a></p>"
                              "</body></html>"));
        // b.htm declares UTF-8 and is 200 paragraphs tall, so an anchor jump and drag scrolling
        // have room to move.
        QByteArray tall = "<html><head><meta charset=\"utf-8\"><title>Стр Б</title></head><body>";
        for (int i = 0; i < 200; ++i)
            tall += "<p>строка</p>";
        tall += "<a name=\"part2\"></a><p>часть 2</p></body></html>";
        course.writeFile("pack/html/b.htm", tall);
        course.writeFile("pack/html/pic.jpg", EncodeJpeg(QImage::fromData(FilledPicture(Qt::blue, {40, 30}, "PNG")), 90));
        course.writeFile("pack/img/red.png", FilledPicture(Qt::red, {40, 30}, "PNG"));
        course.writeFile("pack/css/page.css", ".lead { color: #00ff00; }");
        course.packArchive("pack");
        // Deleting the packed folder leaves the archive as the only source of these files.
        QDir(course.filePath("pack")).removeRecursively();
        // These two files stay outside the archive because the desktop is handed a local path.
        course.writeFile("html/doc.pdf", "%PDF-1.4");
        course.writeFile("html/tool.sh", "#!/bin/sh\n");
    }

    // The ASSERT leaves only Click on failure; the test continues but is marked failed.
    void Click(const QString& caption) { ASSERT_TRUE(ClickLink(*html.Viewer(), caption)) << caption.toStdString(); }

    TempCourse course;
    ScopedScriptedUi ui;
    TSkHtml html;
    QStringList actions;
};

TEST_F(SkHtmlTest, PagesPicturesAndStyleSheetsComeFromTheArchive)
{
    html.resize(400, 300);
    html.LoadFromFile("html\\a.htm");
    HtmlViewer* viewer = html.Viewer();
    EXPECT_EQ(viewer->Title(), QString::fromUtf8("Страница А"));
    EXPECT_TRUE(viewer->CurrentFile().endsWith("html\\a.htm"));

    // The backslash path is resolved against the page in view, as the img tag in a.htm gives it.
    const QVariant picture = viewer->loadResource(QTextDocument::ImageResource, QUrl("..\\img\\red.png"));
    ASSERT_EQ(picture.userType(), QMetaType::QImage);
    EXPECT_EQ(picture.value<QImage>().size(), QSize(40, 30));

    // Finds the block holding the "lead" paragraph, whose colour can come only from the archived
    // style sheet.
    const QTextBlock lead = viewer->document()->findBlock(viewer->document()->find("Первая").selectionStart());
    EXPECT_EQ(lead.begin().fragment().charFormat().foreground().color(), QColor(0, 255, 0)) << "the style sheet applies";
}

TEST_F(SkHtmlTest, PagesAreWindowsCyrillicUnlessTheyDeclareOtherwise)
{
    const QString russian = QString::fromUtf8("Привет");
    struct Case {
        QByteArray bytes;
        const char* why;
    };
    // Every case ends with the same word; the default, the byte-order mark or the declaration must
    // choose the encoding that decodes it back, and an unknown set must fall back to the default.
    const Case cases[] = {
        {CodePage::ToAnsi(russian), "no declaration"},
        {"\xEF\xBB\xBF" + russian.toUtf8(), "byte-order mark"},
        {"<meta charset=\"UTF-8\">" + russian.toUtf8(), "meta charset"},
        {"<META http-equiv=Content-Type content=\"text/html; charset=utf-8\">" + russian.toUtf8(), "content form"},
        {"<meta charset=\"windows-1251\">" + CodePage::ToAnsi(russian), "declared 1251"},
        {"<meta charset=\"no-such-set\">" + CodePage::ToAnsi(russian), "unknown set"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(DecodePage(c.bytes).endsWith(russian)) << c.why;
}

TEST_F(SkHtmlTest, MissingPageIsReportedAndThePageInViewStays)
{
    html.LoadFromFile("html\\a.htm");
    try {
        html.LoadFromFile("html\\none.htm");
        FAIL() << "no error";
    } catch (const AppError& error) {
        // The message names the missing path as it was given.
        EXPECT_EQ(error.text(), QString::fromUtf8("Не найден файл: html\\none.htm"));
    }
    EXPECT_TRUE(html.Viewer()->CurrentFile().endsWith("html\\a.htm"));
    // The failed load added no history entry.
    EXPECT_EQ(html.Viewer()->History().Count(), 1);
}

TEST_F(SkHtmlTest, HistoryKeepsTwentyPagesNewestFirst)
{
    for (int i = 0; i < 25; ++i)
        course.writeFile(QString("p%1.htm").arg(i), QString("<title>T%1</title>").arg(i).toLatin1());
    int changes = 0;
    QObject::connect(html.Viewer(), &HtmlViewer::historyChanged, [&] { ++changes; });
    for (int i = 0; i < 25; ++i)
        html.LoadFromFile(QString("p%1.htm").arg(i));
    HtmlViewer* viewer = html.Viewer();
    const HtmlHistory& history = viewer->History();
    ASSERT_EQ(history.Count(), 20);
    EXPECT_EQ(history.At(0).title, "T24");
    EXPECT_EQ(history.At(19).title, "T5");
    // Each load emits historyChanged once, even after the oldest entries start to drop.
    EXPECT_EQ(changes, 25);

    // Index 0 is the newest page (T24), so index 3 is T21.
    viewer->SetHistoryIndex(3);
    EXPECT_EQ(viewer->Title(), "T21");
    // 3 is already in view; -1 and 20 lie outside 0..19, so no call emits.
    for (int unchanged : {3, -1, 20})
        viewer->SetHistoryIndex(unchanged);
    EXPECT_EQ(changes, 26) << "the index in view and indexes outside change nothing";

    // Loading while index 3 is in view drops entries 0 to 2 and leaves 17, and the new page at the
    // front makes 18, with T21 next.
    html.LoadFromFile("p0.htm");
    EXPECT_EQ(history.Index(), 0);
    EXPECT_EQ(history.At(1).title, "T21") << "pages newer than the one in view are dropped";
    EXPECT_EQ(history.Count(), 18);
}

TEST_F(SkHtmlTest, TitleLabelFollowsThePageInView)
{
    TSkLabel label;
    html.SetTitleLabel(&label);
    html.LoadFromFile("html\\a.htm");
    EXPECT_EQ(label.text(), QString::fromUtf8("Страница А"));
    html.LoadFromFile("html\\b.htm");
    EXPECT_EQ(label.text(), QString::fromUtf8("Стр Б"));
    html.Viewer()->SetHistoryIndex(1);
    EXPECT_EQ(label.text(), QString::fromUtf8("Страница А"));
}

TEST_F(SkHtmlTest, LinksAreActionsPagesPicturesOrDocuments)
{
    html.resize(600, 400);
    html.show();
    html.OnAction = [this](const ActionRequest& action) { actions << action.Action; };
    QStringList zoomed;
    // PictureWindow is shared by all TSkHtml objects, so it is reset at the end of the test.
    TSkHtml::PictureWindow() = [&](const QString& page, const QString& picture) { zoomed << page + '|' + picture; };
    UrlCatcher desktop;
    HtmlViewer* viewer = html.Viewer();

    html.LoadFromFile("html\\a.htm");
    Click("act-htm");
    Click("act");
    EXPECT_EQ(actions, QStringList({"html_load*html1*b.htm", "test*from*a"}));
    EXPECT_TRUE(viewer->CurrentFile().endsWith("a.htm")) << "an action link is no page";
    // A "$" link loses its "$" and gets the prefix and a "*" in front, so "$sound1.wav" becomes
    // "media_load*media1*sound1.wav".
    html.ActionPrefix = "media_load*media1";
    Click("sound");
    EXPECT_EQ(actions.last(), "media_load*media1*sound1.wav");

    Click("top");
    Click("web");
    Click("doc");
    Click("tool");
    // Only the web address and the document reach the desktop; the "#top" anchor and the shell
    // script do not.
    ASSERT_EQ(desktop.urls.size(), 2) << "an anchor only jumps; a script is never handed over";
    EXPECT_EQ(desktop.urls[0], QUrl("http://example.org/"));
    EXPECT_TRUE(desktop.urls[1].toLocalFile().endsWith("html/doc.pdf"));

    Click("pic");
    ASSERT_EQ(zoomed.size(), 1);
    EXPECT_TRUE(zoomed[0].endsWith("a.htm|pic.JPG")) << zoomed[0].toStdString();
    // The link keeps its upper-case extension while the archived file is pic.jpg.
    EXPECT_TRUE(viewer->CurrentFile().endsWith("pic.JPG")) << "then the picture shows as a page";
    EXPECT_TRUE(ui->Calls().empty()) << "no message, no error";

    // The picture is now entry 0, so index 1 brings a.htm back into view.
    viewer->SetHistoryIndex(1);
    Click("to-b");
    EXPECT_TRUE(viewer->CurrentFile().endsWith("b.htm"));
    EXPECT_GT(viewer->VertPosition(), 0) << "jumped to the anchor";
    TSkHtml::PictureWindow() = nullptr;
}

TEST_F(SkHtmlTest, PictureLinksBecomeActionsWithoutZoom)
{
    html.resize(600, 400);
    html.show();
    html.OnAction = [this](const ActionRequest& action) { actions << action.Action; };
    // With zoom off, a picture link is reported as an action holding its href unchanged.
    html.ZoomPictures = false;
    html.LoadFromFile("html\\a.htm");
    Click("pic");
    EXPECT_EQ(actions, QStringList({"pic.JPG"}));
    EXPECT_TRUE(html.Viewer()->CurrentFile().endsWith("a.htm"));
}

TEST_F(SkHtmlTest, DragScrollingMovesByATenthOfTheDistance)
{
    html.resize(300, 200);
    html.show();
    html.LoadFromFile("html\\b.htm");
    html.SetDragScroll(true);
    EXPECT_TRUE(html.Viewer()->NoSelect());
    QWidget* page = html.Viewer()->viewport();
    // The press at y = 150 followed by moves at y = 50 gives a distance of 100; a tenth of that is
    // 10 per move, so two moves scroll 20.
    QTest::mousePress(page, Qt::LeftButton, {}, QPoint(100, 150));
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 50), page->mapToGlobal(QPointF(100, 50)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(page, &move);
    QApplication::sendEvent(page, &move);
    EXPECT_EQ(html.Viewer()->VertPosition(), 20);
    QTest::mouseRelease(page, Qt::LeftButton, {}, QPoint(100, 50));
    // The same move after the release scrolls nothing further.
    QApplication::sendEvent(page, &move);
    EXPECT_EQ(html.Viewer()->VertPosition(), 20) << "no scrolling after the button is up";
}

}  // namespace
