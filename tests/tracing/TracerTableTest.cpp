// The table of the 51 writing items and the factory that makes tracers from it.

#include "WritingBoard.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace tracingtest {
namespace {

// The writing step of each lesson, items 1 to n, as the lesson player's writing table names them.
const std::map<int, std::vector<std::string>> kLessonItems = {
    {1, {"strokes", "strokes_o", "strokes_e"}},
    {2, {"strokesi", "strokeu", "strokeü"}},
    {3, {"strokes_3_1", "strokes_3_2", "strokes_3_3", "strokes_3_4"}},
    {4, {"Strokes_b", "Strokes_p", "Strokes_m", "Strokes_f"}},
    {5, {"strokesd", "strokest", "strokesn", "strokesl"}},
    {6, {"strokesg", "strokesk", "strokesh"}},
    {7, {"strokesj", "strokesq", "strokesx"}},
    {8, {"strokesz", "strokesc", "strokess"}},
    {9, {"strokeszh", "strokesch", "strokessh", "strokesr"}},
    {10, {"strokesy", "strokesw"}},
    {11, {"strokesai", "strokesei", "strokesui"}},
    {12, {"strokesao", "strokesou", "strokesiu"}},
    {13, {"strokesie", "strokesue", "strokeser"}},
    {14, {"strokesan", "strokesen", "strokesin", "strokesun", "strokesve"}},
    {15, {"strokesang", "strokeseng", "strokesing", "strokesong"}},
};

// Checkpoints per stroke, written out stroke by stroke rather than cumulatively.
const std::map<std::string, std::vector<int>> kPerStroke = {
    {"strokes", {6, 4}},
    {"strokes_o", {9}},
    {"strokes_e", {33}},
    {"strokesi", {4, 1}},
    {"strokeu", {6, 5}},
    {"strokeü", {6, 4, 1, 1}},
    {"strokes_3_1", {4}},
    {"strokes_3_2", {2}},
    {"strokes_3_3", {4}},
    {"strokes_3_4", {2}},
    {"Strokes_b", {5, 6}},
    {"Strokes_p", {5, 7}},
    {"Strokes_m", {4, 5, 5}},
    {"Strokes_f", {6, 2}},
    {"strokesd", {4, 3}},
    {"strokest", {4, 2}},
    {"strokesn", {3, 4}},
    {"strokesl", {4}},
    {"strokesg", {4, 5}},
    {"strokesk", {4, 2, 2}},
    {"strokesh", {4, 4}},
    {"strokesj", {4, 1}},
    {"strokesq", {5, 4}},
    {"strokesx", {4, 4}},
    {"strokesz", {9}},
    {"strokesc", {6}},
    {"strokess", {7}},
    {"strokeszh", {9, 5, 4}},
    {"strokesch", {4, 4, 4}},
    {"strokessh", {6, 4, 4}},
    {"strokesr", {4, 2}},
    {"strokesy", {3, 4}},
    {"strokesw", {7, 6}},
    {"strokesai", {6, 4, 3, 1}},
    {"strokesei", {10, 3, 1}},
    {"strokesui", {5, 3, 3, 1}},
    {"strokesao", {5, 3, 6}},
    {"strokesou", {6, 4, 3}},
    {"strokesiu", {4, 1, 5, 4}},
    {"strokesie", {3, 1, 11}},
    {"strokesue", {5, 3, 1, 1, 10}},
    {"strokeser", {10, 3, 2}},
    {"strokesan", {5, 3, 3, 5}},
    {"strokesen", {11, 3, 5}},
    {"strokesin", {4, 1, 4, 6}},
    {"strokesun", {5, 3, 3, 4}},
    {"strokesve", {5, 3, 1, 1, 4, 5}},
    {"strokesang", {5, 3, 3, 5, 4, 5}},
    {"strokeseng", {11, 3, 5, 4, 5}},
    {"strokesing", {4, 1, 4, 6, 4, 5}},
    {"strokesong", {6, 3, 4, 4, 5}},
};

// The rows are grouped by lesson in table order and compared with the list above, so a missing,
// extra or misplaced item shows up.
TEST(TracerTable, FiftyOneItemsInTheOrderOfEachLessonsWritingStep)
{
    const auto& rows = tracerRows();
    ASSERT_EQ(rows.size(), 51u);
    std::map<int, std::vector<std::string>> byLesson;
    std::set<std::string> names;
    for (const TracerRow& r : rows) {
        // Indexing the map makes an empty list for a lesson seen for the first time. Its size plus
        // one is therefore the item number due: 1 for the first row of a lesson, 2 for the next.
        EXPECT_EQ(r.item, static_cast<int>(byLesson[r.lesson].size()) + 1) << r.name;
        byLesson[r.lesson].emplace_back(r.name);
        // The insertion reports false for a name already in the set, which catches an item listed
        // twice even under different lessons.
        EXPECT_TRUE(names.insert(std::string(r.name)).second) << "twice: " << r.name;
    }
    EXPECT_EQ(byLesson, kLessonItems);
    // Lessons 16 to 24 have no writing items, and the lookup answers null for them. The same goes
    // for an item past the end of its lesson and for lesson 0.
    for (int lesson = 16; lesson <= 24; ++lesson)
        EXPECT_EQ(findTracerRow(lesson, 1), nullptr) << lesson;
    EXPECT_EQ(findTracerRow(10, 3), nullptr);
    EXPECT_EQ(findTracerRow(0, 1), nullptr);
}

// The plan stores running totals while the expected table holds plain counts, so a slip in one is
// not repeated in the other.
TEST(TracerTable, CheckpointCountsPerStroke)
{
    for (const TracerRow& r : tracerRows()) {
        SCOPED_TRACE(std::string(r.name));
        // This must hold before the at() call below, which throws for a name that is not in the
        // map.
        ASSERT_EQ(kPerStroke.count(std::string(r.name)), 1u);
        std::vector<int> perStroke;
        // Strokes are numbered from 1 and checkpoints from 0, both ends included. For ends 6 and
        // 10, stroke 2 runs from 6 to 9 and gives 9 - 6 + 1 = 4.
        for (int k = 1; k <= r.plan.strokeCount(); ++k)
            perStroke.push_back(r.plan.lastOf(k) - r.plan.firstOf(k) + 1);
        EXPECT_EQ(perStroke, kPerStroke.at(std::string(r.name)));
        EXPECT_EQ(tracerRowProblem(r), "");
    }
}

// The names are gathered by option and compared as whole sets, so an option set on a wrong row
// fails just as one left out does.
TEST(TracerTable, OptionsBelongToTheItemsThatHaveThem)
{
    std::set<std::string> open, endSound, still, setup;
    for (const TracerRow& r : tracerRows()) {
        const std::string name(r.name);
        if (!r.plan.guarded)
            open.insert(name);
        if (r.plan.endSound) {
            endSound.insert(name);
            // An item is the last of its lesson when its number equals the length of the lesson's
            // list, for example item 4 of the four in lesson 5.
            EXPECT_EQ(r.item, static_cast<int>(kLessonItems.at(r.lesson).size())) << name << " is not last";
        }
        if (!r.plan.stillGuides.empty())
            still.insert(name);
        if (r.plan.setupMarkers) {
            setup.insert(name);
            // Both ends of the range are included, so 0 to 1 means the first two markers.
            EXPECT_EQ(r.plan.setupMarkers->from, 0);
            EXPECT_EQ(r.plan.setupMarkers->to, 1);
        }
    }
    using Names = std::set<std::string>;
    EXPECT_EQ(open, (Names{"strokes_3_1", "strokes_3_2", "strokes_3_4", "strokesl"}));
    // Each of these was found above to be the last item of its lesson. Fifteen different names
    // over fifteen lessons therefore leave no lesson without a closing sound.
    EXPECT_EQ(endSound.size(), 15u); // the last item of each lesson
    EXPECT_EQ(still, (Names{"strokeü"}));
    EXPECT_EQ(setup, (Names{"strokesz", "strokesc", "strokess"}));
}

// A few rows are checked field by field, chosen to cover both lookups, by name and by lesson and
// item, and the less usual options.
TEST(TracerTable, RowsInFull)
{
    const TracerRow* n = findTracerRow("strokesn");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->lesson, 5);
    EXPECT_EQ(n->item, 3);
    EXPECT_EQ(n->letter, "n");
    // The ends are running totals: strokes of 3 and 4 checkpoints give 3 and 7. Each end is one
    // past the last checkpoint of its stroke, so stroke 2 runs from 3 to 6.
    EXPECT_EQ(n->plan.strokeEnds, (std::vector<int>{3, 7}));
    EXPECT_TRUE(n->plan.guarded);
    EXPECT_FALSE(n->plan.endSound);
    EXPECT_EQ(n->plan.firstOf(2), 3);
    EXPECT_EQ(n->plan.lastOf(2), 6);

