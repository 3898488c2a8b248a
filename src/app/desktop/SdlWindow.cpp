#include "app/desktop/SdlWindow.h"

#include "runtime/base/Trace.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace app {
namespace {

// Formats whose pixels are Cairo's ARGB32 words as they stand (the alpha byte unused or opaque).
bool cairoCompatible(const SDL_Surface& s)
{
    const Uint32 f = s.format->format;
    return (f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888) && s.pitch % 4 == 0 && s.w > 0 && s.h > 0;
}

} // namespace

SdlWindow::SdlWindow(rt::Runtime& runtime, int screenWidth, int screenHeight, const std::string& title, bool fitDisplay)
    : runtime_(runtime)
{
    // Touches and the mouse are told apart here: no mouse events made up from touches, nor back.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The frame is made in main memory; handing it to the window system as it is beats an
    // upload to a GPU texture (and a software GL stack where there is no GPU).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A child's first tap on an inactive window must count.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Whether the screen may blank is the app's keep-awake call, not SDL's default.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        return;
    }
    videoUp_ = true;
    // Without a display SDL falls back to drivers that show nothing; a window nobody can see is
    // no window, unless one was asked for by name (tests, benchmarks).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    for (const char* invisible : {"offscreen", "dummy", "evdev"}) {
        if (driver && SDL_strcasecmp(driver, invisible) == 0 && !(asked && SDL_strcasecmp(asked, driver) == 0)) {
            error_ = std::string("cannot open a window: no display (only SDL's ") + driver + " video driver)";
            return;
        }
    }

    // A screen larger than the display is shown smaller, as a whole, rather than cut off.
    SDL_Rect usable{};
    if (fitDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // The usable area leaves out panels, not the window's own title bar.
        const int titleBar = 32;
        const double fit = std::min(double(usable.w) / screenWidth, double(usable.h - titleBar) / screenHeight);
        if (fit > 0 && fit < 1)
            scale_ = fit;
    }
    width_ = std::max(1, static_cast<int>(std::lround(screenWidth * scale_)));
    height_ = std::max(1, static_cast<int>(std::lround(screenHeight * scale_)));
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_,
                               SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!window_) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        return;
    }
    if (scale_ != 1)
        rt::trace("window: the screen is shown at " + std::to_string(std::lround(scale_ * 100)) +
                  "% to fit the display");
}

SdlWindow::~SdlWindow()
{
    if (window_)
        SDL_DestroyWindow(window_);
    if (videoUp_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::present(rt::Renderer& renderer, const rt::DisplayObject& root, std::uint32_t background)
{
    present(renderer, root, {rt::Rect{0, 0, double(width_), double(height_)}}, background);
}

rt::Matrix SdlWindow::baseFor(const rt::DisplayObject& root) const
{
    return rt::Matrix::scaling(scale_, scale_) * root.concatenatedMatrix();
}

void SdlWindow::present(rt::Renderer& renderer, const rt::DisplayObject& root, const std::vector<rt::Rect>& areas,
                        std::uint32_t background)
{
    draw(renderer, root, areas, background, nullptr, nullptr);
}

void SdlWindow::present(rt::Renderer& renderer, const rt::DisplayObject& root, const std::vector<rt::Rect>& areas,
                        std::uint32_t background, const rt::DamageTracker& damage, rt::AreaPictures& pictures)
{
    draw(renderer, root, areas, background, &damage, &pictures);
}

void SdlWindow::draw(rt::Renderer& renderer, const rt::DisplayObject& root, const std::vector<rt::Rect>& areas,
                     std::uint32_t background, const rt::DamageTracker* damage, rt::AreaPictures* pictures)
{
    if (!window_)
        return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) {
        rt::trace(std::string("window: nothing to draw on: ") + SDL_GetError());
        return;
    }
    if (surface->w <= 0 || surface->h <= 0)
        return;
    // What the window system is handed: the areas, inside the surface, in whole pixels.
    std::vector<SDL_Rect> rects;
    const bool whole = !shown_;
    for (const rt::Rect& a : whole ? std::vector<rt::Rect>{{0, 0, double(surface->w), double(surface->h)}} : areas) {
        const int l = std::clamp(static_cast<int>(std::floor(a.x)), 0, surface->w);
        const int t = std::clamp(static_cast<int>(std::floor(a.y)), 0, surface->h);
        const int r = std::clamp(static_cast<int>(std::ceil(a.right())), 0, surface->w);
        const int b = std::clamp(static_cast<int>(std::ceil(a.bottom())), 0, surface->h);
        if (r > l && b > t)
            rects.push_back({l, t, r - l, b - t});
    }
    if (rects.empty())
        return;
    std::vector<rt::Rect> clips;
    for (const SDL_Rect& r : rects)
        clips.push_back({double(r.x), double(r.y), double(r.w), double(r.h)});
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return;
    const rt::Matrix base = baseFor(root);
    if (cairoCompatible(*surface)) {
        cairo_surface_t* target = cairo_image_surface_create_for_data(static_cast<unsigned char*>(surface->pixels),
                                                                      CAIRO_FORMAT_ARGB32, surface->w, surface->h,
                                                                      surface->pitch);
        cairo_t* cr = cairo_create(target);
        if (damage && pictures && !whole)
            pictures->redraw(renderer, root, cr, static_cast<unsigned char*>(surface->pixels), surface->pitch, base,
                             background | 0xFF000000u, clips, *damage);
        else
            renderer.redraw(root, cr, base, background | 0xFF000000u, clips);
        cairo_destroy(cr);
        cairo_surface_flush(target);
        cairo_surface_destroy(target);
    } else {
        // Another pixel layout: draw the whole frame aside, then let SDL convert it.
        rt::ImageData frame;
        frame.width = surface->w;
        frame.height = surface->h;
        frame.pixels.resize(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height));
        renderer.redraw(root, frame, base, background | 0xFF000000u,
                        {{0, 0, double(frame.width), double(frame.height)}});
        SDL_ConvertPixels(frame.width, frame.height, SDL_PIXELFORMAT_ARGB8888, frame.pixels.data(), frame.width * 4,
                          surface->format->format, surface->pixels, surface->pitch);
        rects.assign(1, SDL_Rect{0, 0, surface->w, surface->h});
    }
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    shown_ = true;
    needsFrame_ = false;
}

