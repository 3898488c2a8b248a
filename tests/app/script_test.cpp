/*
 * Checks the parser of runner scripts one line at a time, through its three outcomes: a command,
 * nothing at all for a blank or comment line, and an error that carries the line number. The
 * parser returns an optional command and reports errors through a separate optional, so the tests
 * look at both.
 */
#include "app/Script.h"

#include <gtest/gtest.h>

using app::ScriptCommand;
using Op = ScriptCommand::Op;

// One accepted line and what it must parse to; numbers and text stay empty where the command takes
// none.
struct GoodLine {
    const char* line;
    Op op;
    std::vector<double> numbers;
    std::string text;
};

TEST(ScriptParse, AcceptsEveryCommand)
{
    // Besides plain forms, the cases cover leading spaces, a trailing comment, optional last words
    // and the edge of the screen: 1333.9 and 749.5 are still accepted, while 1334 and 750 are
    // refused in the test of malformed lines. An until without a limit must come back with the
    // default already filled in.
    const GoodLine cases[] = {
        {"wait 3000", Op::Wait, {3000}, ""},
        {"tap 10 20.5", Op::Tap, {10, 20.5}, ""},
        {"  press 1 2   # a comment", Op::Press, {1, 2}, ""},
        {"move 3 4", Op::Move, {3, 4}, ""},
        {"release 5 6", Op::Release, {5, 6}, ""},
        {"swipe 900 300 100 300", Op::Swipe, {900, 300, 100, 300}, ""},
        {"tapname btn_register.btn_tourist", Op::TapName, {}, "btn_register.btn_tourist"},
        {"touch-drag 1 2 3 4 10", Op::TouchDrag, {1, 2, 3, 4, 10}, ""},
        {"touch-drag 1 2 3 4 10 2", Op::TouchDrag, {1, 2, 3, 4, 10, 2}, ""},
        {"drag 0 0 1333.9 749.5 3", Op::Drag, {0, 0, 1333.9, 749.5, 3}, ""},
        {"tapname @panel.a2", Op::TapName, {}, "@panel.a2"},
        {"until @step.mc_wo hidden", Op::Until, {app::kDefaultUntilMs}, "@step.mc_wo"},
        {"tree @package", Op::Tree, {}, "@package"},
        {"sounds", Op::Sounds, {}, ""},
        {"until a1 visible", Op::Until, {app::kDefaultUntilMs}, "a1"},
        {"until btn_register hidden 500", Op::Until, {500}, "btn_register"},
        {"resize 812 375", Op::Resize, {812, 375}, ""},
        {"shot map", Op::Shot, {}, "map"},
        {"tree", Op::Tree, {}, ""},
        {"tree mc_win.mc", Op::Tree, {}, "mc_win.mc"},
        {"quit", Op::Quit, {}, ""},
    };
    for (const auto& c : cases) {
        std::optional<app::ScriptError> err;
        auto cmd = app::parseScriptLine(c.line, 7, err);
        // Stops the test here on a refusal, since the checks below dereference the command.
        ASSERT_TRUE(cmd.has_value()) << c.line << ": " << (err ? err->message : "");
        EXPECT_EQ(cmd->op, c.op) << c.line;
        EXPECT_EQ(cmd->numbers, c.numbers) << c.line;
        EXPECT_EQ(cmd->text, c.text) << c.line;
        EXPECT_EQ(cmd->line, 7);
    }
    // The table has no column for the awaited state, so the hidden form is checked on its own.
    std::optional<app::ScriptError> err;
    auto hidden = app::parseScriptLine("until x hidden", 1, err);
    ASSERT_TRUE(hidden);
    EXPECT_FALSE(hidden->untilVisible);
}

// Nothing to run is not a mistake: both the command and the error must be empty, which lets a
// caller tell these lines from malformed ones.
TEST(ScriptParse, SkipsBlankAndCommentLines)
{
    for (const char* line : {"", "   ", "# only a comment", "\t# indented"}) {
        std::optional<app::ScriptError> err;
        EXPECT_FALSE(app::parseScriptLine(line, 1, err).has_value());
        EXPECT_FALSE(err.has_value()) << line;
    }
}

TEST(ScriptParse, RefusesMalformedLinesNamingTheLine)
{
    // Each entry breaks one rule, so a line that starts to parse points to the check that was
    // lost.
    const char* bad[] = {
        "jump 1 2",                 // unknown command
        "tap 1",                    // missing number
        "tap 1 x",                  // not a number
        "tap 1 2 3",                // extra word
        "wait -5",                  // negative time
        "wait nan",                 // not finite
        "until a1",                 // missing state
        "until a1 shown",           // bad state
        "until a1 hidden -1",       // bad limit
        "touch-drag 1 2 3 4 0",     // no steps
        "touch-drag 1 2 3 4 2.5",   // fractional steps
        "touch-drag 1 2 3 4 2 10",  // no such finger
        "touch-drag 1 2 3 4 2 0.5", // nor this
        "touch-drag 1 2 3 4 2 1 7", // one word too many
        "drag 1 2 3 4",             // missing steps
        "tap 1334 10",              // off the screen's right edge
        "tap 10 -0.5",              // above its top
        "swipe 900 300 900 750",    // ends below its bottom
        "tree @nowhere",            // no such step name
        "until @stage visible",
        "tapname @panel2.a1",
        "sounds all",
        "resize 0 375",
        "tapname",
        "shot ../escape",
        "shot .hidden",
    };
    for (const char* line : bad) {
        // A fresh error for each line, so that one left by an earlier line cannot satisfy the
        // checks.
        std::optional<app::ScriptError> err;
        EXPECT_FALSE(app::parseScriptLine(line, 42, err).has_value()) << line;
        ASSERT_TRUE(err.has_value()) << line;
        EXPECT_EQ(err->line, 42);
        // The number must be in the message text as well as in the field.
        EXPECT_NE(err->message.find("line 42"), std::string::npos) << err->message;
    }
}
