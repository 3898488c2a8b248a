#pragma once
// When and what the desktop draws: after a frame tick of the loop (so at the package's frame
// rate), only the parts of the window whose picture changed (DamageTracker), or all of it when
// the window lost its picture. An unchanged screen costs a walk of the tree and no drawing. It
// also passes the app's keep-awake on to the display.

#include "app/desktop/SdlWindow.h"
#include "runtime/render/AreaPictures.h"
#include "runtime/render/DamageTracker.h"
#include "runtime/render/Renderer.h"
#include "runtime/scene/Runtime.h"

#include <cstdint>
#include <string>
#include <vector>

namespace app {

class DesktopFrames {
public:
    DesktopFrames(rt::Runtime& runtime, SdlWindow& window);
    ~DesktopFrames();
    DesktopFrames(const DesktopFrames&) = delete;
    DesktopFrames& operator=(const DesktopFrames&) = delete;

    // Draws the stage into the window when it changed; true when it drew.
    bool drawIfChanged();
    // Frames drawn so far.
    std::uint64_t drawn() const { return drawn_; }
    // The window areas the last drawn frame redrew.
    const std::vector<rt::Rect>& lastAreas() const { return lastAreas_; }
    // Writes what the window shows (the stage as it is, before the first frame) as PNG.
    bool writeShot(const std::string& path);

private:
    void followKeepAwake();

    rt::Runtime& runtime_;
    SdlWindow& window_;
    rt::Renderer renderer_;
    rt::DamageTracker damage_;
    // Pictures of areas drawn lately: a looping animation draws each of its pictures once.
    rt::AreaPictures pictures_;
    std::vector<rt::Rect> lastAreas_;
    std::uint64_t drawn_ = 0;
    bool screenSaverOff_ = false;
};

} // namespace app
