/*
 * Scene tests for the html control: the keys read at load, the history commands, scrolling and
 * selection, the find bar, the scene dump, trees linked to pages, and the error for a missing
 * page. SetUp writes three pages into the course folder before each test. Each test loads its own
 * scene over them and runs action strings, whose parts joined by // run in order.
 */
#include "ErrorGuard.h"
#include "HtmlFindBar.h"
#include "HtmlViewer.h"
#include "SceneDump.h"
#include "SceneTest.h"
#include "SkHtml.h"
#include "SkLabel.h"
#include "SkTree.h"
#include "SkTreeEx.h"

#include <QMenu>
#include <QScrollBar>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace player;

namespace {

using Kind = ScriptedUi::Kind;

class HtmlKeysTest : public SceneTest {
protected:
    void SetUp() override
    {
        // One.htm holds the only link, so searching for ACT later finds exactly one match.
        // Tall.htm holds 300 'line' paragraphs, enough to scroll and to count matches.
        Write("pages/one.htm", "<html><head><title>Первая</title></head><body><p>1</p>"
                               "<a href=\"$test*x\">act</a></body></html>");
        Write("pages/two.htm", "<html><head><title>Вторая</title></head><body><p>2</p></body></html>");
        QByteArray tall = "<title>Длинная</title>";
        for (int i = 0; i < 300; ++i)
            tall += "<p>line</p>";
        Write("pages/tall.htm", tall.constData());
    }
};

TEST_F(HtmlKeysTest, KeysLoadThePageAndLinkTheTitleLabelFromEitherSide)
{
    // title1 is named from the html side (label_title) and title2 from the label side
    // (html_title); both labels get the page title.
    const auto scene = Load(R"(
[title1]
type=label
[html1]
type=html
width=300
height=200
label_title=title1
action=media_load*media1
move_cursor=1
font_name=DejaVu Serif
font_size=15
menu=menu1
load=pages\one.htm
[menu1]
type=pop_menu
[html2]
type=html
load=pages\two.htm
[title2]
type=label
html_title=html2
)");
    auto* html1 = Find<TSkHtml>(*scene, "html1");
    ASSERT_NE(html1, nullptr);
    EXPECT_EQ(Find<TSkLabel>(*scene, "title1")->text(), QString::fromUtf8("Первая"));
    // The action key is kept as ActionPrefix, move_cursor=1 turns on drag scrolling, and a menu
    // key gives a custom context menu.
    EXPECT_EQ(html1->ActionPrefix, "media_load*media1");
    EXPECT_TRUE(html1->DragScroll());
    EXPECT_EQ(html1->Viewer()->document()->defaultFont().family(), "DejaVu Serif");
    EXPECT_EQ(html1->Viewer()->document()->defaultFont().pointSize(), 15);
    EXPECT_EQ(html1->Viewer()->contextMenuPolicy(), Qt::CustomContextMenu);

    auto* html2 = Find<TSkHtml>(*scene, "html2");
    // Loading a page into html2 retitles title2, which names it through html_title.
    scene->RunActionString("html_load*html2*pages\\one.htm");
    EXPECT_EQ(Find<TSkLabel>(*scene, "title2")->text(), QString::fromUtf8("Первая"));
    EXPECT_TRUE(html2->Viewer()->CurrentFile().endsWith("pages\\one.htm"));
}

TEST_F(HtmlKeysTest, HistoryCommandsWalkThePagesAndStopAtTheEnds)
{
    const auto scene = Load("[html1]\ntype=html\nload=pages\\one.htm\n");
    auto* html = Find<TSkHtml>(*scene, "html1");
    // History is now one, two, tall, with tall in view. Going back stops at one. go_history 0 goes
    // to the newest page, tall, so positions count from the newest; 7 is past the end and leaves
    // tall. Forward at the newest page stays put.
    scene->RunActionString("html_load*html1*pages\\two.htm//html_load*html1*pages\\tall.htm");
    struct Step {
        const char* action;
        const char* title;
    };
    const Step steps[] = {
        {"html_back*html1", "Вторая"},         {"html_back*html1", "Первая"},
        {"html_back*html1", "Первая"},         {"html_forward*html1", "Вторая"},
        {"html_go_history*html1*0", "Длинная"}, {"html_go_history*html1*7", "Длинная"},
        {"html_forward*html1", "Длинная"},
    };
    for (const Step& step : steps) {
        scene->RunActionString(step.action);
        EXPECT_EQ(html->Viewer()->Title(), QString::fromUtf8(step.title)) << step.action;
    }
    EXPECT_TRUE(ui->Calls().empty());
}

TEST_F(HtmlKeysTest, GoTopSelectAllAndCopy)
{
    const auto scene = Load("[html1]\ntype=html\nwidth=200\nheight=150\nload=pages\\tall.htm\n");
    form.show();
    auto* html = Find<TSkHtml>(*scene, "html1");
    // The form is shown at 150 pixels high so the tall page can scroll; the assertion checks it
    // really moved before the commands run.
    html->Viewer()->SetVertPosition(300);
    ASSERT_GT(html->Viewer()->VertPosition(), 0);
    scene->RunActionString("html_go_top*html1//html_sel_all*html1//html_copy*html1");
    EXPECT_EQ(html->Viewer()->VertPosition(), 0);
    EXPECT_TRUE(html->Viewer()->textCursor().hasSelection());
}

TEST_F(HtmlKeysTest, FindOpensTheFindBarWithTheText)
{
    const auto scene = Load("[html1]\ntype=html\nload=pages\\tall.htm\n[html2]\ntype=html\nload=pages\\two.htm\n");
    auto* html = Find<TSkHtml>(*scene, "html1");
    scene->RunActionString("html_find*html1*LINE");
    EXPECT_FALSE(html->FindBar()->isHidden());
    EXPECT_EQ(html->FindBar()->Text(), QStringLiteral("LINE"));
    // The search ignores case: LINE matches all 300 lower-case 'line' paragraphs.
    EXPECT_EQ(html->FindBar()->MatchCount(), 300);
    EXPECT_TRUE(Find<TSkHtml>(*scene, "html2")->FindBar()->isHidden());
    // The window is not shown; the open bar searches the next page all the same.
    scene->RunActionString("html_load*html1*pages\\one.htm");
    // The open bar searches the newly loaded page again: one.htm has no 'line', and ACT matches
    // its single link text.
    EXPECT_EQ(html->FindBar()->MatchCount(), 0);
    scene->RunActionString("html_find*html1*ACT");
    EXPECT_EQ(html->FindBar()->MatchCount(), 1);
    EXPECT_TRUE(ui->Calls().empty());
}

TEST_F(HtmlKeysTest, DumpShowsThePageItsTitleAndTheHistory)
{
    const auto scene = Load("[html1]\ntype=html\nload=pages\\one.htm\n[html2]\ntype=html\n");
    scene->RunActionString("html_load*html1*pages\\two.htm//html_back*html1");
    const QStringList lines = SceneDump(*scene).split('\n');
    const auto line = [&](const char* name) {
        for (const QString& l : lines)
            if (l.startsWith(QString(name) + '\t'))
                return l.split('\t').mid(9);
        return QStringList();
    };
    // After loading two.htm and one step back, html1 shows one.htm at 1/2; html2 never loaded a
    // page.
    EXPECT_EQ(line("html1"), QStringList({"pages\\one.htm", QString::fromUtf8("Первая"), "1/2"}));
    EXPECT_EQ(line("html2"), QStringList({"", "", "0/0"}));
}

TEST_F(HtmlKeysTest, LinkedTreesFollowThePageInView)
{
    Write("pages/sub/three.htm", "<title>Третья</title><a href=\"..\\one.htm\">up</a>");
    // The tab-indented third line is a child of the line above.
    Write("topics.txt", "Один;pages\\one.htm\nДва;pages\\two.htm\n\tТри;pages\\sub\\three.htm\n");
    // topics is linked from both pages; checklist_side links itself to html2.
    const auto scene = Load(R"(
[topics]
type=tree
load=topics.txt
action=html_load*html1*insert
[html1]
type=html
link_tree=topics
load=pages\one.htm
[html2]
type=html
link_tree=topics
[checklist_side]
type=tree_ex
load=topics.txt
link_html=html2
)");
    auto* topics = Find<TSkTree>(*scene, "topics");
    auto* html1 = Find<TSkHtml>(*scene, "html1");
    scene->RunActionString("html_load*html1*pages\\sub\\three.htm");
    EXPECT_EQ(topics->SelectedLink(), "pages\\sub\\three.htm");
    // SyncTree resolves the name against the folder of sub\three.htm, giving pages\one.htm.
    html1->SyncTree("..\\one.htm");
    EXPECT_EQ(topics->SelectedLink(), "pages\\one.htm") << "a name relative to the page in view";
    scene->RunActionString("html_back*html1//html_back*html1//html_back*html1");
    EXPECT_EQ(topics->SelectedLink(), "pages\\one.htm") << "at the oldest page the tree comes to the page in view";
    html1->SyncTree("pages\\missing.htm");
    EXPECT_EQ(topics->SelectedLink(), "") << "a page the tree does not list clears the selection";

    auto* side = Find<TSkTreeEx>(*scene, "checklist_side");
    scene->RunActionString("html_load*html1*pages\\one.htm//html_load*html2*pages\\two.htm");
    EXPECT_EQ(side->FocusedLink(), "pages\\two.htm") << "the extended tree linked from its own side follows";
    EXPECT_EQ(topics->SelectedLink(), "pages\\one.htm") << "with both linked only the extended tree follows";
}

TEST_F(HtmlKeysTest, MissingPageEndsTheActionAndKeepsThePage)
{
    const auto scene = Load("[html1]\ntype=html\nload=pages\\one.htm\n");
    // GuardedCall catches the error the missing page raises, so the checks below still run.
    GuardedCall([&] { scene->RunActionString("html_load*html1*pages\\none.htm//test*after"); });
    auto* html = Find<TSkHtml>(*scene, "html1");
    EXPECT_TRUE(html->Viewer()->CurrentFile().endsWith("pages\\one.htm"));
    EXPECT_EQ(ui->Texts(Kind::ReportError), QStringList({QString::fromUtf8("Не найден файл: pages\\none.htm")}));
    EXPECT_TRUE(ui->Texts(Kind::Message).isEmpty()) << "the commands after it do not run";
}

}  // namespace
