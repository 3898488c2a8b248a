// The recognition panel: tiles labelled and shown by the lesson's row, the letter clip held at
// its end, taps that replay from a letter's segment, and the tile of the letter presented lit.

#include "RouterSupport.h"

#include "player/Recognize_letters.h"
#include "runtime/scene/Input.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace routertest {
namespace {

// Drives a Recognize_letters panel and its letter clip by hand. Except in the voice and finger
// tests, neither is on the stage: start() joins the two, tap() sends a click straight to a tile,
// and the tick helpers advance the runtime that moves the clip.
class RecognizeLettersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The library is global to the process, so exports left by an earlier test are dropped
        // before the panel art is loaded.
        rt::Library::global().clear();
        art_ = loadPanelArt();
        // A fatal failure here keeps the test body from running, so the tests may rely on the art
        // being there.
        ASSERT_TRUE(art_) << art_.error;
    }

    // A panel of the lesson on a letter clip of `frames` frames that plays from frame 1.
    void start(int lesson, int frames)
    {
        // Each call replaces both clip and panel, so a test can loop over lessons without carrying
        // over lit tiles or positions.
        clip_ = makeClip(frames);
        clip_->gotoAndPlay(1);
        panel_ = std::make_shared<Recognize_letters>(rt::Library::global());
        // The lesson has to be set before Recognize_play, which labels and places the tiles by it.
        panel_->Accesstocourse = lesson;
        panel_->Recognize_play(clip_);
    }

    void tap(int k)
    {
        auto t = panel_->tile(k);
        ASSERT_TRUE(t);
        // The click goes to the tile itself, with no hit test, so its coordinates don't matter.
        rt::PointerEvent e(rt::PointerEvent::CLICK, 0, 0);
        t->dispatchEvent(e);
    }

    void tick()
    {
        // One step of the runtime need not complete a frame, so it steps until the frame count
        // moves.
        const auto before = runtime_.frameCount();
        while (runtime_.frameCount() == before)
            runtime_.step();
    }
    void tickUntilFrame(int frame)
    {
        // The guard turns a frame that is never reached into a failure instead of an endless loop.
        // If the clip is already on the frame, nothing is ticked.
        for (int guard = 0; clip_->currentFrame() != frame && guard < 20000; ++guard)
            tick();
        // A fatal assertion in a helper leaves only the helper; the calling test goes on.
        ASSERT_EQ(clip_->currentFrame(), frame);
    }

    // The lit tiles, as their numbers: "2" when only a2 is lit.
    std::string lit() const
    {
        std::string s;
        // Frame 2 of a tile is its lit state, frame 1 its normal one.
        for (int k = 1; k <= Recognize_letters::kTiles; ++k)
            if (panel_->tile(k)->currentFrame() == 2)
                s += std::to_string(k);
        return s;
    }
    std::string letter(int k) const { return rt::childAs<rt::TextField>(*panel_->tile(k), "typeface")->text(); }

    // Declared first and therefore destroyed last, after the panel and the clip.
    rt::Runtime runtime_;
    rt::PackageLoad art_;
    std::shared_ptr<rt::Clip> clip_;
    std::shared_ptr<Recognize_letters> panel_;
};

