/*
 * Tests how the scene interpreter applies the simple keys of label, list box, combo box, check
 * box, panel, button and speed button sections. Each test loads a scene text through the SceneTest
 * fixture and finds controls by section name. It then checks the controls' state, the actions the
 * dispatcher passed to `actions`, and the calls the scripted Ui recorded. Several cases rely on
 * keys acting in the order they appear in a section, so a later key can undo the look an earlier
 * one set.
 */
#include "CodePage.h"
#include "SceneInterpreter.h"
#include "SceneTest.h"
#include "ScopedScriptedUi.h"
#include "SkButton.h"
#include "SkCheckBox.h"
#include "SkComboBox.h"
#include "SkForm.h"
#include "SkLabel.h"
#include "SkListBox.h"
#include "SkPanel.h"
#include "SkSpeedButton.h"
#include "TempCourse.h"

#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace player;

namespace {

using Kind = ScriptedUi::Kind;

using SimpleControlKeysTest = SceneTest;

TEST_F(SimpleControlKeysTest, KeysActInFileOrder)
{
    const auto scene = Load(R"(
[link_then_font]
type=label
url=1
font=Arial*10*#FF0000*b
[font_then_link]
type=label
font=Arial*10*#FF0000*b
url=1
)");
    // `url` before `font` lets the font win, so the label stays bold, not underlined and red. With
    // the order reversed, the link look replaces it: not bold, underlined and blue (0, 0, 255).
    auto* first = Find<TSkLabel>(*scene, "link_then_font");
    EXPECT_TRUE(first->font().bold());
    EXPECT_FALSE(first->font().underline());
    EXPECT_EQ(first->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    auto* second = Find<TSkLabel>(*scene, "font_then_link");
    EXPECT_FALSE(second->font().bold());
    EXPECT_TRUE(second->font().underline());
    EXPECT_EQ(second->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

TEST_F(SimpleControlKeysTest, EntryFilesFillListAndComboBoxesFromTheArchive)
{
    // An entry line is "name#;#value" and is split only at the first separator, so "a#;#b#;#c"
    // gives name "a" and value "b#;#c". "Вступление" has no value. The sizes file uses a plain ";"
    // instead.
    Write("src/lists/chapters.txt", "Глава 1#;#ch1.htm\nВступление\na#;#b#;#c\n");
    Write("src/lists/sizes.txt", "Мелкий;small\nКрупный;big\n");
    course.packArchive("src");
    // The backslash path and the upper-case path both still find the files packed into the
    // archive.
    const auto scene = Load(R"(
[chapters]
type=list_box
load=lists\chapters.txt
action=show_page*html1
[sizes]
type=combo_box
load=LISTS/SIZES.TXT
action=size*insert
read_only=1
)");
    auto* list = Find<TSkListBox>(*scene, "chapters");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), QString::fromUtf8("Глава 1"));
    EXPECT_EQ(list->EntryValue(2), "b#;#c");
    list->setCurrentRow(1);
    // Row 1 is the entry without a value, so this click adds nothing to `actions`.
    scene->ControlClick(list);  // an entry without value sends nothing
    list->setCurrentRow(0);
    // The list's action has no "insert", so the value is appended: "show_page*html1" with
    // "ch1.htm" becomes "show_page*html1*ch1.htm".
    scene->ControlClick(list);

    auto* combo = Find<TSkComboBox>(*scene, "sizes");
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), QString::fromUtf8("Крупный"));
    // With read_only=1 the combo box offers no line the user can type into, whether or not it is
    // editable.
    EXPECT_FALSE(combo->isEditable() && combo->lineEdit() && !combo->lineEdit()->isReadOnly());
    combo->setCurrentIndex(1);  // what a pick from the drop-down list does
    // The value of the picked entry replaces "insert": "size*insert" with "big" becomes
    // "size*big".
    emit combo->activated(1);
    EXPECT_EQ(actions, QStringList({"show_page*html1*ch1.htm", "size*big"}));
}

TEST_F(SimpleControlKeysTest, CheckBoxEnablesItsListAndRunsItsActionWhenLoadChecksIt)
{
    // "unchanged" has check=0 and sends nothing while loading. "agree" gets check=1 after its
    // enable_control key, so loading checks it, enables edit1 and runs its action. The unknown
    // name "missing" in its list is reported but does not stop the load.
    const auto scene = Load(R"(
[edit1]
type=edit_box
[unchanged]
type=check_box
enable_control=edit1
check=0
action=agree
[agree]
type=check_box
enable_control=edit1;missing
action=agree*insert
check=1
)");
    auto* box = Find<TSkCheckBox>(*scene, "unchanged");
    EXPECT_EQ(box->text(), "unchanged") << "a check box shows its name until a caption replaces it";
    EXPECT_TRUE(qobject_cast<QWidget*>(scene->GetControl("edit1"))->isEnabled());
    // When loading checks the box, "insert" becomes -1. Unchecking it later (at the end of this
    // test) sends 0 instead.
    EXPECT_EQ(actions, QStringList{"agree*-1"});
    EXPECT_EQ(ui->Texts(Kind::ErrorBox), QStringList{QString::fromUtf8("Error GetControl. Не найден контрол: missing")});
    Find<TSkCheckBox>(*scene, "agree")->setChecked(false);
    EXPECT_FALSE(qobject_cast<QWidget*>(scene->GetControl("edit1"))->isEnabled());
    EXPECT_EQ(actions.last(), "agree*0");
}

