/*
 * Tests the two item trees that load indented item files. In these files a line holds a caption
 * and, after the first semicolon, a link. TreeTest writes each file into a temporary course, and
 * Outline flattens a loaded tree to indented text so whole structures compare at once. The history
 * fixture loads a heading and thirty linked nodes to check the selection history, stepping and
 * action requests. The extended fixture checks check boxes, keeping one branch open at a time, and
 * which focus changes ask for the node's action.
 */
#include "AppError.h"
#include "CodePage.h"
#include "SkTree.h"
#include "SkTreeEx.h"
#include "TempCourse.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace player;

namespace {

// The entries depth first, one a line: two blanks per level, the caption and "|" with the link.
void Outline(const QTreeWidgetItem* item, int depth, QStringList& lines)
{
    // Each line gives the entry's depth as two blanks per level and adds "|" and the link only
    // when the link is not empty, so headings show the caption alone.
    const QString link = ItemFileTree::LinkOf(item);
    lines << QString(depth * 2, u' ') + item->text(0) + (link.isEmpty() ? QString() : u'|' + link);
    for (int i = 0; i < item->childCount(); ++i)
        Outline(item->child(i), depth + 1, lines);
}

QStringList Outline(const QTreeWidget& tree)
{
    QStringList lines;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        Outline(tree.topLevelItem(i), 0, lines);
    return lines;
}

class TreeTest : public ::testing::Test {
protected:
    // Writes an item file in the course code page.
    void Write(const char* utf8)
    {
        // The UTF-8 source text is converted to the course code page, so the Cyrillic captions
        // reach the file as the code page encodes them rather than as UTF-8.
        course.writeFile("items.txt", CodePage::ToAnsi(QString::fromUtf8(utf8)));
    }

    TempCourse course;
};

// One reader serves both trees; only the treatment of blanks around the link differs.
TEST_F(TreeTest, ItemFilesNestByIndentation)
{
    struct Case {
        const char* file;
        QStringList tree;
        // Left empty, the extended tree is expected to give the same outline as the plain tree.
        QStringList treeEx = {};  // when it differs
    };
    // The second case shows the split. An empty link after ";" gives no link. Only the first ";"
    // separates, so "a;b;c" links to "b;c". The plain tree trims the blanks around " page.htm "
    // and the extended tree keeps them.
    const Case cases[] = {
        {"Intro;html\\intro.htm\nChapter 1\n\tLesson 1;html\\l1.htm\n",
         {"Intro|html\\intro.htm", "Chapter 1", "  Lesson 1|html\\l1.htm"}},
        {"Title;\nTitle; page.htm \na;b;c\n", {"Title", "Title|page.htm", "a|b;c"}, {"Title", "Title| page.htm ", "a|b;c"}},
        {"\t\tFirst\n\t\tSecond\nThird\n", {"First", "  Second", "Third"}},
        // Levels count tabs and blanks alike; a line may step back several levels at once.
        {"A\n B\n \tC\n\t  D\n\tE\nF\n", {"A", "  B", "    C", "      D", "  E", "F"}},
        // Skipping levels nests one level deeper than the entry before.
        {"A\n\t\t\tB\n\tC\n\t\t\t\tD\n", {"A", "  B", "  C", "    D"}},
        // Empty lines are entries; lines end at CR LF, CR or LF.
        {"Глава;г.htm\r\n\r\n\tРаздел\rx\n", {"Глава|г.htm", "", "  Раздел", "x"}},
    };
    for (const Case& c : cases) {
        Write(c.file);
        TSkTree tree;
        tree.LoadItems("items.txt");
        EXPECT_EQ(Outline(tree), c.tree) << c.file;
        TSkTreeEx treeEx;
        // The extended tree is expected to find items.txt under a name that differs in case.
        treeEx.LoadItems("ITEMS.TXT");
        EXPECT_EQ(Outline(treeEx), c.treeEx.isEmpty() ? c.tree : c.treeEx) << c.file;
    }
}

TEST_F(TreeTest, MissingItemFileEmptiesTheTreeAndRaisesTheResourceError)
{
    Write("a;1\nb;2\n");
    TSkTree tree;
    tree.LoadItems("items.txt");
    try {
        // The second load fails. The test expects the tree to be empty afterwards and the error
        // text to name the requested path as written.
        tree.LoadItems("lists\\missing.txt");
        ADD_FAILURE() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.text(), QString::fromUtf8("GetData. Не найден файл: lists\\missing.txt"));
    }
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    EXPECT_EQ(tree.FindNodeByLink("1"), nullptr) << "the old links are gone with their nodes";
}

