/*
 * Checks that nested ScopedScriptedUi objects become Ui::Instance() in turn and restore the
 * previous one when destroyed.
 */
#include "ScopedScriptedUi.h"

#include <gtest/gtest.h>

using namespace player;

namespace {

TEST(UiTest, InstallingHandsBackThePreviousServiceToPutBack)
{
    ScopedScriptedUi outer;
    {
        ScopedScriptedUi inner;
        EXPECT_EQ(&Ui::Instance(), &*inner);
    }
    EXPECT_EQ(&Ui::Instance(), &*outer);
}

}  // namespace
