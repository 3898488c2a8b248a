// Lifetimes: once a tree and the activity that drove it are released, nothing that outlived them
// (timers, tweens, sound ends, frame listeners, listeners on the stage) reaches them. Run under
// the sanitizers, a stale call would be a use after free here.

#include "LoopSupport.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

using looptest::playingClip;
using looptest::useSounds;
using looptest::VirtualLoop;

// Counts calls that should never come; kept outside the activity, which is gone by then.
int strayCalls = 0;

// An activity as the app has them: it holds its package tree and hands out `this` freely.
class Activity : public Trackable {
public:
    Activity(Runtime& rt, ContainerPtr root) : rt_(rt), root_(std::move(root)) {}

    void wire()
    {
        auto ball = root_->getChildByName("ball");
        rt_.setTimeout(300, whileAlive(*this, [this] { touch(); }));
        rt_.setInterval(50, whileAlive(*this, [this] { touch(); }));
        rt_.post(whileAlive(*this, [this] { touch(); }));
        rt_.tweens().to(ball, 800, {{Prop::X, 300}}, whileAlive(*this, [this] { touch(); }));
        channel_ = rt_.sound().play("voice");
        channel_->addEventListener(Event::SOUND_COMPLETE, this, &Activity::onSoundEnd);
        root_->addEventListener(Event::ENTER_FRAME, this, &Activity::onFrame);
        rt_.stage()->addEventListener(PointerEvent::MOUSE_DOWN, this, &Activity::onPress);
        rt_.device().addEventListener(Event::RESIZE, this, &Activity::onFrame);
    }

    void onSoundEnd(Event&) { touch(); }
    void onFrame(Event&) { touch(); }
    void onPress(PointerEvent&) { touch(); }

    std::function<void()> teardown; // set by a test that releases everything from a handler

private:
    void touch()
    {
        ++strayCalls;
        root_->setAlpha(root_->alpha() * 0.5); // reads and writes the activity and its tree
        if (teardown)
            teardown();
    }

    Runtime& rt_;
    ContainerPtr root_;
    SoundChannelPtr channel_;
};

ContainerPtr buildTree()
{
    auto root = std::make_shared<DisplayObjectContainer>();
    auto ball = std::make_shared<DisplayObjectContainer>();
    ball->setName("ball");
    root->addChild(ball);
    auto legs = playingClip(6);
    legs->setName("legs");
    ball->addChild(legs);
    return root;
}

TEST(Lifetimes, NothingReachesAReleasedTreeOrActivity)
{
    VirtualLoop loop;
    Runtime& rt = loop.rt;
    useSounds(rt, {{"voice", 400}});
    auto root = buildTree();
    rt.stage()->addChild(root);
    std::weak_ptr<DisplayObject> watchRoot = root;
    std::weak_ptr<DisplayObject> watchLegs = root->childByPath("ball.legs");

    // A timer of code outside the activity that kept only a weak reference to the tree.
    int outsideTouches = 0;
    rt.setTimeout(200, [watchRoot, &outsideTouches] {
        if (auto r = watchRoot.lock()) {
            r->setX(1);
            ++outsideTouches;
        }
    });

    auto activity = std::make_unique<Activity>(rt, root);
    activity->wire();
    strayCalls = 0;

    // Teardown: off the stage, and the last owners let go.
    rt.stage()->removeChild(root);
    root.reset();
    activity.reset();
    EXPECT_TRUE(watchRoot.expired()) << "something in the runtime still owns the tree";
    EXPECT_TRUE(watchLegs.expired());

    rt.queueInput({PointerInput::Kind::Down, 20, 20, 0});
    rt.queueInput({PointerInput::Kind::Up, 20, 20, 0});
    rt.device().resize(800, 600);
    rt.runFor(2000);
    EXPECT_EQ(strayCalls, 0);
    EXPECT_EQ(outsideTouches, 0);
    EXPECT_EQ(rt.tweens().activeCount(), 0u);
    EXPECT_EQ(rt.sound().activeCount(), 0u);
}

TEST(Lifetimes, ATeardownFromInsideAHandlerStopsEverythingElseOfTheActivity)
{
    VirtualLoop loop;
    Runtime& rt = loop.rt;
    useSounds(rt, {{"voice", 400}});
    auto root = buildTree();
    rt.stage()->addChild(root);
    std::weak_ptr<DisplayObject> watchRoot = root;
    auto activity = std::make_unique<Activity>(rt, root);
    activity->wire();
    strayCalls = 0;

    // The first call of any of its handlers releases the activity and its tree, as the app's
    // teardown does from a notice.
    activity->teardown = [&] {
        rt.stage()->removeChild(watchRoot.lock());
        root.reset();
        rt.post([&] { activity.reset(); }); // not from inside its own member function
        activity->teardown = nullptr;
    };
    rt.runFor(2000);
    EXPECT_EQ(strayCalls, 1);
    EXPECT_FALSE(activity);
    EXPECT_TRUE(watchRoot.expired());
}

} // namespace
} // namespace rt
