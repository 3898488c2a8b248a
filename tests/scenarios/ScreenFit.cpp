/*
 * Measures the display tree in stage pixels to tell which objects take a tap, which of those
 * overlap and which story texts run off the sides. tappables collects candidates from main
 * downwards, cuts their bounds to the screen and keeps those a trial point reaches; overlapsOf
 * then compares that list pair by pair, using the names nameOf built. storyTextsBeyondSides walks
 * the story on its own and measures each text through inkOnStage. The bounds are snapshots, so
 * they must be taken again once something on the screen has moved.
 */
#include "ScreenFit.h"

#include "app/StepTargets.h"
#include "runtime/render/PngCodec.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/TextLayoutCache.h"
#include "runtime/scene/Input.h"
#include "shell/Main.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace scenario {
namespace {

rt::Rect screenOf(ChildSenses& senses)
{
    return {0, 0, static_cast<double>(senses.host().screenWidth()), static_cast<double>(senses.host().screenHeight())};
}

// Objects listening for taps whose own pointer is on and above which every container lets the
// pointer through; hidden subtrees are passed by.
void candidates(const rt::DisplayObjectPtr& o, bool pointerThrough, std::vector<rt::DisplayObjectPtr>& out)
{
    if (!o->visible())
        return;
    if (pointerThrough && o->mouseEnabled() && listensForTaps(*o))
        out.push_back(o);
    // A container that bars the pointer from its children bars all its descendants, because the
    // false is handed down. Its own mouseEnabled does not matter to them: a container that takes
    // no taps itself can still hold objects that do.
    if (const auto* c = o->asContainer())
        for (const auto& kid : c->children())
            candidates(kid, pointerThrough && c->mouseChildren(), out);
}

std::string px(double v) { return std::to_string(static_cast<long long>(std::lround(v))); }

} // namespace

bool listensForTaps(const rt::DisplayObject& o)
{
    for (const char* type : {rt::PointerEvent::CLICK, rt::PointerEvent::MOUSE_DOWN, rt::PointerEvent::MOUSE_UP,
                             rt::PointerEvent::TOUCH_BEGIN, rt::PointerEvent::TOUCH_END})
        if (o.hasEventListener(type))
            return true;
    return false;
}

std::string nameOf(ChildSenses& senses, const rt::DisplayObject& o)
{
    const auto& main = senses.host().main();
    std::vector<std::pair<std::string, rt::DisplayObjectPtr>> labels;
    if (main)
        labels = app::stepTargets(*main);
    std::string name;
    // Climbs from the object towards main, putting each name in front. A labelled ancestor ends
    // the climb and its label replaces everything above: an unnamed object in "btn" inside the
    // step labelled "@step" becomes "@step.btn.-".
    for (const rt::DisplayObject* at = &o; at && at != main.get();) {
        std::string part = at->name().empty() ? "-" : at->name();
        bool labelled = false;
        for (const auto& [label, object] : labels)
            if (object.get() == at) {
                part = label;
                labelled = true;
                break;
            }
        name = name.empty() ? part : part + "." + name;
        if (labelled)
            break;
        auto parent = at->parent();
        at = parent.get();
    }
    return name;
}

std::vector<Tappable> tappables(ChildSenses& senses)
{
    std::vector<Tappable> out;
    const auto& main = senses.host().main();
    // An empty list can therefore also mean that main is missing or hidden, not just that nothing
    // on it takes a tap.
    if (!main || !main->shown())
        return out;
    std::vector<rt::DisplayObjectPtr> found;
    for (const auto& kid : main->children())
        candidates(kid, main->mouseChildren(), found);
    const rt::Rect screen = screenOf(senses);
    for (const auto& o : found) {
        // Cutting to the screen first keeps the trial points below on the visible part; an object
        // wholly outside has nothing left and is dropped.
        const rt::Rect b = o->stageBounds().intersected(screen);
        if (b.isEmpty())
            continue;
        // A tap on some point of a 3 x 3 grid over it lands on it.
        bool reached = false;
        // The points lie at 1/6, 1/2 and 5/6 of each side, so a width of 60 is tried at 10, 30 and
        // 50. An object covered in the middle still counts if one of the outer points is free.
        for (int i = 0; i < 3 && !reached; ++i)
            for (int j = 0; j < 3 && !reached; ++j)
                reached = senses.tapReaches(*o, {b.x + b.width * (1 + 2 * i) / 6, b.y + b.height * (1 + 2 * j) / 6});
        if (reached)
            out.push_back({o, nameOf(senses, *o), b});
    }
    return out;
}

