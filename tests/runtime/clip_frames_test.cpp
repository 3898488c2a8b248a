// Clips and every-frame listeners on the runtime's frame tick.

#include "runtime/scene/Clip.h"
#include "runtime/scene/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace rt {
namespace {

// Checks that a playing clip moves one frame per runtime tick and that ENTER_FRAME listeners run
// after the move. The helper starts an autoplaying clip on frame 1, and the fixture then runs the
// runtime until its frame count has grown by the wanted number. A Watcher notes the frame its clip
// shows at each event, so its list reveals the order of advance, event and loop, as well as
// doubled calls.
ClipPtr playingClip(int frames)
{
    auto tl = std::make_shared<Timeline>();
    tl->totalFrames = frames;
    tl->autoPlay = true;
    auto clip = std::make_shared<Clip>(tl);
    clip->start();
    return clip;
}

struct Watcher : Trackable {
    ClipPtr clip;
    std::vector<int> seen;
    bool holdAtEnd = false;
    void onFrame(Event&)
    {
        seen.push_back(clip->currentFrame());
        // Stopping here, on the last frame, keeps the next tick from looping to 1. The listener
        // also removes itself while its own event is being sent.
        if (holdAtEnd && clip->currentFrame() == clip->totalFrames()) {
            clip->stop();
            clip->removeEventListener(Event::ENTER_FRAME, this, &Watcher::onFrame);
        }
    }
};

class ClipFrames : public ::testing::Test {
protected:
    Runtime runtime;
    void ticks(int n)
    {
        // The target counts from the present frame, so a second call in one test adds to the
        // first.
        const auto target = runtime.frameCount() + static_cast<std::uint64_t>(n);
        ASSERT_TRUE(runtime.runUntil([&] { return runtime.frameCount() >= target; }, 10000));
    }
};

TEST_F(ClipFrames, ListenerSeesTheLastFrameBeforeTheLoopAndCanHoldIt)
{
    Watcher looping, once;
    looping.clip = playingClip(3);
    once.clip = playingClip(3);
    once.holdAtEnd = true;
    runtime.stage()->addChild(looping.clip);
    runtime.stage()->addChild(once.clip);
    looping.clip->addEventListener(Event::ENTER_FRAME, &looping, &Watcher::onFrame);
    looping.clip->addEventListener(Event::ENTER_FRAME, &looping, &Watcher::onFrame); // still one
    once.clip->addEventListener(Event::ENTER_FRAME, &once, &Watcher::onFrame);
    ticks(5);
    // The clip starts on 1 and moves before the event, so the first entry is 2. A doubled
    // registration would give 2, 2, 3, 3 and so on.
    EXPECT_EQ(looping.seen, (std::vector<int>{2, 3, 1, 2, 3}));
    EXPECT_EQ(once.seen, (std::vector<int>{2, 3}));
    EXPECT_EQ(once.clip->currentFrame(), 3);
    EXPECT_FALSE(once.clip->isPlaying());

    // Listening again after every listener was removed registers the object again, once.
    once.seen.clear();
    once.holdAtEnd = false;
    once.clip->addEventListener(Event::ENTER_FRAME, &once, &Watcher::onFrame);
    once.clip->gotoAndPlay(1);
    ticks(2);
    EXPECT_EQ(once.seen, (std::vector<int>{2, 3}));
}

TEST_F(ClipFrames, HiddenAndOffListClipsAdvanceReleasedOnesAreForgotten)
{
    auto hidden = playingClip(4);
    hidden->setVisible(false);
    runtime.stage()->addChild(hidden);
    auto offList = playingClip(4); // held by this test only
    auto released = playingClip(4);
    std::weak_ptr<Clip> gone = released;
    Watcher watcher;
    watcher.clip = released;
    released->addEventListener(Event::ENTER_FRAME, &watcher, &Watcher::onFrame);
    // The watcher's pointer owns the clip too; both owners must let go before the weak pointer can
    // expire.
    watcher.clip.reset();
    released.reset();
    ASSERT_TRUE(gone.expired());
    ticks(2);
    EXPECT_EQ(hidden->currentFrame(), 3);
    EXPECT_EQ(offList->currentFrame(), 3);
    EXPECT_TRUE(watcher.seen.empty());

    offList->stop();
    offList->play(); // stopped and started again between two ticks: still one advance per tick
    ticks(1);
    // From 3 one advance gives 4; a doubled sign-up would advance twice and loop to 1.
    EXPECT_EQ(offList->currentFrame(), 4);
}

// Objects that sign up for frames in their constructor, before a shared_ptr owns them.
struct SelfWatching : DisplayObjectContainer {
    int frames = 0;
    SelfWatching()
    {
        addListener(Event::ENTER_FRAME, this, "count", [this](Event&) { ++frames; });
    }
};

struct SelfPlaying : Clip {
    explicit SelfPlaying(std::shared_ptr<const Timeline> tl) : Clip(std::move(tl)) { play(); }
};

TEST_F(ClipFrames, ObjectsThatSignedUpBeforeBeingOwnedGetFramesOnceInATree)
{
    auto watching = std::make_shared<SelfWatching>();
    auto tl = std::make_shared<Timeline>();
    tl->totalFrames = 5;
    auto playing = std::make_shared<SelfPlaying>(tl);
    runtime.stage()->addChild(watching);
    runtime.stage()->addChild(playing);
    ticks(2);
    // Two ticks give two calls and a move from 1 to 3, so a sign-up made in a constructor is
    // neither lost nor counted twice.
    EXPECT_EQ(watching->frames, 2);
    EXPECT_EQ(playing->currentFrame(), 3);
}

} // namespace
} // namespace rt
