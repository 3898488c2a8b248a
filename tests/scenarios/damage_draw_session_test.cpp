// A whole session drawn three ways at every frame: redrawing only the damaged areas into one
// lasting frame; the same, copying back the pictures of areas kept from earlier frames, as the
// desktop window does; and redrawing everything from scratch, as a screenshot does. They must
// match pixel for pixel: login, the course map with its glow, a page move, a story of lesson 1
// and its first game up to a found letter's fade, on a small screen; at full size and in a
// window scaled to fit a smaller display, the way to the map, the map and its page moves, and
// the game.

#include "ServerFixture.h"

#include "app/AppHost.h"
#include "app/HeadlessRunner.h"
#include "runtime/base/Clock.h"
#include "runtime/render/AreaPictures.h"
#include "runtime/render/DamageTracker.h"
#include "runtime/render/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>

namespace scenario {
namespace {

// The screens a session is drawn on: a small one, where the map's backdrop is small enough to
// be kept as a raster; the full size, where it is drawn anew under every area's clip; and the
// full size in a window scaled down to fit a smaller display, which takes the scale in its base
// matrix as the desktop window does.
struct Screen {
    const char* name;
    int width, height; // the app's screen
    double scale;      // of the window showing it
    bool everyPhase;   // else only the way to the map, the map, its page moves and the game
};

void PrintTo(const Screen& screen, std::ostream* os) { *os << screen.name; }

bool compared(const Screen& screen, const std::string& phase)
{
    return screen.everyPhase || phase == "to the map" || phase == "course map" || phase == "page move" ||
           phase == "game";
}

struct FrameComparer {
    const Screen screen;
    const int width, height;
    const double scale;
    rt::DamageTracker tracker;
    rt::Renderer damaged, kept, whole;
    rt::AreaPictures pictures;
    rt::ImageData canvas, keptCanvas;
    int frames = 0, untouched = 0, mismatches = 0, keptMismatches = 0;
    std::map<std::string, int> partial; // frames redrawn in part, by phase
    double largestOnMap = 0;            // the largest part redrawn on the map at rest
    std::string firstMismatch;
    int mostPixels = 0, worstLevels = 0; // in one frame, of one channel

    bool skipped = false; // frames went by undrawn: the next is drawn whole

    explicit FrameComparer(const Screen& s)
        : screen(s),
          width(int(std::lround(s.width * s.scale))),
          height(int(std::lround(s.height * s.scale))),
          scale(s.scale)
    {
        canvas.width = width;
        canvas.height = height;
        canvas.pixels.assign(std::size_t(width) * std::size_t(height), 0xFF00FF00u);
        keptCanvas = canvas;
    }