    const TracerRow* u = findTracerRow(2, 3);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->name, "strokeü");
    EXPECT_EQ(u->letter, "ü");
    EXPECT_EQ(u->plan.strokeEnds, (std::vector<int>{6, 10, 11, 12}));
    EXPECT_TRUE(u->plan.endSound);
    // These are stroke numbers counted from 1, here the two strokes of one checkpoint each, not
    // indexes into strokeEnds.
    EXPECT_EQ(u->plan.stillGuides, (std::vector<int>{3, 4}));

    const TracerRow* ang = findTracerRow("strokesang");
    ASSERT_NE(ang, nullptr);
    EXPECT_EQ(ang->lesson, 15);
    EXPECT_EQ(ang->item, 1);
    // Six strokes of 5, 3, 3, 5, 4 and 5 checkpoints add up to 5, 8, 11, 16, 20 and 25.
    EXPECT_EQ(ang->plan.strokeEnds, (std::vector<int>{5, 8, 11, 16, 20, 25}));
    EXPECT_FALSE(ang->plan.endSound);

    const TracerRow* three = findTracerRow("strokes_3_4");
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->letter, ""); // lesson 3 names no letter
    EXPECT_FALSE(three->plan.guarded);
    EXPECT_TRUE(three->plan.endSound);

    const TracerRow* ve = findTracerRow("strokesve");
    ASSERT_NE(ve, nullptr);
    EXPECT_EQ(ve->letter, "ün");
    // The count is the last running total: 5 + 3 + 1 + 1 + 4 + 5 = 19.
    EXPECT_EQ(ve->plan.checkpointCount(), 19);
}

