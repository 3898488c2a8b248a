/*
 * Decides on each call whether the window needs drawing, and hands it just the areas to redraw.
 * The damage tracker and the stored pictures live here from frame to frame, as each draw builds on
 * what earlier ones left.
 */
#include "app/desktop/DesktopFrames.h"

namespace app {

DesktopFrames::DesktopFrames(rt::Runtime& runtime, SdlWindow& window) : runtime_(runtime), window_(window) {}

DesktopFrames::~DesktopFrames()
{
    if (screenSaverOff_)
        SDL_EnableScreenSaver();
}

void DesktopFrames::followKeepAwake()
{
    const bool awake = runtime_.device().keepAwake();
    // screenSaverOff_ holds what SDL was last told, so SDL is called only on a change and the
    // destructor knows whether to undo it.
    if (awake == screenSaverOff_)
        return;
    if (awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
    screenSaverOff_ = awake;
}

bool DesktopFrames::drawIfChanged()
{
    followKeepAwake();
    const auto& stage = *runtime_.stage();
    std::vector<rt::Rect> areas = damage_.collect(stage, window_.baseFor(stage), window_.width(), window_.height());
    // The full rectangle replaces whatever collect found, even nothing.
    if (window_.needsFrame())
        areas.assign(1, rt::Rect{0, 0, double(window_.width()), double(window_.height())});
    if (areas.empty())
        return false;
    window_.present(renderer_, stage, areas, 0xFFFFFFFF, damage_, pictures_);
    lastAreas_ = std::move(areas);
    ++drawn_;
    return true;
}

bool DesktopFrames::writeShot(const std::string& path)
{
    // The capture is empty until a frame has been shown at the current window size, so the stage
    // is then rendered directly.
    rt::ImageData image = window_.capture();
    if (image.pixels.empty())
        image = renderer_.renderToImage(*runtime_.stage(), window_.width(), window_.height(), 0xFFFFFFFF);
    return rt::writePng(image, path);
}

} // namespace app
