// Start-up and re-entry: when init runs, what the first start shows, the lesson lit when the
// child comes back from a lesson, keep-awake, and the end of the login cover.

#include "MainTestSupport.h"

namespace shelltest {
namespace {

using StartUpTest = MainTest;

// Made off the display, Main stays empty until it is added to the stage. Taking it off and adding
// it again must not build a second set, which would lose the child's state and put a second login
// on screen; the unchanged pointers show that.
TEST_F(StartUpTest, InitRunsOnceWhenMainIsAddedToTheDisplay)
{
    runtime_.device().setFullScreenSize(1334, 750);
    main_ = Main::create(appRoot(), runtime_, rt::Library::global(), settings_);
    EXPECT_FALSE(main_->fields()._girl);
    EXPECT_FALSE(runtime_.device().keepAwake());
    runtime_.stage()->addChild(main_);
    ASSERT_TRUE(main_->fields()._girl);
    const auto girl = main_->fields()._girl;
    const auto login = main_->fields().gameweChat;
    runtime_.stage()->removeChild(main_);
    runtime_.stage()->addChild(main_);
    EXPECT_EQ(main_->fields()._girl, girl);
    EXPECT_EQ(main_->fields().gameweChat, login);
}

TEST_F(StartUpTest, InitRunsAtOnceWhenMadeOnTheDisplay)
{
    start();
    EXPECT_TRUE(main_->fields()._girl);
    EXPECT_TRUE(runtime_.device().keepAwake());
}

TEST_F(StartUpTest, FirstStartShowsTheLoginOverADeafUnlitMap)
{
    start();
    EXPECT_TRUE(visible("btn_register"));
    EXPECT_TRUE(visible("mc_activate"));
    // A missing part yields 0 and fails the comparison, where reading its frame directly would go
    // through a null pointer.
    EXPECT_EQ(object("mc_activate.btn3").get() ? rt::childAs<rt::Clip>(*main_, "mc_activate.btn3")->currentFrame() : 0,
              1);
    for (const char* hidden : {"mc_win", "mc_reminder", "btn_mc_tempo", "mc_update", "btn_return", "btn_continue"})
        EXPECT_FALSE(visible(hidden)) << hidden;
    EXPECT_TRUE(litLessons().empty());
    EXPECT_EQ(pageShown(), 0);
    EXPECT_FALSE(swiping());
    EXPECT_FALSE(object("a1")->mouseEnabled());
    // Both flags matter: one covers the button itself, the other the parts inside it, which could
    // otherwise still take the tap.
    EXPECT_FALSE(object("a1")->mouseChildren());
    EXPECT_TRUE(runtime_.device().keepAwake());
    EXPECT_TRUE(traced("保持清醒状态"));
    // The login component is on the display and has started the sign-in (no bridge here: the
    // guest button shows).
    ASSERT_TRUE(main_->fields().gameweChat);
    EXPECT_EQ(main_->fields().gameweChat->parent(), main_);
    EXPECT_TRUE(visible("btn_register.btn_tourist"));
    // The course list is requested after a landing, not at start-up.
    EXPECT_TRUE(server_.seen("/api/system/yinCourse/list").empty());
}

TEST_F(StartUpTest, TapsAndSwipesBeforeTheFirstSignInDoNothing)
{
    start();
    tap("a1");
    swipe(700, 600);
    settle();
    // Three traces are checked, since a swipe would change the page counter and a lesson tap the
    // opened lesson and the requests.
    EXPECT_EQ(main_->fields().mc_x_mouseX, 0);
    EXPECT_EQ(main_->fields().Accesstocourse, 0);
    EXPECT_TRUE(server_.seen("/api/system/story/list/11/1").empty());
}

struct ReEntryCase {
    std::string record;
    // The furthest lesson reached on this device; unset until a lesson has been played.
    std::optional<int> frontier;
    int accessed;
    std::vector<int> lit;
    int page;
};

TEST_F(StartUpTest, ReEntryLightsTheFrontierOnlyBeyondTheRecord)
{
    // The frontier is lit if it is beyond the record and below 25; otherwise the record is. With
    // record 7 and frontier 8 lesson 8 lights, with frontier 5 lesson 7 does. An empty record
    // lights lesson 1. The page follows from the lit lesson, as in (23 - 1) / 4 = 5.
    const ReEntryCase cases[] = {
        {"25", std::nullopt, 0, {}, 0},
        {"7", 8, 3, {8}, 1}, // an earlier lesson replayed
        {"7", 8, 7, {8}, 1},
        {"10", 4, 8, {10}, 2},   // a lesson beyond the frontier was opened
        {"23", 25, 24, {23}, 5}, // a frontier of 25 lights nothing of its own
        {"", std::nullopt, 0, {1}, 0},
        {"7", 5, 3, {7}, 1}, // the frontier is not beyond the record
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record + " / " + (c.frontier ? std::to_string(*c.frontier) : "unset") + " / " +
                     std::to_string(c.accessed));
        start();
        landWith(c.record);
        settle();
        // Set after the landing has settled, directly before init() reads them, so that nothing
        // overwrites the case's values.
        main_->fields().lastRecord_courseId_Mc = c.frontier;
        main_->fields().Accesstocourse = c.accessed;
        const auto girl = main_->fields()._girl;
        main_->shell().setSwiping(false);
        main_->init();
        EXPECT_FALSE(visible("btn_register"));
        EXPECT_FALSE(visible("mc_activate"));
        EXPECT_TRUE(object("a2")->mouseEnabled());
        EXPECT_EQ(litLessons(), c.lit);
        settle();
        EXPECT_EQ(pageShown(), c.page);
        EXPECT_EQ(main_->fields().mc_x_mouseX, c.page);
        // init() builds a new _girl. The old one is still held here, so a new object cannot reuse
        // its address.
        EXPECT_NE(main_->fields()._girl, girl);
        // init() reads the opened lesson and the frontier but leaves both as they were.
        EXPECT_EQ(main_->fields().Accesstocourse, c.accessed);
        EXPECT_EQ(main_->fields().lastRecord_courseId_Mc, c.frontier);
    }
}

TEST_F(StartUpTest, ReEntryWithEveryLessonDoneMovesToPageZeroAndSwipesAgain)
{
    start();
    landWith("25");
    settle();
    main_->shell().setSwiping(false);
    main_->init();
    // Brackets the end of the page move: still running after 900 ms, over after 1100 ms. Swiping
    // comes back with its end, not with init().
    runtime_.runFor(900);
    EXPECT_FALSE(swiping());
    runtime_.runFor(200);
    EXPECT_TRUE(swiping());
    EXPECT_TRUE(litLessons().empty());
}

TEST_F(StartUpTest, ReEntryTakesOnlyTheText25ForEveryLessonDone)
{
    // These texts equal 25 as numbers but not as text. They therefore miss the all-done branch and
    // its page move, while the numeric comparison still finds no lesson to light.
    for (const char* record : {"25.0", " 25", "2.5e1"}) {
        SCOPED_TRACE(record);
        start();
        landWith(record);
        settle();
        main_->shell().setSwiping(false);
        main_->init();
        // Longer than a page move takes, so a move started by mistake would have turned swiping on
        // by now.
        runtime_.runFor(1500);
        EXPECT_FALSE(swiping()) << "no page move was started";
        EXPECT_TRUE(litLessons().empty()); // 25 or more as a number: nothing lit
    }
}

TEST_F(StartUpTest, ReEntriesKeepOneResizeListenerAndOneLoginAndRequestTheListAnew)
{
    start();
    landWith("3");
    settle();
    const auto login = main_->fields().gameweChat;
    for (int i = 0; i < 3; ++i) {
        main_->init();
        settle();
    }
    EXPECT_EQ(runtime_.stage()->listenerCount(rt::Event::RESIZE), 1u);
    EXPECT_EQ(main_->fields().gameweChat, login);
    EXPECT_TRUE(runtime_.device().keepAwake());
    // One request from the landing and one from each of the three re-entries.
    EXPECT_EQ(server_.seen("/api/system/yinCourse/list").size(), 4u);
    EXPECT_EQ(main_->fields()._URL->_type, 1);
}

TEST_F(StartUpTest, InitResetsTheLessonStateAndKeepsTheAccount)
{
    start();
    landWith("7");
    settle();
    MainFields& f = main_->fields();
    // Every field gets a value other than its reset value, so a field that init() forgot would
    // show.
    f.write_up = 4;
    f.writeVideo_int = 2;
    f.Game_1 = true;
    f.target_id = 3;
    f.delay_hehe = 5;
    f.s_x_mouseX = 40;
    main_->init();
    EXPECT_EQ(f.write_up, 0);
    EXPECT_EQ(f.writeVideo_int, 0);
    EXPECT_FALSE(f.Game_1);
    EXPECT_EQ(f.target_id, 0);
    // This one goes back to 1000, not to 0.
    EXPECT_EQ(f.delay_hehe, 1000);
    EXPECT_EQ(f.s_x_mouseX, 0);
    EXPECT_TRUE(f._obj.empty());
    // What came with the landing survives, so a child who returns from a lesson need not sign in
    // again.
    EXPECT_EQ(f.WXunionid, "u-1");
    EXPECT_EQ(f.lastRecord_courseId, "7");
    EXPECT_EQ(f.Mc_obj, "1");
}

// Adds access to the cover's animated parts by name; the clips are looked up in the current main_
// at each call.
class CoverTest : public MainTest {
protected:
    std::shared_ptr<rt::Clip> part(const char* name) const
    {
        return rt::childAs<rt::Clip>(*main_, std::string("mc_activate.") + name);
    }
};

TEST_F(CoverTest, TheCoverGoesAtTheFirstPartsLastFrameAndTheOtherPlaysOn)
{
    // Gives btn3 40 frames and btn2 60, so the two parts end at different times and it shows which
    // of them removes the cover.
    start(1334, 750, AppPackageOptions{40, 60});
    landWith("1");
    auto short3 = part("btn3"), long2 = part("btn2");
    ASSERT_TRUE(short3 && long2);
    EXPECT_TRUE(visible("mc_activate"));
    EXPECT_TRUE(short3->isPlaying());
    // Stops one frame early to pin the moment: the cover is still there at frame 39 and gone at
    // frame 40. If the frame is not reached within the limit, the assertion fails.
    ASSERT_TRUE(runtime_.runUntil([&] { return short3->currentFrame() == 39; }, 5000));
    EXPECT_TRUE(visible("mc_activate"));
    ASSERT_TRUE(runtime_.runUntil([&] { return short3->currentFrame() == 40; }, 5000));
    EXPECT_FALSE(visible("mc_activate"));
    EXPECT_FALSE(short3->isPlaying());
    // The longer part is hidden with the cover but not stopped; it runs on to its own last frame.
    EXPECT_TRUE(long2->isPlaying());
    runtime_.runFor(3000);
    EXPECT_EQ(short3->currentFrame(), 40);
    EXPECT_EQ(long2->currentFrame(), 60);
    EXPECT_FALSE(long2->isPlaying());
    // The part drops its frame listener when it ends. A listener left behind would go on being
    // called at each frame.
    EXPECT_EQ(long2->listenerCount(rt::Event::ENTER_FRAME), 0u);
}

} // namespace
} // namespace shelltest
