/*
 * Tests PropertySetter, which applies a section's keys to an object. It is tested through the full
 * SceneInterpreter load and also on its own with a FakeSceneContext. The first fixture writes a
 * struct file into a TempCourse, loads it onto its form, and reads controls back through the scene
 * registry. ScopedScriptedUi records the messages the code shows so tests can compare their text.
 * The tests cover anchor geometry, clamping of extreme numbers, how conversion errors end a load,
 * case-free words, form window keys whose order matters, font keys, and lookups of objects named
 * by other keys.
 */
#include "AppError.h"
#include "CodePage.h"
#include "ControlGeometry.h"
#include "Coordinates.h"
#include "CursorTable.h"
#include "FakeSceneContext.h"
#include "FontKey.h"
#include "FormSettings.h"
#include "ObjectFactory.h"
#include "PropertySetter.h"
#include "SceneInterpreter.h"
#include "ScopedScriptedUi.h"
#include "SkButton.h"
#include "SkForm.h"
#include "SkinForm.h"
#include "TempCourse.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace player;

namespace {

using Kind = ScriptedUi::Kind;

class PropertySetterTest : public ::testing::Test {
protected:
    PropertySetterTest()
    {
        // Sets the client size before any scene is loaded onto the form.
        form.SetClientSize(QSize(300, 200));
    }

    // Loads a scene whose page is 300 x 200 pixels; `body` follows the form section.
    std::unique_ptr<SceneInterpreter> Load(const char* body)
    {
        const QByteArray text = QByteArray("[main]\ntype=form\n") + body;
        // The text is converted to the ANSI code page before writing, so Cyrillic in a test body
        // reaches the loader the way course files store it.
        course.writeFile("s.txt", CodePage::ToAnsi(QString::fromUtf8(text)));
        auto scene = std::make_unique<SceneInterpreter>(&form, "s.txt");
        scene->LoadStruct();
        // Both the page container and the scene's page are resized after LoadStruct. Later
        // geometry checks and parent resizes therefore start from a 300 x 200 page.
        form.Pages()->resize(300, 200);
        scene->Page()->resize(300, 200);
        return scene;
    }

    QWidget* Control(const SceneInterpreter& scene, const char* name) const
    {
        // Registry lookups return QObject; the cast yields null for a registered object that is
        // not a widget.
        return qobject_cast<QWidget*>(scene.Registry().Find(name));
    }

    TempCourse course;
    ScopedScriptedUi ui;
    TSkForm form;
};

TEST_F(PropertySetterTest, AnchorPlacesAgainstTheParentAndFollowsItsSize)
{
    // The form is shown before loading so the controls are laid out in a visible window.
    form.show();
    const auto scene = Load(R"(
[box]
type=panel
left=0
top=0
width=300
height=200
[right]
type=button
master=box
anchor=* 5 20 *
width=100
[all]
type=button
master=box
anchor=10 10 10 10
)");
    QWidget* right = Control(*scene, "right");
    // Anchor fields run left, top, right, bottom, and "*" leaves a side free. With right=20 in a
    // 300-wide box and width=100 given afterwards, the left edge is 300 - 20 - 100 = 180.
    EXPECT_EQ(right->geometry(), QRect(180, 5, 100, right->height())) << "'width' after 'anchor' still counts";
    QWidget* all = Control(*scene, "all");
    // All four sides fixed at 10 inside 300 x 200 gives 300 - 20 by 200 - 20, so 280 x 180 at (10,
    // 10).
    EXPECT_EQ(all->geometry(), QRect(10, 10, 280, 180));
    using Anchor = ControlGeometry::Anchor;
    EXPECT_EQ(ControlGeometry::Of(right)->GetAnchors(), ControlGeometry::Anchors(Anchor::Right | Anchor::Top));

    // Growing the box to 400 x 250 moves `right` to 400 - 20 - 100 = 280 and stretches `all` to
    // 380 x 230.
    ControlGeometry::Of(Control(*scene, "box"))->SetBounds(QRect(0, 0, 400, 250));
    EXPECT_EQ(right->x(), 280);
    EXPECT_EQ(all->geometry(), QRect(10, 10, 380, 230));
}

// Edge distances, positions and sizes of any 32-bit value place the control within
// ±kMaxCoordinate instead of wrapping round, also when the parent is resized afterwards.
TEST_F(PropertySetterTest, ExtremeNumbersSaturateInsteadOfWrapping)
{
    // M is the bound every coordinate and size is clamped to, in both directions.
    constexpr int M = kMaxCoordinate;
    struct Case {
        const char* keys;
        QRect placed;
        QRect afterParentGrew;  // by 100 x 50 pixels
    };
    // In the third case the right and bottom distances are hugely negative, so x = width + 2^31 -
    // 40 would overflow. It stays at M instead, and the size keeps its 40 x 30.
    const Case cases[] = {
        {"anchor=2147483647 -2147483648 2147483647 -2147483648\n", QRect(M, -M, 0, M), QRect(M, -M, 100, M)},
        {"anchor=-2147483648 2147483647 -2147483648 2147483647\n", QRect(-M, M, M, 0), QRect(-M, M, M, 50)},
        {"width=40\nheight=30\nanchor=* * -2147483648 -2147483648\n", QRect(M, M, 40, 30), QRect(M, M, 40, 30)},
        {"left=2147483647\ntop=-2147483648\nwidth=2147483647\nheight=-2147483648\n", QRect(M, -M, M, 0),
         QRect(M, -M, M, 0)},
    };
    form.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Each case loads a fresh scene with the same 300 x 200 box, so the results don't depend
        // on one another.
        const QByteArray body = QByteArray("[box]\ntype=panel\nwidth=300\nheight=200\n"
                                           "[b]\ntype=button\nmaster=box\n") + c.keys;
        const auto scene = Load(body.constData());
        QWidget* button = Control(*scene, "b");
        EXPECT_EQ(button->geometry(), c.placed);
        ControlGeometry::Of(Control(*scene, "box"))->SetBounds(QRect(0, 0, 400, 250));
        EXPECT_EQ(button->geometry(), c.afterParentGrew);
    }
}

