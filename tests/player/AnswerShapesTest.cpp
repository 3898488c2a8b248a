// Answers of the content server that nest too deeply or come in the wrong shape: the lesson
// goes on or stops as it would for any unusable answer, with its debug line.

#include "PlayerFixture.h"

#include "support/DeepJson.h"

namespace playertest {
namespace {

class AnswerShapesTest : public PlayerTest {
protected:
    // Lesson 7 from the tap to its first game's package.
    void toGameOne()
    {
        click("a7");
        ASSERT_TRUE(waitPackage("letter7"));
        for (const char* next : {"write7_1", "kind7_2", "kind7_3"}) {
            click("btn_continue");
            ASSERT_TRUE(waitPackage(next));
        }
    }
};

TEST_F(AnswerShapesTest, AStudyRecordAnswerIsOnlyLoggedHoweverDeepItNests)
{
    start("25");
    server_.answer("/api/system/studyRecord/add", testsupport::nestedArrays());
    toGameOne();
    activity(ActivityKind::Game, 7, 1)->reportResult({kCourseKey, "1", 6, 6});
    ASSERT_TRUE(runUntil([&] { return traced("study record: [[["); }));
    EXPECT_TRUE(visible("mc_win.mc.a3"));
    EXPECT_EQ(server_.count("POST /api/system/studyRecord/add"), 1u);
}

} // namespace
} // namespace playertest
