// The layout of recognition, writing, review and game packages on a few screens: the design
// space itself (1334 x 750), long screens (812 x 375, 780 x 360) and an ordinary phone (640 x 360).

#include "RouterSupport.h"

#include "player/ItemRouterLayout.h"

namespace routertest {
namespace {

constexpr double kEps = 1e-3;

struct Expect {
    std::string child;
    double x, y, scaleX, scaleY;
};

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rt::clearTrace();
        rt::Library::global().clear();
        art_ = loadPanelArt();
        ASSERT_TRUE(art_) << art_.error;
    }

    // Lays a package of these children out on a w x h screen with the router (no activity rows).
    std::shared_ptr<rt::Clip> laidOut(ActivityKind kind, int lesson, int item, const std::vector<std::string>& names,
                                      double w, double h)
    {
        fields_ = screenFields(w, h);
        auto root = rootWith(names);
        activity_ = routeActivity({kind, lesson, item, root, &fields_, &runtime_, &rt::Library::global()},
                                  ActivityRegistry{});
        return root;
    }

    static void expectAt(const rt::Clip& root, const std::vector<Expect>& expected)
    {
        for (const auto& e : expected) {
            SCOPED_TRACE(e.child);
            auto c = root.getChildByName(e.child);
            ASSERT_TRUE(c);
            EXPECT_NEAR(c->x(), e.x, kEps);
            EXPECT_NEAR(c->y(), e.y, kEps);
            EXPECT_NEAR(c->scaleX(), e.scaleX, 1e-6);
            EXPECT_NEAR(c->scaleY(), e.scaleY, 1e-6);
        }
    }

    rt::Runtime runtime_;
    rt::PackageLoad art_;
    MainFields fields_;
    std::shared_ptr<Activity> activity_;
};

const std::vector<std::string> kWriting{"write", "mc_strokes", "map"};

TEST_F(LayoutTest, WritingPackagesOnFourScreens)
{
    // map keeps the package's position (1, 2) and is scaled by S2 + 0.02 by S + 0.02.
    expectAt(*laidOut(ActivityKind::Tracer, 7, 1, kWriting, 1334, 750),
             {{"write", 666.55, 374.4, 1, 1}, {"mc_strokes", -382.6, 319.55, 1, 1}, {"map", 1, 2, 1.02, 1.02}});
    expectAt(*laidOut(ActivityKind::Tracer, 7, 1, kWriting, 812, 375), {{"write", 405.7261, 187.2, 0.5, 0.5},
                                                                        {"mc_strokes", -141.5826, 159.775, 0.5, 0.5},
                                                                        {"map", 1, 2, 0.6286957, 0.52}});
    expectAt(*laidOut(ActivityKind::Tracer, 7, 1, kWriting, 780, 360), {{"write", 389.7369, 179.712, 0.48, 0.48},
                                                                        {"mc_strokes", -136.003, 153.384, 0.48, 0.48},
                                                                        {"map", 1, 2, 0.6047076, 0.5}});
    // 16:9 is below the design ratio: an ordinary screen.
    expectAt(*laidOut(ActivityKind::Tracer, 7, 1, kWriting, 640, 360),
             {{"mc_strokes", -183.5562, 153.384, 0.48, 0.48}});
}

TEST_F(LayoutTest, ReviewPackagesPlaceTheCommonChildrenAndTheLessonsItems)
{
    const std::vector<std::string> common{"btn_xians", "solidify_text", "btn_schedule", "btn_read", "btn_recur", "map"};
    auto names = common;
    names.insert(names.end(), {"mc_a1", "mc_o2", "mc_e3"});
    expectAt(*laidOut(ActivityKind::Review, 1, 0, names, 1334, 750), {{"btn_xians", 104.5, 63.5, 1, 1},
                                                                      {"solidify_text", 79.85, 52.55, 1, 1},
                                                                      {"btn_schedule", 664.5, 667, 1, 1},
                                                                      {"btn_read", 777, 70.5, 1, 1},
                                                                      {"btn_recur", 949, 71, 1, 1},
                                                                      {"map", 1, 2, 1.02, 1.02},
                                                                      {"mc_a1", 655, 335, 1, 1},
                                                                      {"mc_o2", 655, 335, 1, 1},
                                                                      {"mc_e3", 654.9, 335.15, 1, 1}});

    names = common;
    names.insert(names.end(), {"mc_1", "mc_2", "mc_3", "mc_4"});
    // Same values on a long screen: only mapped and scaled.
    expectAt(*laidOut(ActivityKind::Review, 15, 0, names, 812, 375), {{"btn_recur", 577.6522, 35.5, 0.5, 0.5},
                                                                      {"mc_1", 401.7391, 167.5, 0.5, 0.5},
                                                                      {"mc_4", 401.7391, 167.5, 0.5, 0.5}});

    // Lesson 16 has no items: an item-like child keeps its place.
    names = common;
    names.push_back("mc_1");
    expectAt(*laidOut(ActivityKind::Review, 16, 0, names, 1334, 750),
             {{"btn_xians", 104.5, 63.5, 1, 1}, {"mc_1", 1, 2, 0.7, 0.7}});
    EXPECT_FALSE(activity_);
}

