#pragma once
// The desktop window: shows frames drawn by the shared renderer and turns the window system's
// mouse, touch, resize and close events into the runtime's input. It is an input source of the
// loop: between frames the loop waits in poll() for window events.

#include "runtime/Graphics.h"
#include "runtime/Runtime.h"

#include <SDL.h>

#include <functional>
#include <string>

namespace app {

class SdlWindow : public rt::IoSource {
public:
    SdlWindow(rt::Runtime& runtime, int width, int height, const std::string& title);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }

    void present(const rt::ImageData& frame);

    // Called when the window was resized, with the new size.
    void onResize(std::function<void(int, int)> fn) { onResize_ = std::move(fn); }
    // Called when the person closes the window.
    void onClose(std::function<void()> fn) { onClose_ = std::move(fn); }

    bool busy() const override { return false; }
    void poll(double maxWaitMs) override;

private:
    void handle(const SDL_Event& e);

    rt::Runtime& runtime_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    int textureW_ = 0, textureH_ = 0;
    std::string error_;
    std::function<void(int, int)> onResize_;
    std::function<void()> onClose_;
};

} // namespace app
