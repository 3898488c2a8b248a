// The find-the-letter engine on game 1 of lesson 7: three targets "j", "q", "x", a one-row
// board (step 200 from x 263.85 at y 675.45), K shown on the replay button.

#include "LetterGameFixture.h"

#include <algorithm>
#include <array>

namespace lettertest {
namespace {

// Plays the game on a simulated clock: the tests tap tiles and targets, run time forward to a
// sound end, a fade or a new round, and compare clips, sounds and reports. A game is two passes
// over three targets, six rounds in all. Taps count only while the gate is open, and waitForTaps()
// brings a test to that point. Most checks take a soundMark() first and then compare what was
// played since, so the mark has to come before the action under test.
const std::vector<std::string> kPrompts = {"rightS_mc7_Con_1", "rightS_mc7_Con_2", "rightS_mc7_Con_3"};
constexpr const char* kKey = "487a63ab0d984f90b6906c7c2b3391fb";

class FindLetterGameTest : public LetterGameTest {
protected:
    int counted() const { return game->tapsCounted(); }
    // A slot tile on the board, whatever its pointer (for taps that must fall through).
    rt::ClipPtr shownTile() const
    {
        // The tile in the target's slot is hidden, so the search skips it and returns the first
        // one that can be seen.
        for (int s = 0; s < 5; ++s)
            if (auto t = game->slotTile(s); t && t->visible())
                return t;
        return nullptr;
    }
    // Count and sound mark are taken before the tap, so the tap must change neither. A null clip
    // fails here and ends only this helper; the calling test goes on.
    void expectIgnored(const char* when, const rt::ClipPtr& c)
    {
        ASSERT_TRUE(c) << when;
        const int before = counted();
        const auto mark = soundMark();
        tap(c);
        EXPECT_EQ(counted(), before) << when;
        EXPECT_TRUE(soundsSince(mark).empty()) << when;
    }
};

TEST_F(FindLetterGameTest, AFaultlessGameReportsOnceWhenTheLastRightSoundEnds)
{
    bool checkedInHandler = false;
    // The expectations inside run in the middle of the report, when the board is still in its
    // feedback state. The flag shows that the handler ran at all, since without a call they would
    // pass unseen.
    onReport = [&] {
        // The report comes before the feedback is reset and before the last fade starts.
        EXPECT_TRUE(clip("btn_state_1")->visible());
        EXPECT_EQ(target(3)->alpha(), 1.0);
        EXPECT_TRUE(rt_.tweens().idle());
        checkedInHandler = true;
    };
    start("Medicine7_1");
    std::vector<std::string> counter;
    for (int round = 1; round <= 6; ++round) {
        waitForTaps();
        // Read before the round is played, as the counter moves on with the next board. It starts
        // again at 1 in the second pass.
        counter.push_back(text("mc_text"));
        EXPECT_EQ(text("btn_Sound.texts"), "3");
        playRound();
    }

    ASSERT_EQ(reports.size(), 1u);
    ASSERT_EQ(reports[0].size(), 1u);
    const GameResult& r = reports[0][0];
    EXPECT_EQ(r.name, kKey);
    EXPECT_EQ(r.course, "1");
    EXPECT_EQ(r.num, 6);
    // With no wrong taps the id equals the number of rounds, 6.
    EXPECT_EQ(r.id, 6);
    EXPECT_EQ(starsOf(r), 3);
    EXPECT_TRUE(checkedInHandler);
    EXPECT_EQ(counter, (std::vector<std::string>{"1", "2", "3", "1", "2", "3"}));

    // The whole game makes 13 sounds: the intro once, then a prompt and a right sound for each of
    // 2 x 3 rounds.
    std::vector<std::string> expected{"mp7_Course_1"};
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& prompt : kPrompts) {
            expected.push_back(prompt);
            expected.push_back("mp3_2");
        }
    EXPECT_EQ(soundsSince(0), expected);

    // The last target faded on its slot; after the end nothing acts.
    EXPECT_EQ(target(3)->alpha(), 0.0);
    EXPECT_TRUE(clip("btn_state_0")->visible());
    EXPECT_FALSE(clip("btn_state_1")->visible());
    const auto mark = soundMark();
    for (int i = 1; i <= 5; ++i)
        if (tile(i)->visible())
            tap(tile(i));
    tap(target(3));
    tap(clip("btn_Sound"));
    rt_.runFor(5000);
    EXPECT_TRUE(soundsSince(mark).empty());
    EXPECT_EQ(counted(), 6);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(text("mc_text"), "3");
}

TEST_F(FindLetterGameTest, EveryAcceptedWrongTapAddsOneToTheId)
{
    start("Medicine7_1");
    // The argument is the number of wrong taps before the right one. Here 2 + 1 = 3 wrong taps
    // lift the id from 6 to 9 while num stays 6, and the stars drop from 3 to 2.
    playRound(2);
    playRound();
    playRound();
    playRound();
    playRound(1);
    playRound();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0][0].num, 6);
    EXPECT_EQ(reports[0][0].id, 9);
    EXPECT_EQ(starsOf(reports[0][0]), 2);
}

