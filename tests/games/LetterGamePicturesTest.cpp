// The picture-tile games of lessons 1 and 2: no labels anywhere, tiles that keep the package's
// frames (lesson 1) or show the answer on frames of their own (lesson 2), a found picture that
// grows in place or flies to its holder (lesson 1), and lesson 2's three-row board whose rows
// give their tiles a scale each.

#include "LetterGameFixture.h"

namespace lettertest {
namespace {

// Both games of a lesson report under the same name, so the tests also check course, "1" or "2",
// to tell them apart.
constexpr const char* kLesson1Key = "312f163f4da447f8ab00c37050158b21";
constexpr const char* kLesson2Key = "56667b47dcdf4c208c611a7ce489f89d";

class PicturesTest : public LetterGameTest {
protected:
    std::vector<bool> holdersShown() const
    {
        return {clip("b1")->visible(), clip("b2")->visible(), clip("b3")->visible()};
    }
    // Taps the round's target and waits until its fade has ended.
    void findAndWait()
    {
        waitForTaps();
        const int round = game->round();
        tap(roundTarget());
        // Watching the round number is enough here, because a finished pass also leaves its last
        // round: round 3 of pass 1 is followed by round 1 of pass 2. The tween count then makes
        // sure the found picture has reached its end state.
        runUntil([&] { return game->round() != round && rt_.tweens().activeCount() == 0; });
    }
};

TEST_F(PicturesTest, LessonOneGameOneKeepsThePackagesPicturesAndGrowsAFoundOne)
{
    // Both clips are put on frames other than 1, so a game that rewound them during init would be
    // noticed.
    beforeInit = [&] {
        tile(1)->gotoAndStop(3);
        target(1)->gotoAndStop(2);
    };
    // The row needs no labels, but the package gets them anyway: a "?" that is still there
    // afterwards shows that the game wrote none.
    start("Medicine1", {.texts = true});
    waitForTaps();
    EXPECT_EQ(tile(1)->currentFrame(), 3) << "slot tiles are not restarted";
    EXPECT_EQ(target(1)->currentFrame(), 2) << "targets are not sent to frame 1";
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(label(tile(i)), "?");
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(label(target(k)), "?");
    EXPECT_EQ(text("btn_Sound.texts"), "?");
    for (int s = 0; s < 5; ++s) {
        EXPECT_DOUBLE_EQ(game->slotTile(s)->x(), 260.85 + 200 * s);
        EXPECT_DOUBLE_EQ(game->slotTile(s)->y(), 640.45);
        EXPECT_DOUBLE_EQ(game->slotTile(s)->scaleX(), 1.02);
    }
    EXPECT_DOUBLE_EQ(target(2)->scaleX(), 1.02);

    auto b = roundTarget();
    // Position is saved before the find and compared exactly afterwards, since this picture grows
    // where it stands instead of flying off.
    const double x = b->x();
    const double y = b->y();
    findAndWait();
    EXPECT_EQ(b->alpha(), 0.0);
    EXPECT_EQ(b->scaleX(), 1.5);
    EXPECT_EQ(b->scaleY(), 1.5);
    EXPECT_EQ(b->x(), x);
    EXPECT_EQ(b->y(), y);

    for (int r = 0; r < 5; ++r)
        findAndWait();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0][0].name, kLesson1Key);
    EXPECT_EQ(reports[0][0].course, "1");
    // The find above and the five in the loop make six, three targets in each of two passes; with
    // no wrong tap id is 6 as well.
    EXPECT_EQ(reports[0][0].num, 6);
    EXPECT_EQ(reports[0][0].id, 6);
}

TEST_F(PicturesTest, APictureGrowsToScaleOneAndAHalfEvenFromAbove)
{
    // Height 1200: appScale 1.6, so the tiles stand at 1.62 and a found one shrinks to 1.5.
    start("Medicine1", {.texts = false}, 2134, 1200);
    waitForTaps();
    auto b = roundTarget();
    EXPECT_DOUBLE_EQ(b->scaleX(), 1.62);
    findAndWait();
    EXPECT_EQ(b->scaleX(), 1.5);
    EXPECT_EQ(b->alpha(), 0.0);
}

