/*
 * Scene tests for pop_menu controls. They cover first and last items with hot keys, favourites
 * kept in SceneMemory and the registry, history menus built from a tree or an html view, window
 * positions saved in the registry, and FitOnScreens. MenuSceneTest points RegistryKey at a
 * temporary folder of its own, so values written by one scene are read by the next within the same
 * test and none outlive it. FavoriteTest loads the shared favourites scene and keeps its menu;
 * Captions and Actions read a menu's items in order.
 */
#include "AppError.h"
#include "HtmlViewer.h"
#include "RegistryKey.h"
#include "SceneTest.h"
#include "ShortCut.h"
#include "SkHtml.h"
#include "SkPopMenu.h"
#include "SkTree.h"
#include "SkinForm.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace player;

namespace {

using Kind = ScriptedUi::Kind;

QStringList Captions(const TSkPopMenu* menu)
{
    QStringList captions;
    for (const TSkItem* item : menu->Items())
        captions << item->text();
    return captions;
}

QStringList Actions(const TSkPopMenu* menu)
{
    QStringList actions;
    for (const TSkItem* item : menu->Items())
        actions << item->ActionText;
    return actions;
}

// Scenes whose registry values go to a folder of the test's own.
class MenuSceneTest : public SceneTest {
protected:
    MenuSceneTest() { RegistryKey::SetRoot(config.path()); }
    // The destructor body runs before config is destroyed, so the root is cleared while the folder
    // still exists.
    ~MenuSceneTest() override { RegistryKey::SetRoot({}); }

    QTemporaryDir config;
};

// A reference scene: a favourites menu with one first and one last item, a topic tree.
constexpr const char* kFavoriteScene = R"(reg_dat=Software\Test\Menus
[fav]
type=pop_menu
favorite=1
glob_action=open*insert
caption=Add
action=tree_add_favorite*toc
last_caption=Remove
last_action=tree_del_favorite*toc
[toc]
type=tree
width=200
height=200
action=show*insert
load=topics.txt
)";

class FavoriteTest : public MenuSceneTest {
protected:
    // A window's names stay taken for its life: a scene loaded again needs a window of its own.
    std::unique_ptr<SceneInterpreter> LoadFavorites(TSkForm* window = nullptr)
    {
        // Four topics, each written as caption;file, for the toc tree the favourites come from.
        Write("topics.txt", "Введение;intro.htm\nГлава 1;ch1.htm\nГлава 2;ch2.htm\nГлава 3;ch3.htm\n");
        auto scene = Load(kFavoriteScene, window);
        menu = Find<TSkPopMenu>(*scene, "fav");
        return scene;
    }

    TSkPopMenu* menu = nullptr;
};

TEST_F(MenuSceneTest, MenuSectionsMakeFirstAndLastItemsWithShortcutsAsHotKeys)
{
    // Empty slots in action take glob_action, and empty key slots make no hot key. only_global has
    // no captions and so no items, while refused has captions but no action and gets a message
    // instead.
    const auto scene = Load(R"(
[m]
type=pop_menu
length=12
glob_action=g
caption=Open;Hello wonderful world;Quit
action=a1;;a3
key=Ctrl+F;;Alt+X
last_caption=Encyclopaedia
last_action=z
[only_global]
type=pop_menu
glob_action=g
[refused]
type=pop_menu
caption=A
)");
    auto* menu = Find<TSkPopMenu>(*scene, "m");
    ASSERT_NE(menu, nullptr);
    // Captions longer than length=12 are shortened: the first section's to Hello... and the last
    // item's to Encyclopaed.
    EXPECT_EQ(Captions(menu), QStringList({"Open", "Hello...", "Quit", "Encyclopaed"}));
    EXPECT_EQ(Actions(menu), QStringList({"a1", "g", "a3", "z"}));
    EXPECT_EQ(menu->FirstCount, 3);
    EXPECT_EQ(menu->LastCount, 1);
    // Two hot keys, for the Ctrl+F and Alt+X items, in menu order.
    ASSERT_EQ(form.HotKeys().Count(), 2);
    EXPECT_EQ(form.HotKeys().GetShortCut(0), ShortCut::FromText("Ctrl+F"));
    EXPECT_EQ(form.HotKeys().GetAction(0), "a1");
    EXPECT_EQ(form.HotKeys().GetAction(1), "a3");
    EXPECT_TRUE(Find<TSkPopMenu>(*scene, "only_global")->Items().isEmpty());
    EXPECT_TRUE(Find<TSkPopMenu>(*scene, "refused")->Items().isEmpty());
    EXPECT_EQ(ui->Texts(Kind::Message),
              QStringList({QString::fromUtf8("Для меню refused надо указать все параметры:\r\nCaption, Action и можно Key")}));

    menu->Items()[2]->trigger();
    EXPECT_EQ(actions, QStringList({"a3"})) << "a chosen item runs its action in the scene";
}

