// Answers as JSON: nesting is bounded at parse time, everything else reads as the library reads.
#include "runtime/base/JsonAnswer.h"

#include "support/DeepJson.h"

#include <gtest/gtest.h>

namespace {

// Builds the text from the outside in: nestedObjects(2) gives {"a":{"a":1}}, and 0 levels gives a
// bare 1.
std::string nestedObjects(std::size_t levels)
{
    std::string s;
    for (std::size_t i = 0; i < levels; ++i)
        s += R"({"a":)";
    return s + "1" + std::string(levels, '}');
}

TEST(JsonAnswerTest, NestingUpToTheBoundReadsAndDeeperIsRefused)
{
    using testsupport::nestedArrays;
    const std::size_t bound = rt::kMaxAnswerDepth;
    EXPECT_FALSE(rt::parseAnswer(nestedArrays(bound)).is_discarded());
    EXPECT_FALSE(rt::parseAnswer(nestedObjects(bound)).is_discarded());
    EXPECT_TRUE(rt::parseAnswer(nestedArrays(bound + 1)).is_discarded());
    EXPECT_TRUE(rt::parseAnswer(nestedObjects(bound + 1)).is_discarded());
    EXPECT_TRUE(rt::parseAnswer(nestedArrays()).is_discarded());
    // The deep arrays sit under a key here, so the bound has to hold inside an object member as
    // well as at the top.
    EXPECT_TRUE(rt::parseAnswer(R"({"code":)" + nestedArrays() + "}").is_discarded());
    // Depth is what counts, not size: siblings do not add up.
    std::string wide = "[";
    // Each sibling [[1]] lies inside the outer array, so depth stays at 3 while the element count
    // reaches 20000.
    for (int i = 0; i < 20000; ++i)
        wide += std::string(i ? "," : "") + "[[1]]";
    EXPECT_EQ(rt::parseAnswer(wide + "]").size(), 20000u);
}

TEST(JsonAnswerTest, ValuesReadAsJsonAndNonJsonIsRefused)
{
    const auto answer = rt::parseAnswer(R"({"code":1,"name":"小明","rows":[null,true,2.5,"x"]})");
    ASSERT_TRUE(answer.is_object());
    // The keys are already in alphabetical order, so the text compares equal whether objects keep
    // insertion order or sort.
    EXPECT_EQ(answer.dump(), R"({"code":1,"name":"小明","rows":[null,true,2.5,"x"]})");
    EXPECT_TRUE(rt::parseAnswer("null").is_null());
    EXPECT_TRUE(rt::parseAnswer("[]").is_array());
    // A complete object followed by more text is refused too, as is a string holding the byte
    // 0xFF, which is never valid UTF-8.
    for (const char* text : {"", "<html>502</html>", "{\"a\":1} trailing", "[1,", "{\"a\"}", "\"\xff\""})
        EXPECT_TRUE(rt::parseAnswer(text).is_discarded()) << text;
}

} // namespace