TEST_F(FindLetterGameTest, AWrongTapGreysTheTileAndRepeatsThePrompt)
{
    start("Medicine7_1");
    waitForTaps();
    auto wrong = tappableTile();
    ASSERT_TRUE(wrong);
    auto mark = soundMark();
    tap(wrong);
    EXPECT_EQ(counted(), 1);
    EXPECT_EQ(soundsSince(mark), (std::vector<std::string>{"mp3_3"}));
    ASSERT_EQ(wrong->filters().size(), 1u);
    // The three colour rows are the same, so red, green and blue come out equal. Their weights add
    // up to 1 (0.3086 + 0.6094 + 0.082), which keeps white white, and the last row leaves alpha as
    // it is.
    const std::array<double, 20> greyRows{0.3086, 0.6094, 0.082, 0, 0, 0.3086, 0.6094, 0.082, 0, 0,
                                          0.3086, 0.6094, 0.082, 0, 0, 0,      0,      0,     1, 0};
    EXPECT_EQ(wrong->filters()[0].matrix, greyRows);
    EXPECT_FALSE(pointerOn(wrong));
    EXPECT_FALSE(clip("btn_state_0")->visible());
    EXPECT_TRUE(clip("btn_state_2")->visible());
    EXPECT_TRUE(clip("btn_state_2")->isPlaying());
    EXPECT_FALSE(clip("btn_state_1")->visible());

    // The wrong figure plays once and holds its last frame; taps wait for the wrong sound.
    rt_.runFor(kWrongMs - 100);
    EXPECT_EQ(clip("btn_state_2")->currentFrame(), kFigureFrames);
    EXPECT_FALSE(clip("btn_state_2")->isPlaying());
    expectIgnored("wrong feedback", roundTarget());

    waitForTaps();
    EXPECT_EQ(soundsSince(mark), (std::vector<std::string>{"mp3_3", kPrompts[0]}));
    EXPECT_FALSE(clip("btn_state_2")->visible());
    EXPECT_EQ(clip("btn_state_2")->currentFrame(), 1);
    EXPECT_TRUE(clip("btn_state_0")->visible());
    // The gate is open at this point, so it is the tile's own state that refuses the tap.
    expectIgnored("a grey tile", wrong);

    // A tap during the repeated prompt counts and stops it.
    auto prompt = game->currentSound();
    ASSERT_TRUE(prompt->playing());
    tap(roundTarget());
    EXPECT_EQ(counted(), 2);
    EXPECT_FALSE(prompt->playing());
    EXPECT_EQ(game->currentSound()->soundName(), "mp3_2");

    // The next board shows the tile plain and lets it take taps again.
    runUntil([&] { return game->round() == 2 && rt_.tweens().idle(); });
    EXPECT_TRUE(wrong->filters().empty());
    EXPECT_TRUE(pointerOn(wrong));
}

// Walks one game through its closed phases in order: intro, first prompt, wrong feedback, right
// feedback and fade. An ignored tap changes nothing, so each phase can be checked without starting
// again.
TEST_F(FindLetterGameTest, TapsOutsideTheGateCountNothingAndPlayNothing)
{
    start("Medicine7_1");
    expectIgnored("intro, slot tile", tile(1));
    expectIgnored("intro, target", target(1));
    expectIgnored("intro, replay", clip("btn_Sound"));

    runUntil([&] { return game->currentSound()->soundName() == kPrompts[0]; });
    expectIgnored("first prompt, target", roundTarget());
    expectIgnored("first prompt, slot tile", tappableTile());

    waitForTaps();
    tap(tappableTile());
    ASSERT_EQ(counted(), 1);
    expectIgnored("wrong feedback, slot tile", tappableTile());

    waitForTaps();
    tap(roundTarget());
    ASSERT_EQ(counted(), 2);
    expectIgnored("right feedback, slot tile", shownTile());
    expectIgnored("right feedback, target", target(1));

    // round() moves to 2 when the right sound ends, before the fade is over. The assertion below
    // makes sure that the taps really fall into the fade.
    runUntil([&] { return game->round() == 2; });
    ASSERT_FALSE(rt_.tweens().idle());
    expectIgnored("fade, slot tile", shownTile());
    expectIgnored("fade, fading target", target(1));
}

