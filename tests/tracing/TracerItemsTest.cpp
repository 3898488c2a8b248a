// Every writing item on a board made for its row: traced from its demonstration to the end.

#include "WritingBoard.h"

#include <gtest/gtest.h>

namespace tracingtest {
namespace {

class EveryItem : public ::testing::TestWithParam<TracerRow> {};

TEST_P(EveryItem, TracesToTheEndInOnePress)
{
    const TracerRow& row = GetParam();
    Traced t(std::string(row.name));
    ASSERT_TRUE(t.tracer);
    ASSERT_TRUE(t.ready());
    t.traceWhole();

    EXPECT_TRUE(t.tracer->done());
    EXPECT_EQ(t.tracer->currentStroke(), row.plan.strokeCount());
    EXPECT_TRUE(t.board.markersShown().empty());
    for (int k = 1; k <= row.plan.strokeCount(); ++k)
        EXPECT_FALSE(t.board.guideShown(k)) << "guide of stroke " << k;
    EXPECT_EQ(t.board.runtime().sound().activeCount() > 0, row.plan.endSound);
    ASSERT_EQ(t.log.texts, std::vector<std::string>{"完成"});
    EXPECT_EQ(t.log.soundPlayingAtReport[0], row.plan.endSound);
}

std::string rowName(const ::testing::TestParamInfo<TracerRow>& info)
{
    // Test names take ASCII letters and digits only.
    std::string out = "L" + std::to_string(info.param.lesson) + "_" + std::to_string(info.param.item) + "_";
    for (char c : info.param.name)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            out += c;
    return out;
}

INSTANTIATE_TEST_SUITE_P(Table, EveryItem, ::testing::ValuesIn(tracerRows()), rowName);

// The last letters of lessons 5 to 8 report like every other item, once, after their closing
// sound has started, and a second tracing of the finished board sends nothing more.
TEST(LastLetters, LessonsFiveToEightReportOnceAfterTheClosingSound)
{
    for (const char* name : {"strokesl", "strokesh", "strokesx", "strokess"}) {
        SCOPED_TRACE(name);
        Traced t(name);
        ASSERT_TRUE(t.ready());
        t.traceWhole();
        EXPECT_TRUE(t.tracer->done());
        EXPECT_TRUE(t.tracer->reported());
        ASSERT_EQ(t.log.texts, std::vector<std::string>{"完成"});
        EXPECT_TRUE(t.log.soundPlayingAtReport[0]);
        t.traceWhole();
        EXPECT_EQ(t.log.texts.size(), 1u);
    }
}

} // namespace
} // namespace tracingtest
