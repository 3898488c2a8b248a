// The debug log kept in memory: bounded by lines and by bytes, the oldest lines going first,
// while the sink still gets every line; no line is longer than a bound of its own.

#include "runtime/base/Trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::size_t kMiB = 1024 * 1024;

class TraceKept : public ::testing::Test {
protected:
    void SetUp() override
    {
        rt::clearTrace();
        rt::setTraceSink([this](const std::string& line) { sunk.push_back(line.substr(0, 16)); });
    }
    void TearDown() override
    {
        rt::setTraceSink(nullptr);
        rt::clearTrace();
    }
    static std::size_t keptBytes()
    {
        std::size_t n = 0;
        for (const auto& line : rt::traceLines())
            n += line.size();
        return n;
    }
    // The kept lines are the most recent ones, in order: numbers from..last, each one more.
    static void expectNewestInOrder(int last)
    {
        const auto& lines = rt::traceLines();
        ASSERT_FALSE(lines.empty());
        const int first = last - static_cast<int>(lines.size()) + 1;
        for (std::size_t i = 0; i < lines.size(); ++i)
            ASSERT_EQ(lines[i].substr(0, lines[i].find(' ')), std::to_string(first + static_cast<int>(i))) << i;
    }

    std::vector<std::string> sunk; // the front of each line the sink got
};

} // namespace

TEST_F(TraceKept, AtMostEightMegabytesOfLinesAreKeptAndTheSinkHasEveryOne)
{
    // 200 lines of 60 KB each: 12 MB written.
    for (int i = 0; i < 200; ++i)
        rt::trace(std::to_string(i) + " " + std::string(60 * 1024, 'x'));
    EXPECT_EQ(sunk.size(), 200u);
    EXPECT_EQ(sunk.back(), "199 " + std::string(12, 'x'));
    EXPECT_LE(keptBytes(), 8 * kMiB);
    EXPECT_GE(keptBytes(), 4 * kMiB - 64 * 1024); // half the allowance goes at a time, never more
    expectNewestInOrder(199);
}

TEST_F(TraceKept, AtMostAHundredThousandLinesAreKept)
{
    for (int i = 0; i <= 100000; ++i)
        rt::trace(std::to_string(i) + " line");
    EXPECT_EQ(sunk.size(), 100001u);
    EXPECT_LE(rt::traceLines().size(), 100000u);
    EXPECT_GE(rt::traceLines().size(), 50000u);
    expectNewestInOrder(100000);
}

TEST_F(TraceKept, AVeryLongLineIsCutAndSaysHowLongItWas)
{
    const std::string huge(10 * kMiB, 'v');
    for (int i = 0; i < 10; ++i)
        rt::trace(std::to_string(i) + " " + huge);
    ASSERT_EQ(rt::traceLines().size(), 10u);
    const std::string& line = rt::traceLines().back();
    EXPECT_LE(line.size(), 64 * 1024 + 32);
    EXPECT_EQ(line.rfind("9 vvv", 0), 0u);
    const std::string tail = "… (" + std::to_string(huge.size() + 2) + " bytes)";
    EXPECT_EQ(line.substr(line.size() - tail.size()), tail);
    EXPECT_LE(keptBytes(), kMiB);
    EXPECT_EQ(sunk.size(), 10u);
}

TEST_F(TraceKept, CredentialsAreMaskedBeforeALongLineIsCut)
{
    // Cut first, the line would end inside the password and lose the '@' that marks it.
    rt::trace("story: http://user:" + std::string(100 * 1024, 'P') + "@h/1.zip");
    EXPECT_EQ(rt::traceLines().back(), "story: http://***@h/1.zip");
}