TEST_F(FindLetterGameTest, EachBoardShowsTheTargetOnceAmongFourLabelsOfItsSet)
{
    // Row r - 1 holds the labels of round r, and both passes use the same rows. Labels go with the
    // tile's number, not its slot, so the order on the board does not matter. The last one is
    // U+0261, the script g, which is not equal to a plain g.
    const std::vector<std::array<std::string, 5>> sets{{"p", "t", "m", "f", "e"},
                                                       {"e", "m", "t", "o", "l"},
                                                       {"b", "d", "o", "u", "\u0261"}};
    const std::vector<std::string> targets{"j", "q", "x"};
    start("Medicine7_1");
    for (int pass = 1; pass <= 2; ++pass)
        for (int r = 1; r <= 3; ++r) {
            waitForTaps();
            SCOPED_TRACE("pass " + std::to_string(pass) + ", round " + std::to_string(r));
            for (int i = 1; i <= 5; ++i)
                EXPECT_EQ(label(tile(i)), sets[r - 1][i - 1]);
            const int slot = game->targetSlot();
            ASSERT_GE(slot, 0);
            auto hidden = game->slotTile(slot);
            EXPECT_FALSE(hidden->visible());
            auto b = target(r);
            EXPECT_EQ(label(b), targets[r - 1]);
            // The target must stand exactly where the hidden tile is, at the same scale, so that
            // it looks like one more tile of the row.
            EXPECT_EQ(b->x(), hidden->x());
            EXPECT_EQ(b->y(), hidden->y());
            EXPECT_EQ(b->scaleX(), hidden->scaleX());
            EXPECT_EQ(b->scaleY(), hidden->scaleY());
            for (int s = 0; s < 5; ++s) {
                auto t = game->slotTile(s);
                // Slots count from 0, so slot 3 lies at 263.85 + 600 = 863.85. Every tile but the
                // one in the target's slot is visible, which leaves four.
                EXPECT_DOUBLE_EQ(t->x(), 263.85 + 200 * s);
                EXPECT_DOUBLE_EQ(t->y(), 675.45);
                EXPECT_EQ(t->visible(), s != slot);
            }
            // Waiting targets stay parked below the visible area.
            for (int k = r + 1; k <= 3; ++k) {
                EXPECT_DOUBLE_EQ(target(k)->x(), 455.4);
                EXPECT_DOUBLE_EQ(target(k)->y(), 888);
            }
            playRound();
        }
}

TEST_F(FindLetterGameTest, PlacesAreDesignPointsMappedOntoTheDevice)
{
    // The device is 1.5 times the 1334 x 750 design in both directions, so slot 1 moves from x
    // 463.85 to 695.775 and the parking height from 888 to 1332.
    start("Medicine7_1", {}, 2001, 1125);
    waitForTaps();
    for (int s = 0; s < 5; ++s) {
        EXPECT_DOUBLE_EQ(game->slotTile(s)->x(), (263.85 + 200 * s) * 2001 / 1334);
        EXPECT_DOUBLE_EQ(game->slotTile(s)->y(), 675.45 * 1125 / 750);
    }
    EXPECT_DOUBLE_EQ(target(2)->x(), 455.4 * 2001 / 1334);
    EXPECT_DOUBLE_EQ(target(2)->y(), 888.0 * 1125 / 750);
    // No scale rule: the tiles keep the package's scale.
    EXPECT_EQ(tile(1)->scaleX(), 1.0);
}

TEST_F(FindLetterGameTest, AFoundTargetFadesWhereItStandsThenTheNextRoundStarts)
{
    start("Medicine7_1");
    waitForTaps();
    auto b = roundTarget();
    const double x = b->x();
    const double y = b->y();
    tap(b);
    EXPECT_FALSE(pointerOn(b));
    runUntil([&] { return game->round() == 2; }); // the right sound has ended
    const auto mark = soundMark();

    // 250 ms falls inside the fade and the 300 ms further down go past its end. In between,
    // round() is already 2 while the counter still shows 1 and the next prompt is silent; both
    // wait for the fade.
    rt_.runFor(250);
    EXPECT_GT(b->alpha(), 0.0);
    EXPECT_LT(b->alpha(), 1.0);
    EXPECT_EQ(b->x(), x);
    EXPECT_EQ(b->y(), y);
    EXPECT_TRUE(soundsSince(mark).empty());
    EXPECT_EQ(text("mc_text"), "1");

    rt_.runFor(300);
    EXPECT_EQ(b->alpha(), 0.0);
    EXPECT_FALSE(pointerOn(b));
    EXPECT_EQ(soundsSince(mark), (std::vector<std::string>{kPrompts[1]}));
    EXPECT_EQ(text("mc_text"), "2");
}

