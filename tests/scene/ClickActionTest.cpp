/*
 * Checks how ClickAction turns a clicked widget into an ActionRequest. It uses a FakeSceneContext
 * over an empty scene, so lookups come only from its controls table.
 */
#include "ClickAction.h"
#include "FakeSceneContext.h"
#include "SkButton.h"
#include "SkCheckBox.h"
#include "SkForm.h"
#include "SkPanel.h"

#include <gtest/gtest.h>

using namespace player;

namespace {

class ClickActionTest : public ::testing::Test {
protected:
    // Declared first so it exists before page and scene, which are built from it in declaration
    // order and destroyed before it.
    TSkForm form;
    QWidget page{&form};
    FakeSceneContext scene{form, ""};
};

TEST_F(ClickActionTest, ControlsSendTheirActionText)
{
    TSkButton button(&page);
    button.ActionText = "go*1";
    button.resize(40, 23);
    TSkPanel panel(&page);
    panel.ActionText = "panel*2";
    QWidget plain(&page);

    const std::optional<ActionRequest> fromButton = ClickAction(scene, &button);
    ASSERT_TRUE(fromButton);
    EXPECT_EQ(fromButton->Action, "go*1");
    EXPECT_EQ(fromButton->Height, 23) << "a menu it opens goes below the button";
    const std::optional<ActionRequest> fromPanel = ClickAction(scene, &panel);
    ASSERT_TRUE(fromPanel);
    EXPECT_EQ(fromPanel->Action, "panel*2");
    // A widget with no ActionText of its own gives no request at all.
    EXPECT_FALSE(ClickAction(scene, &plain));
}

// A check box finds the controls of its enable list through the scene before it sends its state.
TEST_F(ClickActionTest, CheckBoxEnablesItsListThenSendsItsState)
{
    QWidget edit(&page);
    scene.controls.insert("edit1", &edit);
    TSkCheckBox box(&page);
    box.ActionText = "agree*insert";
    box.SetEnableList("Edit1;missing");
    struct Case {
        bool checked;
        const char* action;
    };
    // ActionText ends in insert, which takes the state: 0 when unchecked, -1 when checked. Lookups
    // are cleared on each pass, so both passes must look up the same two names.
    for (const Case c : {Case{false, "agree*0"}, Case{true, "agree*-1"}}) {
        scene.lookups.clear();
        box.setChecked(c.checked);
        const std::optional<ActionRequest> action = ClickAction(scene, &box);
        ASSERT_TRUE(action);
        EXPECT_EQ(action->Action, c.action);
        EXPECT_EQ(edit.isEnabled(), c.checked);
        EXPECT_EQ(scene.lookups, (QStringList{"edit1", "missing"}));
    }
}

}  // namespace