TEST_F(PropertySetterTest, FreeAnchorsCentreAPanelButLeaveAButton)
{
    form.show();
    const auto scene = Load(R"(
[box]
type=panel
width=300
height=200
[middle]
type=panel
master=box
width=100
height=50
anchor=* * * *
[plain]
type=button
master=box
left=7
top=8
anchor=* * * *
)");
    // With all four anchors free, the 100 x 50 panel is centred: (300 - 100) / 2 = 100 and (200 -
    // 50) / 2 = 75.
    EXPECT_EQ(Control(*scene, "middle")->geometry(), QRect(100, 75, 100, 50));
    // A button with free anchors keeps its left and top keys instead of being centred.
    EXPECT_EQ(Control(*scene, "plain")->pos(), QPoint(7, 8));
    using Anchor = ControlGeometry::Anchor;
    EXPECT_EQ(ControlGeometry::Of(Control(*scene, "plain"))->GetAnchors(),
              ControlGeometry::Anchors(Anchor::Left | Anchor::Top))
        << "the default anchors come back";
    ControlGeometry::Of(Control(*scene, "box"))->SetBounds(QRect(0, 0, 500, 300));
    // The centring is kept on resize: in 500 x 300 the panel moves to (200, 125).
    EXPECT_EQ(Control(*scene, "middle")->geometry(), QRect(200, 125, 100, 50));
}

TEST_F(PropertySetterTest, ConversionErrorsStopTheObjectAndTheLoad)
{
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"[b]\ntype=button\nanchor=10 10\n", "'' is not a valid integer value"},
        {"[b]\ntype=button\nwidth=wide\n", "'wide' is not a valid integer value"},
        {"[b]\ntype=button\nfont=Arial*big\n", "'big' is not a valid integer value"},
    };
    for (const auto& [body, message] : cases) {
        TSkForm window;
        // Each case appends a section after the failing one. It must not be created, which shows
        // the load ends at the first conversion error.
        const QByteArray text = QByteArray("[main]\ntype=form\n") + body + "[after]\ntype=button\n";
        course.writeFile("s.txt", text);
        SceneInterpreter scene(&window, "s.txt");
        try {
            scene.LoadStruct();
            ADD_FAILURE() << "no error for " << body;
        } catch (const AppError& error) {
            EXPECT_EQ(error.text(), message);
        }
        EXPECT_EQ(scene.Registry().Find("after"), nullptr) << "the load ends at the failing key";
    }
}

