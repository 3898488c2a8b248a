// Which activity the router makes for every lesson, step and item, through a registry of fakes
// registered under the real row names.

#include "RouterSupport.h"

#include "games/DragGameRows.h"
#include "games/LetterGameTable.h"
#include "player/Consolidation.h"
#include "player/ItemRouterTables.h"
#include "player/Recognize_letters.h"
#include "tracing/TracerTable.h"

#include <algorithm>

namespace routertest {
namespace {

// The writing items of lessons 1 to 15, in writing order.
const std::vector<std::vector<std::string>> kTracers{
    {"strokes", "strokes_o", "strokes_e"},
    {"strokesi", "strokeu", "strokeü"},
    {"strokes_3_1", "strokes_3_2", "strokes_3_3", "strokes_3_4"},
    {"Strokes_b", "Strokes_p", "Strokes_m", "Strokes_f"},
    {"strokesd", "strokest", "strokesn", "strokesl"},
    {"strokesg", "strokesk", "strokesh"},
    {"strokesj", "strokesq", "strokesx"},
    {"strokesz", "strokesc", "strokess"},
    {"strokeszh", "strokesch", "strokessh", "strokesr"},
    {"strokesy", "strokesw"},
    {"strokesai", "strokesei", "strokesui"},
    {"strokesao", "strokesou", "strokesiu"},
    {"strokesie", "strokesue", "strokeser"},
    {"strokesan", "strokesen", "strokesin", "strokesun", "strokesve"},
    {"strokesang", "strokeseng", "strokesing", "strokesong"},
};

// Spells the names out by hand so the tables are checked against a second source. Lessons 1 and 2
// have irregular names; from lesson 3 on the pattern is lesson then game, so lesson 7, game 1
// gives "Medicine7_1". In lessons 1 and 2 any game but 1 gets the second name, so pass only 1 or
// 2.
std::string expectedGame(int lesson, int game)
{
    if (lesson == 1)
        return game == 1 ? "Medicine1" : "Medicine2";
    if (lesson == 2)
        return game == 1 ? "Medicine1_2" : "Medicine1_2_2";
    return "Medicine" + std::to_string(lesson) + "_" + std::to_string(game);
}

class RouterTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The trace and the global library outlive a test, so lines left by an earlier one could
        // satisfy a later traced() check.
        rt::clearTrace();
        rt::Library::global().clear();
    }

    // The row the router made for a site, or "" when it made none.
    std::string routed(ActivityKind kind, int lesson, int item)
    {
        // rows_.made grows over all calls of one test, so only a change in its size shows that
        // this call made a fake; looking at back() alone could report an earlier row.
        const auto before = rows_.made.size();
        ActivitySite site{kind, lesson, item, rootWith({"mc_wo"}), &fields_, &runtime_, &rt::Library::global()};
        auto made = routeActivity(site, rows_.registry);
        // An activity that is no new fake gets its own text, so it can't pass for "nothing made".
        if (rows_.made.size() == before)
            return made ? "(not a fake)" : "";
        // EXPECT, not ASSERT: a fatal assertion returns without a value, which a function
        // returning a string can't do.
        EXPECT_EQ(made, rows_.made.back());
        return rows_.made.back()->row();
    }

    // Members are destroyed in reverse order, so rows_ goes first, while the runtime and fields
    // that the sites point to still exist. Keep rows_ last.
    rt::Runtime runtime_;
    MainFields fields_ = screenFields(1334, 750);
    FakeRows rows_{routertables::allRows()};
};

