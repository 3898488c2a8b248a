// The letter review on its beat, in virtual time: the opening, the first pass closed by
// Sound_two, listening and reading passes from the two buttons, the one channel that cuts a
// sound at the next start, and remFunction at any moment.

#include "RouterSupport.h"

#include "player/Consolidation.h"
#include "runtime/scene/Input.h"

namespace routertest {
namespace {

// Tests call load first, since it sets the row and the root that begin and the helpers read, and
// then move the runtime's clock by hand. Times passed to runTo and times in the log's lines share
// one zero, so a line such as "3500 stop ..." can be compared directly with runTo(3500).
class ConsolidationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The trace and the library are shared by the whole process. Without clearing, a sound
        // loaded by an earlier test could hide one that a later test leaves out on purpose.
        rt::clearTrace();
        rt::Library::global().clear();
    }

    // The lesson's review package with its voices of voiceMs and the shared sounds (opening
    // 1500 ms, Sound_two 1200, Sound_three 1800, the beat sound 400); `without` names sounds the
    // library should lack.
    void load(int lesson, double voiceMs = 500, const std::vector<std::string>& without = {})
    {
        // A lesson without a row gives null. The ASSERTs in this helper end only load itself, not
        // the test that called it.
        row_ = consolidationRowOf(lesson);
        ASSERT_TRUE(row_);
        nlohmann::json children = nlohmann::json::array();
        for (const auto& clip : row_->clips)
            children.push_back({{"name", clip}, {"symbol", "Item"}});
        children.push_back({{"name", "solidify_text"}, {"symbol", "Number"}});
        children.push_back({{"name", "btn_recur"}, {"symbol", "Button"}});
        children.push_back({{"name", "btn_read"}, {"symbol", "Button"}});
        // The number's text starts as "?", which no item number can be, so tests can tell whether
        // the review has written to it yet.
        nlohmann::json symbols = {{"Review", {{"kind", "clip"}, {"frames", 1}, {"children", children}}},
                                  {"Item", {{"kind", "clip"}, {"frames", 1}}},
                                  {"Button", {{"kind", "clip"}, {"frames", 1}}},
                                  {"Number", {{"kind", "text"}, {"text", "?"}}}};
        std::map<std::string, double> sounds{
            {"Sound_one", 1500}, {"Sound_two", 1200}, {"Sound_three", 1800}, {"rightS_ding", 400}};
        for (const auto& v : row_->voices)
            sounds[v] = voiceMs;
        // Erased after the voices are added, so `without` can name a voice as well as a shared
        // sound.
        for (const auto& name : without)
            sounds.erase(name);
        package_ = loadWithSounds("Review", symbols, sounds);
        ASSERT_TRUE(package_) << package_.error;
        root_ = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(package_.package->root());
        std::vector<std::string> names;
        for (const auto& [name, ms] : sounds)
            names.push_back(name);
        // The names are gathered after the erasure, so the log is told only of sounds that the
        // package really has.
        log_.know(names);
    }

    // Can be called again on the same package for a fresh review, as the remFunction test does
    // after stopping the one before.
    void begin()
    {
        // Zero is set before init because the opening sound starts inside it and has to be logged
        // at 0.
        log_.setZero();
        zero_ = runtime_.now();
        review_ = std::make_shared<Consolidation>(*row_, runtime_, rt::Library::global());
        review_->init(root_);
    }

    // Runs until t ms after the zero, everything due at t included.
    void runTo(double t) { runtime_.runFor(zero_ + t - runtime_.now()); }
    // From here on the log counts from now.
    void rezero()
    {
        // Both zeros must move together. If only one did, runTo and the log would count from
        // different moments.
        log_.setZero();
        zero_ = runtime_.now();
    }

    void click(const std::string& name)
    {
        rt::PointerEvent e(rt::PointerEvent::CLICK, 0, 0);
        root_->getChildByName(name)->dispatchEvent(e);
    }