    void frame(const rt::Stage& stage, const std::string& phase)
    {
        // Two redraws of every frame of a whole session are slow on a large screen; the phases
        // left out are not drawn at all, and the first frame after them is drawn whole.
        if (!compared(screen, phase)) {
            skipped = true;
            return;
        }
        if (skipped)
            tracker.reset();
        skipped = false;
        ++frames;
        const rt::Matrix base = rt::Matrix::scaling(scale, scale) * stage.concatenatedMatrix();
        const std::vector<rt::Rect> areas = tracker.collect(stage, base, width, height);
        double area = 0;
        for (const rt::Rect& r : areas)
            area += r.width * r.height;
        if (areas.empty())
            ++untouched;
        else if (area < double(width) * height) {
            ++partial[phase];
            if (phase == "course map")
                largestOnMap = std::max(largestOnMap, area);
        }
        damaged.redraw(stage, canvas, base, 0xFFFFFFFF, areas);
        pictures.redraw(kept, stage, keptCanvas, base, 0xFFFFFFFF, areas, tracker);
        rt::ImageData full;
        full.width = width;
        full.height = height;
        full.pixels.assign(std::size_t(width) * std::size_t(height), 0xFFFFFFFFu);
        whole.render(stage, full, base);
        if (full.pixels != keptCanvas.pixels) {
            ++keptMismatches;
            keptCanvas = full;
        }
        if (full.pixels == canvas.pixels)
            return;
        ++mismatches;
        int differing = 0, at = -1;
        for (std::size_t i = 0; i < full.pixels.size(); ++i)
            if (full.pixels[i] != canvas.pixels[i]) {
                ++differing;
                if (at < 0)
                    at = static_cast<int>(i);
                for (int shift : {0, 8, 16, 24})
                    worstLevels = std::max(worstLevels, std::abs(int((full.pixels[i] >> shift) & 0xFF) -
                                                                 int((canvas.pixels[i] >> shift) & 0xFF)));
            }
        mostPixels = std::max(mostPixels, differing);
        if (firstMismatch.empty()) {
            std::ostringstream why;
            why << phase << ", frame " << frames << ": " << differing << " pixels differ, the first at (" << at % width
                << ", " << at / width << "): " << std::hex << canvas.pixels[std::size_t(at)] << " drawn, "
                << full.pixels[std::size_t(at)] << " expected";
            firstMismatch = why.str();
        }
        // Start again from a whole frame, so that a later fault is found as well.
        canvas = full;
    }
};

// The first shown object of that name, depth first, on the stage.
rt::DisplayObjectPtr shownByName(const rt::DisplayObjectPtr& o, const std::string& name)
{
    if (!o || !o->visible())
        return nullptr;
    if (o->name() == name)
        return o;
    if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(o))
        for (const auto& child : c->children())
            if (auto found = shownByName(child, name))
                return found;
    return nullptr;
}

class DamageDrawSession : public ServerScenario, public ::testing::WithParamInterface<Screen> {};

TEST_P(DamageDrawSession, EveryFrameOfDamageDrawingEqualsAWholeRedraw)
{
    const Screen& screen = GetParam();
    startServer();
    app::HostOptions options;
    options.server = server_.address();
    options.wechat = "refuse";
    options.screenWidth = screen.width;
    options.screenHeight = screen.height;
    app::AppHost host(options, std::make_unique<rt::VirtualClock>());
    std::string error;
    ASSERT_TRUE(host.start(error)) << error;
    auto& rt = host.runtime();

    FrameComparer compare(screen);
    std::string phase;
    rt.setDrawHook([&] { compare.frame(*rt.stage(), phase); });
    std::ostringstream out;
    app::HeadlessRunner runner(host, out, temp_.path());
    const auto play = [&](const std::string& name, const std::string& script) {
        phase = name;
        std::istringstream in(script);
        EXPECT_EQ(runner.run(in), 0) << name << ": " << out.str();
    };

    play("login", "wait 1000\n");
    play("to the map", "tapname btn_register.btn_tourist\nwait 2000\n");
    play("course map", "wait 2000\n"); // lesson 1 glows
    play("page move", "swipe 1000 400 300 400\nwait 1500\nswipe 300 400 1000 400\nwait 1500\n");
    play("story", "tapname a1\nwait 12000\n");
    play("to the game", "tapname btn_continue\nwait 3000\ntapname btn_continue\nwait 3000\n"
                        "tapname btn_continue\nwait 12000\n");

    // The game asks for its first letter; the child finds it and it fades out.
    auto found = shownByName(rt.stage(), "btn_1");
    ASSERT_TRUE(found) << "no game board";
    double faintest = found->alpha();
    rt.setDrawHook([&] {
        faintest = std::min(faintest, found->alpha());
        compare.frame(*rt.stage(), "game");
    });
    const rt::Rect b = found->stageBounds();
    for (auto kind : {rt::PointerInput::Kind::Down, rt::PointerInput::Kind::Up}) {
        rt.queueInput({kind, b.x + b.width / 2, b.y + b.height / 2, 0});
        rt.step();
    }
    play("game", "wait 1500\n");
    rt.setDrawHook(nullptr);

    EXPECT_EQ(compare.mismatches, 0) << compare.firstMismatch << "; up to " << compare.mostPixels
                                     << " pixels a frame, by up to " << compare.worstLevels << " levels";
    EXPECT_EQ(compare.keptMismatches, 0) << "frames drawn with kept pictures differ";
    EXPECT_GT(compare.pictures.restored(), 40u) << "the glow comes back to its pictures";
    EXPECT_GT(compare.frames, screen.everyPhase ? 800 : 150);
    EXPECT_LT(faintest, 0.5) << "the found letter faded";
    // Most frames redraw only a part: the glow on the map, the story's moving pieces, the fade.
    EXPECT_GT(compare.partial["course map"], 40);
    EXPECT_GT(compare.partial["page move"], 20) << "the glow after a page move";
    EXPECT_LT(compare.largestOnMap, 0.25 * compare.width * compare.height);
    if (screen.everyPhase) {
        EXPECT_GT(compare.partial["story"], 100);
    }
    EXPECT_GT(compare.partial["game"], 5);
    EXPECT_GT(compare.untouched, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, DamageDrawSession,
                         ::testing::Values(Screen{"Small", 667, 375, 1, true}, Screen{"FullSize", 1334, 750, 1, false},
                                           Screen{"ScaledWindow", 1334, 750, 0.8, false}),
                         [](const auto& tc) { return tc.param.name; });

} // namespace
} // namespace scenario
