// The set-up of a game package: the three figures are rewound (the idle one restarted) and every
// clip of the tables is placed before the game is made and started; the game then gets the root,
// the device size and appScale.

#include "RouterSupport.h"

#include "player/ItemRouterTables.h"

namespace routertest {
namespace {

// What a game saw of its package when it was made and started.
struct Seen {
    std::vector<int> frames; // btn_state_0, 1, 2
    std::vector<bool> playing;
    double idleX = 0, idleScale = 0, mapScaleX = 0;
    double width = 0, height = 0, appScale = 0;
};

class GameSetUpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int lesson = 1; lesson <= 24; ++lesson)
            for (int game = 1; game <= 2; ++game)
                rows_.add(*routertables::gameRow(lesson, game), [this](const ActivitySite& site) {
                    auto root = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(site.root);
                    Seen s;
                    for (const char* name : {"btn_state_0", "btn_state_1", "btn_state_2"}) {
                        auto figure = rt::childAs<rt::Clip>(*root, name);
                        s.frames.push_back(figure->currentFrame());
                        s.playing.push_back(figure->isPlaying());
                    }
                    s.idleX = root->getChildByName("btn_state_0")->x();
                    s.idleScale = root->getChildByName("btn_state_0")->scaleX();
                    s.mapScaleX = root->getChildByName("map")->scaleX();
                    s.width = site.width();
                    s.height = site.height();
                    s.appScale = site.appScale();
                    seen_.push_back(s);
                    return std::make_shared<FakeActivity>("game", site);
                });
    }

    // A game package whose figures were left mid-animation by an earlier run.
    std::shared_ptr<rt::Clip> usedPackage()
    {
        auto root = rootWith({"btn_Sound", "mc_text", "btn_state_0", "btn_state_1", "btn_state_2", "map", "btn_bj"},
                             12);
        for (const char* name : {"btn_state_0", "btn_state_1", "btn_state_2"})
            rt::childAs<rt::Clip>(*root, name)->gotoAndStop(7);
        rt::childAs<rt::Clip>(*root, "btn_state_1")->gotoAndPlay(5);
        return root;
    }

    rt::Runtime runtime_;
    ActivityRegistry rows_;
    std::vector<Seen> seen_;
};

TEST_F(GameSetUpTest, FiguresAreRewoundAndPlacedBeforeTheGameStarts)
{
    MainFields screen = screenFields(812, 375);
    auto root = usedPackage();
    auto game = routeActivity({ActivityKind::Game, 23, 1, root, &screen}, rows_);
    ASSERT_TRUE(game);
    ASSERT_EQ(seen_.size(), 1u);
    const Seen& s = seen_[0];
    EXPECT_EQ(s.frames, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(s.playing, (std::vector<bool>{true, false, false})); // only the idle figure starts over
    EXPECT_NEAR(s.idleX, 353.85 * 812 / 1334, 1e-9);
    EXPECT_DOUBLE_EQ(s.idleScale, 0.7); // lesson 23's figures keep the package's scale
    EXPECT_NEAR(s.mapScaleX, 812.0 / 1334 + 0.05, 1e-9);
    EXPECT_DOUBLE_EQ(s.width, 812);
    EXPECT_DOUBLE_EQ(s.height, 375);
    EXPECT_DOUBLE_EQ(s.appScale, 0.5);
}

TEST_F(GameSetUpTest, BothGamesOfEveryLessonSetUpTheSameWay)
{
    MainFields screen = screenFields(1334, 750);
    for (int lesson = 1; lesson <= 24; ++lesson)
        for (int game = 1; game <= 2; ++game) {
            SCOPED_TRACE("lesson " + std::to_string(lesson) + " game " + std::to_string(game));
            seen_.clear();
            ASSERT_TRUE(routeActivity({ActivityKind::Game, lesson, game, usedPackage(), &screen}, rows_));
            ASSERT_EQ(seen_.size(), 1u);
            EXPECT_EQ(seen_[0].frames, (std::vector<int>{1, 1, 1}));
            EXPECT_EQ(seen_[0].playing, (std::vector<bool>{true, false, false}));
        }
}

TEST_F(GameSetUpTest, APackageWithoutFiguresStillStartsItsGame)
{
    MainFields screen = screenFields(1334, 750);
    ActivityRegistry rows;
    bool made = false;
    rows.add("Medicine7_1", [&](const ActivitySite& site) {
        made = true;
        return std::make_shared<FakeActivity>("game", site);
    });
    EXPECT_TRUE(routeActivity({ActivityKind::Game, 7, 1, rootWith({"map"}), &screen}, rows));
    EXPECT_TRUE(made);
}

} // namespace
} // namespace routertest