TEST_F(LayoutTest, TheLetterClipAndThePanel)
{
    // Long screen: mc_wo at 150, 0 in screen units, scale S; the panel maps the design space.
    auto root = laidOut(ActivityKind::Recognition, 7, 0, {"mc_wo"}, 780, 360);
    expectAt(*root, {{"mc_wo", 150, 0, 0.48, 0.48}});
    ASSERT_TRUE(activity_);
    auto panel = activity_->panel();
    ASSERT_TRUE(panel);
    EXPECT_NEAR(panel->scaleX(), 0.5847076, 1e-6);
    EXPECT_NEAR(panel->scaleY(), 0.48, 1e-6);
    EXPECT_EQ(panel->x(), 0);
    // Ordinary screen: mc_wo keeps its own place.
    expectAt(*laidOut(ActivityKind::Recognition, 7, 0, {"mc_wo"}, 640, 360), {{"mc_wo", 1, 2, 0.48, 0.48}});
}

const std::vector<std::string> kGameClips{"btn_Sound", "mc_text", "btn_state_0", "btn_state_1", "btn_state_2", "btn_bj",
                                          "map",       "map1",    "b1",          "b2",          "b3",          "btn",
                                          "btn_b",     "btn_m",   "a1",          "btn_1"};

TEST_F(LayoutTest, GameFiguresByTheirRows)
{
    // The usual figures, the common clips and map, on the design screen.
    expectAt(*laidOut(ActivityKind::Game, 9, 1, kGameClips, 1334, 750), {{"btn_Sound", 100, 75.6, 1, 1},
                                                                         {"mc_text", 63.6, 114.55, 1, 1},
                                                                         {"btn_state_2", 782.9, 262.25, 1, 1},
                                                                         {"btn_state_1", 621.5, 465.9, 1, 1},
                                                                         {"btn_state_0", 689.2, 367.15, 1, 1},
                                                                         {"btn_bj", 674.4, 684, 1, 1},
                                                                         {"map", 673.5, 378.55, 1.05, 1.05},
                                                                         {"map1", 1, 2, 0.7, 0.7},
                                                                         {"a1", 1, 2, 0.7, 0.7},
                                                                         {"btn_1", 1, 2, 0.7, 0.7}});

    // Game 1 of lesson 23: the idle figure moves, none is rescaled; the slot holder is placed.
    expectAt(*laidOut(ActivityKind::Game, 23, 1, kGameClips, 812, 375), {{"btn_state_0", 215.3870, 146.75, 0.7, 0.7},
                                                                         {"btn_state_1", 378.3043, 232.95, 0.7, 0.7},
                                                                         {"btn", 406.0913, 262.375, 0.5, 0.5},
                                                                         {"map", 410.2304, 189.275, 0.6586957, 0.55}});

    // Game 2 of lesson 1: all three figures on one point at the package's scale, the holders
    // placed unscaled, no btn_bj.
    expectAt(*laidOut(ActivityKind::Game, 1, 2, kGameClips, 812, 375), {{"btn_state_0", 15.0348, 197.35, 0.7, 0.7},
                                                                        {"btn_state_2", 15.0348, 197.35, 0.7, 0.7},
                                                                        {"b1", 353.8043, 127.8, 0.7, 0.7},
                                                                        {"b3", 401.2826, 130.05, 0.7, 0.7},
                                                                        {"btn_m", 373.5261, 116.325, 0.5, 0.5},
                                                                        {"btn_bj", 1, 2, 0.7, 0.7},
                                                                        {"map", 409.9565, 189.275, 0.6286957, 0.52}});

    // Lesson 7: the figures at S + 0.6, btn_bj and map of its own.
    expectAt(*laidOut(ActivityKind::Game, 7, 2, kGameClips, 1334, 750), {{"btn_state_2", 779.85, 414.1, 1.6, 1.6},
                                                                         {"btn_state_0", 779.3, 413.85, 1.6, 1.6},
                                                                         {"btn_bj", 654.3, 684.25, 1, 1},
                                                                         {"map", 666.05, 376.95, 1.05, 1.05}});
}

