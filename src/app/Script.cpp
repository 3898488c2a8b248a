/*
 * Parses one script line into a command, led by a table that tells for each word how many numbers
 * and what text may follow. Words are taken strictly from left to right, then the values are
 * checked against the ranges the runner relies on, so that a command that comes out can be run
 * without further checks of its numbers. Whether a named object exists is not decided here but
 * when the command runs.
 */
#include "app/Script.h"

#include <cmath>
#include <map>
#include <sstream>

namespace app {
namespace {

struct Shape {
    ScriptCommand::Op op;
    int numbers;    // how many numbers follow the word (before any text)
    bool takesText; // a path or a name
    bool optionalText;
    int optionalNumbers = 0; // numbers that may follow the required ones
    // Counted in pairs from the first number: 2 for a drag checks numbers 0 to 3 as points and
    // leaves the fifth, its step count, to a check of its own.
    int points = 0;          // how many of the numbers are x y pairs on the screen
};

const std::map<std::string, Shape>& commands()
{
    using Op = ScriptCommand::Op;
    // The until row gives only its Op, since parseScriptLine reads that command's words
    // separately. Resize has no points because its numbers are a size and may exceed the design
    // space.
    static const std::map<std::string, Shape> table = {
        {"wait", {Op::Wait, 1, false, false}},
        {"tap", {Op::Tap, 2, false, false, 0, 1}},
        {"press", {Op::Press, 2, false, false, 0, 1}},
        {"move", {Op::Move, 2, false, false, 0, 1}},
        {"release", {Op::Release, 2, false, false, 0, 1}},
        {"swipe", {Op::Swipe, 4, false, false, 0, 2}},
        {"drag", {Op::Drag, 5, false, false, 0, 2}},
        {"touch-drag", {Op::TouchDrag, 5, false, false, 1, 2}},
        {"tapname", {Op::TapName, 0, true, false}},
        {"until", {Op::Until, 0, true, false}},
        {"resize", {Op::Resize, 2, false, false}},
        {"shot", {Op::Shot, 0, true, false}},
        {"tree", {Op::Tree, 0, true, true}},
        {"sounds", {Op::Sounds, 0, false, false}},
        {"quit", {Op::Quit, 0, false, false}},
    };
    return table;
}

bool parseNumber(const std::string& word, double& out)
{
    std::istringstream in(word);
    in >> out;
    // Reading to the very end of the word sets eof, so "12" passes while "12ms" stops at the m and
    // fails.
    return in && in.eof() && std::isfinite(out);
}

// A path is empty (Main), names joined by dots, or one of the step names and names below it.
bool validPath(const std::string& path, std::string& why)
{
    if (path.empty() || path[0] != '@')
        return true;
    // For "@panel.icon" the head is "@panel". Without a dot, find gives npos and the head is the
    // whole path.
    const std::string head = path.substr(0, path.find('.'));
    for (const auto& n : stepNames())
        if (head == n.name)
            return true;
    why = "unknown name '" + head + "'";
    return false;
}

} // namespace

const std::vector<StepName>& stepNames()
{
    static const std::vector<StepName> names = {
        {"@step", "the root of what the current step shows: the story while one plays, else the step's package"},
        {"@story", "the story clip while a story plays"},
        {"@package", "the root of the step's package (letter, writing, review or game) once it has loaded"},
        {"@panel", "the letter recognition panel"},
    };
    return names;
}

// There are three outcomes: a command, nothing with an error, or nothing without one for a line
// that holds no words. A caller has to test error before it skips an empty result.
std::optional<ScriptCommand> parseScriptLine(const std::string& raw, int lineNumber, std::optional<ScriptError>& error)
{
    error.reset();
    // The mark cuts wherever it stands, even inside a word: "shot a#b" takes a shot named a.
    std::string line = raw.substr(0, raw.find('#'));
    std::istringstream in(line);
    std::vector<std::string> words;
    // Words end at white space and there is no quoting, so a path or shot name cannot contain a
    // blank.
    for (std::string w; in >> w;)
        words.push_back(w);
    if (words.empty())
        return std::nullopt;

    auto fail = [&](const std::string& why) -> std::optional<ScriptCommand> {
        error = ScriptError{lineNumber, "line " + std::to_string(lineNumber) + ": " + why + ": " + raw};
        return std::nullopt;
    };

    auto it = commands().find(words[0]);
    if (it == commands().end())
        return fail("unknown command '" + words[0] + "'");
    const Shape& shape = it->second;
    ScriptCommand cmd;
    cmd.op = shape.op;
    cmd.line = lineNumber;
    std::size_t next = 1;

    // Here the text comes before the optional number, the reverse of the table's order, so until
    // is parsed and checked wholly in this branch.
    if (cmd.op == ScriptCommand::Op::Until) {
        // until PATH visible|hidden [MAX_MS]
        if (words.size() < 3 || words.size() > 4)
            return fail("expected: until PATH visible|hidden [MAX_MS]");
        cmd.text = words[1];
        if (std::string why; !validPath(cmd.text, why))
            return fail(why);
        if (words[2] == "visible")
            cmd.untilVisible = true;
        else if (words[2] == "hidden")
            cmd.untilVisible = false;
        else
            return fail("expected 'visible' or 'hidden', got '" + words[2] + "'");
        double limit = kDefaultUntilMs;
        if (words.size() == 4 && (!parseNumber(words[3], limit) || limit < 0))
            return fail("bad time '" + words[3] + "'");
        cmd.numbers.push_back(limit);
        return cmd;
    }

    // The index next runs on through the numbers, the optional numbers and the text, and must then
    // equal the word count. "tap 10 20 30" leaves it at 3 of 4 words, and the 30 is reported as
    // unexpected.
    for (int i = 0; i < shape.numbers; ++i, ++next) {
        double v = 0;
        if (next >= words.size())
            return fail("missing number");
        if (!parseNumber(words[next], v))
            return fail("bad number '" + words[next] + "'");
        cmd.numbers.push_back(v);
    }
    // A word in an optional place must still be a number; it is not passed over.
    for (int i = 0; i < shape.optionalNumbers && next < words.size(); ++i, ++next) {
        double v = 0;
        if (!parseNumber(words[next], v))
            return fail("bad number '" + words[next] + "'");
        cmd.numbers.push_back(v);
    }
    if (shape.takesText) {
        if (next < words.size())
            cmd.text = words[next++];
        else if (!shape.optionalText)
            return fail("missing name");
    }
    if (next != words.size())
        return fail("unexpected '" + words[next] + "'");

    using Op = ScriptCommand::Op;
    // Keeps step counts and finger numbers whole and in range, since the runner casts them to int
    // and divides by the steps.
    auto whole = [](double v, double lo, double hi) { return v >= lo && v <= hi && v == std::floor(v); };
    const bool dragging = cmd.op == Op::Drag || cmd.op == Op::TouchDrag;
    // The op is tested before the numbers are indexed, because commands such as quit have none.
    if ((cmd.op == Op::Wait && cmd.numbers[0] < 0) || (dragging && !whole(cmd.numbers[4], 1, 100000)) ||
        (cmd.op == Op::TouchDrag && cmd.numbers.size() > 5 && !whole(cmd.numbers[5], 0, kMaxFinger)) ||
        (cmd.op == Op::Resize && (cmd.numbers[0] < 1 || cmd.numbers[1] < 1)))
        return fail("value out of range");
    // The far edges are excluded: x 1333.5 passes, while 1334 would map to the screen width, one
    // past the last pixel.
    for (int i = 0; i < shape.points; ++i) {
        const double x = cmd.numbers[2 * i], y = cmd.numbers[2 * i + 1];
        if (x < 0 || x >= kDesignWidth || y < 0 || y >= kDesignHeight)
            return fail("point off the screen (the design space is 1334 x 750)");
    }
    if (cmd.op == Op::Tree || cmd.op == Op::TapName)
        if (std::string why; !validPath(cmd.text, why))
            return fail(why);
    // The table makes the name required, so the text has at least one character and its first may
    // be read.
    if (cmd.op == Op::Shot) {
        // A shot name becomes a file name in the shots folder: no folders, no dot files.
        if (cmd.text.find('/') != std::string::npos || cmd.text.find('\\') != std::string::npos || cmd.text[0] == '.')
            return fail("a shot name must be a plain file name");
    }
    return cmd;
}

} // namespace app