// Links match ignoring the case of A to Z only, the first in file order winning; actions match
// the template filled with each link.
TEST_F(TreeTest, LookupsByLinkAndAction)
{
    // Top-level order is Heading (0), One (1) with its child Two, and Три (2). "PAGE.htm" matches
    // both One and Two, and One is returned.
    Write("Heading\nOne;Page.HTM\n\tTwo;page.htm\nТри;Глава.htm\n");
    TSkTree tree;
    // The word insert in the template stands for each node's link. One's action is looked up as
    // "SHOW*View*page.htm" and still matches, so case is ignored here too. "show*view" alone
    // matches no node.
    tree.ActionText = "show*view*insert";
    tree.LoadItems("items.txt");
    QTreeWidgetItem* one = tree.topLevelItem(1);
    EXPECT_EQ(tree.FindNodeByLink("PAGE.htm"), one);
    EXPECT_EQ(tree.FindNodeByLink(QString::fromUtf8("Глава.htm")), tree.topLevelItem(2));
    EXPECT_EQ(tree.FindNodeByLink(QString::fromUtf8("ГЛАВА.htm")), nullptr);
    EXPECT_EQ(tree.FindNodeByLink(""), nullptr) << "headings have no link to find";
    EXPECT_EQ(tree.FindNodeByAction("SHOW*View*page.htm"), one);
    EXPECT_EQ(tree.FindNodeByAction("show*view"), nullptr);

    tree.ActionText = "show*view";  // no "insert": every node has the same action
    // The first node with a link, One, is returned and the heading before it is not.
    EXPECT_EQ(tree.FindNodeByAction("show*view"), one);
}

class TreeHistoryTest : public TreeTest {
protected:
    void SetUp() override
    {
        // One heading is followed by thirty top-level nodes, so Node(i) is topLevelItem(i + 1),
        // with caption "Node i" and link "pi.htm". The text is ASCII and written as raw bytes.
        QByteArray file = "Heading\n";
        for (int i = 0; i < 30; ++i)
            file += QByteArray("Node ") + QByteArray::number(i) + ";p" + QByteArray::number(i) + ".htm\n";
        course.writeFile("items.txt", file);
        tree.ActionText = "show*insert";
        tree.LoadItems("items.txt");
    }
    QTreeWidgetItem* Node(int i) const { return tree.topLevelItem(i + 1); }

    TSkTree tree;
};

TEST_F(TreeHistoryTest, KeepsTheLastTwentySelectionsNewestFirst)
{
    // Twenty-five selections overflow the limit of 20. Entries 0 to 19 hold nodes 24 down to 5,
    // and indexes outside that range give an empty string.
    for (int i = 0; i < 25; ++i)
        tree.SelectNode(Node(i));
    ASSERT_EQ(tree.HistoryCount(), TSkTree::kHistoryLimit);
    EXPECT_EQ(tree.HistoryEntry(0), "show*p24.htm");
    EXPECT_EQ(tree.HistoryCaption(0), "Node 24");
    EXPECT_EQ(tree.HistoryEntry(19), "show*p5.htm");
    EXPECT_EQ(tree.HistoryEntry(20), "");
    EXPECT_EQ(tree.HistoryEntry(-1), "");

    tree.SelectNode(tree.topLevelItem(0));
    EXPECT_EQ(tree.HistoryEntry(0), "show*") << "a heading records the template without a link";
    EXPECT_EQ(tree.HistoryCaption(0), "Heading");
    tree.SelectNode(nullptr);
    EXPECT_EQ(tree.HistoryCaption(0), "Heading") << "selecting nothing is not recorded";
    // With the heading selected, the first field is its empty link and the second is the position
    // and count, 0 of 20.
    EXPECT_EQ(tree.StateFields(), (QStringList{"", "0/20"}));
}

TEST_F(TreeHistoryTest, SteppingSelectsWithoutRecordingAndAsksForTheAction)
{
    for (int i = 0; i < 3; ++i)
        tree.SelectNode(Node(i));
    QSignalSpy clicked(&tree, &TSkTree::clicked);

    // Entry 2 is the oldest of three, Node(0). Stepping there selects it, emits clicked once to
    // ask for its action, and records nothing, so the count stays 3.
    tree.GoHistory(2);
    EXPECT_EQ(tree.currentItem(), Node(0));
    EXPECT_EQ(tree.HistoryPosition(), 2);
    EXPECT_EQ(tree.HistoryCount(), 3);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(tree.StateFields(), (QStringList{"p0.htm", "2/3"}));

    // Both 3 and -1 fall outside the three entries, so the position stays 2 and no further click
    // is sent.
    for (const int outside : {3, -1}) {
        tree.GoHistory(outside);
        EXPECT_EQ(tree.HistoryPosition(), 2);
    }
    EXPECT_EQ(clicked.count(), 1);

    // Entries 0 and 1, passed over while stepping back, are kept. The new selection goes to the
    // front, so the count becomes 4 and Node(0) moves to index 3.
    tree.SelectNode(Node(7));  // a new choice after stepping back keeps the entries passed over
    EXPECT_EQ(tree.HistoryPosition(), 0);
    EXPECT_EQ(tree.HistoryCount(), 4);
    EXPECT_EQ(tree.HistoryEntry(3), "show*p0.htm");
}