    // The numbers of the visible items: "4" when only item 4 shows.
    std::string shown() const
    {
        // Two visible items would give "12" and none an empty string, so comparing with a single
        // digit also proves that the others are hidden. The digits stay unambiguous because no row
        // has more than six items.
        std::string s;
        for (std::size_t k = 0; k < row_->clips.size(); ++k)
            if (root_->getChildByName(row_->clips[k])->visible())
                s += std::to_string(k + 1);
        return s;
    }
    std::string text() const { return rt::childAs<rt::TextField>(*root_, "solidify_text")->text(); }
    // k counts from 1, like the number on the screen, and is not checked against the row's length.
    std::string voice(int k) const { return row_->voices[static_cast<std::size_t>(k - 1)]; }

    // The first pass of a lesson of n items on a 2000 ms beat, up to the end of Sound_two.
    void firstPass()
    {
        begin();
        // For lesson 10 with its two items this is 1500 + 4000 + 1200 = 6700, the very moment
        // Sound_two ends. Lesson 3 beats every 5000 ms, so this sum would stop in the middle of
        // its pass.
        runTo(1500 + 2000.0 * row_->items + 1200);
        ASSERT_TRUE(review_->buttonsAnswer());
        rezero();
    }

    // Order matters here: the log is built from the runtime, and members are destroyed in reverse,
    // so the review goes before the package, the log and the runtime it was given.
    rt::Runtime runtime_;
    SoundLog log_{runtime_};
    const ConsolidationRow* row_ = nullptr;
    rt::PackageLoad package_;
    std::shared_ptr<rt::DisplayObjectContainer> root_;
    std::shared_ptr<Consolidation> review_;
    double zero_ = 0;
};

TEST_F(ConsolidationTest, TheFifteenRows)
{
    struct Expected {
        const char* name;
        int items;
        double beat;
        const char* firstClip;
        const char* lastClip;
        const char* firstVoice;
    };
    const Expected expected[] = {
        {"Consolidation", 3, 2000, "mc_a1", "mc_e3", "rightS_mc1_1"},
        {"Consolidation2", 3, 2000, "mc_a1", "mc_e3", "rightS_mc2_1"},
        {"Consolidation3", 6, 5000, "mc_a1", "mc_6", "rightS_mc3_Con_1"},
        {"Consolidation4", 4, 2000, "mc_1", "mc_4", "rightS_mc4_Con_1"},
        {"Consolidation5", 4, 2000, "mc_1", "mc_4", "rightS_mc5_Con_1"},
        {"Consolidation6", 3, 2000, "mc_1", "mc_3", "rightS_mc6_Con_1"},
        {"Consolidation7", 3, 2000, "mc_1", "mc_3", "rightS_mc7_Con_1"},
        {"Consolidation8", 3, 2000, "mc_1", "mc_3", "rightS_mc8_Con_1"},
        {"Consolidation9", 4, 2000, "mc_1", "mc_4", "rightS_mc9_Con_1"},
        {"Consolidation10", 2, 2000, "mc_1", "mc_2", "rightS_mc10_Con_1"},
        {"Consolidation11", 3, 2000, "mc_1", "mc_3", "rightS_mc11_Con_1"},
        {"Consolidation12", 3, 2000, "mc_1", "mc_3", "rightS_mc12_Con_1"},
        {"Consolidation13", 3, 2000, "mc_1", "mc_3", "rightS_mc13_Con_1"},
        {"Consolidation14", 5, 2000, "mc_1", "mc_5", "rightS_mc14_Con_1"},
        {"Consolidation15", 4, 2000, "mc_1", "mc_4", "rightS_mc15_Con_1"},
    };
    ASSERT_EQ(consolidationRows().size(), 15u);
    for (int lesson = 1; lesson <= 15; ++lesson) {
        const auto& e = expected[lesson - 1];
        const auto* r = consolidationRowOf(lesson);
        ASSERT_TRUE(r);
        SCOPED_TRACE(r->name);
        EXPECT_EQ(r->name, e.name);
        EXPECT_EQ(r->items, e.items);
        EXPECT_EQ(r->beatMs, e.beat);
        ASSERT_EQ(r->clips.size(), static_cast<std::size_t>(e.items));
        ASSERT_EQ(r->voices.size(), static_cast<std::size_t>(e.items));
        EXPECT_EQ(r->clips.front(), e.firstClip);
        EXPECT_EQ(r->clips.back(), e.lastClip);
        EXPECT_EQ(r->voices.front(), e.firstVoice);
        // The last voice's name ends in the item count. Comparing one character is enough because
        // every count is a single digit.
        EXPECT_EQ(r->voices.back().back(), static_cast<char>('0' + e.items));
        // Compares addresses: looking up by name and by lesson must lead to the same row, not to
        // an equal copy.
        EXPECT_EQ(consolidationRow(e.name), r);
    }
    // Names from the middle of a row, which the first and last checks above cannot see.
    EXPECT_EQ(consolidationRowOf(1)->clips[1], "mc_o2");
    EXPECT_EQ(consolidationRowOf(3)->clips[3], "mc_4");
    EXPECT_EQ(consolidationRowOf(16), nullptr);
}