TEST_F(PropertySetterTest, CommonKeysTakeNamesAndWordsInAnyCase)
{
    const auto scene = Load(R"(
[a]
type=button
Visible=False
cursor=crHandPoint
[b]
type=button
visible=no
CURSOR=-21
[c]
type=button
cursor=CRHANDPOINT
enabled=0
)");
    EXPECT_TRUE(Control(*scene, "a")->isHidden());
    // Only recognised words such as False change the default; "no" is not one of them, so b stays
    // visible.
    EXPECT_FALSE(Control(*scene, "b")->isHidden()) << "an unknown word keeps the default";
    for (const char* name : {"a", "b", "c"})
        EXPECT_EQ(Control(*scene, name)->cursor().shape(), Qt::PointingHandCursor) << name;
    EXPECT_FALSE(Control(*scene, "c")->isEnabled());
}

TEST_F(PropertySetterTest, WindowKeysActInFileOrder)
{
    const int minMax = SkinForm::Minimize | SkinForm::Maximize;
    // Loads a scene onto the fixture form before the cases; each case then builds its own window.
    Load("[x]\ntype=none\n");
    struct Case {
        const char* keys;
        int buttons;
        bool sizeable;
        bool escClose;
    };
    // dialog=1 clears the window buttons and sizing that came before it. A size=1 key after it
    // brings back sizing and the Maximize button, so swapping the two keys changes the result.
    const std::vector<Case> cases = {
        {"dialog=1\nsize=1\n", SkinForm::Maximize, true, true},
        {"size=1\ndialog=1\n", 0, false, true},
        {"dialog=1\nesc_close=0\n", 0, false, false},
    };
    for (const Case& c : cases) {
        TSkForm window;
        course.writeFile("w.txt", QByteArray("[main]\ntype=form\n") + c.keys);
        SceneInterpreter scene(&window, "w.txt");
        scene.LoadStruct();
        EXPECT_EQ(window.Skin()->Buttons() & minMax, c.buttons) << c.keys;
        EXPECT_EQ(window.Skin()->Sizeable(), c.sizeable) << c.keys;
        EXPECT_EQ(window.EscClose(), c.escClose) << c.keys;
    }
}

TEST_F(PropertySetterTest, HideCaptionTreatsUnknownWordsAsTrue)
{
    for (const auto& [value, style] : std::vector<std::pair<const char*, SkinForm::BorderStyle>>{
             {"0", SkinForm::BorderStyle::Normal}, {"yes", SkinForm::BorderStyle::None}}) {
        TSkForm window;
        course.writeFile("w.txt", QByteArray("[main]\ntype=form\nhide_caption=") + value + "\n");
        SceneInterpreter scene(&window, "w.txt");
        scene.LoadStruct();
        EXPECT_EQ(window.Skin()->Border(), style) << value;
    }
}

TEST(FontKey, ChangesOnlyWhatItNames)
{
    struct Case {
        const char* text;
        const char* family;
        int points;
        QColor color;
        bool bold, italic, underline;
    };
    // The key is family*points*colour*styles, and an empty field keeps the current value. A colour
    // may start with # or $. A non-empty style field replaces all three flags: "bi" turns
    // underline off, "U" turns it on, and an unknown letter such as "x" clears all three. An empty
    // style field, as in the fourth case, leaves them unchanged.
    const std::vector<Case> cases = {
        {"Arial*10*#FF0000*bi", "Arial", 10, QColor(255, 0, 0), true, true, false},
        {"**#0000FF", "Base", 9, QColor(0, 0, 255), false, false, true},
        {"Tahoma", "Tahoma", 9, QColor(1, 2, 3), false, false, true},
        {"Tahoma*8*$000000*", "Tahoma", 8, QColor(0, 0, 0), false, false, true},
        {"*12**U", "Base", 12, QColor(1, 2, 3), false, false, true},
        {"*12**x", "Base", 12, QColor(1, 2, 3), false, false, false},
    };
    for (const Case& c : cases) {
        // Every case starts from the same font (Base, 9 points, underlined) and colour (1, 2, 3)
        // so the unchanged fields can be checked.
        QFont font("Base", 9);
        font.setUnderline(true);
        QColor color(1, 2, 3);
        ParseFontKey(font, color, c.text);
        EXPECT_EQ(font.family(), c.family) << c.text;
        EXPECT_EQ(font.pointSize(), c.points) << c.text;
        EXPECT_EQ(color, c.color) << c.text;
        EXPECT_EQ(font.bold(), c.bold) << c.text;
        EXPECT_EQ(font.italic(), c.italic) << c.text;
        EXPECT_EQ(font.underline(), c.underline) << c.text;
    }
}