TEST_F(SimpleControlKeysTest, SkinFilesBindOnlyTheFirstControlThatRegistersThem)
{
    Write("big.skn", "QPushButton { color: #123456; }");
    // "*big.skn" has an empty name part, so it binds the file to "first" under the theme object
    // "default". "second" names the same file but gets no style sheet, only its theme object. The
    // panel's "frame*ignored.skn" sets the theme object and registers no file.
    const auto scene = Load(R"(
[first]
type=button
skin=*big.skn
[second]
type=button
skin=btn_big*big.skn
[flat]
type=panel
skin=frame*ignored.skn
)");
    auto* first = Find<TSkButton>(*scene, "first");
    auto* second = Find<TSkButton>(*scene, "second");
    EXPECT_TRUE(first->styleSheet().contains("#123456"));
    EXPECT_TRUE(second->styleSheet().isEmpty());
    EXPECT_EQ(second->property("themeObject").toString(), "btn_big");
    EXPECT_EQ(first->property("themeObject").toString(), "default");
    EXPECT_EQ(Find<TSkPanel>(*scene, "flat")->property("themeObject").toString(), "frame");
    EXPECT_EQ(scene->Skins().FindLink("ignored.skn"), nullptr) << "the short form registers nothing";
}

TEST_F(SimpleControlKeysTest, SpeedButtonKeys)
{
    // Both buttons of group 1 ask to be down, and only the later one stays down. "MENU1" finds the
    // menu section "menu1" despite the case. "nothing" names no menu, so b keeps its arrow. The
    // empty colour part of the font still leaves size 11 and bold in effect.
    const auto scene = Load(R"(
[menu1]
type=pop_menu
[a]
type=sp_button
group=1
down=1
menu=MENU1
font=Arial*11**b
[b]
type=sp_button
group=1
down=1
menu=nothing
)");
    auto* a = Find<TSkSpeedButton>(*scene, "a");
    auto* b = Find<TSkSpeedButton>(*scene, "b");
    EXPECT_FALSE(a->Down()) << "one button of a group is down";
    EXPECT_TRUE(b->Down());
    EXPECT_EQ(a->menu(), scene->Registry().Find("menu1"));
    EXPECT_TRUE(b->ShowsChevron()) << "the arrow shows without a menu of that name";
    EXPECT_TRUE(a->font().bold());
    EXPECT_EQ(a->font().pointSize(), 11);
}

TEST_F(SimpleControlKeysTest, PanelsShowOnlyTheirOwnCaptionAndButtonsSendTheirAction)
{
    const auto scene = Load(R"(
[titled]
type=panel
caption=Title
[untitled]
type=panel
[go]
type=button
action=lesson*1*2
caption=Go
)");
    EXPECT_EQ(Find<TSkPanel>(*scene, "titled")->Caption(), "Title");
    // A panel without a caption key has an empty caption, whereas a check box shows its section
    // name.
    EXPECT_EQ(Find<TSkPanel>(*scene, "untitled")->Caption(), QString());
    Find<TSkButton>(*scene, "go")->click();
    // A button sends its action text unchanged, with no value added.
    EXPECT_EQ(actions, QStringList{"lesson*1*2"});
}

TEST_F(SimpleControlKeysTest, ListBoxItemTooWideForItsBoxGetsItsTextAsHint)
{
    Write("items.txt", "short\nan entry far too long to fit into a list box that is this narrow\n");
    const auto scene = Load("[list]\ntype=list_box\nleft=10\ntop=10\nwidth=120\nheight=80\nload=items.txt\n");
    // The form is shown so that item rectangles and the width test for the hint reflect real
    // layout.
    form.show();
    auto* list = Find<TSkListBox>(*scene, "list");
    const auto hintAt = [&](int row) {
        const QRect rect = list->visualItemRect(list->item(row));
        // visualItemRect is in viewport coordinates, while HandleShowHint gets the point in the
        // list's own coordinates, so it is mapped first.
        const QPoint pos = list->viewport()->mapTo(list, rect.center());
        return scene->HandleShowHint({list, pos});
    };
    // "short" fits into the 120-pixel box, so it gets no hint. The long second entry does, with
    // its full text and a cursor rectangle as tall as its row.
    EXPECT_FALSE(hintAt(0).has_value());
    const auto hint = hintAt(1);
    ASSERT_TRUE(hint.has_value());
    EXPECT_EQ(hint->text, list->item(1)->text());
    EXPECT_EQ(hint->cursorRect.height(), list->visualItemRect(list->item(1)).height());
}

}  // namespace

namespace {

TEST_F(SimpleControlKeysTest, ControlsAreFoundByTheActionTheyRun)
{
    const auto scene = Load(R"(
[c1]
type=combo_box
action=zoom
[c2]
type=combo_box
action=Page*insert
[c3]
type=combo_box
action=page_size*insert
[s1]
type=sp_button
action=orient*portrait
[s2]
type=sp_button
action=ORIENT*Landscape
)");
    // The name part of each action is compared whole and case-insensitively: "PAGE_SIZE" reaches
    // c3 after passing c2, and "page" matches c2's "Page" but not "page_size".
    EXPECT_EQ(scene->FindComboByAction("PAGE_SIZE"), scene->Registry().Find("c3")) << "every combo box is examined";
    EXPECT_EQ(scene->FindComboByAction("page"), scene->Registry().Find("c2"));
    EXPECT_EQ(scene->FindComboByAction("none"), nullptr);
    // With an empty value, the first button whose name part matches is returned. A value must
    // match the rest of the action case-insensitively, so "landscape" finds s2's "Landscape".
    EXPECT_EQ(scene->FindSpeedButtonByAction("orient", ""), scene->Registry().Find("s1"));
    EXPECT_EQ(scene->FindSpeedButtonByAction("orient", "landscape"), scene->Registry().Find("s2"));
    EXPECT_EQ(scene->FindSpeedButtonByAction("orient", "upside"), nullptr);
    EXPECT_TRUE(ui->Calls().empty()) << "these lookups report nothing";
}

}  // namespace
