/*
 * Tests tree and extended tree sections built from item files in the course archive, where a
 * tab-indented line becomes a child of the line above and "name;link" gives an item its link. The
 * fixture packs two item files, loads a "toc" tree and a "tasks" extended tree side by side, and
 * shows the form so that clicks land on laid-out items. The tests cover mouse clicks and the space
 * bar, display keys, a missing item file, and the tree_ and treeex_ action commands for moving,
 * history, expanding, showing and checking.
 */
#include "AppError.h"
#include "ControlGeometry.h"
#include "SceneTest.h"
#include "SkTree.h"
#include "SkTreeEx.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace player;

namespace {

class TreeSceneTest : public SceneTest {
protected:
    // A topic tree and a task list, their item files packed into the archive.
    std::unique_ptr<SceneInterpreter> LoadTrees(const char* extraKeys = "")
    {
        // "Глава 1" has no link and serves as a heading for the two lessons below it. The space in
        // "Урок 1; l1.htm" is dropped, since a click on it sends "show*l1.htm".
        Write("src/toc/topics.txt", "Введение;intro.htm\nГлава 1\n\tУрок 1; l1.htm\n\tУрок 2;l2.htm\nГлава 2;ch2.htm\n");
        Write("src/toc/tasks.txt", "Chapter 1\n\tA;a.htm\n\tB;b.htm\nChapter 2\n\tC;c.htm\n");
        course.packArchive("src");
        // `extraKeys` is appended after the "tasks" section, so any extra sections load after both
        // trees.
        auto scene = Load((QByteArray(R"(
[toc]
type=tree
width=200
height=200
action=show*insert
load=toc\topics.txt
[tasks]
type=tree_ex
left=210
width=200
height=200
check=1
load=TOC/TASKS.TXT
action=task
)") + extraKeys).constData());
        toc = Find<TSkTree>(*scene, "toc");
        tasks = Find<TSkTreeEx>(*scene, "tasks");
        form.show();
        return scene;
    }

    void ClickOn(QTreeWidget* tree, QTreeWidgetItem* item)
    {
        // The item must be in a laid-out, expanded branch; otherwise its rectangle is empty and
        // the click misses.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    }

    TSkTree* toc = nullptr;
    TSkTreeEx* tasks = nullptr;
};

TEST_F(TreeSceneTest, ClicksAndKeysSendTheChosenLink)
{
    const auto scene = LoadTrees();
    ASSERT_EQ(toc->topLevelItemCount(), 3);
    ClickOn(toc, toc->topLevelItem(0));
    // Clicking the heading sends nothing, and the second line of expected actions shows this.
    ClickOn(toc, toc->topLevelItem(1));  // a heading sends nothing
    toc->expandAll();
    ClickOn(toc, toc->topLevelItem(1)->child(0));
    // The chapter is expanded first so that "b.htm" has a rectangle to click on. The tasks action
    // has no "insert", so the link is appended as "task*b.htm".
    tasks->topLevelItem(0)->setExpanded(true);
    ClickOn(tasks, tasks->FindItemByLink("b.htm"));
    EXPECT_EQ(actions, QStringList({"show*intro.htm", "show*l1.htm", "task*b.htm"}));

    EXPECT_EQ(tasks->CheckedCount(), 0);
    // The click above left "b.htm" focused, so the first space marks it and the second clears the
    // mark.
    QTest::keyClick(tasks, Qt::Key_Space);
    EXPECT_EQ(tasks->CheckedCount(), 1) << "the space bar turns the focused item's mark over";
    QTest::keyClick(tasks, Qt::Key_Space);
    EXPECT_EQ(tasks->CheckedCount(), 0);
}

// Keys act in file order: check boxes come only with items loaded after "check".
TEST_F(TreeSceneTest, KeysSetUpBothTrees)
{
    // "tasks" gets check=1 before its load key and so shows check boxes, while "late" loads first
    // and shows none. bordur=0 removes the frame, but the unknown word "no" leaves the Box frame.
    // open_block=1 makes "open" load expanded and without expand buttons.
    const auto scene = LoadTrees(R"(
[late]
type=tree_ex
load=toc\tasks.txt
check=1
bordur=0
color_text=#102030
color_bg_select=#405060
[open]
type=tree
open_block=1
load=toc\tasks.txt
max_height=300
bordur=no
color=#FFFFFF
)");
    EXPECT_TRUE(TSkTreeEx::ShowsCheckBox(tasks->FindItemByLink("a.htm")));
    auto* late = Find<TSkTreeEx>(*scene, "late");
    EXPECT_FALSE(TSkTreeEx::ShowsCheckBox(late->FindItemByLink("a.htm")));
    EXPECT_EQ(late->frameShape(), QFrame::NoFrame);
    EXPECT_TRUE(late->styleSheet().contains("#102030"));
    EXPECT_TRUE(late->styleSheet().contains("#405060"));

    auto* open = Find<TSkTree>(*scene, "open");
    EXPECT_TRUE(open->topLevelItem(1)->isExpanded());
    EXPECT_FALSE(open->ButtonsShown());
    EXPECT_EQ(ControlGeometry::Of(open)->GetConstraints().maxHeight, 300);
    EXPECT_EQ(open->frameShape(), QFrame::Box) << "an unknown word keeps the border";
    EXPECT_EQ(toc->frameShape(), QFrame::NoFrame) << "a tree starts without border";
}

TEST_F(TreeSceneTest, MissingItemFileEndsTheLoadWithTheResourceError)
{
    try {
        // The load throws the AppError naming the path exactly as written in the key, backslash
        // included, and no scene is returned.
        Load("[toc]\ntype=tree\nload=toc\\missing.txt\naction=show\n");
        ADD_FAILURE() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.text(), QString::fromUtf8("GetData. Не найден файл: toc\\missing.txt"));
    }
}

TEST_F(TreeSceneTest, TreeCommandsSelectAndStepThroughTheHistory)
{
    const auto scene = LoadTrees();
    // The link is matched case-insensitively ("INTRO.htm"). Each go selects a node without running
    // its action and adds a history entry, giving 3.
    scene->RunActionString("tree_go*toc*INTRO.htm//tree_go*toc*l2.htm//tree_go*toc*ch2.htm");
    EXPECT_EQ(toc->SelectedLink(), "ch2.htm");
    EXPECT_TRUE(actions.isEmpty()) << "going to a node runs nothing";
    EXPECT_EQ(toc->HistoryCount(), 3);

    // The history position counts back from the newest entry, 0 being "ch2.htm". Two backs reach
    // intro at 2 and send its action, and the third back does nothing.
    scene->RunActionString("tree_back*toc//tree_back*toc//tree_back*toc");
    EXPECT_EQ(toc->HistoryPosition(), 2) << "the oldest entry is as far as it goes";
    // Forward from 2 goes to l2 at 1. tree_go_history to 0 shows ch2, and forward at 0 stays put.
    // Each real step sends the node's action, as the expected list shows.
    scene->RunActionString("tree_forward*toc//tree_go_history*toc*0//tree_forward*toc");
    EXPECT_EQ(toc->HistoryPosition(), 0);
    EXPECT_EQ(actions, QStringList({"show*l2.htm", "show*intro.htm", "show*l2.htm", "show*ch2.htm"}));
    EXPECT_EQ(toc->HistoryCount(), 3) << "steps are not recorded";
    EXPECT_THROW(scene->RunActionString("tree_go_history*toc*last"), AppError);

    actions.clear();
    // From ch2, prev goes to l2 and then l1, and next returns to l2.
    scene->RunActionString("tree_prev*toc//tree_prev*toc//tree_next*toc");
    EXPECT_EQ(actions, QStringList({"show*l2.htm", "show*l1.htm", "show*l2.htm"}));
    // A link that matches no item clears the selection.
    scene->RunActionString("tree_go*toc*none");
    EXPECT_EQ(toc->currentItem(), nullptr);
}

TEST_F(TreeSceneTest, TreeCommandsShapeAndShowTheTrees)
{
    const auto scene = LoadTrees();
    scene->RunActionString("tree_expand*toc");
    EXPECT_TRUE(toc->topLevelItem(1)->isExpanded());
    EXPECT_TRUE(toc->isVisible());
    // The command word is written here with a Cyrillic "с" as its first letter. The spelling with
    // a Latin "c" on the next line is handed to the unknown-action handler and leaves the tree
    // expanded.
    scene->RunActionString(QString::fromUtf8("tree_сollapse*toc"));
    EXPECT_FALSE(toc->topLevelItem(1)->isExpanded());
    scene->RunActionString("tree_expand*toc//tree_collapse*toc");
    EXPECT_TRUE(toc->topLevelItem(1)->isExpanded()) << "a Latin \"c\" is not the command";
    EXPECT_EQ(actions, QStringList{"tree_collapse*toc"});

    // Hiding remembers the position. The move to (0, 0) while hidden is undone when the tree is
    // shown again at (12, 34).
    toc->move(12, 34);
    scene->RunActionString("tree_show_or_hide*toc");
    EXPECT_TRUE(toc->isHidden());
    toc->move(0, 0);
    scene->RunActionString("tree_show_or_hide*toc//treeex_show_or_hide*tasks");
    EXPECT_EQ(toc->pos(), QPoint(12, 34));
    EXPECT_TRUE(tasks->isHidden());
    scene->RunActionString("treeex_show_or_hide*tasks");
    EXPECT_FALSE(tasks->isHidden());

    // "C.HTM" finds "c.htm" despite the case. check_all gives a marked count of 3.
    scene->RunActionString("treeex_go*tasks*C.HTM//treeex_check_all*tasks");
    EXPECT_EQ(tasks->FocusedLink(), "c.htm");
    EXPECT_EQ(tasks->CheckedCount(), 3);
    // prev moves from "c.htm" to its heading "Chapter 2", the second top-level item.
    scene->RunActionString("treeex_prev*tasks//treeex_un_check_all*tasks");
    EXPECT_EQ(tasks->currentItem(), tasks->topLevelItem(1));
    EXPECT_EQ(tasks->CheckedCount(), 0);
    scene->RunActionString("treeex_next*tasks//treeex_go*tasks*none");
    EXPECT_EQ(tasks->currentItem(), nullptr);
    // The one collected action is the Latin-spelled "tree_collapse*toc" from earlier.
    EXPECT_EQ(actions.size(), 1) << "the extended tree's commands send nothing";
}

}  // namespace