TEST_F(ConsolidationTest, TheFirstPassSpeaksEachItemOnTheBeatAndEndsWithSoundTwo)
{
    load(9, 2500); // voices longer than a beat: each is cut by the next
    begin();
    EXPECT_EQ(shown(), "1");
    EXPECT_EQ(text(), "?"); // the opening leaves the text as the package has it
    // Item 4 is listed twice because the beat after the last item, 1500 + 4 * 2000 = 9500, starts
    // Sound_two and leaves that item showing.
    const std::pair<double, const char*> beats[] = {{1500, "1"}, {3500, "2"}, {5500, "3"}, {7500, "4"}, {9500, "4"}};
    for (const auto& [t, item] : beats) {
        runTo(t);
        EXPECT_EQ(shown(), item) << t;
        EXPECT_EQ(text(), item) << t;
    }
    // While Sound_two plays, the pass is already over but the buttons are still dead, so neither
    // flag can be derived from the other.
    EXPECT_FALSE(review_->passRunning());
    EXPECT_FALSE(review_->buttonsAnswer());
    runTo(10700);
    EXPECT_TRUE(review_->buttonsAnswer());
    runTo(20000);
    // At each beat the stop comes before the start at the same millisecond. Voice 4 would have
    // lasted until 10000, but Sound_two cuts it at 9500.
    EXPECT_EQ(log_.lines, (std::vector<std::string>{
                              "0 start Sound_one",
                              "1500 stop Sound_one",
                              "1500 start " + voice(1),
                              "3500 stop " + voice(1),
                              "3500 start " + voice(2),
                              "5500 stop " + voice(2),
                              "5500 start " + voice(3),
                              "7500 stop " + voice(3),
                              "7500 start " + voice(4),
                              "9500 stop " + voice(4),
                              "9500 start Sound_two",
                              "10700 stop Sound_two",
                          }));
}

TEST_F(ConsolidationTest, LessonThreeBeatsEveryFiveSeconds)
{
    load(3);
    begin();
    runTo(40000);
    std::vector<std::string> starts;
    // Only the starts are kept, since they show the beat. Running to 40000 also proves that
    // nothing starts after 1500 + 6 * 5000 = 31500.
    for (const auto& l : log_.lines)
        if (l.find(" start ") != std::string::npos)
            starts.push_back(l);
    EXPECT_EQ(starts,
              (std::vector<std::string>{"0 start Sound_one", "1500 start " + voice(1), "6500 start " + voice(2),
                                        "11500 start " + voice(3), "16500 start " + voice(4), "21500 start " + voice(5),
                                        "26500 start " + voice(6), "31500 start Sound_two"}));
}

