#pragma once
// Scripted sessions for the headless runner: one command a line, '#' starts a comment.
//
//   wait MS | tap X Y | press X Y | move X Y | release X Y | swipe X1 Y1 X2 Y2
//   drag X1 Y1 X2 Y2 STEPS | touch-drag X1 Y1 X2 Y2 STEPS [FINGER]
//   tapname PATH | until PATH visible|hidden [MAX_MS] | tree [PATH] | sounds
//   resize W H | shot NAME | quit
//
// Coordinates are design-space units (1334 x 750), mapped onto the screen by the runner; a point
// outside that space is off the screen, where no finger can touch, and the line is refused.
// A PATH is instance names joined by dots, from Main down (btn_register.btn_tourist), or from
// one of the runner's names for what the lesson player shows (@step.mc_wo; see stepNames()).

#include <optional>
#include <string>
#include <vector>

namespace app {

struct ScriptCommand {
    enum class Op {
        Wait,
        Tap,
        Press,
        Move,
        Release,
        Swipe,
        Drag,
        TouchDrag,
        TapName,
        Until,
        Resize,
        Shot,
        Tree,
        Sounds,
        Quit
    };
    Op op = Op::Wait;
    std::vector<double> numbers; // coordinates, times, sizes, steps, a finger
    std::string text;            // path or shot name
    bool untilVisible = true;
    int line = 0;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// Parses one line. Returns no command for blank and comment lines; sets error for a bad one.
std::optional<ScriptCommand> parseScriptLine(const std::string& line, int lineNumber,
                                             std::optional<ScriptError>& error);

// The default time an `until` waits when the line gives none.
constexpr double kDefaultUntilMs = 10000;

// The design space; coordinates from 0 up to (not including) these lie on the screen.
constexpr double kDesignWidth = 1334;
constexpr double kDesignHeight = 750;
// Fingers a touch-drag may use: 0 is the primary touch.
constexpr int kMaxFinger = 9;

// The names a PATH may start with ("@step", ...), each with what it stands for.
struct StepName {
    const char* name;
    const char* meaning;
};
const std::vector<StepName>& stepNames();

} // namespace app
