#include "EmptyMovie.h"
#include "swf/Avm.h"
#include "swf/ClipObject.h"
#include "swf/MovieClip.h"

#include <gtest/gtest.h>

namespace {

using swf::MovieClip;
using swf::Value;

constexpr int kDepth = MovieClip::kDepthOffset + 1;

} // namespace

// An object whose clip is gone names the clip by its first path: it stands for a clip made
// there later (renaming the old one did not change that path), and for no clip at all before.
TEST(ClipObject, RemovedClipIsFoundAgainByItsFirstPath)
{
    swf::Avm avm(emptyMovie(8));
    const swf::Avm::HostCall call(avm);
    MovieClip& root = avm.root();
    swf::ClipObject* old = root.attach(0, "a", kDepth)->object();
    avm.setMember(Value(old), "_name", Value(QStringLiteral("renamed")));
    avm.setMember(Value(old), "kept", Value(1));
    EXPECT_EQ(avm.toString(Value(old)), "_level0.renamed");

    root.removeChild(kDepth);
    EXPECT_EQ(old->ownClip(), nullptr);
    EXPECT_EQ(avm.typeOf(Value(old)), "movieclip");
    EXPECT_EQ(avm.toString(Value(old)), "");
    EXPECT_TRUE(avm.getMember(Value(old), "kept").isUndefined());
    EXPECT_TRUE(avm.getMember(Value(old), "_x").isUndefined());
    avm.setMember(Value(old), "lost", Value(2));   // nothing takes it

    MovieClip* again = root.attach(0, "a", kDepth + 1);
    avm.setMember(Value(again->object()), "fresh", Value(3));
    EXPECT_EQ(old->asClip(), again);
    EXPECT_EQ(avm.toString(Value(old)), "_level0.a");
    EXPECT_EQ(avm.toNumber(avm.getMember(Value(old), "fresh")), 3);
    EXPECT_TRUE(avm.getMember(Value(again->object()), "lost").isUndefined());
    avm.setMember(Value(old), "_x", Value(5));
    EXPECT_EQ(avm.toNumber(avm.getMember(Value(again->object()), "_x")), 5);
}

// A path resolves from a level through named children only, the first of a name by depth.
TEST(ClipObject, PathsResolveThroughChildrenByName)
{
    swf::Avm avm(emptyMovie(8));
    const swf::Avm::HostCall call(avm);
    MovieClip* outer = avm.root().attach(0, "outer", kDepth);
    MovieClip* inner = outer->attach(0, "inner", kDepth);
    outer->attach(0, "inner", kDepth + 1);
    EXPECT_EQ(avm.clipAtPath("_level0.outer.inner"), inner);
    EXPECT_EQ(avm.clipAtPath("_level0"), &avm.root());
    EXPECT_EQ(avm.clipAtPath("_level0.missing"), nullptr);
    EXPECT_EQ(avm.clipAtPath("_level1.outer"), nullptr);
    EXPECT_EQ(avm.clipAtPath("outer"), nullptr);
}