TEST_F(ConsolidationTest, ALaterListeningPassEndsOnTheLastItemWithoutClosingSound)
{
    load(10);
    firstPass();
    // The first item is spoken at the press itself, not one beat later.
    click("btn_recur");
    EXPECT_EQ(shown(), "1");
    EXPECT_EQ(text(), "1");
    runTo(2000);
    EXPECT_EQ(shown(), "2");
    EXPECT_EQ(text(), "2");
    // With no closing sound to wait for, the pass ends on the last item's own beat at 2000, while
    // that voice still plays out to 2500.
    EXPECT_FALSE(review_->passRunning());
    runTo(10000);
    EXPECT_EQ(log_.lines, (std::vector<std::string>{"0 start " + voice(1), "500 stop " + voice(1),
                                                    "2000 start " + voice(2), "2500 stop " + voice(2)}));
}

TEST_F(ConsolidationTest, AReadingPassBeatsTheDingAndClosesWithSoundThree)
{
    load(10);
    firstPass();
    click("btn_read");
    EXPECT_EQ(shown(), "1");
    EXPECT_EQ(text(), "1");
    // Unlike a listening pass, this one needs a further beat after its last item: two items end at
    // 2 * 2000 = 4000, where Sound_three starts.
    runTo(4000);
    EXPECT_EQ(shown(), "2");
    EXPECT_EQ(text(), "2");
    EXPECT_FALSE(review_->passRunning());
    runTo(10000);
    EXPECT_EQ(log_.lines,
              (std::vector<std::string>{"0 start rightS_ding", "400 stop rightS_ding", "2000 start rightS_ding",
                                        "2400 stop rightS_ding", "4000 start Sound_three", "5800 stop Sound_three"}));
    // The same button again repeats the same kind of pass.
    rezero();
    click("btn_read");
    runTo(100);
    EXPECT_EQ(log_.lines.front(), "0 start rightS_ding");
}

TEST_F(ConsolidationTest, ButtonsDoNothingBeforeSoundTwoHasEnded)
{
    load(10);
    begin();
    for (double t : {500.0, 4000.0, 6000.0}) { // opening, first pass, Sound_two
        runTo(t);
        click("btn_recur");
        click("btn_read");
    }
    // The log is that of an undisturbed first pass, so the early presses were neither acted on nor
    // kept for later.
    runTo(10000);
    EXPECT_EQ(log_.lines,
              (std::vector<std::string>{"0 start Sound_one", "1500 stop Sound_one", "1500 start " + voice(1),
                                        "2000 stop " + voice(1), "3500 start " + voice(2), "4000 stop " + voice(2),
                                        "5500 start Sound_two", "6700 stop Sound_two"}));
}

TEST_F(ConsolidationTest, ReadDuringAListeningPassStartsOverAFullBeatLater)
{
    load(9, 2500);
    firstPass();
    click("btn_recur");
    runTo(1000);
    click("btn_read");
    EXPECT_EQ(shown(), "1");
    EXPECT_EQ(text(), "1");
    runTo(2500); // the old pass's beat at 2000 never comes
    // A surviving beat from the listening pass would have moved the counter on at 2000. The new
    // pass counts from the press, so its second item is due at 1000 + 2000 = 3000.
    EXPECT_EQ(review_->counter(), 1u);
    runTo(3000);
    EXPECT_EQ(shown(), "2");
    EXPECT_EQ(log_.lines,
              (std::vector<std::string>{"0 start " + voice(1), "1000 stop " + voice(1), "1000 start rightS_ding",
                                        "1400 stop rightS_ding", "3000 start rightS_ding"}));
}

TEST_F(ConsolidationTest, RecurCutsSoundThreeAndListensAgain)
{
    load(10);
    firstPass();
    click("btn_read");
    // Sound_three runs from 4000 to 5800, so this is in the middle of it. The buttons answer here,
    // whereas they do not during Sound_two.
    runTo(4500);
    rezero();
    click("btn_recur");
    EXPECT_EQ(log_.lines, (std::vector<std::string>{"0 stop Sound_three", "0 start " + voice(1)}));
    EXPECT_TRUE(review_->passRunning());
}

