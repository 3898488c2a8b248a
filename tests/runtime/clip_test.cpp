// Timeline clips: frame spans, kept instances, depth order, keyframes, playing and looping.

#include "runtime/base/Trace.h"
#include "runtime/scene/Clip.h"
#include "runtime/scene/Graphics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace rt {
namespace {

// Builds small timelines by hand and checks which children a clip holds on a frame, what state
// they carry and how the current frame moves. The helpers describe a child's span, put spans into
// a started clip and read the child names back in depth order. Tests then jump with go-tos or call
// advanceFrame directly, without a runtime. A go-to changes the children before it returns, so the
// results are read straight after the call.
TimelineChild span(const std::string& name, int first, int last, std::vector<Keyframe> keys = {})
{
    TimelineChild c;
    c.name = name;
    c.symbol = "sym_" + name;
    c.firstFrame = first;
    c.lastFrame = last;
    // Without keys the span gets one untweened keyframe with a default transform on its first
    // frame, so it has something to apply from the start.
    c.keyframes = keys.empty() ? std::vector<Keyframe>{Keyframe{first, {}, false}} : std::move(keys);
    // A new object on each call lets the tests tell a kept instance from a remade one by comparing
    // pointers.
    c.make = [] { return std::make_shared<DisplayObjectContainer>(); };
    return c;
}

ClipPtr clipOf(int frames, std::vector<TimelineChild> children, bool autoPlay = false)
{
    auto tl = std::make_shared<Timeline>();
    tl->totalFrames = frames;
    tl->autoPlay = autoPlay;
    tl->children = std::move(children);
    auto clip = std::make_shared<Clip>(tl);
    // start() puts the children of frame 1 in place; several tests look them up without a go-to
    // first.
    clip->start();
    return clip;
}

std::vector<std::string> names(const DisplayObjectContainer& c)
{
    std::vector<std::string> out;
    for (const auto& ch : c.children())
        out.push_back(ch->name());
    return out;
}

// bg over the whole timeline, ball in two spans of its own (two distinct instances), star 5..10.
class FrameSpans : public ::testing::Test {
protected:
    // Spans are listed from back to front. Frame 4 holds bg and ball, frame 6 bg and star, and
    // frame 8 all three.
    ClipPtr clip = clipOf(10, {span("bg", 1, 10), span("ball", 3, 5), span("ball", 7, 9), span("star", 5, 10)});
};

TEST_F(FrameSpans, ChildOfTheNewFrameIsReachableRightAfterTheGoTo)
{
    EXPECT_EQ(names(*clip), (std::vector<std::string>{"bg"}));
    EXPECT_EQ(clip->getChildByName("ball"), nullptr);
    clip->gotoAndStop(4);
    EXPECT_NE(clip->getChildByName("ball"), nullptr);
    EXPECT_EQ(clip->currentFrame(), 4);
    clip->gotoAndPlay(8);
    EXPECT_NE(clip->getChildByName("ball"), nullptr);
    EXPECT_NE(clip->getChildByName("star"), nullptr);
    EXPECT_TRUE(clip->isPlaying());
}

TEST_F(FrameSpans, InstancesSpanningBothFramesAreKeptOthersAreMadeAnew)
{
    struct Jump {
        int from, to;
        std::vector<std::string> present;
        bool ballKept, starKept;
    };
    // An instance is kept only if one and the same span covers both frames. From 7 to 9 both ball
    // (7..9) and star (5..10) stay; from 5 to 6 ball's first span ends, so only star stays.
    const std::vector<Jump> jumps = {
        {3, 5, {"bg", "ball", "star"}, true, false},  // ball spans 3..5; star begins at 5
        {4, 8, {"bg", "ball", "star"}, false, false}, // another span of ball: a new instance
        {7, 9, {"bg", "ball", "star"}, true, true},   {5, 6, {"bg", "star"}, false, true}, {9, 2, {"bg"}, false, false},
        {1, 7, {"bg", "ball", "star"}, false, false}, // jumped into the middle of spans
    };
    for (const auto& j : jumps) {
        SCOPED_TRACE("from " + std::to_string(j.from) + " to " + std::to_string(j.to));
        // This also leaves the frame where the previous row ended, so the instances to compare are
        // fetched only after it.
        clip->gotoAndStop(j.from);
        const auto bg = clip->getChildByName("bg");
        const auto ball = clip->getChildByName("ball");
        const auto star = clip->getChildByName("star");
        bg->setName("bg"); // touch it: state must survive
        clip->gotoAndStop(j.to);
        EXPECT_EQ(names(*clip), j.present);
        EXPECT_EQ(clip->getChildByName("bg"), bg);
        // The flag counts only if the child exists on the starting frame. If it is gone after the
        // jump, the lookup gives null, which differs from the old pointer and so matches a false
        // flag.
        if (ball) {
            EXPECT_EQ(clip->getChildByName("ball") == ball, j.ballKept);
        }
        if (star) {
            EXPECT_EQ(clip->getChildByName("star") == star, j.starKept);
        }
    }
}

TEST_F(FrameSpans, KeptInstanceKeepsItsStateAndCodeSetTransform)
{
    clip->gotoAndStop(5);
    auto star = clip->getChildByName("star");
    star->setX(42);
    star->setVisible(false);
    // Frames 5, 10 and 6 all lie in star's span 5..10, so the instance lives through both go-tos.
    // Its keyframe has the default x, yet the 42 set by code is not overwritten.
    clip->gotoAndStop(10);
    clip->gotoAndStop(6);
    EXPECT_EQ(clip->getChildByName("star"), star);
    EXPECT_EQ(star->x(), 42);
    EXPECT_FALSE(star->visible());
    EXPECT_EQ(star->parent(), clip);
}

TEST(ClipDepth, TimelineInstancesStayInDepthOrderBelowCodeChildren)
{
    auto clip = clipOf(4, {span("back", 1, 4), span("mid", 3, 4), span("front", 1, 4)});
    auto added = std::make_shared<DisplayObjectContainer>();
    added->setName("code");
    clip->addChild(added);
    clip->gotoAndStop(3);
    // mid enters on frame 3, when its neighbours already exist, and has to be inserted between
    // them rather than appended. The code child stays on top.
    EXPECT_EQ(names(*clip), (std::vector<std::string>{"back", "mid", "front", "code"}));

    auto only = clipOf(4, {span("late", 2, 4)});
    only->addChild(added);
    // Here the code child is the only one present when the first timeline child arrives, so there
    // is no timeline sibling to place it by.
    only->gotoAndStop(2);
    EXPECT_EQ(names(*only), (std::vector<std::string>{"late", "code"}));
}

TEST(Keyframes, TransformsAreInterpolatedOnlyTowardsATweenedNextKeyframe)
{
    FrameTransform k1, k5, k7;
    k5.x = 100;
    k5.alpha = 0;
    k5.visible = false;
    k7.x = 200;
    k7.scaleX = 3;
    // The flag of a keyframe says whether it tweens towards the next one. Frame 3 is (3 - 1) / (5
    // - 1) = 0.5 of the way from k1 to k5, which gives x 50 and alpha 0.5. Frame 6 keeps the
    // values of k5, and k7 has no successor, so its flag changes nothing. Visibility is not
    // blended: frame 3 still has that of k1.
    const TimelineChild c = span("m", 1, 10, {{1, k1, true}, {5, k5, false}, {7, k7, true}});
    struct Case {
        int frame;
        double x, alpha, scaleX;
        bool visible;
    };
    for (const Case& t : std::vector<Case>{{1, 0, 1, 1, true},
                                           {3, 50, 0.5, 1, true},
                                           {5, 100, 0, 1, false},
                                           {6, 100, 0, 1, false}, // no tween from 5
                                           {7, 200, 1, 3, true},
                                           {10, 200, 1, 3, true}}) { // last keyframe holds
        SCOPED_TRACE(t.frame);
        const FrameTransform f = Timeline::transformAt(c, t.frame);
        EXPECT_DOUBLE_EQ(f.x, t.x);
        EXPECT_DOUBLE_EQ(f.alpha, t.alpha);
        EXPECT_DOUBLE_EQ(f.scaleX, t.scaleX);
        EXPECT_EQ(f.visible, t.visible);
    }

    auto clip = clipOf(10, {c});
    auto m = clip->getChildByName("m");
    clip->gotoAndStop(3);
    EXPECT_DOUBLE_EQ(m->x(), 50);
    clip->gotoAndStop(5);
    EXPECT_FALSE(m->visible());
    // Visibility and transform are taken over separately: after this call frame 3 still moves x
    // back to 50.
    m->setVisible(true); // code takes over visibility; the timeline keeps moving it
    clip->gotoAndStop(3);
    EXPECT_TRUE(m->visible());
    EXPECT_DOUBLE_EQ(m->x(), 50);
    m->setY(7); // now code owns the transform as well
    clip->gotoAndStop(7);
    // Setting y alone took over the whole transform, so x stays at 50 although the keyframe on 7
    // says 200.
    EXPECT_DOUBLE_EQ(m->x(), 50);
    EXPECT_DOUBLE_EQ(m->y(), 7);
}

TEST(ClipPlayback, PlayingAdvancesAndLoopsStoppedDoesNot)
{
    auto clip = clipOf(3, {span("a", 1, 1), span("c", 3, 3)});
    clip->advanceFrame();
    EXPECT_EQ(clip->currentFrame(), 1); // not playing
    clip->play();
    clip->advanceFrame();
    clip->advanceFrame();
    EXPECT_EQ(clip->currentFrame(), 3);
    // Frame 2 lies in neither span, so a is gone before c arrives. The next advance runs past the
    // last frame, returns to 1 and makes a again.
    EXPECT_EQ(names(*clip), (std::vector<std::string>{"c"}));
    clip->advanceFrame();
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(names(*clip), (std::vector<std::string>{"a"}));
    clip->stop();
    clip->advanceFrame();
    EXPECT_EQ(clip->currentFrame(), 1);
}

TEST(ClipPlayback, SingleFrameClipThatPlaysChangesNothing)
{
    auto clip = clipOf(1, {span("only", 1, 1)});
    auto only = clip->getChildByName("only");
    clip->play();
    // Each advance loops from 1 back to 1. The child must be the same pointer afterwards, so a
    // loop onto the same frame does not rebuild it.
    for (int i = 0; i < 5; ++i)
        clip->advanceFrame();
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(clip->getChildByName("only"), only);
    EXPECT_EQ(clip->numChildren(), 1u);
}

TEST(ClipPlayback, FramesAreClampedAndAutoPlayStartsPlaying)
{
    auto clip = clipOf(5, {}, true);
    EXPECT_TRUE(clip->isPlaying());
    clip->gotoAndStop(0);
    EXPECT_EQ(clip->currentFrame(), 1);
    clip->gotoAndStop(99);
    EXPECT_EQ(clip->currentFrame(), 5);
    // At the last frame nextFrame holds, unlike advanceFrame, which loops to 1.
    clip->nextFrame();
    EXPECT_EQ(clip->currentFrame(), 5);
    clip->prevFrame();
    EXPECT_EQ(clip->currentFrame(), 4);
    // The go-tos above stopped the clip, and stepping by hand does not start it again.
    EXPECT_FALSE(clip->isPlaying());
    // A clip made without a timeline still counts one frame.
    EXPECT_EQ(std::make_shared<Clip>()->totalFrames(), 1);
}

TEST(ClipSafety, GoToFromANoticeOfALeavingInstanceLeavesAConsistentClip)
{
    auto stage = std::make_shared<Stage>();
    auto clip = clipOf(4, {span("a", 1, 2), span("b", 3, 4), span("c", 3, 4)});
    // The clip has to be on a stage, or a would have no REMOVED_FROM_STAGE notice to send.
    stage->addChild(clip);
    Trackable owner;
    clip->getChildByName("a")->addListener(Event::REMOVED_FROM_STAGE, &owner, "back",
                                           [&](Event&) { clip->gotoAndStop(1); });
    // Leaving frame 1 removes a, whose notice calls gotoAndStop(1) while this go-to is still at
    // work. Had the outer call carried on, b and c would now stand on frame 1.
    clip->gotoAndStop(3);
    // The inner go-to won; the outer entry stopped instead of adding frame 3's children.
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(names(*clip), (std::vector<std::string>{"a"}));
    // The listener belonged to the first a; the one now present was made anew, so this go-to is
    // not turned back.
    clip->gotoAndStop(4);
    EXPECT_EQ(names(*clip), (std::vector<std::string>{"b", "c"}));
}

TEST(ClipSafety, MissingInstanceIsLoggedAndSkippedNestedClipsStart)
{
    // Emptied first, so that the count of one line below belongs to this test alone.
    clearTrace();
    TimelineChild broken = span("broken", 1, 2);
    // A factory that returns null costs one trace line and its own child; the spans after it are
    // still placed.
    broken.make = [] { return DisplayObjectPtr{}; };
    auto innerTl = std::make_shared<Timeline>();
    innerTl->totalFrames = 2;
    innerTl->children = {span("deep", 1, 1)};
    TimelineChild nested = span("nested", 1, 2);
    nested.make = [innerTl] { return std::make_shared<Clip>(innerTl); };
    nested.mouseChildren = false;
    nested.mouseEnabled = false;

    auto clip = clipOf(2, {broken, nested});
    EXPECT_EQ(names(*clip), (std::vector<std::string>{"nested"}));
    EXPECT_EQ(traceLines().size(), 1u);
    auto inner = childAs<Clip>(*clip, "nested");
    ASSERT_NE(inner, nullptr);
    // Nothing here calls start() on the inner clip, so finding deep shows that the outer clip
    // started it on entry.
    EXPECT_NE(clip->childByPath("nested.deep"), nullptr);
    // The mouse flags set on the timeline entry are handed on to the instance made from it.
    EXPECT_FALSE(inner->mouseEnabled());
    EXPECT_FALSE(inner->mouseChildren());
}

} // namespace
} // namespace rt