TEST_F(FavoriteTest, TreeEntriesBecomeFavouritesNewestFirstWithoutRepeats)
{
    const auto scene = LoadFavorites();
    // Each tree_add_favorite stores caption=action for the entry the tree stands on. The action is
    // the tree's action with insert replaced by the link: show*ch1.htm.
    scene->RunActionString("tree_go*toc*ch1.htm//tree_add_favorite*toc//tree_go*toc*ch2.htm//tree_add_favorite*toc");
    scene->RunActionString("tree_add_favorite*toc");  // the same entry again changes nothing
    EXPECT_EQ(Captions(menu), QStringList({"Add", QString::fromUtf8("Глава 2"), QString::fromUtf8("Глава 1"), "Remove"}));
    // A favourite item's action is glob_action with insert replaced by the entry's action:
    // open*insert becomes open*show*ch2.htm.
    EXPECT_EQ(Actions(menu)[1], "open*show*ch2.htm");
    ASSERT_TRUE(scene->Memory().Favorites());
    EXPECT_EQ(*scene->Memory().Favorites(),
              QStringList({QString::fromUtf8("Глава 2=show*ch2.htm"), QString::fromUtf8("Глава 1=show*ch1.htm")}));

    // The same action under another caption replaces the older item and entry.
    scene->Memory().AddFavorite("Chapter one=show*ch1.htm");
    EXPECT_EQ(Captions(menu), QStringList({"Add", "Chapter one", QString::fromUtf8("Глава 2"), "Remove"}));
    EXPECT_EQ(scene->Memory().Favorites()->size(), 2);

    scene->RunActionString("tree_del_favorite*toc");  // the tree stands on ch2.htm
    EXPECT_EQ(Captions(menu), QStringList({"Add", "Chapter one", "Remove"}));
    menu->Items()[1]->trigger();
    EXPECT_EQ(actions, QStringList({"open*show*ch1.htm"}));
}

TEST_F(FavoriteTest, TheListKeepsTwentyAndTheMenuTwentyItemsInAll)
{
    const auto scene = LoadFavorites();
    // 21 entries go in; the list keeps the 20 newest, P20 down to P1, so P0 drops off.
    for (int i = 0; i < 21; ++i)
        scene->Memory().AddFavorite(QStringLiteral("P%1=page%1").arg(i));
    const QStringList& list = *scene->Memory().Favorites();
    ASSERT_EQ(list.size(), 20);
    EXPECT_EQ(list.first(), "P20=page20");
    EXPECT_EQ(list.last(), "P1=page1");
    // One first and one last item leave room for 18 favourites.
    ASSERT_EQ(menu->ItemCount(), 20);
    EXPECT_EQ(menu->Items()[1]->text(), "P20");
    // Favourites fill indexes 1 to 18, P20 down to P3.
    EXPECT_EQ(menu->Items()[18]->text(), "P3");
    EXPECT_EQ(menu->Items()[19]->text(), "Remove");

    // A full list that takes an entry replacing one of its own keeps all the others.
    scene->Memory().AddFavorite("Again=page5");
    // Again=page5 replaces P5 rather than pushing out P1.
    EXPECT_EQ(scene->Memory().Favorites()->size(), 20);
    EXPECT_EQ(scene->Memory().Favorites()->last(), "P1=page1");
}

