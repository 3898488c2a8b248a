// The desktop program in a real (virtual) X display against the development server: a click
// through the window system, what the window shows next to what the headless runner draws for
// the same session, the phone sizes and a resize, and how the program ends.

#include "DesktopSupport.h"
#include "scenarios/ServerFixture.h"

#include "runtime/render/PngCodec.h"
#include "support/HandlerErrors.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace scenario;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so callers see missing output as no
// content.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A missing or undecodable file gives an image without pixels and of width 0, which the tests
// check for before they compare anything.
rt::ImageData readPng(const std::string& path)
{
    const std::string bytes = readFile(path);
    auto img = rt::decodePng({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    return img ? *img : rt::ImageData{};
}

// "x,y,w,h" of a tree line's bounds, widened to whole pixels.
desktop::Box boxOf(const std::string& bounds)
{
    double v[4] = {};
    std::istringstream in(bounds);
    char comma = 0;
    in >> v[0] >> comma >> v[1] >> comma >> v[2] >> comma >> v[3];
    // The far edges are rounded up from the unrounded sums, not from the width alone. For
    // "10.4,20.6,30.2,5.5" x is 10 and y is 20, the right edge 40.6 becomes 41 and the bottom 26.1
    // becomes 27, so the box is 31 by 7.
    const int x = static_cast<int>(std::floor(v[0])), y = static_cast<int>(std::floor(v[1]));
    return {x, y, static_cast<int>(std::ceil(v[0] + v[2])) - x, static_cast<int>(std::ceil(v[1] + v[3])) - y};
}

// The bounds of the first listed line that starts with `name ` (a `tree PATH` listing's root).
desktop::Box firstBounds(const std::string& out, const std::string& name)
{
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        // The space after the name keeps "btn_3" from matching a line for "btn_30", and searching
        // from position 0 accepts the name only at the start of the line.
        if (line.rfind(name + " ", 0) != 0)
            continue;
        // A matching line without bounds does not end the search. The rest of the line goes to
        // boxOf, which stops reading after the fourth number.
        const auto at = line.find("bounds=");
        if (at != std::string::npos)
            return boxOf(line.substr(at + 7));
    }
    // Nothing found gives a box of width 0, which the caller must rule out before clicking its
    // centre.
    return {};
}

struct Centre {
    int x, y;
};
// Halves round down: x 10 with width 31 gives 25.
Centre centreOf(const desktop::Box& b) { return {b.x + b.w / 2, b.y + b.h / 2}; }

} // namespace

// Fixture that pairs the headless runs of ServerScenario with the real program on a private
// display. A test first takes its reference pictures with run(), then calls startDesktop(), which
// fills window_; the window helpers below need that id.
class DesktopProgram : public ServerScenario {
protected:
    void SetUp() override
    {
        // A skip leaves SetUp at once, so neither the display nor the server is started and the
        // test body does not run. TearDown still does.
        for (const char* tool : {"Xvfb", "xdotool", "xwd"})
            if (desktop::findOnPath(tool).empty())
                GTEST_SKIP() << "the desktop tests need Xvfb, xdotool and xwd (scripts/setup installs xvfb, "
                                "xdotool and x11-apps); "
                             << tool << " is missing";
        std::string error;
        ASSERT_TRUE(display_.start(1600, 1200, error)) << error;
        startServer();
    }

    void TearDown() override
    {
        // The path is set only by startDesktop, so a test that was skipped or failed earlier has
        // no trace to look through.
        if (!tracePath_.empty())
            testsupport::noteHandlerErrorsIn(trace());
    }