// Each case breaks one rule of a plan. The message must name both the row and the field at fault,
// so that a bad table entry can be found from the text alone.
TEST(TracerTable, ProblemsOfARowAreNamed)
{
    struct Case {
        const char* what;
        TracerPlan plan;
        const char* field;
    };
    // Builds a plan that is sound unless the ends or the guarded flag given are themselves the
    // fault, so a case differs from a good row in one respect.
    auto plan = [](std::vector<int> ends, bool guarded = true) {
        TracerPlan s;
        s.strokeEnds = std::move(ends);
        s.guarded = guarded;
        return s;
    };
    TracerPlan still = plan({3, 5});
    // Stroke 1 may not have a still guide. The ends 3 and 5 are in order, which leaves this as the
    // only fault.
    still.stillGuides = {1};
    TracerPlan setup = plan({3});
    // Three checkpoints are numbered 0 to 2, so a range reaching 3 goes one past the letter.
    setup.setupMarkers = MarkerRange{0, 3};
    // The ends must start above 0 and rise strictly: {4, 4} would give stroke 2 no checkpoint.
    // Seven strokes are refused, while six occur in the table, and a plan that is not guarded may
    // have one stroke but not two.
    const std::vector<Case> cases = {
        {"no strokes", plan({}), "strokeEnds"},
        {"seven strokes", plan({1, 2, 3, 4, 5, 6, 7}), "strokeEnds"},
        {"falling", plan({4, 4}), "strokeEnds"},
        {"zero", plan({0}), "strokeEnds"},
        {"open with two strokes", plan({2, 4}, false), "guarded"},
        {"still first guide", still, "stillGuides"},
        {"markers beyond the letter", setup, "setupMarkers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TracerRow r;
        r.name = "strokesbad";
        r.plan = c.plan;
        const std::string problem = tracerRowProblem(r);
        EXPECT_NE(problem.find("strokesbad"), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.field), std::string::npos) << problem;
        // A tracer of such a row refuses to start rather than misbehave.
        BoardFixture board(plan({1}));
        // The board itself is made from a good one-stroke plan, so a refusal can come only from
        // the plan handed to the tracer.
        StrokeTracer tracer("strokesbad", c.plan, board.runtime());
        tracer.init(board.root());
        // Init watches the demonstration with a frame listener, so its absence shows that the
        // tracer never began.
        EXPECT_FALSE(board.at("write.write_a")->hasEventListener(rt::Event::ENTER_FRAME));
    }
}

// Both ways of asking lead to the same row, item 3 of lesson 4, but each call makes its own tracer
// with its own progress.
TEST(TracerFactory, MakesANewTracerOfTheRowByNameOrByLessonAndItem)
{
    rt::Runtime runtime;
    auto a = makeTracer("Strokes_m", runtime);
    auto b = makeTracer(4, 3, runtime);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "Strokes_m");
    EXPECT_EQ(b->name(), "Strokes_m");
    EXPECT_EQ(b->plan().strokeEnds, (std::vector<int>{4, 9, 14}));
    // The name has to match exactly: "strokesm" is not "Strokes_m". Unknown names and lessons give
    // null and no tracer.
    EXPECT_EQ(makeTracer("strokesm", runtime), nullptr);
    EXPECT_EQ(makeTracer("", runtime), nullptr);
    EXPECT_EQ(makeTracer(16, 1, runtime), nullptr);
}

TEST(TracerFactory, StartTracerStartsTheDemonstration)
{
    BoardFixture board(findTracerRow(9, 2)->plan);
    // Lesson 16 has no items, and lesson 9 has four, so its item 5 does not exist. Both calls must
    // return null and leave the board without a listener.
    EXPECT_EQ(startTracer(16, 1, board.root(), board.runtime()), nullptr);
    EXPECT_EQ(startTracer(9, 5, board.root(), board.runtime()), nullptr);
    EXPECT_FALSE(board.at("write.write_a")->hasEventListener(rt::Event::ENTER_FRAME));

    std::shared_ptr<Activity> activity = startTracer(9, 2, board.root(), board.runtime());
    ASSERT_NE(activity, nullptr);
    // The caller gets the general Activity type, so the cast is needed to see that it is a tracer
    // and to read its name.
    auto tracer = std::dynamic_pointer_cast<StrokeTracer>(activity);
    ASSERT_NE(tracer, nullptr);
    EXPECT_EQ(tracer->name(), "strokesch");
    // startTracer has already called init: the stage is hidden and the demonstration plays without
    // a further call.
    EXPECT_FALSE(board.shown("mc_strokes"));
    EXPECT_TRUE(board.clipAt("write.write_a")->isPlaying());
    EXPECT_EQ(activity->panel(), nullptr); // a tracer is never shown itself
}

} // namespace
} // namespace tracingtest
