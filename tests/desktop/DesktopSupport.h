#pragma once
// What the desktop tests need of the window system: a private Xvfb display, child programs with
// their own environment, xdotool for input and window facts, xwd for what a window shows, and a
// few pixel measures to compare pictures.

#include "runtime/scene/Graphics.h"

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// The program's path when it is on PATH, else empty.
std::string findOnPath(const std::string& name);

struct RunResult {
    int status = -1; // exit status, 128 + signal, or -1 when it could not start or ran too long
    std::string out; // standard output
};

// Runs argv to its end with `env` added to the environment; killed after limitSec.
RunResult runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env, double limitSec);

// A program left running; killed (and reaped) when the object goes.
class Child {
public:
    Child() = default;
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    // Standard output and error go to outFile.
    bool start(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& outFile);
    pid_t pid() const { return pid_; }
    // Whether it still runs; reaps it when it has ended.
    bool running();
    // Exit status once ended (128 + signal), -1 while running.
    int status() const { return status_; }
    // Waits up to limitSec for its end; SIGKILL after that. Returns the status.
    int waitEnd(double limitSec);

private:
    pid_t pid_ = -1;
    int status_ = -1;
};

// Xvfb on a display number it picks itself.
class VirtualDisplay {
public:
    VirtualDisplay() = default;
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    bool start(int width, int height, std::string& error);
    const std::string& name() const { return name_; } // ":N"

private:
    Child server_;
    std::string name_;
};

// Polls pred every 50 ms until it holds or limitSec has passed.
bool waitFor(const std::function<bool()>& pred, double limitSec);

// The picture of an XWD file (xwd's output) as opaque straight ARGB; nothing when unreadable.
std::optional<rt::ImageData> decodeXwd(const std::string& bytes);

struct Rgb {
    double r = 0, g = 0, b = 0;
};
// Mean colour of the pixels of the rectangle (clipped to the image), straight colours.
Rgb meanColour(const rt::ImageData& image, int x, int y, int w, int h);

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};
// Fraction of pixels outside `skip` whose channels differ by at most `tolerance`; 0 when the
// sizes differ. Alpha is ignored (both pictures are opaque).
double sameFraction(const rt::ImageData& a, const rt::ImageData& b, const std::vector<Box>& skip, int tolerance);

} // namespace desktop