TEST_F(LayoutTest, GameValuesThatDifferBetweenLongAndOrdinaryScreens)
{
    // Game 2 of lesson 3: S - 0.4 on a long screen, S - 0.32 on an ordinary one.
    expectAt(*laidOut(ActivityKind::Game, 3, 2, kGameClips, 812, 375), {{"btn_state_1", 326.9, 162.35, 0.1, 0.1}});
    expectAt(*laidOut(ActivityKind::Game, 3, 2, kGameClips, 1334, 750), {{"btn_state_1", 537.05, 324.7, 0.68, 0.68},
                                                                         {"map1", 672.15, 374.35, 1.05, 1.05},
                                                                         {"map", 672.15, 374.35, 1.02, 1.02}});
    // Game 2 of lesson 4: btn_bj at x 674.4 on a long screen, 678.4 on an ordinary one.
    expectAt(*laidOut(ActivityKind::Game, 4, 2, kGameClips, 812, 375), {{"btn_bj", 410.5043, 342, 0.5, 0.5}});
    expectAt(*laidOut(ActivityKind::Game, 4, 2, kGameClips, 1334, 750), {{"btn_bj", 678.4, 684, 1, 1}});
    // Game 1 of lesson 4 is not an exception.
    expectAt(*laidOut(ActivityKind::Game, 4, 1, kGameClips, 1334, 750), {{"btn_bj", 674.4, 684, 1, 1}});
}

TEST_F(LayoutTest, PackagesWithoutBottomClipKeepIt)
{
    for (auto [lesson, game] :
         std::vector<std::pair<int, int>>{{2, 1}, {6, 1}, {8, 1}, {10, 1}, {17, 1}, {1, 2}, {2, 2}, {3, 2}, {17, 2}}) {
        SCOPED_TRACE("lesson " + std::to_string(lesson) + " game " + std::to_string(game));
        expectAt(*laidOut(ActivityKind::Game, lesson, game, kGameClips, 1334, 750), {{"btn_bj", 1, 2, 0.7, 0.7}});
    }
}

TEST_F(LayoutTest, GameClipsOfSingleLessons)
{
    // Lesson 16: the letter boxes and btn_b, in both games; its four tiles are the game's.
    for (int game : {1, 2})
        expectAt(*laidOut(ActivityKind::Game, 16, game, kGameClips, 1334, 750), {{"b1", 655.9, 543.4, 1, 1},
                                                                                 {"b2", 693.9, 543.4, 1, 1},
                                                                                 {"btn_b", 674.9, 541.25, 1, 1},
                                                                                 {"map", 682.2, 374.8, 1.05, 1.05},
                                                                                 {"a1", 1, 2, 0.7, 0.7},
                                                                                 {"b3", 1, 2, 0.7, 0.7}});
    // Game 1 of lesson 8: map1 at S + 0.05; the figures of lesson 10 at S - 0.4 and lessons 1 to 3
    // with the smaller background margin.
    expectAt(*laidOut(ActivityKind::Game, 8, 1, kGameClips, 1334, 750), {{"map1", 826.3, 115.5, 1.05, 1.05}});
    expectAt(*laidOut(ActivityKind::Game, 10, 1, kGameClips, 1334, 750),
             {{"btn_state_0", 537.2, 324.75, 0.6, 0.6}, {"map", 672.15, 374.35, 1.05, 1.05}});
    expectAt(*laidOut(ActivityKind::Game, 2, 1, kGameClips, 1334, 750),
             {{"btn_state_0", 537.2, 324.75, 0.7, 0.7}, {"map", 667.25, 374.4, 1.02, 1.02}});
    expectAt(*laidOut(ActivityKind::Game, 20, 2, kGameClips, 1334, 750), {{"map", 673.5, 378.55, 1.05, 1.05}});
}

TEST_F(LayoutTest, AMissingChildIsSkippedAndTheRestPlaced)
{
    expectAt(*laidOut(ActivityKind::Tracer, 7, 1, {"write"}, 1334, 750), {{"write", 666.55, 374.4, 1, 1}});
    EXPECT_TRUE(traced("no \"mc_strokes\""));
}

} // namespace
} // namespace routertest
