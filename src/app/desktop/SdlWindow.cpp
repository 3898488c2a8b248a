#include "app/desktop/SdlWindow.h"

#include "runtime/Trace.h"

#include <algorithm>
#include <cmath>

namespace app {

SdlWindow::SdlWindow(rt::Runtime& runtime, int width, int height, const std::string& title)
    : runtime_(runtime), width_(width), height_(height)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        return;
    }
    // Touch and mouse are told apart by us: no synthetic mouse events from touches and back.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!window_) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        return;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_)
        error_ = std::string("cannot draw in the window: ") + SDL_GetError();
}

SdlWindow::~SdlWindow()
{
    if (texture_)
        SDL_DestroyTexture(texture_);
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (window_)
        SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::present(const rt::ImageData& frame)
{
    if (!renderer_ || frame.width <= 0 || frame.height <= 0)
        return;
    if (!texture_ || textureW_ != frame.width || textureH_ != frame.height) {
        if (texture_)
            SDL_DestroyTexture(texture_);
        // Cairo's ARGB32 is a native-endian 32-bit ARGB word, which is SDL's ARGB8888.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, frame.width,
                                     frame.height);
        textureW_ = frame.width;
        textureH_ = frame.height;
    }
    if (!texture_)
        return;
    SDL_UpdateTexture(texture_, nullptr, frame.pixels.data(), frame.width * 4);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

void SdlWindow::poll(double maxWaitMs)
{
    SDL_Event e;
    const int wait = static_cast<int>(std::clamp(std::ceil(maxWaitMs), 0.0, 100.0));
    if (SDL_WaitEventTimeout(&e, wait) == 0)
        return;
    handle(e);
    while (SDL_PollEvent(&e))
        handle(e);
}

void SdlWindow::handle(const SDL_Event& e)
{
    using Kind = rt::PointerInput::Kind;
    // The window shows the screen 1:1, so window pixels are stage pixels.
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT)
            runtime_.queueInput({Kind::Down, double(e.button.x), double(e.button.y), 0});
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
            runtime_.queueInput({Kind::Up, double(e.button.x), double(e.button.y), 0});
        break;
    case SDL_MOUSEMOTION:
        runtime_.queueInput({Kind::Move, double(e.motion.x), double(e.motion.y), 0});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const Kind kind = e.type == SDL_FINGERDOWN ? Kind::Down : e.type == SDL_FINGERUP ? Kind::Up : Kind::Move;
        // Finger ids start at 0 on some drivers; keep 0 for the mouse.
        const int id = static_cast<int>(e.tfinger.fingerId % 1000000) + 1;
        runtime_.queueInput({kind, e.tfinger.x * width_, e.tfinger.y * height_, id});
        break;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            width_ = e.window.data1;
            height_ = e.window.data2;
            if (onResize_)
                onResize_(width_, height_);
        }
        break;
    case SDL_QUIT:
        if (onClose_)
            onClose_();
        break;
    default:
        break;
    }
}

} // namespace app
