#include "EmptyMovie.h"
#include "swf/Avm.h"
#include "swf/StageObject.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using swf::Value;

} // namespace

// Only a stage that does not scale takes the host's area as its size, and its listeners hear
// onResize whenever that size changes: by a new area, or by a change of the scale mode.
TEST(StageObject, NoScaleStageFollowsTheHostsAreaAndTellsItsListeners)
{
    swf::Avm avm(emptyMovie(8));   // 100 by 100 pixels
    const swf::Avm::HostCall call(avm);
    const Value stage = avm.getMember(Value(avm.global()), "Stage");
    QStringList heard;
    const auto size = [&] {
        return avm.toString(avm.getMember(stage, "width")) + 'x' + avm.toString(avm.getMember(stage, "height"));
    };
    swf::Object* listener = avm.newObject();
    listener->setOwn("onResize", Value(avm.newFunction([&](swf::Avm&, const Value&, const std::vector<Value>&) {
        heard << size();
        return Value();
    })), true);
    avm.call(avm.getMember(stage, "addListener"), stage, {Value(listener)});

    swf::resizeStage(avm, QSize(300, 200));
    EXPECT_EQ(size(), "100x100");
    avm.setMember(stage, "scaleMode", Value(QStringLiteral("noScale")));
    swf::resizeStage(avm, QSize(300, 200));   // no change
    swf::resizeStage(avm, QSize(640, 480));
    avm.setMember(stage, "scaleMode", Value(QStringLiteral("exactFit")));
    EXPECT_EQ(heard, QStringList({"300x200", "640x480", "100x100"}));
}
