#pragma once
// Scripted sessions for the headless runner: one command a line, '#' starts a comment.
//
//   wait MS | tap X Y | press X Y | move X Y | release X Y | swipe X1 Y1 X2 Y2
//   tapname PATH | touch-drag X1 Y1 X2 Y2 STEPS | until PATH visible|hidden [MAX_MS]
//   resize W H | shot NAME | tree [PATH] | quit
//
// Coordinates are design-space units (1334 x 750), mapped onto the screen by the runner.

#include <optional>
#include <string>
#include <vector>

namespace app {

struct ScriptCommand {
    enum class Op { Wait, Tap, Press, Move, Release, Swipe, TapName, TouchDrag, Until, Resize, Shot, Tree, Quit };
    Op op = Op::Wait;
    std::vector<double> numbers; // coordinates, times, sizes, steps
    std::string text;            // path or shot name
    bool untilVisible = true;
    int line = 0;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// Parses one line. Returns no command for blank and comment lines; sets error for a bad one.
std::optional<ScriptCommand> parseScriptLine(const std::string& line, int lineNumber, std::optional<ScriptError>& error);

// The default time an `until` waits when the line gives none.
constexpr double kDefaultUntilMs = 10000;

} // namespace app