TEST_F(RouterTablesTest, EveryLessonGetsItsTracersReviewAndGames)
{
    // Counted up in the inner loop's header across all lessons, to check the size of kTracers at
    // the end.
    int tracers = 0;
    for (int lesson = 1; lesson <= 24; ++lesson) {
        SCOPED_TRACE("lesson " + std::to_string(lesson));
        // Lessons 16 to 24 have no writing and no review, only their two games; their empty item
        // list makes the item 1 the first one out of range.
        const bool writes = lesson <= 15;
        const std::vector<std::string> items = writes ? kTracers[static_cast<std::size_t>(lesson - 1)]
                                                      : std::vector<std::string>{};
        // Items count from 1 while k counts from 0: in lesson 3, k = 0 to 3 asks for items 1 to 4.
        for (std::size_t k = 0; k < items.size(); ++k, ++tracers)
            EXPECT_EQ(routed(ActivityKind::Tracer, lesson, static_cast<int>(k) + 1), items[k]);
        // An item beyond the lesson's count (a longer writing list) shows its package only.
        EXPECT_EQ(routed(ActivityKind::Tracer, lesson, static_cast<int>(items.size()) + 1), "");
        // Item 0 lies below the first item and must not be turned into an index of -1.
        EXPECT_EQ(routed(ActivityKind::Tracer, lesson, 0), "");

        // The review of lesson 1 carries no number; the others do, as in "Consolidation7".
        const std::string review = lesson == 1 ? "Consolidation" : "Consolidation" + std::to_string(lesson);
        EXPECT_EQ(routed(ActivityKind::Review, lesson, 0), writes ? review : "");

        EXPECT_EQ(routed(ActivityKind::Game, lesson, 1), expectedGame(lesson, 1));
        EXPECT_EQ(routed(ActivityKind::Game, lesson, 2), expectedGame(lesson, 2));
    }
    EXPECT_EQ(tracers, 51);
    // 51 tracers, one review for each of 15 lessons and two games for each of 24 make 114 rows, so
    // a row added to the tables without a matching expectation fails here.
    EXPECT_EQ(routertables::allRows().size(), 51u + 15u + 48u);
}

TEST_F(RouterTablesTest, OutsideTheCourseNothingIsMade)
{
    // The two numbers just outside 1 to 24. Item 1 exists in every lesson for tracers and games,
    // so only the lesson number can be the reason that nothing is made.
    for (int lesson : {0, 25})
        for (auto kind : {ActivityKind::Tracer, ActivityKind::Review, ActivityKind::Game})
            EXPECT_EQ(routed(kind, lesson, 1), "") << lesson;
    EXPECT_EQ(routed(ActivityKind::Game, 7, 3), "");
}

TEST_F(RouterTablesTest, RecognitionIsThePanelForEveryLesson)
{
    // Samples both sides of lesson 15, because recognition, unlike tracers and reviews, doesn't
    // stop there.
    for (int lesson : {1, 3, 16, 24}) {
        auto made = routeActivity({ActivityKind::Recognition, lesson, 0, rootWith({"mc_wo"}), &fields_, &runtime_,
                                   &rt::Library::global()},
                                  rows_.registry);
        auto panel = std::dynamic_pointer_cast<Recognize_letters>(made);
        ASSERT_TRUE(panel) << lesson;
        EXPECT_EQ(panel->Accesstocourse, lesson);
    }
    // No fake was made, so the panel doesn't come from a registry row.
    EXPECT_TRUE(rows_.made.empty());
}

TEST_F(RouterTablesTest, TheFactoryGetsTheSiteWithTheRootAndTheScreen)
{
    auto root = rootWith({"btn_state_0", "btn_state_1", "btn_state_2"});
    // Differs from fields_ (1334 x 750), so the sizes read back below can only come from this
    // site.
    MainFields wide = screenFields(812, 375);
    auto made = std::dynamic_pointer_cast<FakeActivity>(
        routeActivity({ActivityKind::Game, 7, 1, root, &wide}, rows_.registry));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->root(), root);
    EXPECT_EQ(made->site().lesson, 7);
    EXPECT_EQ(made->site().item, 1);
    EXPECT_DOUBLE_EQ(made->site().width(), 812);
    EXPECT_DOUBLE_EQ(made->site().height(), 375);
    // 0.5 is the height ratio 375 / 750; the width ratio 812 / 1334 would give about 0.61.
    EXPECT_DOUBLE_EQ(made->site().appScale(), 0.5);
}

TEST_F(RouterTablesTest, ARowWithoutFactoryOrWithAFailingOneShowsThePackageOnly)
{
    // Holds a single row, whose factory throws. Lesson 7 thus covers both failures: item 1 is
    // strokesj, which throws, and item 2 is strokesq, which has no factory.
    ActivityRegistry rows;
    rows.add("strokesj",
             [](const ActivitySite&) -> std::shared_ptr<Activity> { throw std::runtime_error("no guide clips"); });
    auto root = rootWith({"write", "mc_strokes", "map"});

    // The exception has to be caught inside routeActivity; one that escaped would fail the test at
    // this call. Its text must end up in the trace after the row name.
    EXPECT_FALSE(routeActivity({ActivityKind::Tracer, 7, 1, root, &fields_}, rows));
    EXPECT_TRUE(traced("strokesj did not start: no guide clips"));
    EXPECT_FALSE(routeActivity({ActivityKind::Tracer, 7, 2, root, &fields_}, rows));
    EXPECT_TRUE(traced("no activity for strokesq"));
    // The package is laid out all the same.
    EXPECT_DOUBLE_EQ(root->getChildByName("write")->x(), 666.55);
}