// The property setter on its own: the scene file and the objects it names come from a fake
// context, without an interpreter.
class PropertySetterAloneTest : public ::testing::Test {
protected:
    ScopedScriptedUi ui;
    TSkForm form;
    QWidget page{&form};
};

TEST_F(PropertySetterAloneTest, FormKeysFillTheSettingsAndSetUpTheWindow)
{
    FakeSceneContext scene(form, R"(
[main]
type=form
help_id=intro
reg_dat=Software\Course
save_pos=1
action=start*1
splash=logo.bmp
but_max=big*small
moving=1
esc_close=1
)");
    // The form keys go into the context's settings or into the window itself; the splash file is
    // passed to the context to show.
    PropertySetter(scene).SetProperty(&form, "main", "form");

    EXPECT_EQ(scene.settings.helpId, "intro");
    EXPECT_EQ(scene.settings.regKey, "Software\\Course");
    EXPECT_TRUE(scene.settings.savePos);
    EXPECT_EQ(form.StartAction(), "start*1");
    EXPECT_EQ(scene.splashes, QStringList{"logo.bmp"});
    // but_max lists two names split by "*". The first goes to the maximised buttons and the second
    // to the normal ones, each ending with ";".
    EXPECT_EQ(form.MaxButtons(), "big;");
    EXPECT_EQ(form.NormalButtons(), "small;");
    EXPECT_TRUE(form.Moving());
    EXPECT_TRUE(form.EscClose());
}

TEST_F(PropertySetterAloneTest, CommonAndTypeKeysSetUpAControl)
{
    FakeSceneContext scene(form, R"(
[go]
type=button
left=5
top=6
width=70
height=20
caption=Go
action=next*2
hint=Next page
enabled=0
)");
    auto* button = qobject_cast<TSkButton*>(ObjectFactory(scene).Create(Family::Button, &page, "go").object);
    // The type is given in capitals; it still selects the button keys, as the caption and action
    // show.
    PropertySetter(scene).SetProperty(button, "go", "BUTTON");

    EXPECT_EQ(button->geometry(), QRect(5, 6, 70, 20));
    EXPECT_EQ(button->text(), "Go");
    EXPECT_EQ(button->ActionText, "next*2");
    EXPECT_EQ(button->toolTip(), "Next page");
    EXPECT_FALSE(button->isEnabled());
}

// Keys that name other objects look them up through the scene, in the family they need.
TEST_F(PropertySetterAloneTest, KeysNamingObjectsLookThemUpInTheirFamily)
{
    struct Case {
        const char* text;
        Family family;
        const char* type;
        Family expected;
    };
    // Each key names the object "chapters" and must look it up in the family the key needs, not in
    // the family of the object being set.
    const Case cases[] = {
        {"[x]\nmenu=chapters\n", Family::SpButton, "sp_button", Family::PopMenu},
        {"[x]\nhtml_title=chapters\n", Family::Label, "label", Family::Html},
        {"[x]\ntrack_bar=chapters\n", Family::Flash, "flash", Family::TrackBar},
    };
    for (const Case& c : cases) {
        FakeSceneContext scene(form, c.text);
        // A fresh page per case gives each "x" its own owner, since the factory rejects a repeated
        // name among one owner's components.
        QWidget casePage(&form);
        QObject* control = ObjectFactory(scene).Create(c.family, &casePage, "x").object;
        PropertySetter(scene).SetProperty(control, "x", c.type);
        EXPECT_EQ(scene.familyLookups, (QList<std::pair<QString, Family>>{{"chapters", c.expected}})) << c.type;
    }
}

TEST_F(PropertySetterAloneTest, AnUnknownTypeGetsTheCommonKeysAndAMessage)
{
    FakeSceneContext scene(form, "[odd]\nwidth=33\n");
    QWidget control(&page);
    // An unknown type still gets the common keys, such as width, and then shows one message naming
    // the object and the type.
    PropertySetter(scene).SetProperty(&control, "odd", "gizmo");

    EXPECT_EQ(control.width(), 33);
    EXPECT_EQ(ui->Texts(Kind::Message),
              QStringList{QString::fromUtf8("SetProperty. Объект odd имеет неизвестный тип gizmo")});
}

}  // namespace
