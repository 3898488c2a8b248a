#include "Render.h"

#include "runtime/package/Package.h"
#include "runtime/render/PngCodec.h"
#include "runtime/render/Renderer.h"
#include "runtime/scene/Clip.h"

#include <algorithm>

namespace pkgtool {

bool renderRoot(rt::Package& package, const RenderRequest& req, std::string& error)
{
    const rt::DisplayObjectPtr& root = package.root();
    if (auto clip = std::dynamic_pointer_cast<rt::Clip>(root)) {
        if (req.frame > clip->totalFrames()) {
            error = "frame " + std::to_string(req.frame) + " is past the root's last frame " +
                    std::to_string(clip->totalFrames());
            return false;
        }
        clip->gotoAndStop(req.frame);
    } else if (req.frame != 1) {
        error = "the root is a " + std::string(root->kind()) + ", which has only frame 1";
        return false;
    }
    // The app's design space of 1334 x 750 units is fitted into the image.
    double scale = std::min(req.width / 1334.0, req.height / 750.0);
    rt::ImageData image;
    image.width = req.width;
    image.height = req.height;
    image.pixels.assign(static_cast<std::size_t>(req.width) * static_cast<std::size_t>(req.height), 0xFFFFFFFFu);
    rt::Renderer renderer;
    renderer.render(*root, image, rt::Matrix::scaling(scale, scale));
    if (!rt::writePng(image, req.output)) {
        error = req.output + ": cannot be written";
        return false;
    }
    return true;
}

} // namespace pkgtool
