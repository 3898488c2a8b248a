// The two package loaders and the progress value they report.

#include "PlayerFixture.h"

#include "player/ProgressValue.h"
#include "runtime/package/Package.h"

#include <algorithm>

namespace playertest {
namespace {

// An unset total stands for a download whose size is not known, which is a different case from a
// total of 0.
struct ProgressCase {
    double loaded;
    std::optional<double> total;
    int value;
};

TEST(ProgressValueTest, NearestWholePerCentHalvesUpAlwaysWithinZeroToHundred)
{
    // 4 of 1000 is 0.4 per cent and reads 0, while 5 of 1000 is exactly 0.5 and goes up to 1; 995
    // of 1000 is 99.5 and already reads 100. More bytes than the total stay at 100 and a negative
    // count at 0. A total of 0 counts as done, but an unknown or infinite total reads 0.
    const ProgressCase cases[] = {
        {0, 1000, 0},
        {4, 1000, 0},
        {5, 1000, 1},
        {994, 1000, 99},
        {995, 1000, 100},
        {1000, 1000, 100},
        {1, 3, 33},
        {2, 3, 67},
        {1200, 1000, 100},
        {0, 0, 100},
        {10, std::nullopt, 0},
        {-5, 100, 0},
        {5, std::numeric_limits<double>::infinity(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(loading::progressValue(c.loaded, c.total), c.value)
            << c.loaded << " of " << (c.total ? std::to_string(*c.total) : "?");
    // The bar has frames 1 to 100 only.
    EXPECT_EQ(loading::progressFrame(0), 1);
    // From 1 to 100 the frame equals the value; outside that range it is held at the nearer end,
    // so 0 gives frame 1 and 250 gives frame 100.
    EXPECT_EQ(loading::progressFrame(57), 57);
    EXPECT_EQ(loading::progressFrame(100), 100);
    EXPECT_EQ(loading::progressFrame(250), 100);
}

// Records a loader's notices in order: "52", "100", "sendswf", "story".
class Notices : public rt::Trackable {
public:
    // A template because the tests watch both LoaderExample and URLLoaderExample. One object may
    // watch several loaders; their notices then share the same list.
    template <class Loader>
    void watch(Loader& l)
    {
        l.addEventListener(CustomEvent::PERCENTAGE, this, &Notices::onPercent);
        l.addEventListener(CustomEvent::_SWF, this, &Notices::onPackage);
        l.addEventListener(CustomEvent::FIRSTLETTER_SWF, this, &Notices::onStory);
    }
    // The payload is dereferenced unchecked, so a PERCENTAGE notice has to carry an int.
    void onPercent(CustomEvent& e) { lines.push_back(std::to_string(*e.data<int>())); }
    void onPackage(CustomEvent& e)
    {
        // Keeping the pointer holds the root alive after its loader lets go of it, so a test can
        // still ask for its parent then.
        root = *e.data<rt::DisplayObjectPtr>();
        lines.push_back("sendswf");
    }
    void onStory(CustomEvent& e)
    {
        root = *e.data<rt::DisplayObjectPtr>();
        lines.push_back("story");
    }
    std::vector<std::string> lines;
    rt::DisplayObjectPtr root;
};

// The same, and the failure notice: "ioError".
class NoticesAndErrors : public Notices {
public:
    // Hides the base watch rather than overriding it, so failures are recorded only when this is
    // called on a NoticesAndErrors; a plain Notices stays silent on them.
    template <class Loader>
    void watch(Loader& l)
    {
        Notices::watch(l);
        l.addEventListener(rt::Event::IO_ERROR, this, &NoticesAndErrors::onError);
    }
    void onError(rt::ErrorEvent& e) { lines.push_back(e.type); }
};

class LoaderTest : public PlayerTest {
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        server_.file("/pkg/big.zip", activityPackage("big"));
    }
};

TEST_F(LoaderTest, TheLastProgressIs100AndComesBeforeThePackage)
{
    auto loader = std::make_shared<LoaderExample>(runtime_, rt::Library::global());
    Notices n;
    n.watch(*loader);
    runtime_.stage()->addChild(loader);
    loader->url = pkgUrl("big");
    loader->Play_init();
    // Play_init uses up the address: url is empty afterwards and has to be set again before
    // another load.
    EXPECT_EQ(loader->url, "");
    ASSERT_TRUE(loader->loader());
    EXPECT_EQ(loader->loader()->parent(), loader);
    ASSERT_TRUE(runUntil([&] { return !n.lines.empty() && n.lines.back() == "sendswf"; }));
    ASSERT_GE(n.lines.size(), 2u);
    EXPECT_EQ(n.lines[n.lines.size() - 2], "100");
    // Shown inside the container, at its origin and unscaled.
    ASSERT_TRUE(n.root);
    // The root sits two levels down: inside the inner loader(), which is itself a child of the
    // LoaderExample.
    EXPECT_EQ(n.root->parent(), loader->loader());
    EXPECT_TRUE(n.root->stage());
}

TEST_F(LoaderTest, TwoArrivalsOfDataAtTheEndBothRead100)
{
    auto loader = std::make_shared<LoaderExample>(runtime_, rt::Library::global());
    Notices n;
    n.watch(*loader);
    // 995 of 1000 rounds to 100 before the data is complete, so 100 may be reported twice. A
    // listener must not take the first 100 for the end of the load, nor count on seeing just one.
    rt::ProgressEvent first(rt::Event::PROGRESS, 995, 1000);
    rt::ProgressEvent last(rt::Event::PROGRESS, 1000, 1000);
    loader->onProgress(first);
    loader->onProgress(last);
    EXPECT_EQ(n.lines, (std::vector<std::string>{"100", "100"}));
    URLLoaderExample story(runtime_, rt::Library::global());
    Notices s;
    s.watch(story);
    story.onProgress(first);
    story.onProgress(last);
    EXPECT_EQ(s.lines, (std::vector<std::string>{"100", "100"}));
}

TEST_F(LoaderTest, UnloadingDuringTheLoadSilencesItAndASecondUnloadDoesNothing)
{
    // The answer is held back and the request awaited, so the unload surely falls between request
    // and answer. The answer is released only afterwards, to show that late data brings no notice.
    server_.hold("/pkg/big.zip");
    auto loader = std::make_shared<LoaderExample>(runtime_, rt::Library::global());
    Notices n;
    n.watch(*loader);
    runtime_.stage()->addChild(loader);
    loader->url = pkgUrl("big");
    loader->Play_init();
    ASSERT_TRUE(runUntil([&] { return server_.count("GET /pkg/big.zip") == 1; }));
    loader->removeChild_loader();
    EXPECT_FALSE(loader->loader());
    // The inner loader is already gone here; the call has to cope with that, since unloading and
    // leaving the stage can both ask for it.
    loader->removeChild_loader();
    runtime_.stage()->removeChild(loader);
    server_.releaseAll();
    settle(500);
    EXPECT_TRUE(n.lines.empty());
}

TEST_F(LoaderTest, TakingTheContainerOffTheScreenUnloadsThePackage)
{
    auto loader = std::make_shared<LoaderExample>(runtime_, rt::Library::global());
    Notices n;
    n.watch(*loader);
    runtime_.stage()->addChild(loader);
    loader->url = pkgUrl("big");
    loader->Play_init();
    ASSERT_TRUE(runUntil([&] { return n.root != nullptr; }));
    // Taken before the container leaves the stage, because the loader gives up its own loader()
    // then and the package's state has to be read afterwards.
    auto package = loader->package();
    ASSERT_TRUE(package);
    runtime_.stage()->removeChild(loader);
    EXPECT_TRUE(package->unloaded());
    EXPECT_FALSE(loader->loader());
    EXPECT_EQ(n.root->parent(), nullptr);
}

TEST_F(LoaderTest, AnErrorAnswerMovesNoProgressAndSendsNoPackage)
{
    for (int status : {404, 500}) {
        SCOPED_TRACE(status);
        // The long body gives the error answer plenty of bytes that would move the progress if
        // they were counted as a package.
        server_.status("/pkg/gone.zip", status, std::string(3000, 'x'));
        rt::clearTrace();
        auto loader = std::make_shared<LoaderExample>(runtime_, rt::Library::global());
        Notices n;
        n.watch(*loader);
        loader->url = server_.base() + "/pkg/gone.zip";
        loader->Play_init();
        // The trace is what to wait for: a plain Notices does not listen for errors, so its list
        // stays empty whether or not the answer has come.
        ASSERT_TRUE(runUntil([&] { return traced("status " + std::to_string(status)); }));
        EXPECT_TRUE(n.lines.empty());
    }
}

TEST_F(LoaderTest, AnAddressThatIsNotOnTheWebIsNotLoaded)
{
    // Besides the foreign schemes, an empty address and a path without scheme and host are
    // refused; neither is completed with the server's base address.
    for (const char* address : {"file:///etc/passwd", "ftp://127.0.0.1/x.zip", "", "/pkg/big.zip"}) {
        SCOPED_TRACE(address);
        rt::clearTrace();
        auto loader = std::make_shared<LoaderExample>(runtime_, rt::Library::global());
        Notices n;
        n.watch(*loader);
        loader->url = address;
        loader->Play_init();
        URLLoaderExample story(runtime_, rt::Library::global());
        // The same list serves both loaders, so the check for emptiness below covers the two of
        // them.
        n.watch(story);
        story.url = address;
        story.Play_init();
        settle(200);
        EXPECT_TRUE(n.lines.empty());
        EXPECT_FALSE(loader->loader());
        EXPECT_TRUE(traced("Unable to load requested document."));
    }
    // Checked after the loop, so it holds for all four addresses: the refusal comes before any
    // request, even for the path the server could have answered.
    EXPECT_TRUE(server_.lines().empty());
}

TEST_F(LoaderTest, AStoryIsHandedOverOnlyWhenItsRootIsAClip)
{
    server_.file("/pkg/dot.zip", shapeRootPackage());
    server_.file("/pkg/story.zip", storyPackage(4));
    for (const char* name : {"dot", "story"}) {
        SCOPED_TRACE(name);
        URLLoaderExample story(runtime_, rt::Library::global());
        Notices n;
        n.watch(story);
        story.url = pkgUrl(name);
        story.Play_init();
        ASSERT_TRUE(
            runUntil([&] { return !n.lines.empty() && (n.lines.back() == "100" || n.lines.back() == "story"); }));
        // A good story also passes through 100 before its "story" notice, so the wait may end
        // early. The pause lets the notice follow, or shows that none does.
        settle(200);
        if (std::string(name) == "dot") {
            // The download itself succeeded, so progress reached 100; the root is examined after
            // that, and only then is the story withheld.
            EXPECT_EQ(n.lines.back(), "100");
            EXPECT_TRUE(traced("no timeline clip"));
        } else {
            EXPECT_EQ(n.lines.back(), "story");
            EXPECT_EQ(n.lines[n.lines.size() - 2], "100");
            EXPECT_TRUE(std::dynamic_pointer_cast<rt::Clip>(n.root));
        }
    }
    EXPECT_TRUE(traced("URLLoaderExample: status 200"));
}

TEST_F(LoaderTest, EveryFailedLoadEndsInOneErrorNoticeAndNothingAfterIt)
{
    server_.status("/pkg/gone.zip", 404, "gone");
    server_.file("/pkg/junk.zip", std::vector<std::uint8_t>{'P', 'K', 1, 2});
    // This package is tried with the story loader alone, as a root that is no clip is a failure
    // there.
    server_.file("/pkg/dot.zip", shapeRootPackage());
    server_.file("/pkg/story.zip", storyPackage(4));
    struct Case {
        std::string address;
        bool story; // through the story loader, else the activity loader
        bool fails;
    };
    const Case cases[] = {
        {pkgUrl("gone"), false, true}, {pkgUrl("junk"), false, true},         {"file:///etc/passwd", false, true},
        {pkgUrl("big"), false, false}, {pkgUrl("gone"), true, true},          {pkgUrl("junk"), true, true},
        {pkgUrl("dot"), true, true},   {"ftp://127.0.0.1/x.zip", true, true}, {pkgUrl("story"), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address + (c.story ? " (story)" : ""));
        NoticesAndErrors n;
        auto loader = std::make_shared<LoaderExample>(runtime_, rt::Library::global());
        URLLoaderExample story(runtime_, rt::Library::global());
        if (c.story) {
            n.watch(story);
            story.url = c.address;
            story.Play_init();
        } else {
            n.watch(*loader);
            loader->url = c.address;
            loader->Play_init();
        }
        // The closing notice depends on the loader: an activity package ends in "sendswf", a story
        // in "story", and a failure in the error type for both.
        const char* last = c.fails ? rt::Event::IO_ERROR : (c.story ? "story" : "sendswf");
        ASSERT_TRUE(runUntil([&] { return !n.lines.empty() && n.lines.back() == last; }));
        settle(200);
        EXPECT_EQ(n.lines.back(), last);
        // Counted after the pause, so a second error notice or one following a success would show
        // up, not just the order of the last line.
        EXPECT_EQ(std::count(n.lines.begin(), n.lines.end(), rt::Event::IO_ERROR), c.fails ? 1 : 0);
    }
}

TEST_F(LoaderTest, TheOverlayShowsEveryValueOnABarFrameOfItsOwnRange)
{
    start("7");
    // Puts the overlay up without a load, so the values below come from the test alone.
    player().addChild_tempo();
    auto bar = std::dynamic_pointer_cast<rt::Clip>(object("btn_mc_tempo.Progressbar"));
    auto tet = std::dynamic_pointer_cast<rt::TextField>(object("btn_mc_tempo.tet"));
    auto mc = std::dynamic_pointer_cast<rt::Clip>(object("btn_mc_tempo.mc"));
    ASSERT_TRUE(bar && tet && mc);
    struct Case {
        int value;
        int frame;
    };
    for (const Case c : {Case{0, 1}, Case{57, 57}, Case{100, 100}}) {
        CustomEvent e(CustomEvent::PERCENTAGE);
        e.setMydata(c.value);
        // Progress of an activity package goes through _hand_swf, which leaves the overlay up even
        // at 100; a story's goes through percentage, which takes it down at 100. Text and bar
        // differ at 0: the text reads 0% while the bar stands on frame 1.
        player()._hand_swf(e);
        EXPECT_EQ(tet->text(), std::to_string(c.value) + "%");
        EXPECT_EQ(bar->currentFrame(), c.frame);
        EXPECT_TRUE(visible("btn_mc_tempo")); // an activity package keeps it until the teardown
    }
    // The overlay's animation plays once and holds on its last frame.
    settle(3000);
    EXPECT_EQ(mc->currentFrame(), mc->totalFrames());
    EXPECT_FALSE(mc->isPlaying());
    // A story's 100 takes it away.
    CustomEvent done(CustomEvent::PERCENTAGE);
    done.setMydata(100);
    player().percentage(done);
    EXPECT_FALSE(visible("btn_mc_tempo"));
}

} // namespace
} // namespace playertest