TEST_F(TreeHistoryTest, BareTemplateStepsAlwaysReachTheFirstLinkedNode)
{
    // With the bare template "show", both recorded entries read "show". Stepping to entry 1
    // therefore selects the first linked node, Node(0), not Node(4).
    tree.ActionText = "show";
    tree.SelectNode(Node(4));
    tree.SelectNode(Node(5));
    tree.GoHistory(1);
    EXPECT_EQ(tree.currentItem(), Node(0));
}

TEST_F(TreeHistoryTest, NextAndPreviousFollowTheNodesOnView)
{
    // Reloading replaces the thirty nodes with two collapsed branches: A (link a) with A1, and B
    // (link b) with B1.
    course.writeFile("items.txt", "A;a\n\tA1;a1\nB;b\n\tB1;b1\n");
    tree.LoadItems("items.txt");
    QSignalSpy clicked(&tree, &TSkTree::clicked);
    tree.SelectNext();
    EXPECT_EQ(tree.currentItem(), nullptr) << "nothing selected, nothing to move";

    tree.SelectNode(tree.topLevelItem(0));
    tree.SelectNext();
    EXPECT_EQ(tree.SelectedLink(), "b") << "the children of a collapsed node are passed over";
    tree.expandAll();
    tree.SelectNext();
    tree.SelectNext();
    EXPECT_EQ(tree.SelectedLink(), "b1") << "the last node stays";
    tree.SelectPrev();
    EXPECT_EQ(tree.SelectedLink(), "b");
    EXPECT_EQ(clicked.count(), 3);
}

TEST_F(TreeHistoryTest, KeysAndDoubleClicks)
{
    tree.show();
    QSignalSpy clicked(&tree, &TSkTree::clicked);
    tree.setFocus();
    tree.SelectNode(Node(0));
    // Down moves from Node(0) to Node(1).
    QTest::keyClick(&tree, Qt::Key_Down);
    EXPECT_EQ(tree.SelectedLink(), "p1.htm");
    EXPECT_EQ(clicked.count(), 1) << "a released key asks for the node's action";

    course.writeFile("items.txt", "A;a\n\tA1;a1\n");
    tree.LoadItems("items.txt");
    QTreeWidgetItem* a = tree.topLevelItem(0);
    const QPoint onA = tree.visualItemRect(a).center();
    // A single click on A adds one request. Each later double click turns A's expansion over,
    // first opening it and then closing it.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, onA);
    EXPECT_EQ(clicked.count(), 2);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, onA);
    EXPECT_TRUE(a->isExpanded());
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, onA);
    EXPECT_FALSE(a->isExpanded());
}

TEST_F(TreeTest, OpenBlockExpandsEveryNodeAndHidesTheButtons)
{
    Write("A\n\tA1\n\t\tA2\nB\n\tB1\n");
    TSkTree tree;
    // The block is set before loading, so every loaded node comes expanded, down to A1 two levels
    // deep.
    tree.SetOpenBlock(true);
    tree.LoadItems("items.txt");
    EXPECT_TRUE(tree.topLevelItem(0)->child(0)->isExpanded());
    EXPECT_TRUE(tree.topLevelItem(1)->isExpanded());
    EXPECT_FALSE(tree.ButtonsShown());
    tree.SetOpenBlock(false);
    EXPECT_TRUE(tree.ButtonsShown());
    EXPECT_TRUE(tree.topLevelItem(1)->isExpanded()) << "unblocking collapses nothing";
}

class TreeExTest : public TreeTest {
protected:
    void SetUp() override
    {
        // Two headings hold linked children, and A holds A1, so Chapter 1 contains a nested
        // branch. Showing the tree gives visualItemRect real positions to click.
        Write("Chapter 1\n\tA;a.htm\n\t\tA1;a1.htm\n\tB;b.htm\nChapter 2\n\tC;c.htm\n");
        tree.show();
    }
    QTreeWidgetItem* Heading(int i) const { return tree.topLevelItem(i); }

    TSkTreeEx tree;
};