TEST_F(PicturesTest, LessonOneGameTwoFliesEachFoundPictureToItsHolder)
{
    // Design positions of two upper, two middle and one lower slot. This device is 1.5 times the
    // design size, which takes slot 0 from x 549.45 to 824.175.
    const double points[5][2] = {{549.45, 498.6}, {749.45, 498.6}, {440, 608.5}, {860, 608.5}, {640, 648.05}};
    start("Medicine2", {.texts = false, .holders = true}, 2001, 1125);
    EXPECT_EQ(holdersShown(), (std::vector<bool>{false, false, false}));
    waitForTaps();
    for (int s = 0; s < 5; ++s) {
        EXPECT_DOUBLE_EQ(game->slotTile(s)->x(), points[s][0] * 2001 / 1334);
        EXPECT_DOUBLE_EQ(game->slotTile(s)->y(), points[s][1] * 1125 / 750);
        EXPECT_DOUBLE_EQ(game->slotTile(s)->scaleX(), 1.52);
    }

    // Read before any holder has shown, so that b2 can be compared with its untouched scale after
    // b1 alone has been rescaled to 1.52.
    const double holderScale = clip("b1")->scaleX();
    findAndWait();
    EXPECT_EQ(holdersShown(), (std::vector<bool>{true, false, false}));
    EXPECT_DOUBLE_EQ(clip("b1")->scaleX(), 1.52);
    EXPECT_EQ(clip("b2")->scaleX(), holderScale) << "a holder keeps its scale until it first shows";
    EXPECT_EQ(target(1)->x(), clip("b1")->x());
    EXPECT_EQ(target(1)->y(), clip("b1")->y());
    // The flight ends on the holder's exact point but at scale 1.5, not at the holder's 1.52.
    EXPECT_EQ(target(1)->scaleX(), 1.5);
    EXPECT_EQ(target(1)->alpha(), 0.0);

    findAndWait();
    EXPECT_EQ(holdersShown(), (std::vector<bool>{true, true, false}));
    findAndWait(); // the third holder shows and the pass change hides all three again
    ASSERT_EQ(game->pass(), 2);
    EXPECT_EQ(holdersShown(), (std::vector<bool>{false, false, false}));
    findAndWait();
    EXPECT_EQ(holdersShown(), (std::vector<bool>{true, false, false}));
    findAndWait();
    findAndWait();
    EXPECT_EQ(holdersShown(), (std::vector<bool>{true, true, true}));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0][0].name, kLesson1Key);
    EXPECT_EQ(reports[0][0].course, "2");
}

TEST_F(PicturesTest, LessonTwoRowsGiveTheirTilesAScaleEach)
{
    const double points[5][2] = {{743.55, 289.75}, {600, 383.75}, {900, 383.75}, {700, 529.1}, {1000, 529.1}};
    struct Device {
        double width, height;
        double scales[3]; // top, middle, bottom row
    };
    // Both devices together pin down the rule of row factor times appScale plus 0.02. For the top
    // row, 0.7 × 1 + 0.02 = 0.72 and 0.7 × 2 + 0.02 = 1.42; the factors of the other rows are 0.8
    // and 1.
    for (const Device& d : {Device{1334, 750, {0.72, 0.82, 1.02}}, Device{2668, 1500, {1.42, 1.62, 2.02}}}) {
        SCOPED_TRACE("appScale " + std::to_string(d.height / 750));
        start("Medicine1_2", {.texts = false, .framedPictures = true}, d.width, d.height);
        waitForTaps();
        // Spreads the three row scales over the slots: slot 0 is the top row, 1 and 2 the middle,
        // 3 and 4 the bottom.
        const double slotScale[5] = {d.scales[0], d.scales[1], d.scales[1], d.scales[2], d.scales[2]};
        for (int s = 0; s < 5; ++s) {
            EXPECT_DOUBLE_EQ(game->slotTile(s)->x(), points[s][0] * d.width / 1334);
            EXPECT_DOUBLE_EQ(game->slotTile(s)->y(), points[s][1] * d.height / 750);
            EXPECT_NEAR(game->slotTile(s)->scaleX(), slotScale[s], 1e-12);
        }
        EXPECT_NEAR(target(1)->scaleX(), slotScale[game->targetSlot()], 1e-12) << "the target takes its slot's scale";
        EXPECT_DOUBLE_EQ(target(2)->scaleX(), d.height / 750) << "a parked target has appScale";
        // The next start() puts a new package on the same stage, so this one is stopped and
        // removed first.
        game->remFunction();
        rt_.stage()->removeChild(root_);
    }
}