    std::vector<std::string> xEnv() const
    {
        // The program, xdotool and xwd all get this environment, so they meet on the same display.
        // The dummy audio driver removes the need for a sound device.
        return {"DISPLAY=" + display_.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"};
    }

    void startDesktop(const std::vector<std::string>& extra)
    {
        tracePath_ = temp_.path() + "/desktop-trace.txt";
        outPath_ = temp_.path() + "/desktop-out.txt";
        std::vector<std::string> argv = {(fs::path(buildDir()) / "pinyin").string(),
                                         "--server",
                                         server_.address(),
                                         "--wechat",
                                         "refuse",
                                         "--trace",
                                         tracePath_};
        argv.insert(argv.end(), extra.begin(), extra.end());
        ASSERT_TRUE(desktop_.start(argv, xEnv(), outPath_)) << "cannot start " << argv[0];
        // The wait ends on either outcome, so a program that dies at startup is reported at once
        // instead of after 30 seconds. The next assertion tells the two apart and shows what the
        // program printed.
        ASSERT_TRUE(desktop::waitFor([&] { return !(window_ = findWindow()).empty() || !desktop_.running(); }, 30))
            << "no window appeared";
        ASSERT_FALSE(window_.empty()) << "the program ended: " << readFile(outPath_);
    }

    // Takes the first id that xdotool lists. No match gives an empty string, which the wait in
    // startDesktop and the check after the app's exit both rely on.
    std::string findWindow() const
    {
        const auto r = desktop::runProgram({"xdotool", "search", "--name", "pinyin"}, xEnv(), 10);
        std::istringstream in(r.out);
        std::string id;
        in >> id;
        return id;
    }

    desktop::RunResult xdotool(const std::vector<std::string>& args) const
    {
        std::vector<std::string> argv = {"xdotool"};
        argv.insert(argv.end(), args.begin(), args.end());
        return desktop::runProgram(argv, xEnv(), 10);
    }

    // The window's size as the window system has it.
    std::pair<int, int> windowSize() const
    {
        const auto r = xdotool({"getwindowgeometry", "--shell", window_});
        // A size that was not reported stays -1 and so cannot equal an expected one.
        int w = -1, h = -1;
        std::istringstream in(r.out);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("WIDTH=", 0) == 0)
                w = std::stoi(line.substr(6));
            if (line.rfind("HEIGHT=", 0) == 0)
                h = std::stoi(line.substr(7));
        }
        return {w, h};
    }

    // What the window shows, through the window system.
    rt::ImageData grab() const
    {
        // A failed or unreadable dump gives an empty image, which sameFraction scores as 0, so a
        // polling caller simply tries again.
        const auto r = desktop::runProgram({"xwd", "-id", window_, "-silent"}, xEnv(), 10);
        auto img = desktop::decodeXwd(r.out);
        return img ? *img : rt::ImageData{};
    }

    // Waits until the window shows `expected` outside `skip` (nearly every pixel); the best
    // match seen when it never does.
    double waitForPicture(const rt::ImageData& expected, const std::vector<desktop::Box>& skip)
    {
        double best = 0;
        desktop::waitFor(
            [&] {
                // The best score is kept, so a single matching frame is enough even if later ones
                // differ. Channels may be off by 2. At 1334 by 750 there are 1000500 pixels, so
                // the limit of 0.999 lets 1000 of them differ.
                best = std::max(best, desktop::sameFraction(grab(), expected, skip, 2));
                return best >= kNearlyAll;
            },
            20);
        return best;
    }

    // The point is relative to the window, so it holds wherever the window sits on the display.
    void click(Centre c) const
    {
        const auto r = xdotool(
            {"mousemove", "--window", window_, std::to_string(c.x), std::to_string(c.y), "click", "1"});
        EXPECT_EQ(r.status, 0) << r.out;
    }

    // Read afresh at each call, because the running program may have written more since the last
    // one.
    std::string trace() const { return readFile(tracePath_); }

    // Pictures of one session agree on all but a few antialiased edge pixels.
    static constexpr double kNearlyAll = 0.999;

    // Members are destroyed in reverse order, so the program is gone before the display it draws
    // on. Keep display_ declared ahead of desktop_.
    desktop::VirtualDisplay display_;
    desktop::Child desktop_;
    std::string window_, tracePath_, outPath_;
};

