/*
 * Tests ObjectFactory against a FakeSceneContext, the fixture's form and one page inside it. Each
 * test asks the factory for objects by Family and checks four things: the class each one gets, its
 * name and parent, the rules on names, and that its events reach the scene. Create returns a
 * Created pair. Its `object` is the new QObject, and its `container` is non-null only for families
 * that can hold children. The fixture members are declared in order so that `page` and `factory`
 * are built after the form and scene they refer to.
 */
#include "AppError.h"
#include "FakeSceneContext.h"
#include "ObjectFactory.h"
#include "SkButton.h"
#include "SkCheckBox.h"
#include "SkEditBox.h"
#include "SkFlash.h"
#include "SkForm.h"
#include "SkTree.h"
#include "SkTreeEx.h"

#include <QMenu>
#include <gtest/gtest.h>
#include <optional>

using namespace player;

namespace {

class ObjectFactoryTest : public ::testing::Test {
protected:
    TSkForm form;
    QWidget page{&form};
    // The empty text gives the fake scene no struct sections; these tests only create objects and
    // never read keys.
    FakeSceneContext scene{form, ""};
    ObjectFactory factory{scene};
};

TEST_F(ObjectFactoryTest, EachFamilyMakesItsClassNamedAndPlacedAsTheFamilyIs)
{
    // `container` says whether Created.container must be set. `ownedByWindow` says the object's
    // parent must be the form instead of the page it was asked for.
    struct Case {
        Family family;
        const char* className;
        bool container;
        bool ownedByWindow;
    };
    const Case cases[] = {
        {Family::Button, "TSkButton", false, false},      {Family::SpButton, "TSkSpeedButton", false, false},
        {Family::Panel, "TSkPanel", true, false},         {Family::ScrollBox, "TSkScrollBox", true, false},
        {Family::Label, "TSkLabel", false, false},        {Family::ListBox, "TSkListBox", false, false},
        {Family::EditBox, "TSkEditBox", false, false},    {Family::CheckBox, "TSkCheckBox", false, false},
        {Family::ComboBox, "TSkComboBox", false, false},  {Family::TrackBar, "TSkTrackBar", false, false},
        {Family::Flash, "TSkFlash", true, false},         {Family::ParentPanel, "TParentPanel", true, false},
        {Family::Tree, "TSkTree", false, false},          {Family::TreeEx, "TSkTreeEx", false, false},
        {Family::PopMenu, "TSkPopMenu", false, true},     {Family::ListImg, "TListImg", false, false},
        {Family::Pic, "TSkPic", false, false},
    };
    // The counter gives each case a distinct name, object1 to object17, so no two objects on the
    // one page clash.
    int n = 0;
    for (const Case& c : cases) {
        const QString name = QStringLiteral("object%1").arg(++n);
        const ObjectFactory::Created created = factory.Create(c.family, &page, name);
        // section("::", -1) keeps the part after the last "::", so a namespaced class name
        // compares equal to the bare one in the table.
        EXPECT_EQ(QString(created.object->metaObject()->className()).section("::", -1), c.className) << n;
        EXPECT_EQ(created.object->objectName(), name) << c.className;
        EXPECT_EQ(created.container != nullptr, c.container) << c.className;
        // Of the seventeen families in the table, only PopMenu is parented to the form; the rest
        // stay on `page`.
        EXPECT_EQ(created.object->parent(), c.ownedByWindow ? static_cast<QObject*>(&form) : &page) << c.className;
    }
}

// Names are component names: valid identifiers, unique without regard to case among the
// components of one owner; menus belong to the window whatever their parent.
TEST_F(ObjectFactoryTest, NamesAreUniquePerOwner)
{
    QWidget otherPage(&form);
    struct Case {
        Family family;
        QWidget* parent;
        const char* name;
        bool accepted;
    };
    const Case cases[] = {
        {Family::Button, &page, "ok", true},
        {Family::Label, &page, "OK", false},
        {Family::Button, &otherPage, "ok", true},
        {Family::Button, &page, "1st", false},
        {Family::Button, &page, "with space", false},
        {Family::PopMenu, &page, "menu", true},
        {Family::PopMenu, &otherPage, "Menu", false},
    };
    for (const Case& c : cases) {
        // An empty optional means Create did not throw; otherwise it holds the kind of the
        // AppError it threw.
        std::optional<AppError::Kind> error;
        try {
            factory.Create(c.family, c.parent, c.name);
        } catch (const AppError& e) {
            error = e.kind();
        }
        // Each rejected name must fail with Kind::Component. "OK" after "ok" on the same page
        // shows the check ignores case. "Menu" fails on another page because both menus belong to
        // the form.
        EXPECT_EQ(error, c.accepted ? std::nullopt : std::optional(AppError::Kind::Component)) << c.name;
    }
}

TEST_F(ObjectFactoryTest, ControlsSendTheirEventsToTheScene)
{
    auto* button = qobject_cast<TSkButton*>(factory.Create(Family::Button, &page, "button").object);
    auto* box = qobject_cast<TSkCheckBox*>(factory.Create(Family::CheckBox, &page, "box").object);
    auto* edit = qobject_cast<TSkEditBox*>(factory.Create(Family::EditBox, &page, "edit").object);
    auto* flash = qobject_cast<TSkFlash*>(factory.Create(Family::Flash, &page, "movie").object);
    auto* tree = qobject_cast<TSkTree*>(factory.Create(Family::Tree, &page, "tree").object);
    auto* treeEx = qobject_cast<TSkTreeEx*>(factory.Create(Family::TreeEx, &page, "tree_ex").object);
    // Each action below should reach the scene once: clicks and toggles in `clicked`, key presses
    // in `keysDown`, and the flash action string in `dispatched`.
    button->click();
    box->toggle();
    emit edit->keyDown(Qt::Key_Return, Qt::NoModifier);
    flash->OnAction(ActionRequest{"from*movie"});
    emit tree->clicked();
    emit treeEx->clicked();
    emit treeEx->keyDown(Qt::Key_Space, Qt::NoModifier);

    // The check box's toggle counts as a click, and the lists keep the order the events were
    // raised in.
    EXPECT_EQ(scene.clicked, (QList<QObject*>{button, box, tree, treeEx}));
    EXPECT_EQ(scene.keysDown, (QList<std::pair<QObject*, int>>{{edit, Qt::Key_Return}, {treeEx, Qt::Key_Space}}));
    EXPECT_EQ(scene.dispatched, QStringList{"from*movie"});
    EXPECT_EQ(box->text(), "box") << "a check box shows its name until a caption replaces it";
}

}  // namespace