TEST_F(PicturesTest, LessonTwoGameOneShowsRightAndWrongOnTheTilesOwnFrames)
{
    start("Medicine1_2", {.texts = false, .framedPictures = true});
    waitForTaps();
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(tile(i)->currentFrame(), 3);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(target(k)->currentFrame(), 3);

    // Two wrong taps in one round give two tiles on their wrong frame, greyed, `a` played once.
    std::vector<rt::ClipPtr> wrong;
    // tappableTile() passes over grey tiles, so the second turn picks another tile and the two
    // wrong looks can be checked side by side.
    for (int w = 0; w < 2; ++w) {
        wrong.push_back(tappableTile());
        tap(wrong.back());
        EXPECT_EQ(wrong.back()->currentFrame(), 1);
        EXPECT_TRUE(grey(wrong.back()));
        EXPECT_TRUE(rt::childAs<rt::Clip>(*wrong.back(), "a")->isPlaying());
        waitForTaps();
        EXPECT_EQ(rt::childAs<rt::Clip>(*wrong.back(), "a")->currentFrame(), 4);
        EXPECT_FALSE(rt::childAs<rt::Clip>(*wrong.back(), "a")->isPlaying());
    }
    EXPECT_EQ(wrong[0]->currentFrame(), 1);

    // Held in a variable because roundTarget() moves on to btn_2 once the round changes, while the
    // checks below still concern this clip.
    auto b = roundTarget();
    tap(b);
    EXPECT_EQ(b->currentFrame(), 2);
    EXPECT_TRUE(rt::childAs<rt::Clip>(*b, "a")->isPlaying());
    runUntil([&] { return game->round() == 2 && rt_.tweens().activeCount() == 0; });
    EXPECT_EQ(b->currentFrame(), 2) << "found through the fade and after";
    for (const auto& t : wrong) {
        EXPECT_EQ(t->currentFrame(), 3) << "the next board undoes the wrong look";
        EXPECT_FALSE(grey(t));
    }

    findAndWait();
    findAndWait();
    ASSERT_EQ(game->pass(), 2);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(target(k)->currentFrame(), 3) << k;
        EXPECT_EQ(target(k)->alpha(), 1.0);
    }
    EXPECT_EQ(text("mc_text"), "1");
    for (int r = 0; r < 3; ++r)
        findAndWait();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0][0].name, kLesson2Key);
    EXPECT_EQ(reports[0][0].course, "1");
    EXPECT_EQ(reports[0][0].num, 6);
    // Six finds plus the two wrong taps of the first round give 8, while num stays at the six
    // right answers.
    EXPECT_EQ(reports[0][0].id, 8);
}

TEST_F(PicturesTest, LessonTwoGameTwoOnlyGreysAWrongTile)
{
    start("Medicine1_2_2", {.texts = false, .framedPictures = true});
    waitForTaps();
    // This row rests its slot tiles on frame 1, where the package also has an inner `a`. That is
    // why the test checks below that a wrong tap leaves `a` stopped and changes nothing but the
    // grey filter.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(tile(i)->currentFrame(), 1);
    auto wrong = tappableTile();
    tap(wrong);
    EXPECT_EQ(wrong->currentFrame(), 1);
    EXPECT_TRUE(grey(wrong));
    EXPECT_FALSE(rt::childAs<rt::Clip>(*wrong, "a")->isPlaying());
    waitForTaps();
    auto b = roundTarget();
    tap(b);
    EXPECT_EQ(b->currentFrame(), 2);
    runUntil([&] { return game->round() == 2 && rt_.tweens().activeCount() == 0; });
    EXPECT_FALSE(grey(wrong));
    for (int r = 0; r < 5; ++r)
        findAndWait();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0][0].name, kLesson2Key);
    EXPECT_EQ(reports[0][0].course, "2");
    // Six finds and one wrong tap.
    EXPECT_EQ(reports[0][0].id, 7);
}

} // namespace
} // namespace lettertest