TEST_F(FindLetterGameTest, TheReplayPlaysTheRoundsPromptOverWhateverPlays)
{
    start("Medicine7_1");
    runUntil([&] { return game->currentSound()->soundName() == kPrompts[0]; });
    rt_.runFor(300);
    // Keeps hold of the first prompt, because the replay makes its own copy the current sound
    // without stopping this one.
    auto first = game->currentSound();
    auto mark = soundMark();
    tap(clip("btn_Sound"));
    EXPECT_EQ(soundsSince(mark), (std::vector<std::string>{kPrompts[0]}));
    EXPECT_TRUE(first->playing());
    auto second = game->currentSound();
    EXPECT_NE(second, first);
    // The gate opens when the first copy ends, while the replayed one still plays.
    waitForTaps();
    EXPECT_FALSE(first->playing());
    EXPECT_TRUE(second->playing());

    tap(roundTarget());
    auto right = game->currentSound();
    mark = soundMark();
    tap(clip("btn_Sound"));
    EXPECT_EQ(soundsSince(mark), (std::vector<std::string>{kPrompts[0]}));
    EXPECT_TRUE(right->playing());
    // The replay adds nothing to the count; the 1 is the tap on the target.
    EXPECT_EQ(counted(), 1);
    // The displaced right sound still ends the feedback; during the fade the replay speaks round 2.
    runUntil([&] { return game->round() == 2; });
    mark = soundMark();
    tap(clip("btn_Sound"));
    EXPECT_EQ(soundsSince(mark), (std::vector<std::string>{kPrompts[1]}));

    runUntil([&] { return rt_.tweens().idle(); });
    playRound();
    waitForTaps();
    tap(roundTarget());
    // Round 4 stands for the time after the third target and has no prompt of its own, so the
    // replay has nothing to play.
    runUntil([&] { return game->round() == 4; }); // the fade after round 3
    mark = soundMark();
    tap(clip("btn_Sound"));
    EXPECT_TRUE(soundsSince(mark).empty());
}

TEST_F(FindLetterGameTest, ThePassChangeParksTheTargetsAndLaysOutOneFreshBoard)
{
    start("Medicine7_1");
    playRound();
    playRound();
    waitForTaps();
    // Stops every tile on frame 3, so that the isPlaying() check after the pass change can succeed
    // only if the new pass starts them again.
    for (int i = 1; i <= 5; ++i)
        tile(i)->gotoAndStop(3);
    tap(roundTarget());
    runUntil([&] { return game->round() == 4; });
    const auto mark = soundMark();
    runUntil([&] { return game->pass() == 2; });

    EXPECT_EQ(text("mc_text"), "1");
    EXPECT_EQ(text("btn_Sound.texts"), "3");
    // All three targets had faded to 0 in the first pass and must be visible again, including the
    // two that are parked.
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(target(k)->alpha(), 1.0) << k;
    // Target 1 is left out because it already stands on the new board.
    for (int k = 2; k <= 3; ++k) {
        EXPECT_DOUBLE_EQ(target(k)->x(), 455.4);
        EXPECT_DOUBLE_EQ(target(k)->y(), 888);
    }
    auto hidden = game->slotTile(game->targetSlot());
    EXPECT_FALSE(hidden->visible());
    EXPECT_EQ(target(1)->x(), hidden->x());
    int shown = 0;
    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(tile(i)->isPlaying()) << "a" << i << " restarts with the pass";
        EXPECT_EQ(label(tile(i)),
                  (std::array<std::string, 5>{"p", "t", "m", "f", "e"})[static_cast<std::size_t>(i - 1)]);
        shown += tile(i)->visible() ? 1 : 0;
    }
    EXPECT_EQ(shown, 4);

    // Prompt 1 plays once; taps wait for its end; the count goes on.
    EXPECT_EQ(soundsSince(mark), (std::vector<std::string>{kPrompts[0]}));
    expectIgnored("first prompt of pass 2", target(1));
    waitForTaps();
    EXPECT_EQ(soundsSince(mark), (std::vector<std::string>{kPrompts[0]}));
    tap(target(1));
    // Three right taps in pass 1 and this one make 4: the count runs over the whole game and is
    // not reset with the pass.
    EXPECT_EQ(counted(), 4);
}

} // namespace
} // namespace lettertest