TEST_F(FavoriteTest, DeletingMatchesTheListByPartAndTheMenuExactly)
{
    const auto scene = LoadFavorites();
    scene->Memory().AddFavorite("A=pages\\a.htm");
    scene->Memory().AddFavorite("B=page");
    // The list match ignores case, since PAGE removes B=page.
    scene->RunActionString("menu_del_favore*PAGE");
    // The newest entry holding "page" leaves the list; the item whose action is exactly it, the menu.
    EXPECT_EQ(*scene->Memory().Favorites(), QStringList({"A=pages\\a.htm"}));
    EXPECT_EQ(Captions(menu), QStringList({"Add", "A", "Remove"}));

    // a.htm is part of A's entry, so the list empties, but the menu keeps A.
    scene->RunActionString("menu_del_favore*a.htm");
    EXPECT_TRUE(scene->Memory().Favorites()->isEmpty());
    EXPECT_EQ(Captions(menu), QStringList({"Add", "A", "Remove"})) << "no item's action is exactly 'a.htm'";

    scene->RunActionString("menu_del_favore*x*y");  // the whole argument text, "*" and all
    // A name that matches nothing is not reported.
    EXPECT_TRUE(ui->Calls().empty());
}

TEST_F(FavoriteTest, FavouritesComeBackInTheNextRunAndRemovedOnesStayGone)
{
    {
        const auto scene = LoadFavorites();
        for (const char* entry : {"A=a", "B=b", "C=c"})
            scene->Memory().AddFavorite(entry);
    }
    {
        TSkForm second;
        const auto scene = LoadFavorites(&second);
        // The second scene, in a window of its own, reads the three entries back newest first.
        EXPECT_EQ(Captions(menu), QStringList({"Add", "C", "B", "A", "Remove"}));
        // Removing all three leaves the registry without even favorite_0 once this scene is gone.
        scene->RunActionString("menu_del_favore*a//menu_del_favore*b//menu_del_favore*c");
    }
    const RegistryKey key("Software\\Test\\Menus");
    EXPECT_FALSE(key.HasValue("favorite_0"));
    TSkForm third;
    const auto scene = LoadFavorites(&third);
    EXPECT_EQ(Captions(menu), QStringList({"Add", "Remove"}));
    EXPECT_TRUE(ui->Calls().empty());
}

TEST_F(MenuSceneTest, AFavouriteItemMayTakeItselfOutOfTheMenu)
{
    // glob_action has no insert, so the entry's action is appended after *: menu_del_favore*a.
    const auto scene = Load("reg_dat=Software\\Test\\Self\n[fav]\ntype=pop_menu\nfavorite=1\nglob_action=menu_del_favore\n");
    auto* menu = Find<TSkPopMenu>(*scene, "fav");
    scene->Memory().AddFavorite("A=a");
    ASSERT_EQ(Actions(menu), QStringList({"menu_del_favore*a"}));
    // Triggering runs that action, which removes the item being triggered from the menu and its
    // entry from the list.
    menu->Items()[0]->trigger();
    EXPECT_TRUE(menu->Items().isEmpty());
    EXPECT_TRUE(scene->Memory().Favorites()->isEmpty());
}

TEST_F(MenuSceneTest, FavouritesNeedAMenuAGlobalActionAndARegistryPath)
{
    // Three errors in turn. The first scene has no favourites menu. The second has no reg_dat to
    // read from at load and no glob_action on m when adding.
    auto scene = Load("[m]\ntype=pop_menu\ncaption=A\naction=a\n");
    scene->Memory().AddFavorite("X=x");
    scene.reset();
    TSkForm second;
    scene = Load("[m]\ntype=pop_menu\nfavorite=1\ncaption=A\naction=a\n", &second);
    scene->Memory().AddFavorite("X=x");
    EXPECT_EQ(ui->Texts(Kind::ErrorBox),
              QStringList({QString::fromUtf8("AddFavorite. Укажите меню которое хранит избранное (favorite)"),
                           QString::fromUtf8("ReadFavorite. Укажите путь в реестре (reg_dat для form)"),
                           QString::fromUtf8("m.AddFavorite. Пропишите в меню glob_action для работы избранного")}));
    EXPECT_EQ(scene->Memory().Favorites()->size(), 1) << "the entry stays in the list";
    ui->Clear();
    scene.reset();
    // Destroying the second scene reports that there is no registry path to write to.
    EXPECT_EQ(ui->Texts(Kind::ErrorBox), QStringList({QString::fromUtf8("WriteReg. Укажите путь в реестре (reg_dat для form)")}));
}