TEST_F(ConsolidationTest, RemFunctionAtAnyMomentStopsTheReviewForGood)
{
    struct Case {
        const char* when;
        double at;
        std::vector<std::string> lastLines;
    };
    load(10);
    const std::vector<Case> cases{
        {"opening", 500, {"0 start Sound_one", "500 stop Sound_one"}},
        {"first pass", 3600, {"3500 start " + voice(2), "3600 stop " + voice(2)}},
        {"Sound_two", 6000, {"5500 start Sound_two", "6000 stop Sound_two"}},
        {"ready", 9000, {"5500 start Sound_two", "6700 stop Sound_two"}},
    };
    // All cases share one package, so a button handler left behind by a stopped review would show
    // up in the presses of this and later cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        begin();
        runTo(c.at);
        review_->remFunction();
        review_->remFunction(); // a second call changes nothing
        click("btn_recur");
        click("btn_read");
        runTo(30000);
        // Keeps the subtraction from end() below within the log. Only the tail is compared; in the
        // "ready" case it ends with Sound_two's natural stop at 6700, as there is nothing left to
        // cut.
        ASSERT_GE(log_.lines.size(), c.lastLines.size());
        EXPECT_EQ(std::vector<std::string>(log_.lines.end() - static_cast<std::ptrdiff_t>(c.lastLines.size()),
                                           log_.lines.end()),
                  c.lastLines);
        EXPECT_FALSE(review_->passRunning());
        EXPECT_FALSE(review_->buttonsAnswer());
    }
}

TEST_F(ConsolidationTest, ADroppedReviewStartsNothingMore)
{
    load(10, 2500);
    begin();
    // Voice 2 has been sounding since 3500 and the next beat is due at 5500, so both a sound and a
    // beat are pending when the review goes.
    runTo(4000);
    review_.reset(); // its package and object gone without remFunction
    runTo(30000);
    // stoi reads the milliseconds that lead each line. Stops after 4000 are allowed; only a new
    // start is an error.
    for (const auto& l : log_.lines)
        EXPECT_EQ(l.find(" start ") != std::string::npos && std::stoi(l) > 4000, false) << l;
}

TEST_F(ConsolidationTest, ExactlyOneItemAndNoNumberAboveTheCount)
{
    load(14);
    begin();
    // Steps of 250 ms land on every 2000 ms beat and also look between them. The "?" of the
    // opening is skipped because stoi would throw on it.
    const auto check = [&](double until) {
        for (double t = runtime_.now() - zero_; t < until; t += 250) {
            runTo(t);
            EXPECT_EQ(shown().size(), 1u) << t;
            if (text() != "?") {
                EXPECT_LE(std::stoi(text()), 5) << t;
            }
        }
        runTo(until);
    };
    // One beat more than the five items need, plus Sound_two, so the beat after the last item is
    // covered, where a number 6 could appear.
    check(1500 + 6 * 2000 + 1200);
    rezero();
    click("btn_recur");
    check(12000);
    rezero();
    click("btn_read");
    check(14000);
}

TEST_F(ConsolidationTest, MissingSoundsPlayAsSilenceAndThePassesGoOn)
{
    load(10, 500, {"Sound_one", "Sound_two"});
    begin();
    runTo(1); // the opening ends at once
    EXPECT_TRUE(review_->passRunning());
    EXPECT_TRUE(traced("no sound \"Sound_one\""));
    // With both sounds missing, their 1500 and 1200 ms fall away and only the two beats remain: 2
    // * 2000 = 4000.
    runTo(4000 + 1);
    EXPECT_TRUE(review_->buttonsAnswer());
}

} // namespace
} // namespace routertest