rt::ImageData SdlWindow::capture()
{
    rt::ImageData out;
    SDL_Surface* surface = window_ && shown_ ? SDL_GetWindowSurface(window_) : nullptr;
    if (!surface || surface->w <= 0 || surface->h <= 0)
        return out;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return out;
    out.width = surface->w;
    out.height = surface->h;
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    SDL_ConvertPixels(out.width, out.height, surface->format->format, surface->pixels, surface->pitch,
                      SDL_PIXELFORMAT_ARGB8888, out.pixels.data(), out.width * 4);
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    for (auto& p : out.pixels)
        p |= 0xFF000000u; // the window is opaque, whatever its unused byte holds
    return out;
}

void SdlWindow::poll(double maxWaitMs)
{
    SDL_Event e;
    // The loop asks for the whole wait up to its next due time; waking sooner costs a round of
    // the event queue for nothing.
    const int wait = static_cast<int>(std::clamp(std::ceil(maxWaitMs), 0.0, 1000.0));
    if (SDL_WaitEventTimeout(&e, wait) == 0)
        return;
    handle(e);
    while (SDL_PollEvent(&e))
        handle(e);
}

void SdlWindow::pointer(rt::PointerInput::Kind kind, double windowX, double windowY, int touchId)
{
    runtime_.queueInput({kind, windowX / scale_, windowY / scale_, touchId});
}

int SdlWindow::fingerId(SDL_FingerID finger, bool down)
{
    if (auto it = fingers_.find(finger); it != fingers_.end())
        return it->second;
    if (!down)
        return -1; // a finger that went down before we looked
    // The first finger of a gesture is the primary touch, which also acts as the mouse (id 0);
    // the others get the smallest free id from 1.
    int id = 0;
    if (!fingers_.empty() || mouseDown_) {
        id = 1;
        while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; }))
            ++id;
    }
    fingers_[finger] = id;
    return id;
}

void SdlWindow::forgetFinger(SDL_FingerID finger) { fingers_.erase(finger); }

void SdlWindow::handle(const SDL_Event& e)
{
    using Kind = rt::PointerInput::Kind;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
            mouseDown_ = true;
            pointer(Kind::Down, e.button.x, e.button.y, 0);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && mouseDown_) {
            mouseDown_ = false;
            pointer(Kind::Up, e.button.x, e.button.y, 0);
        }
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            pointer(Kind::Move, e.motion.x, e.motion.y, 0);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const int id = fingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0)
            break;
        const Kind kind = e.type == SDL_FINGERDOWN ? Kind::Down : e.type == SDL_FINGERUP ? Kind::Up : Kind::Move;
        // Finger positions come as fractions of the window.
        pointer(kind, e.tfinger.x * width_, e.tfinger.y * height_, id);
        if (e.type == SDL_FINGERUP)
            forgetFinger(e.tfinger.fingerId);
        break;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && (e.window.data1 != width_ || e.window.data2 != height_)) {
            width_ = std::max(1, e.window.data1);
            height_ = std::max(1, e.window.data2);
            // The old pixels went with the old size; the next frame is drawn whatever changed.
            shown_ = false;
            needsFrame_ = true;
            runtime_.requestFrame();
            if (onResize_)
                onResize_(std::max(1, static_cast<int>(std::lround(width_ / scale_))),
                          std::max(1, static_cast<int>(std::lround(height_ / scale_))));
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            if (shown_) {
                SDL_UpdateWindowSurface(window_);
            } else {
                needsFrame_ = true;
                runtime_.requestFrame();
            }
        }
        break;
    case SDL_QUIT:
        if (onClose_)
            onClose_();
        break;
    default: break;
    }
}

} // namespace app