rt::Rect overlapOf(const rt::Rect& a, const rt::Rect& b) { return a.intersected(b); }

std::vector<std::string> overlapsOf(const std::vector<Tappable>& tappables, double slack)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < tappables.size(); ++i)
        for (std::size_t j = i + 1; j < tappables.size(); ++j) {
            const Tappable &a = tappables[i], &b = tappables[j];
            const auto* ac = a.object->asContainer();
            const auto* bc = b.object->asContainer();
            // A container and an object inside it share an area by nature, so such a pair is no
            // overlap.
            if ((ac && ac->contains(*b.object)) || (bc && bc->contains(*a.object)))
                continue;
            const rt::Rect o = overlapOf(a.bounds, b.bounds);
            // Both sides must exceed the slack: with the default of 0.5, objects that merely share
            // an edge, or overlap by 32 x 0.4 pixels, are not reported.
            if (o.width > slack && o.height > slack)
                out.push_back(a.name + " and " + b.name + " overlap by " + px(o.width) + " x " + px(o.height) + " px");
        }
    return out;
}

rt::Rect inkOnStage(const rt::TextField& field)
{
    static rt::TextLayoutCache cache;
    PangoLayout* layout = cache.layout(field, true);
    if (!layout)
        return {};
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    // Pango measures the ink from the layout's own origin; adding the gutter moves it into the
    // field's coordinates. The cut to the field's box has to come before the mapping to the stage,
    // since localBounds is in those coordinates too.
    const double g = rt::TextLayoutCache::kGutter;
    const rt::Rect local = rt::Rect{ink.x + g, ink.y + g, double(ink.width), double(ink.height)}.intersected(
        field.localBounds());
    if (local.isEmpty())
        return {};
    return field.concatenatedMatrix().mapRect(local);
}

std::vector<TextBeyond> storyTextsBeyondSides(ChildSenses& senses)
{
    std::vector<TextBeyond> out;
    const auto& main = senses.host().main();
    if (!main)
        return out;
    auto story = main->fields().obj_DisplayObject;
    if (!story || !story->shown())
        return out;
    const double width = screenOf(senses).width;
    // Every text shown in the story and not faded out, with the alpha above it.
    std::function<void(const rt::DisplayObject&, double)> walk = [&](const rt::DisplayObject& o, double alpha) {
        // Alpha multiplies on the way down: 0.1 on a container and 0.05 on its child give 0.005,
        // under the limit, so the child and all below it are skipped.
        alpha *= o.alpha();
        if (!o.visible() || alpha < 0.01)
            return;
        if (const auto* t = o.asText()) {
            const rt::Rect ink = inkOnStage(*t);
            if (ink.isEmpty())
                return;
            // Half a pixel is tolerated on either side. On a screen 1280 wide, ink from -12 to
            // 1290 gives two entries, "left" by 12 and "right" by 10.
            if (ink.x < -0.5)
                out.push_back({t->text(), "left", -ink.x});
            if (ink.right() > width + 0.5)
                out.push_back({t->text(), "right", ink.right() - width});
        }
        if (const auto* c = o.asContainer())
            for (const auto& kid : c->children())
                walk(*kid, alpha);
    };
    walk(*story, 1);
    return out;
}

// Renders the whole stage, not just main, at the host's screen size; the answer is whether the PNG
// could be written.
bool writeShot(app::AppHost& host, const std::string& file)
{
    rt::Renderer renderer;
    const rt::ImageData image = renderer.renderToImage(*host.runtime().stage(), host.screenWidth(), host.screenHeight(),
                                                       0xFFFFFFFF);
    return rt::writePng(image, file);
}

} // namespace scenario