TEST_F(MenuSceneTest, HistoryMenusListATreesVisitsEachTimeTheyOpen)
{
    Write("topics.txt", "T0;t0.htm\nT1;t1.htm\nT2;t2.htm\nT3;t3.htm\nT4;t4.htm\n");
    // back's own caption is replaced by the history once it opens; none names a control that does
    // not exist.
    const auto scene = Load(R"(
[back]
type=pop_menu
glob_action=nil
caption=Stale
action=x
history_back=toc
[forward]
type=pop_menu
glob_action=nil
history_prev=toc
[full]
type=pop_menu
glob_action=nil
history_full=toc
[none]
type=pop_menu
glob_action=nil
history_back=nothing
[toc]
type=tree
width=200
height=200
action=show*insert
load=topics.txt
)");
    // Five visits leave the tree at t4, position 0, with t0 at position 4.
    scene->RunActionString("tree_go*toc*t0.htm//tree_go*toc*t1.htm//tree_go*toc*t2.htm//tree_go*toc*t3.htm//tree_go*toc*t4.htm");
    auto* back = Find<TSkPopMenu>(*scene, "back");
    scene->RunActionString("menu_show*back");
    // Each menu_show pops the menu up, so it is hidden again before the checks.
    back->hide();
    EXPECT_EQ(Captions(back), QStringList({"T3", "T2", "T1", "T0"})) << "positions 1 to 4, newest first";
    EXPECT_EQ(Actions(back).first(), "tree_go_history*toc*1");

    // Going to position 2 puts the tree on T2. forward then lists the newer T4 and T3, and full
    // lists all five with T2 checked.
    scene->RunActionString("tree_go_history*toc*2//menu_show*forward//menu_show*full//menu_show*none");
    auto* forward = Find<TSkPopMenu>(*scene, "forward");
    auto* full = Find<TSkPopMenu>(*scene, "full");
    forward->hide();
    full->hide();
    Find<TSkPopMenu>(*scene, "none")->hide();
    EXPECT_EQ(Captions(forward), QStringList({"T4", "T3"}));
    EXPECT_EQ(Captions(full), QStringList({"T4", "T3", "T2", "T1", "T0"}));
    EXPECT_TRUE(full->Items()[2]->isChecked()) << "where the tree stands";
    EXPECT_FALSE(full->Items()[1]->isChecked());
    EXPECT_TRUE(Find<TSkPopMenu>(*scene, "none")->Items().isEmpty());
    EXPECT_TRUE(ui->Calls().empty()) << "the lookups of the target report nothing";

    // T4 is position 0, so choosing it moves the tree there.
    forward->Items()[0]->trigger();
    EXPECT_EQ(Find<TSkTree>(*scene, "toc")->HistoryPosition(), 0);
}