TEST_F(TreeExTest, CheckBoxesComeWithItemsLoadedWhileTheyAreOn)
{
    tree.LoadItems("items.txt");
    EXPECT_FALSE(TSkTreeEx::ShowsCheckBox(Heading(0)->child(0)));
    tree.SetShowCheckboxes(true);
    // Items loaded before check boxes were turned on have none, so CheckAll marks nothing.
    tree.CheckAll();
    EXPECT_EQ(tree.CheckedCount(), 0) << "items loaded before keep no check box";

    tree.LoadItems("items.txt");
    EXPECT_FALSE(TSkTreeEx::ShowsCheckBox(Heading(0))) << "headings have none";
    tree.CheckAll();
    // The four linked items a, a1, b and c get boxes; the two headings do not.
    EXPECT_EQ(tree.CheckedCount(), 4);
    tree.UncheckAll();
    EXPECT_EQ(tree.CheckedCount(), 0);

    tree.FocusItem(tree.FindItemByLink("B.HTM"));
    // The item is checked, then toggled twice, so it is still checked. StateFields gives its link
    // and a checked count of 1.
    tree.SetFocusedCheck(true);
    tree.ToggleFocusedCheck();
    tree.ToggleFocusedCheck();
    EXPECT_EQ(tree.StateFields(), (QStringList{"b.htm", "1"}));
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(tree.currentItem()).center());
    EXPECT_EQ(tree.CheckedCount(), 0) << "a double click turns the mark over";

    QSignalSpy keys(&tree, &TSkTreeEx::keyDown);
    // Space reaches the scene as keyDown with the key code, and the mark is left as it is.
    QTest::keyClick(&tree, Qt::Key_Space);
    EXPECT_EQ(tree.CheckedCount(), 0) << "the space bar is the scene's to handle";
    ASSERT_EQ(keys.count(), 1);
    EXPECT_EQ(keys.at(0).at(0).toInt(), int(Qt::Key_Space));
}

TEST_F(TreeExTest, OneTopLevelBranchIsOpenAtATime)
{
    tree.LoadItems("items.txt");
    QTreeWidgetItem* a1 = tree.FindItemByLink("a1.htm");
    tree.FocusItem(a1);
    EXPECT_TRUE(Heading(0)->isExpanded());
    EXPECT_TRUE(a1->parent()->isExpanded());
    EXPECT_EQ(tree.FocusedLink(), "a1.htm");

    // Opening the second heading closes the first heading and the nested A branch under it.
    Heading(1)->setExpanded(true);
    EXPECT_FALSE(Heading(0)->isExpanded());
    EXPECT_FALSE(a1->parent()->isExpanded()) << "every branch closes, nested ones too";
    Heading(0)->setExpanded(true);
    EXPECT_FALSE(Heading(1)->isExpanded());
    EXPECT_FALSE(a1->parent()->isExpanded());

    tree.FocusItem(nullptr);
    EXPECT_EQ(tree.FocusedLink(), "");
}

// Focus set by code asks for no action and does not open what it reaches; the user's keys and
// clicks ask for the action of the item they reach.
TEST_F(TreeExTest, OnlyTheUsersChoicesAskForTheAction)
{
    tree.LoadItems("items.txt");
    QSignalSpy clicked(&tree, &TSkTreeEx::clicked);
    tree.FocusItem(Heading(0));
    EXPECT_TRUE(Heading(0)->isExpanded()) << "the focused item opens";
    // FocusNext walks the items on view. Chapter 1 is open and A is closed, so a.htm is followed
    // by b.htm and then Chapter 2.
    tree.FocusNext();
    EXPECT_EQ(tree.FocusedLink(), "a.htm");
    EXPECT_FALSE(tree.currentItem()->isExpanded()) << "stepping opens nothing";
    tree.FocusNext();
    EXPECT_EQ(tree.FocusedLink(), "b.htm") << "the closed branch is passed over";
    tree.FocusNext();
    EXPECT_EQ(tree.currentItem(), Heading(1));
    tree.FocusPrev();
    EXPECT_EQ(tree.FocusedLink(), "b.htm");
    EXPECT_EQ(clicked.count(), 0);

    // Down from b.htm reaches Chapter 2, which opens and closes Chapter 1. The key and the later
    // click on C each add one request, giving two.
    QTest::keyClick(&tree, Qt::Key_Down);
    EXPECT_EQ(tree.currentItem(), Heading(1));
    EXPECT_TRUE(Heading(1)->isExpanded());
    EXPECT_FALSE(Heading(0)->isExpanded());
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(Heading(1)->child(0)).center());
    EXPECT_EQ(tree.FocusedLink(), "c.htm");
    EXPECT_EQ(clicked.count(), 2);
}

}  // namespace
