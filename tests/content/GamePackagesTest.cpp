// The game packages hold what the game set-up lays out and what each game drives: tiles and
// targets with their labels, the three figures, the replay button with its count, the round
// text, the art of the board, the clips of the game's variant, and the game's intro and prompts
// (what they say and how long they last: CourseVoicesTest).

#include "CourseFixture.h"

#include <set>

namespace coursetest {
namespace {

struct Game {
    int lesson, game;
};

bool isDrag(const Game& g) { return g.lesson == 16 || ((g.lesson == 22 || g.lesson == 23) && g.game == 1); }

// Targets btn_1..btn_K of a find-the-letter game; none in a drag game.
int targetCount(const Game& g)
{
    static const int k[25] = {0, 3, 3, 6, 4, 4, 3, 3, 3, 4, 2, 3, 3, 3, 5, 4, 0, 7, 4, 3, 5, 8, 8, 8, 8};
    return isDrag(g) ? 0 : k[g.lesson];
}

std::string intro(const Game& g)
{
    const std::string n = std::to_string(g.game);
    if (g.lesson == 1)
        return g.game == 1 ? "mp3_1" : "mp3_1_2";
    if (g.lesson == 2)
        return "mp3_Game_2_" + n;
    if (g.lesson == 4 || g.lesson == 6) // these two lessons play each other's intro
        return "mp" + std::to_string(g.lesson) + "_Course_" + std::to_string(3 - g.game);
    if (g.lesson == 20)
        return "mp20_Course_1";
    return "mp" + std::to_string(g.lesson) + "_Course_" + n;
}

std::vector<std::string> prompts(const Game& g)
{
    const std::string l = std::to_string(g.lesson);
    if (g.lesson == 1)
        return {"mp3_a", "mp3_o", "mp3_e"};
    if (g.lesson == 3)
        return {"Course_3_mp3_a", "Course_3_mp3_o", "Course_3_mp3_e",
                "Course_3_mp3_i", "Course_3_mp3_u", "Course_3_mp3_uu"};
    if (g.lesson == 4)
        return {"Course_4_mp3_a", "Course_4_mp3_o", "Course_4_mp3_e", "Course_4_mp3_i"};
    std::string family = "rightS_mc" + l + "_Con_";
    if (g.lesson == 2)
        family = "rightS_mc2_";
    else if (g.lesson == 16 || g.lesson >= 21)
        family += std::to_string(g.game) + "_";
    else if (g.lesson == 20 && g.game == 2)
        family = "rightS_mc20_Con2_";
    const int count = g.lesson == 16 || g.lesson >= 21 ? 8 : targetCount(g);
    std::vector<std::string> out;
    for (int k = 1; k <= count; ++k)
        out.push_back(family + std::to_string(k));
    return out;
}

// The board's tray; the set-up leaves it out of these games.
bool hasTray(const Game& g)
{
    static const std::set<int> without = {21, 61, 81, 101, 171, 12, 22, 32, 172};
    return !without.count(g.lesson * 10 + g.game);
}

std::vector<Game> allGames()
{
    std::vector<Game> out;
    for (int l = 1; l <= 24; ++l)
        for (int g = 1; g <= 2; ++g)
            out.push_back({l, g});
    return out;
}

Opened openGame(const Game& g, std::string& error)
{
    return open(lessonEntry(g.lesson)["game" + std::to_string(g.game)].get<std::string>(), error);
}

TEST(GamePackagesTest, EveryGameHasItsTilesTargetsFiguresButtonAndRoundText)
{
    for (const Game& g : allGames()) {
        std::string error;
        Opened game = openGame(g, error);
        ASSERT_TRUE(game.root) << error;
        const std::string& f = game.file;
        const bool labelled = g.lesson > 2; // lessons 1 and 2 play with pictures

        EXPECT_TRUE(child<rt::TextField>(*game.root, "btn_Sound.texts")) << f;
        EXPECT_TRUE(child<rt::TextField>(*game.root, "mc_text")) << f;
        EXPECT_TRUE(child(*game.root, "map")) << f;
        EXPECT_EQ(child(*game.root, "btn_bj") != nullptr, hasTray(g)) << f;
        for (const char* figure : {"btn_state_0", "btn_state_1", "btn_state_2"}) {
            auto clip = child<rt::Clip>(*game.root, figure);
            ASSERT_TRUE(clip) << f << ": no " << figure;
            if (std::string(figure) != "btn_state_0") {
                EXPECT_GT(clip->totalFrames(), 1) << f << ": " << figure << " has nothing to play";
            }
        }

        const int tiles = isDrag(g) ? 4 : 5;
        for (int i = 1; i <= tiles; ++i) {
            const std::string a = "a" + std::to_string(i);
            EXPECT_TRUE(child<rt::Clip>(*game.root, a)) << f << ": no tile " << a;
            if (labelled && !(g.lesson == 3 && g.game == 2)) {
                EXPECT_TRUE(child<rt::TextField>(*game.root, a + ".texts")) << f << ": " << a << " has no label";
            }
        }
        EXPECT_FALSE(child(*game.root, "a" + std::to_string(tiles + 1))) << f << ": a tile too many";
        const int targets = targetCount(g);
        for (int k = 1; k <= targets; ++k) {
            const std::string b = "btn_" + std::to_string(k);
            EXPECT_TRUE(child<rt::Clip>(*game.root, b)) << f << ": no target " << b;
            if (labelled && !(g.lesson == 3 && g.game == 2)) {
                EXPECT_TRUE(child<rt::TextField>(*game.root, b + ".texts")) << f << ": " << b << " has no label";
            }
        }
        EXPECT_FALSE(child(*game.root, "btn_" + std::to_string(targets + 1))) << f << ": a target too many";
    }
}

TEST(GamePackagesTest, EveryGameCarriesItsIntroAndPrompts)
{
    for (const Game& g : allGames()) {
        std::string error;
        Opened game = openGame(g, error);
        ASSERT_TRUE(game.root) << error;
        const auto introSound = game.package->sound(intro(g));
        ASSERT_TRUE(introSound) << game.file << ": no intro " << intro(g);
        EXPECT_GT(introSound->durationMs, 0) << game.file;
        for (const std::string& name : prompts(g)) {
            const auto sound = game.package->sound(name);
            ASSERT_TRUE(sound) << game.file << ": no prompt " << name;
            EXPECT_GT(sound->durationMs, 0) << game.file << ": " << name;
        }
    }
}

// Frame `frame` of `clip` holds a child named `name`.
bool holdsOn(rt::Clip& clip, int frame, const std::string& name)
{
    clip.gotoAndStop(frame);
    return child(clip, name) != nullptr;
}

TEST(GamePackagesTest, VariantsCarryTheClipsTheirGamesDrive)
{
    std::string error;
    {
        // Game 2 of lesson 1 flies its pictures to three holders.
        Opened game = openGame({1, 2}, error);
        ASSERT_TRUE(game.root) << error;
        for (const char* name : {"b1", "b2", "b3", "btn_m"})
            EXPECT_TRUE(child(*game.root, name)) << game.file << ": no " << name;
    }
    for (int g : {1, 2}) {
        // Lesson 2: the right look on frame 2 of a target, the wrong look on frame 1 of a tile
        // in game 1, each holding its animation a.
        Opened game = openGame({2, g}, error);
        ASSERT_TRUE(game.root) << error;
        auto target = child<rt::Clip>(*game.root, "btn_1");
        auto tile = child<rt::Clip>(*game.root, "a1");
        ASSERT_TRUE(target && tile);
        EXPECT_EQ(target->totalFrames(), g == 1 ? 3 : 2) << game.file;
        EXPECT_TRUE(holdsOn(*target, 2, "a")) << game.file;
        EXPECT_FALSE(holdsOn(*target, g == 1 ? 3 : 1, "a")) << game.file;
        if (g == 1) {
            EXPECT_TRUE(holdsOn(*tile, 1, "a")) << game.file;
            EXPECT_FALSE(holdsOn(*tile, 3, "a")) << game.file;
        }
    }
    {
        // Game 2 of lesson 3: labels on inner clips, the found look on frame 2 of the target's mc.
        Opened game = openGame({3, 2}, error);
        ASSERT_TRUE(game.root) << error;
        EXPECT_TRUE(child(*game.root, "map1")) << game.file;
        for (int i = 1; i <= 5; ++i)
            EXPECT_TRUE(child<rt::TextField>(*game.root, "a" + std::to_string(i) + ".mc.a.texts")) << game.file;
        for (int k = 1; k <= 6; ++k) {
            auto mc = child<rt::Clip>(*game.root, "btn_" + std::to_string(k) + ".mc");
            ASSERT_TRUE(mc) << game.file;
            EXPECT_EQ(mc->totalFrames(), 2) << game.file;
            for (int frame : {1, 2}) {
                mc->gotoAndStop(frame);
                EXPECT_TRUE(child<rt::TextField>(*mc, "a.texts")) << game.file << " btn_" << k << " frame " << frame;
            }
        }
    }
    {
        // Game 1 of lesson 8: marks over the slots; mark d shows its animation on its frame d.
        Opened game = openGame({8, 1}, error);
        ASSERT_TRUE(game.root) << error;
        EXPECT_TRUE(child(*game.root, "map1")) << game.file;
        for (int d = 1; d <= 5; ++d) {
            const std::string a = "a" + std::to_string(d);
            EXPECT_TRUE(child(*game.root, "btn_state_0." + a)) << game.file;
            for (const char* figure : {"btn_state_1.", "btn_state_2."}) {
                auto mark = child<rt::Clip>(*game.root, figure + a);
                ASSERT_TRUE(mark) << game.file << ": no " << figure << a;
                ASSERT_GE(mark->totalFrames(), d) << game.file;
                EXPECT_TRUE(holdsOn(*mark, d, "a")) << game.file << " " << figure << a;
            }
        }
    }
    for (int g : {1, 2}) {
        // Lesson 17: frame s of a marked figure holds the mark of slot s.
        Opened game = openGame({17, g}, error);
        ASSERT_TRUE(game.root) << error;
        std::vector<std::string> marked{"btn_state_1"};
        if (g == 1)
            marked.push_back("btn_state_2");
        for (const std::string& figure : marked) {
            auto clip = child<rt::Clip>(*game.root, figure);
            ASSERT_TRUE(clip);
            ASSERT_GE(clip->totalFrames(), 5) << game.file;
            for (int s = 1; s <= 5; ++s) {
                clip->gotoAndStop(s);
                auto mark = child<rt::Clip>(*clip, "a" + std::to_string(s));
                ASSERT_TRUE(mark) << game.file << " " << figure << " frame " << s;
                EXPECT_EQ(mark->currentFrame(), 1) << game.file;
                EXPECT_GT(mark->totalFrames(), 1) << game.file;
            }
        }
    }
    for (int g : {1, 2}) {
        // Lesson 16: the two letter boxes with their texts, on their plate.
        Opened game = openGame({16, g}, error);
        ASSERT_TRUE(game.root) << error;
        for (const char* name : {"b1.texts", "b2.texts"})
            EXPECT_TRUE(child<rt::TextField>(*game.root, name)) << game.file << ": no " << name;
        EXPECT_TRUE(child(*game.root, "btn_b")) << game.file;
    }
    for (int lesson : {22, 23}) {
        // The syllable games: two empty slots in btn.
        Opened game = openGame({lesson, 1}, error);
        ASSERT_TRUE(game.root) << error;
        for (const char* name : {"btn.a1.texts", "btn.a2.texts"}) {
            auto slot = child<rt::TextField>(*game.root, name);
            ASSERT_TRUE(slot) << game.file << ": no " << name;
            EXPECT_EQ(slot->text(), "") << game.file;
        }
    }
}

} // namespace
} // namespace coursetest