TEST_F(RouterTablesTest, TheAppRegistryKnowsOnlyRowsTheRouterReaches)
{
    // The registry the app itself uses, not the fakes in rows_. The first loop checks that each of
    // its names can be routed, the later ones that the listed rows are present.
    const auto& app = ActivityRegistry::global();
    const auto reached = routertables::allRows();
    // A name the tables of the tracers and games spell otherwise would never be routed.
    for (const auto& name : app.names())
        EXPECT_NE(std::find(reached.begin(), reached.end(), name), reached.end()) << name;
    for (int lesson = 1; lesson <= 15; ++lesson) {
        for (const auto& tracer : routertables::tracerRows(lesson))
            EXPECT_TRUE(app.has(tracer)) << tracer;
        // The result is dereferenced unchecked, so this loop must stay within the lessons that
        // have a review row.
        EXPECT_TRUE(app.has(*routertables::reviewRow(lesson))) << lesson;
    }
    for (int lesson = 1; lesson <= 12; ++lesson)
        for (int game = 1; game <= 2; ++game)
            EXPECT_TRUE(app.has(*routertables::gameRow(lesson, game))) << lesson << " " << game;
    // Of the games after lesson 12, only these four are required here.
    for (const char* drag : {"Medicine16_1", "Medicine16_2", "Medicine22_1", "Medicine23_1"})
        EXPECT_TRUE(app.has(drag)) << drag;
}

TEST_F(RouterTablesTest, TheTracerAndGameTablesPutEachRowWhereTheRouterDoes)
{
    // Each table states its own lesson and item or game; asking the router with those numbers must
    // lead back to the same name.
    for (const TracerRow& row : tracerRows())
        EXPECT_EQ(routertables::tracerRow(row.lesson, row.item), std::string(row.name))
            << row.lesson << " " << row.item;
    for (const FindLetterGameDef* def : allLetterGameRows())
        EXPECT_EQ(routertables::gameRow(def->lesson, def->game), def->className);
    // These rows are checked by name and course alone, so the lesson is searched for: one of the
    // 24 must give the row's name for that game.
    for (const DragGameRow& row : dragGameRows()) {
        // Any course other than "2" counts as game 1.
        const int game = row.course == "2" ? 2 : 1;
        bool found = false;
        for (int lesson = 1; lesson <= 24; ++lesson)
            found = found || routertables::gameRow(lesson, game) == row.name;
        EXPECT_TRUE(found) << row.name << " as game " << row.course;
    }
}

TEST_F(RouterTablesTest, TheAppRegistryStartsTheRealActivities)
{
    // makeActivity takes no registry argument, so the fakes play no part here.
    auto tracer = makeActivity({ActivityKind::Tracer, 4, 2, rootWith({"write", "mc_strokes", "map"}), &fields_,
                                &runtime_, &rt::Library::global()});
    ASSERT_TRUE(tracer);
    // Called on each activity before the next one is made on the same runtime_.
    tracer->remFunction();
    auto game = makeActivity({ActivityKind::Game, 7, 1, rootWith({"btn_state_0", "btn_state_1", "btn_state_2"}),
                              &fields_, &runtime_, &rt::Library::global()});
    ASSERT_TRUE(game);
    game->remFunction();

    auto review = std::dynamic_pointer_cast<Consolidation>(makeActivity(
        {ActivityKind::Review, 7, 0, rootWith({"mc_1", "mc_2", "mc_3"}), &fields_, &runtime_, &rt::Library::global()}));
    ASSERT_TRUE(review);
    // The concrete type is needed to read the row, which shows that lesson 7 got its own review
    // and not another lesson's.
    EXPECT_EQ(review->row().name, "Consolidation7");
    review->remFunction();
}

// A site the player forgot to give its runtime starts nothing, and the log says why.
TEST_F(RouterTablesTest, AnAppActivityWithoutARuntimeIsRefusedWithTheReason)
{
    // The site's list ends after the fields, which leaves the runtime pointer null.
    EXPECT_FALSE(
        makeActivity({ActivityKind::Game, 7, 1, rootWith({"btn_state_0", "btn_state_1", "btn_state_2"}), &fields_}));
    EXPECT_TRUE(std::any_of(rt::traceLines().begin(), rt::traceLines().end(), [](const std::string& line) {
        // Searches for a part of the line, so text before or after the reason doesn't matter.
        return line.find("Medicine7_1 did not start: an activity site without a runtime") != std::string::npos;
    }));
}

} // namespace
} // namespace routertest