TEST_F(RecognizeLettersTest, TilesFollowTheLessonsRow)
{
    struct Case {
        int lesson;
        std::vector<std::string> letters;
        double shift;
    };
    // The shift keeps the row centred on x 667, half the design width, moving it 100 for each tile
    // more or fewer than three. Lesson 9 shows four: 467 to 1067 becomes 367 to 967.
    const std::vector<Case> cases{
        {1, {"\u0251", "o", "e"}, 0},
        {2, {"i", "u", "\u00fc"}, 0},
        {6, {"\u0261", "k", "h"}, 0},
        {9, {"zh", "ch", "sh", "r"}, -100},
        {10, {"y", "w"}, 100},
        {14, {"\u0251n", "en", "in", "un", "\u00fcn"}, -200},
        {15, {"\u0251n\u0261", "en\u0261", "in\u0261", "on\u0261"}, -100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("lesson " + std::to_string(c.lesson));
        start(c.lesson, 10);
        ASSERT_EQ(panel_->letterCount(), static_cast<int>(c.letters.size()));
        for (int k = 1; k <= 5; ++k) {
            const bool shown = k <= panel_->letterCount();
            EXPECT_EQ(panel_->tile(k)->visible(), shown) << k;
            // Hidden tiles are expected at their unshifted place.
            EXPECT_DOUBLE_EQ(panel_->tile(k)->x(), tileX(k) + (shown ? c.shift : 0)) << k;
            if (shown) {
                EXPECT_EQ(letter(k), c.letters[static_cast<std::size_t>(k - 1)]);
            }
        }
        EXPECT_EQ(lit(), "");
    }
}

TEST_F(RecognizeLettersTest, EveryRowHasALetterPerSegmentInFrameOrder)
{
    ASSERT_EQ(recognitionRows().size(), 14u);
    for (const auto& row : recognitionRows()) {
        SCOPED_TRACE("lesson " + std::to_string(row.lesson));
        EXPECT_EQ(row.letters.size(), row.segments.size());
        EXPECT_EQ(row.segments.front().first, 1);
        for (std::size_t k = 0; k < row.segments.size(); ++k) {
            EXPECT_LT(row.segments[k].first, row.segments[k].second);
            if (k > 0) {
                // Segments may not touch or overlap: the frames between two of them count towards
                // the later letter, as the replay test below shows.
                EXPECT_LT(row.segments[k - 1].second, row.segments[k].first);
            }
        }
    }
    for (int lesson : {3, 16, 20, 24})
        EXPECT_EQ(recognitionRowOf(lesson), nullptr);
    EXPECT_EQ(recognitionRowOf(14)->segments.back(), (std::pair<int, int>{5241, 6665}));
}

TEST_F(RecognizeLettersTest, TheFirstPassHoldsAtTheLastFrameWithNoTileLit)
{
    // 300 frames lie wholly inside lesson 7's first segment (1 to 629), so an unlit row shows that
    // playing alone lights nothing; it takes a tap.
    start(7, 300);
    tickUntilFrame(300);
    // One tick past the end tells a held clip from one that merely arrived there, since an unheld
    // clip would loop to frame 1.
    tick();
    EXPECT_EQ(clip_->currentFrame(), 300);
    EXPECT_FALSE(clip_->isPlaying());
    EXPECT_EQ(lit(), "");
}

TEST_F(RecognizeLettersTest, ATapReplaysFromTheLetterAndLightsEachLetterInTurn)
{
    start(7, 2200);
    tap(2);
    // The jump happens within the tap, but the tile lights only on the next frame.
    EXPECT_EQ(clip_->currentFrame(), 645);
    tick();
    EXPECT_EQ(clip_->currentFrame(), 646);
    EXPECT_EQ(lit(), "2");
    tickUntilFrame(1415); // the segment's last frame changes nothing
    EXPECT_EQ(lit(), "2");
    tick(); // the gap before the next segment already lights it
    EXPECT_EQ(lit(), "3");
    // The last segment ends at 2146, so x stays lit through the frames after it.
    tickUntilFrame(2200);
    EXPECT_FALSE(clip_->isPlaying());
    EXPECT_EQ(lit(), "3");
    tick();
    EXPECT_EQ(clip_->currentFrame(), 2200);
}

TEST_F(RecognizeLettersTest, ATapDuringPlaybackStartsAgainFromTheTappedLetter)
{
    start(7, 2200);
    tap(3);
    tick();
    EXPECT_EQ(lit(), "3");
    tap(1);
    EXPECT_EQ(lit(), ""); // every tile back to normal at the tap
    tick();
    EXPECT_EQ(lit(), "1");
    EXPECT_EQ(clip_->currentFrame(), 2);
}

TEST_F(RecognizeLettersTest, AfterTheLastSegmentNoTileChanges)
{
    // Lesson 10's letters end at 1600; the clip runs on to 1700.
    start(10, 1700);
    tap(2);
    tickUntilFrame(1600);
    EXPECT_EQ(lit(), "2");
    tickUntilFrame(1700);
    EXPECT_EQ(lit(), "2");
    EXPECT_FALSE(clip_->isPlaying());
}

TEST_F(RecognizeLettersTest, ALessonWithoutLettersLeavesTheArtAndIgnoresTaps)
{
    for (int lesson : {3, 16, 24}) {
        SCOPED_TRACE("lesson " + std::to_string(lesson));
        start(lesson, 50);
        // Moves off frame 1 first, so that a tap that wrongly restarted the clip would show.
        tickUntilFrame(20);
        tap(1);
        EXPECT_EQ(clip_->currentFrame(), 20);
        for (int k = 1; k <= 5; ++k) {
            EXPECT_TRUE(panel_->tile(k)->visible());
            EXPECT_DOUBLE_EQ(panel_->tile(k)->x(), tileX(k));
            EXPECT_EQ(letter(k), "?");
        }
        // Even without a row of letters, the panel still holds the clip at its end.
        tickUntilFrame(50);
        tick();
        EXPECT_EQ(clip_->currentFrame(), 50);
        EXPECT_FALSE(clip_->isPlaying());
    }
}

TEST_F(RecognizeLettersTest, ADroppedPanelNoLongerWatchesTheClip)
{
    start(7, 2200);
    tap(1);
    panel_.reset(); // the step's teardown drops the panel; the clip plays on unwatched
    tickUntilFrame(2200);
    tick();
    EXPECT_EQ(clip_->currentFrame(), 1); // nothing held it at its end: it looped
}

TEST_F(RecognizeLettersTest, AnUnloadedLetterPackageLeavesTapsWithoutEffect)
{
    start(7, 2200);
    // From here only tick() may be used, because tickUntilFrame() dereferences clip_.
    clip_.reset();
    tap(2);
    tick();
    EXPECT_EQ(lit(), "");
}

TEST_F(RecognizeLettersTest, ATapSaysItsLetterAtOnceAndSilencesTheOneSpeaking)
{
    // Lesson 7's letter clip with each letter's voice (3 s) on its segment, on the stage.
    auto tl = std::make_shared<rt::Timeline>();
    tl->totalFrames = 2200;
    const std::pair<int, int> segments[] = {{1, 629}, {645, 1415}, {1445, 2146}};
    const char* names[] = {"j", "q", "x"};
    for (int k = 0; k < 3; ++k) {
        auto voice = std::make_shared<rt::SoundAsset>();
        voice->name = names[k];
        voice->durationMs = 3000;
        // The lambda holds the asset by value, so the voice lives as long as the timeline.
        tl->sounds.push_back({names[k], segments[k].first, segments[k].second, [voice] { return voice; }});
    }
    clip_ = std::make_shared<rt::Clip>(tl);
    clip_->start();
    runtime_.stage()->addChild(clip_);
    std::vector<std::string> heard;
    runtime_.sound().setObserver([&](const rt::SoundChannel& ch, rt::SoundNotice n) {
        heard.push_back(std::string(rt::SoundMixer::noticeName(n)) + " " + ch.soundName());
    });
    clip_->gotoAndPlay(1);
    panel_ = std::make_shared<Recognize_letters>(rt::Library::global());
    panel_->Accesstocourse = 7;
    panel_->Recognize_play(clip_);
    tick();

    tap(3);
    tap(3);
    tap(2);
    // Compared before any tick, so each cut and start must come from the tap itself. Tapping x
    // twice restarts it rather than letting it run on.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"start j", "stop j", "start x", "stop x", "start x", "stop x", "start q"}));
    heard.clear();
    tickUntilFrame(1445);
    // "end" is a voice that ran out by itself, "stop" one that was cut. The 3 s of q are over
    // before x begins at 1445.
    EXPECT_EQ(heard, (std::vector<std::string>{"end q", "start x"})) << "the replay goes on through the next letter";
    heard.clear();
    tickUntilFrame(2200);
    tick();
    EXPECT_EQ(clip_->currentFrame(), 2200);
    EXPECT_EQ(heard, (std::vector<std::string>{"end x"}));
    // The observer refers to the local `heard`, so it is removed before that goes out of scope.
    runtime_.sound().setObserver(nullptr);
    runtime_.stage()->removeChild(clip_);
}

TEST_F(RecognizeLettersTest, AFingerOnATileOfThePanelOnTheScreenReplaysItsLetter)
{
    // As the router lays it out on a long phone, below the letter package.
    MainFields screen = screenFields(812, 375);
    auto root = makeClip(1);
    clip_ = makeClip(2200);
    clip_->setName("mc_wo");
    root->addChild(clip_);
    auto made = routeActivity({ActivityKind::Recognition, 7, 0, root, &screen, &runtime_, &rt::Library::global()},
                              ActivityRegistry{});
    panel_ = std::dynamic_pointer_cast<Recognize_letters>(made);
    ASSERT_TRUE(panel_ && panel_->panel());
    // Added before the root, the panel lies beneath it, so the touch must get past the letter
    // package to reach the tile.
    runtime_.stage()->addChild(panel_->panel());
    runtime_.stage()->addChild(root);

    // A point on tile 2's letter, in the panel's design units, mapped by (S2, S).
    const double x = (tileX(2) + 10) * 812.0 / 1334, y = (640 + 10) * 0.5;
    runtime_.queueInput({rt::PointerInput::Kind::Down, x, y});
    runtime_.queueInput({rt::PointerInput::Kind::Up, x, y});
    tick();
    // Down and up are handled in the same tick that advances the clip: the jump to 645, then one
    // frame.
    EXPECT_EQ(clip_->currentFrame(), 646);
    EXPECT_EQ(lit(), "2");
    runtime_.stage()->removeChild(root);
    runtime_.stage()->removeChild(panel_->panel());
}

TEST_F(RecognizeLettersTest, TheAppPackagesPanelHasFiveLabelledTiles)
{
    // Drops the art made by SetUp, so that the panel can come only from the generated package.
    rt::Library::global().clear();
    const char* build = std::getenv("PINYIN_BUILD_DIR");
    std::ifstream in(std::string(build ? build : ".") + "/content/app.zip", std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that can't be opened also reads as empty and ends the test here.
    ASSERT_FALSE(bytes.empty()) << "content/app.zip was not generated";
    auto app = rt::loadPackage(std::move(bytes), "app.zip", rt::Library::global());
    ASSERT_TRUE(app) << app.error;

    // Lesson 14 has five letters, so every tile is in use and the fifth gets a label.
    start(14, 10);
    for (int k = 1; k <= 5; ++k) {
        ASSERT_TRUE(panel_->tile(k)) << k;
        EXPECT_EQ(panel_->tile(k)->totalFrames(), 2);
    }
    EXPECT_EQ(letter(5), "\u00fcn");
}

} // namespace
} // namespace routertest
