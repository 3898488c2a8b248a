// Listener identity, changes during a dispatch, dead owners, thrown handlers, bubbling.

#include "runtime/base/Event.h"
#include "runtime/base/Trace.h"
#include "runtime/scene/DisplayObject.h"
#include "support/HandlerErrors.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace rt {
namespace {

// Attaches listeners to a dispatcher, fires events and compares a log of the calls, so one
// comparison shows which handlers ran, how often and in what order. Owners write to a log that
// belongs to the fixture, and the log pointer must be set before a handler runs. The hook in an
// owner lets a test change listeners, destroy owners or drop the dispatcher in the middle of a
// dispatch. The later tests send events up a three-level display tree and log the target and
// current target at each stop.
struct Owner : Trackable {
    std::vector<std::string>* log = nullptr;
    std::string id;
    std::function<void(Event&)> onAHook;

    // The call is logged before the hook runs, so the entry is there even when the hook throws.
    void onA(Event& e)
    {
        log->push_back(id + ".A:" + e.type);
        if (onAHook)
            onAHook(e);
    }
    void onB(Event& e) { log->push_back(id + ".B:" + e.type); }
    void onProgress(ProgressEvent& e) { log->push_back(id + ".P:" + std::to_string(int(e.bytesLoaded))); }
};

class ListenerTest : public ::testing::Test {
protected:
    std::shared_ptr<EventDispatcher> d = std::make_shared<EventDispatcher>();
    std::vector<std::string> log;
    // The owner is handed out in a unique_ptr so that a test can destroy it at a chosen moment,
    // with its listeners still attached.
    std::unique_ptr<Owner> make(const std::string& id)
    {
        auto o = std::make_unique<Owner>();
        o->log = &log;
        o->id = id;
        return o;
    }
    void fire(const std::string& type = "t")
    {
        Event e(type);
        d->dispatchEvent(e);
    }
};

// Attach/detach sequences and the calls one dispatch makes afterwards.
struct IdentityCase {
    const char* name;
    std::function<void(EventDispatcher&, Owner&, Owner&)> setup;
    std::vector<std::string> expected;
    // Counts the listeners left for "t" alone: the case that attaches to "u" expects 0.
    std::size_t count;
};

TEST_F(ListenerTest, IdentityIsObjectTypeOwnerAndHandler)
{
    const std::vector<IdentityCase> cases = {
        {"added twice leaves one",
         [](EventDispatcher& d, Owner& a, Owner&) {
             d.addEventListener("t", &a, &Owner::onA);
             d.addEventListener("t", &a, &Owner::onA);
         },
         {"a.A:t"},
         1},
        {"other handler of the same owner is another listener",
         [](EventDispatcher& d, Owner& a, Owner&) {
             d.addEventListener("t", &a, &Owner::onA);
             d.addEventListener("t", &a, &Owner::onB);
         },
         {"a.A:t", "a.B:t"},
         2},
        {"same handler of another owner is another listener",
         [](EventDispatcher& d, Owner& a, Owner& b) {
             d.addEventListener("t", &a, &Owner::onA);
             d.addEventListener("t", &b, &Owner::onA);
         },
         {"a.A:t", "b.A:t"},
         2},
        {"other type is not called",
         [](EventDispatcher& d, Owner& a, Owner&) { d.addEventListener("u", &a, &Owner::onA); },
         {},
         0},
        {"removing an absent one does nothing",
         [](EventDispatcher& d, Owner& a, Owner& b) {
             d.addEventListener("t", &a, &Owner::onA);
             // Each of these three removals misses in one part of the identity: the handler, the
             // owner, then the type. A match on the other parts is not enough.
             d.removeEventListener("t", &a, &Owner::onB);
             d.removeEventListener("t", &b, &Owner::onA);
             d.removeEventListener("u", &a, &Owner::onA);
         },
         {"a.A:t"},
         1},
        {"removed once is gone after being added twice",
         [](EventDispatcher& d, Owner& a, Owner&) {
             d.addEventListener("t", &a, &Owner::onA);
             d.addEventListener("t", &a, &Owner::onA);
             d.removeEventListener("t", &a, &Owner::onA);
         },
         {},
         0},
        {"function listeners are identified by owner and tag",
         [](EventDispatcher& d, Owner& a, Owner&) {
             auto* log = a.log;
             d.addListener("t", &a, "x", [log](Event&) { log->push_back("fx"); });
             // Owner and tag are already taken, so the first function stays and this one is
             // dropped: the log shows "fx", never "fx2".
             d.addListener("t", &a, "x", [log](Event&) { log->push_back("fx2"); });
             d.addListener("t", &a, "y", [log](Event&) { log->push_back("fy"); });
             d.removeListener("t", &a, "z");
         },
         {"fx", "fy"},
         2},
        {"calls follow the order of attachment",
         [](EventDispatcher& d, Owner& a, Owner& b) {
             // The second owner is attached first on purpose, so that the order of attachment
             // differs from the order in which the owners were made.
             d.addEventListener("t", &b, &Owner::onB);
             d.addEventListener("t", &a, &Owner::onA);
         },
         {"b.B:t", "a.A:t"},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh dispatcher for each case keeps listeners of the case before from being called or
        // counted.
        d = std::make_shared<EventDispatcher>();
        log.clear();
        auto a = make("a"), b = make("b");
        c.setup(*d, *a, *b);
        fire();
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(d->listenerCount("t"), c.count);
        EXPECT_EQ(d->hasEventListener("t"), c.count > 0);
    }
}

TEST_F(ListenerTest, RemovalDuringDispatchStopsTheCallAndAdditionsWaitForTheNext)
{
    auto a = make("a"), b = make("b"), c = make("c");
    d->addEventListener("t", a.get(), &Owner::onA);
    d->addEventListener("t", b.get(), &Owner::onA);
    // The hook runs inside a's call. The removal of b must take effect at once although b was
    // attached when the dispatch began, while c has to wait. By removing itself, a drops the entry
    // whose handler is still running.
    a->onAHook = [&](Event&) {
        d->removeEventListener("t", b.get(), &Owner::onA); // b comes later in this dispatch
        d->addEventListener("t", c.get(), &Owner::onA);
        d->removeEventListener("t", a.get(), &Owner::onA); // itself, while running
    };
    fire();
    EXPECT_EQ(log, (std::vector<std::string>{"a.A:t"}));
    log.clear();
    fire();
    // After the first dispatch only c is still attached, so the second one reaches c and nobody
    // else.
    EXPECT_EQ(log, (std::vector<std::string>{"c.A:t"}));
}

TEST_F(ListenerTest, ListenerOfADestroyedOwnerIsSilent)
{
    auto a = make("a"), b = make("b");
    d->addEventListener("t", a.get(), &Owner::onA);
    d->addEventListener("t", b.get(), &Owner::onA);
    // The owner dies without detaching. Its entry must be neither called nor counted, since a call
    // would run on a destroyed object.
    a.reset();
    fire();
    EXPECT_EQ(log, (std::vector<std::string>{"b.A:t"}));
    EXPECT_EQ(d->listenerCount("t"), 1u);

    // An owner destroyed by an earlier listener of the same dispatch is not called either.
    a = make("a");
    auto killer = make("k");
    d = std::make_shared<EventDispatcher>();
    log.clear();
    d->addEventListener("t", killer.get(), &Owner::onA);
    d->addEventListener("t", a.get(), &Owner::onA);
    // The victim is alive when the dispatch starts, so looking at the owners once at the beginning
    // would not do: each must be looked at right before its call.
    killer->onAHook = [&](Event&) { a.reset(); };
    fire();
    EXPECT_EQ(log, (std::vector<std::string>{"k.A:t"}));
}

TEST_F(ListenerTest, NewOwnerAtTheAddressOfADeadOneCanAttach)
{
    // Stale entries must not make a fresh owner's attachment look like a duplicate.
    for (int i = 0; i < 20; ++i) {
        // Each round's owner dies at the end of the round with its listener still attached. The
        // allocator often hands out the same address again but need not, so twenty rounds make a
        // reuse likely.
        auto o = make("o");
        d->addEventListener("t", o.get(), &Owner::onA);
        log.clear();
        fire();
        ASSERT_EQ(log, (std::vector<std::string>{"o.A:t"})) << "round " << i;
    }
}

TEST_F(ListenerTest, ThrowingHandlerIsLoggedAndTheDispatchGoesOn)
{
    testsupport::allowHandlerErrors(); // on purpose
    // The trace is shared, so it is emptied first; the count of two below then stands for this
    // test's two throws.
    clearTrace();
    auto a = make("a"), b = make("b");
    a->onAHook = [](Event&) { throw std::runtime_error("boom"); };
    d->addEventListener("t", a.get(), &Owner::onA);
    d->addEventListener("t", b.get(), &Owner::onB);
    // An int is no std::exception, so a catch for that type alone would let it out of the
    // dispatch. This listener also has no owner, and is called all the same.
    d->addListener("t", nullptr, "int", [](Event&) { throw 7; });
    d->addEventListener("t", b.get(), &Owner::onA);
    EXPECT_NO_THROW(fire());
    EXPECT_EQ(log, (std::vector<std::string>{"a.A:t", "b.B:t", "b.A:t"}));
    ASSERT_EQ(traceLines().size(), 2u);
    EXPECT_NE(traceLines()[0].find("boom"), std::string::npos);
}

TEST_F(ListenerTest, TypedHandlerOnlyReceivesItsEventType)
{
    auto a = make("a");
    d->addEventListener(Event::PROGRESS, a.get(), &Owner::onProgress);
    // This event has the right type name but is not a ProgressEvent. The handler must be skipped,
    // because it would read bytesLoaded from an object that has none.
    Event plain(Event::PROGRESS);
    d->dispatchEvent(plain);
    ProgressEvent p(Event::PROGRESS, 42, std::nullopt);
    d->dispatchEvent(p);
    EXPECT_EQ(log, (std::vector<std::string>{"a.P:42"}));
}

TEST_F(ListenerTest, ListenerMayDestroyTheDispatcher)
{
    auto a = make("a"), b = make("b");
    d->addEventListener("t", a.get(), &Owner::onA);
    d->addEventListener("t", b.get(), &Owner::onA);
    a->onAHook = [&](Event&) { d.reset(); };
    Event e("t");
    // The hook empties d while the dispatch is running, so the call goes through a plain pointer
    // and not through the fixture's own.
    EventDispatcher* raw = d.get();
    raw->dispatchEvent(e);
    // The dispatcher went away during the first call: nothing more of it is called.
    EXPECT_EQ(log, (std::vector<std::string>{"a.A:t"}));
}

TEST_F(ListenerTest, CancelableDefaultPrevented)
{
    d->addListener("c", nullptr, "p", [](Event& e) { e.preventDefault(); });
    // The third argument makes the event cancelable. Dispatching returns false once a listener has
    // prevented the default, and true otherwise.
    Event cancelable("c", false, true);
    EXPECT_FALSE(d->dispatchEvent(cancelable));
    Event plain("c");
    EXPECT_TRUE(d->dispatchEvent(plain)); // not cancelable: cannot be prevented
}

// --- bubbling through the display tree ---------------------------------------------------

class BubbleTest : public ::testing::Test {
protected:
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    ContainerPtr mid = std::make_shared<DisplayObjectContainer>();
    DisplayObjectPtr leaf = std::make_shared<DisplayObject>();
    Owner owner;
    std::vector<std::string> log;

    void SetUp() override
    {
        owner.log = &log;
        mid->setName("mid");
        leaf->setName("leaf");
        stage->setName("stage");
        stage->addChild(mid);
        mid->addChild(leaf);
    }
    void record(DisplayObject& at)
    {
        // The casts hold because the events here are dispatched on display objects only. The same
        // owner and tag can be used on all three levels, as listeners belong to the object they
        // are attached to.
        at.addListener("b", &owner, "rec", [this](Event& e) {
            auto* t = static_cast<DisplayObject*>(e.target);
            auto* c = static_cast<DisplayObject*>(e.currentTarget);
            log.push_back(t->name() + "@" + c->name());
        });
    }
};

TEST_F(BubbleTest, BubblingEventReachesEveryAncestorWithTargetAndCurrentTarget)
{
    record(*leaf);
    record(*mid);
    record(*stage);
    Event bubbling("b", true);
    leaf->dispatchEvent(bubbling);
    // The target stays the leaf all the way up, and only the current target moves.
    EXPECT_EQ(log, (std::vector<std::string>{"leaf@leaf", "leaf@mid", "leaf@stage"}));
    EXPECT_EQ(bubbling.currentTarget, nullptr); // not left pointing into the tree

    log.clear();
    Event flat("b", false);
    leaf->dispatchEvent(flat);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf@leaf"}));
}

TEST_F(BubbleTest, StopPropagationEndsTheBubblingAfterTheCurrentObject)
{
    record(*leaf);
    // Attached before mid's recorder, so the stop comes first and the recorder still runs: the
    // other listeners of the same object are served, and the stage is not reached.
    mid->addListener("b", &owner, "stop", [](Event& e) { e.stopPropagation(); });
    record(*mid);
    record(*stage);
    Event e("b", true);
    leaf->dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf@leaf", "leaf@mid"}));
}

TEST_F(BubbleTest, ListenerThatReleasesTheTreeDoesNotEndTheDispatch)
{
    // The leaf's listener drops every other reference to the branch; the ancestors still hear it.
    std::weak_ptr<DisplayObject> weakLeaf = leaf;
    // These three lines drop the stage's hold on the branch and both pointers of the fixture. Only
    // the running dispatch can then keep the leaf and its ancestors alive until mid has been
    // called.
    leaf->addListener("b", &owner, "drop", [this](Event&) {
        stage->removeChildren();
        mid.reset();
        leaf.reset();
    });
    bool midHeard = false;
    mid->addListener("b", &owner, "mid", [&](Event&) { midHeard = true; });
    Event e("b", true);
    // The fixture's pointer is emptied during the call, so the dispatch starts from a plain one.
    DisplayObject* raw = leaf.get();
    raw->dispatchEvent(e);
    EXPECT_TRUE(midHeard);
    EXPECT_TRUE(weakLeaf.expired()); // released once the dispatch let go of it
}

} // namespace
} // namespace rt
