// The server record read as a number where it meets one, and JSON values read as text.

#include "shell/RecordText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace {

// Holds tables of texts with their expected readings and runs the record helpers over them.
// numberOf turns an optional text into an optional number, the comparisons and wholeOf take that
// number, and allDone goes back to the text itself. An unset value travels through the whole chain
// as "no number", which is distinct from 0.
struct NumberCase {
    std::optional<std::string> text;
    std::optional<double> value;
};

TEST(RecordTextTest, TextsReadAsNumbers)
{
    // The whole text must be a plain decimal number, blanks around it aside. "7a" does not read as
    // 7, and hex, "inf" and "nan" are refused although strtod would take them.
    const NumberCase cases[] = {
        {std::nullopt, std::nullopt}, // unset: no number
        {"", 0.0},                    // the empty text counts as 0
        {"7", 7.0},
        {"25", 25.0},
        {" 14 ", 14.0},
        {"-3", -3.0},
        {"+4", 4.0},
        {"7.9", 7.9},
        {".5", 0.5},
        {"1e1", 10.0},
        {"7a", std::nullopt},
        {"abc", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1 2", std::nullopt},
        {"e5", std::nullopt},
        {"1e", std::nullopt},
        {"-", std::nullopt},
        {"1e999", HUGE_VAL},
    };
    // Comparing optionals keeps 0 and unset apart: two unset values are equal, a set one never
    // equals an unset one.
    for (const auto& c : cases)
        EXPECT_EQ(record::numberOf(c.text), c.value) << (c.text ? "\"" + *c.text + "\"" : "unset");
}

struct CompareCase {
    std::optional<std::string> record;
    bool below25, atLeast25, is25, below7;
};

TEST(RecordTextTest, ANonNumberFailsEveryComparison)
{
    // For "abc" and unset, both lessThan and greaterEq are false, so one must not be replaced by
    // the negation of the other.
    const CompareCase cases[] = {
        {"25", false, true, true, false},
        {"7", true, false, false, false},
        {"", true, false, false, true},
        {"6.5", true, false, false, true},
        {"30", false, true, false, false},
        {"25.0", false, true, false, false}, // 25 as a number, but not the text "25"
        {" 25", false, true, false, false},
        {"2.5e1", false, true, false, false},
        {"abc", false, false, false, false},
        {std::nullopt, false, false, false, false},
    };
    for (const auto& c : cases) {
        const auto v = record::numberOf(c.record);
        SCOPED_TRACE(c.record.value_or("unset"));
        EXPECT_EQ(record::lessThan(v, 25), c.below25);
        EXPECT_EQ(record::greaterEq(v, 25), c.atLeast25);
        // allDone gets the text, not v: "25.0" passes greaterEq(v, 25) and still does not count as
        // all done.
        EXPECT_EQ(record::allDone(c.record), c.is25);
        EXPECT_EQ(record::lessThan(v, 7), c.below7);
    }
}

TEST(RecordTextTest, WholeLessonNumberCutsTheFraction)
{
    EXPECT_EQ(record::wholeOf(7.9), 7);
    // The cut goes toward zero; rounding down would give -1 here.
    EXPECT_EQ(record::wholeOf(-0.5), 0);
    EXPECT_EQ(record::wholeOf(std::nullopt), std::nullopt);
    // In C++ a plain cast of an infinite double to an integer is undefined, so wholeOf has to
    // limit the value before converting it.
    EXPECT_GE(*record::wholeOf(HUGE_VAL), 25); // huge stays huge, with no overflow
}

TEST(RecordTextTest, JsonValuesAsText)
{
    // Numbers lose trailing zeros and the sign of zero (1.40 gives "1.4", -0.0 gives "0"), while
    // strings pass unchanged, with their blanks and zeros. 12345678901 checks that a whole number
    // beyond 32 bits keeps its digits.
    const std::pair<const char*, const char*> cases[] = {
        {"1.4", "1.4"},       {"1.40", "1.4"},  {"1", "1"},       {"1.0", "1"},
        {"-0.0", "0"},        {"25", "25"},     {"0.1", "0.1"},   {"\"1.4 \"", "1.4 "},
        {"\"1.40\"", "1.40"}, {"true", "true"}, {"null", "null"}, {"12345678901", "12345678901"},
        {"1e21", "1e+21"},
    };
    for (const auto& [json, text] : cases)
        EXPECT_EQ(record::jsonToText(nlohmann::json::parse(json)), text) << json;
}

TEST(RecordTextTest, MemberTextOfMissingOrNonObject)
{
    const auto answer = nlohmann::json::parse(R"({"code":1,"version":"1.4"})");
    EXPECT_EQ(record::memberText(answer, "code"), "1");
    EXPECT_EQ(record::memberText(answer, "lastRecord"), std::nullopt);
    // answer["version"] is a string here, not an object; asking it for a member must give unset
    // and not throw.
    EXPECT_EQ(record::memberText(answer["version"], "version"), std::nullopt);
}

} // namespace
