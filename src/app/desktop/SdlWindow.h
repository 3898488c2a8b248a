#pragma once
// The desktop window: shows the stage as the shared renderer draws it and turns the window
// system's mouse, touch, resize, expose and close events into the runtime's input. It is an input
// source of the loop: between frames the loop waits in poll() for window events.
//
// The window shows the simulated screen one stage pixel to one window pixel, unless the screen
// is larger than the display: then the whole window is scaled down by one factor, the drawing
// takes the scale in its base matrix (so the renderer's shape rasters still serve) and input is
// scaled back. Frames are drawn straight into the window's own pixel buffer, with no copy and no
// GPU texture in between.

#include "runtime/render/AreaPictures.h"
#include "runtime/render/DamageTracker.h"
#include "runtime/render/Renderer.h"
#include "runtime/scene/DisplayObject.h"
#include "runtime/scene/Graphics.h"
#include "runtime/scene/Runtime.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace app {

class SdlWindow : public rt::IoSource {
public:
    // A window for a screen of screenWidth x screenHeight stage pixels; fitDisplay false keeps
    // it 1:1 even on a smaller display (an offscreen one, say).
    SdlWindow(rt::Runtime& runtime, int screenWidth, int screenHeight, const std::string& title,
              bool fitDisplay = true);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool ok() const { return window_ != nullptr && error_.empty(); }
    const std::string& error() const { return error_; }
    // Window pixels per stage pixel (1 unless the screen had to be shrunk to fit the display).
    double scale() const { return scale_; }
    // The window's size in its own pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // The window system's id of the window (0 when it has none).
    std::uint32_t windowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

    // Fills the window with background (0xAARRGGBB, opaque) and draws root at its place on the
    // stage, then shows the result.
    void present(rt::Renderer& renderer, const rt::DisplayObject& root, std::uint32_t background = 0xFFFFFFFF);
    // The same for the given areas of the window only (its pixels, from DamageTracker): only they
    // are redrawn and handed to the window system.
    void present(rt::Renderer& renderer, const rt::DisplayObject& root, const std::vector<rt::Rect>& areas,
                 std::uint32_t background = 0xFFFFFFFF);
    // The same, copying back an area's pixels from pictures when its painters (as damage, which
    // collected this frame, sees them) painted it so before, and keeping the areas it draws.
    void present(rt::Renderer& renderer, const rt::DisplayObject& root, const std::vector<rt::Rect>& areas,
                 std::uint32_t background, const rt::DamageTracker& damage, rt::AreaPictures& pictures);
    // The matrix that draws root where it is on the stage, in window pixels.
    rt::Matrix baseFor(const rt::DisplayObject& root) const;
    // True until the first frame, and again after a resize lost what the window showed.
    bool needsFrame() const { return needsFrame_; }
    // What the window shows now, opaque, in the window's pixels (empty before the first frame).
    rt::ImageData capture();

    // Called when the window was resized, with the new size in stage pixels.
    void onResize(std::function<void(int, int)> fn) { onResize_ = std::move(fn); }
    // Called when the person closes the window (or the program is asked to stop).
    void onClose(std::function<void()> fn) { onClose_ = std::move(fn); }

    bool busy() const override { return false; }
    bool wakesOnEvents() const override { return true; }
    void poll(double maxWaitMs) override;

private:
    void draw(rt::Renderer& renderer, const rt::DisplayObject& root, const std::vector<rt::Rect>& areas,
              std::uint32_t background, const rt::DamageTracker* damage, rt::AreaPictures* pictures);
    void handle(const SDL_Event& e);
    void pointer(rt::PointerInput::Kind kind, double windowX, double windowY, int touchId);
    int fingerId(SDL_FingerID finger, bool down);
    void forgetFinger(SDL_FingerID finger);

    rt::Runtime& runtime_;
    SDL_Window* window_ = nullptr;
    bool videoUp_ = false;
    double scale_ = 1;
    int width_ = 0, height_ = 0;
    bool needsFrame_ = true;
    bool shown_ = false; // a frame is in the window's buffer
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_; // fingers that are down, by the runtime's touch id
    std::string error_;
    std::function<void(int, int)> onResize_;
    std::function<void()> onClose_;
};

} // namespace app