TEST_F(MenuSceneTest, HistoryMenusOfAnHtmlViewStepTheViewAndRunTheGlobalAction)
{
    for (const char* page : {"a.htm", "b.htm", "c.htm"})
        Write(page, (QByteArray("<html><head><title>") + page + "</title></head><body>x</body></html>").constData());
    const auto scene = Load(R"(
[back]
type=pop_menu
glob_action=note*insert
history_back=page
[forward]
type=pop_menu
glob_action=note
history_prev=page
[page]
type=html
width=200
height=200
)");
    // Pages a, b, c, then one step back: the view stands on b.
    scene->RunActionString("html_load*page*a.htm//html_load*page*b.htm//html_load*page*c.htm//html_back*page");
    scene->RunActionString("menu_show*back//menu_show*forward");
    auto* back = Find<TSkPopMenu>(*scene, "back");
    auto* forward = Find<TSkPopMenu>(*scene, "forward");
    back->hide();
    forward->hide();
    ASSERT_EQ(Captions(back), QStringList({"a.htm"}));
    // Each item joins the history step with glob_action, insert replaced by the page's full path.
    EXPECT_EQ(Actions(back)[0], "html_go_history*page*2//note*" + course.path() + "a.htm");
    ASSERT_EQ(Captions(forward), QStringList({"c.htm"}));
    forward->Items()[0]->trigger();
    EXPECT_EQ(Find<TSkHtml>(*scene, "page")->Viewer()->History().Index(), 0);
    // forward's glob_action has no insert, so the path is appended after *.
    EXPECT_EQ(actions, QStringList({"note*" + course.path() + "c.htm"}));
}

TEST_F(MenuSceneTest, PositionsAreSavedAndComeBackOnAScreen)
{
    form.setObjectName("frmTest");
    const char* scene = "reg_dat=Software\\Test\\Pos\nsave_pos=1\n";
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    {
        RegistryKey key("Software\\Test\\Pos");
        // The value holds top;left;width;height and a final flag, with top before left.
        key.SetValue("pos_frmTest", QStringLiteral("%1;%2;300;200;1").arg(screen.top() + 12).arg(screen.left() + 4));
        key.Commit();
    }
    auto loaded = Load(scene);
    EXPECT_EQ(form.geometry(), QRect(screen.left() + 4, screen.top() + 12, 300, 200)) << "not maximized";
    form.setGeometry(screen.left() + 20, screen.top() + 30, 320, 240);
    loaded.reset();
    // Destroying the scene saves the moved, resized window in the same layout, with flag 0.
    EXPECT_EQ(RegistryKey("Software\\Test\\Pos").Value("pos_frmTest"),
              QStringLiteral("%1;%2;320;240;0").arg(screen.top() + 30).arg(screen.left() + 20));

    // Far off every screen, and larger than it: moved onto it and shrunk to fit.
    {
        RegistryKey key("Software\\Test\\Pos");
        // Top -5000, left 90000, and 500 pixels wider than the screen.
        key.SetValue("pos_frmTest", QStringLiteral("-5000;90000;%1;300;0").arg(screen.width() + 500));
        key.Commit();
    }
    loaded = Load(scene);
    EXPECT_TRUE(screen.contains(form.geometry())) << form.geometry().x() << "," << form.geometry().y();
    EXPECT_EQ(form.width(), screen.width());

    loaded.reset();
    RegistryKey key("Software\\Test\\Pos");
    // A left of x is not a number.
    key.SetValue("pos_frmTest", "10;x;300;200;0");
    key.Commit();
    EXPECT_THROW(Load(scene), AppError) << "a stored position that is not a number ends loading with its error";
}

TEST(FitOnScreensTest, KeepsWhatFitsAndBringsBackWhatDoesNot)
{
    const QList<QRect> screens = {QRect(0, 0, 1000, 800), QRect(1000, 0, 800, 600)};
    EXPECT_EQ(FitOnScreens(QRect(100, 100, 400, 300), screens), QRect(100, 100, 400, 300));
    // Off the second screen's right and bottom edges: moved back inside it, x = 1800 - 400 = 1400,
    // y = 600 - 300 = 300.
    EXPECT_EQ(FitOnScreens(QRect(1700, 500, 400, 300), screens), QRect(1400, 300, 400, 300));
    EXPECT_EQ(FitOnScreens(QRect(5000, 100, 400, 300), screens), QRect(1400, 100, 400, 300)) << "the nearest screen";
    // Larger than any screen: placed at the first screen's corner and shrunk to its 1000 x 800.
    EXPECT_EQ(FitOnScreens(QRect(-50, -50, 2000, 2000), screens), QRect(0, 0, 1000, 800)) << "shrunk to fit";
}

}  // namespace