TEST_F(DesktopProgram, GuestClickThroughTheWindowSystemLandsOnTheCourseMapAsTheHeadlessRunnerDrawsIt)
{
    const Session ref = run("wait 500\nshot login\ntree btn_register.btn_tourist\ntapname btn_register.btn_tourist\n"
                            "wait 3000\ntree\nshot map\n",
                            {"--wechat", "refuse"});
    ASSERT_EQ(ref.status, 0) << ref.out;
    const rt::ImageData login = readPng(temp_.path() + "/shots/login.png");
    const rt::ImageData map = readPng(temp_.path() + "/shots/map.png");
    ASSERT_FALSE(login.pixels.empty());
    ASSERT_FALSE(map.pixels.empty());
    const desktop::Box guest = firstBounds(ref.out, "btn_tourist");
    auto tree = lastTree(ref.out);
    // Checked first because at() throws on a missing key, while this failure prints the whole
    // listing.
    for (const char* k : {"a1", "a1.mc_aureole_g", "a2.mc_aureole_A", "btn_3"})
        ASSERT_TRUE(tree.count(k) && tree.at(k).attrs.count("bounds")) << k << " is not listed:\n" << ref.out;
    const desktop::Box a1 = boxOf(tree.at("a1").attrs.at("bounds"));
    const desktop::Box lit = boxOf(tree.at("a1.mc_aureole_g").attrs.at("bounds"));
    const desktop::Box unlit = boxOf(tree.at("a2.mc_aureole_A").attrs.at("bounds"));
    const desktop::Box exitButton = boxOf(tree.at("btn_3").attrs.at("bounds"));
    ASSERT_GT(guest.w, 0);

    startDesktop({});
    // The bounds come from the headless session and are used as window coordinates below, which
    // only works while both have the same size.
    EXPECT_EQ(windowSize(), std::make_pair(1334, 750));
    EXPECT_GE(waitForPicture(login, {}), kNearlyAll) << "the login screen is not shown as the headless runner draws it";

    click(centreOf(guest));
    // The glow around lesson 1 moves, so the pictures are compared around it.
    EXPECT_GE(waitForPicture(map, {a1}), kNearlyAll) << "the course map is not shown as the headless runner draws it";
    const rt::ImageData shown = grab();
    // The picture comparison left out a1, so the state of the lessons is checked by colour: the
    // first must be redder than it is blue by more than 60, the second the reverse.
    const desktop::Rgb one = desktop::meanColour(shown, lit.x, lit.y, lit.w, lit.h);
    const desktop::Rgb two = desktop::meanColour(shown, unlit.x, unlit.y, unlit.w, unlit.h);
    EXPECT_GT(one.r, one.b + 60) << "lesson 1 is not lit";
    EXPECT_GT(two.b, two.r + 60) << "lesson 2 is lit";

    const std::string t = trace();
    EXPECT_NE(t.find("/api/system/appUser/add"), std::string::npos) << t;
    EXPECT_NE(t.find("name=游客"), std::string::npos) << t;
    EXPECT_NE(t.find("/api/system/yinCourse/list"), std::string::npos) << t;

    // The app's own exit closes the window and ends the program.
    click(centreOf(exitButton));
    // A program still running after 20 seconds is killed and yields 137, so 0 means it ended by
    // itself.
    EXPECT_EQ(desktop_.waitEnd(20), 0) << readFile(outPath_);
    EXPECT_NE(trace().find("\nexit\n"), std::string::npos);
    EXPECT_TRUE(findWindow().empty());
}

TEST_F(DesktopProgram, APhoneScreenAndAResizeAreLaidOutAsInTheHeadlessRunner)
{
    // One session gives both references, so the tablet picture also shows a layout reached by
    // resizing, not by starting at that size.
    const Session ref = run("wait 500\nshot phone\nresize 1024 768\nwait 500\nshot tablet\n",
                            {"--wechat", "refuse", "--screen", "812x375"});
    ASSERT_EQ(ref.status, 0) << ref.out;
    const rt::ImageData phone = readPng(temp_.path() + "/shots/phone.png");
    const rt::ImageData tablet = readPng(temp_.path() + "/shots/tablet.png");
    ASSERT_EQ(phone.width, 812);
    ASSERT_EQ(tablet.width, 1024);

    startDesktop({"--screen", "812x375"});
    EXPECT_EQ(windowSize(), std::make_pair(812, 375));
    EXPECT_GE(waitForPicture(phone, {}), kNearlyAll);

    ASSERT_EQ(xdotool({"windowsize", window_, "1024", "768"}).status, 0);
    // Waiting for the picture first gives the resize time to take effect before the size is asked
    // for once.
    EXPECT_GE(waitForPicture(tablet, {}), kNearlyAll) << "the resize did not re-lay the screen";
    EXPECT_EQ(windowSize(), std::make_pair(1024, 768));

    // Asked to stop (as when its window is closed), it ends cleanly.
    kill(desktop_.pid(), SIGTERM);
    // Death by an unhandled SIGTERM would give 128 + 15 = 143, so 0 shows that the program caught
    // the signal and finished its own way out.
    EXPECT_EQ(desktop_.waitEnd(20), 0) << readFile(outPath_);
    EXPECT_NE(trace().find("\nexit\n"), std::string::npos);
}
