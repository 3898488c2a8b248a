#include "runtime/render/Renderer.h"

#include "runtime/render/DrawRules.h"
#include "runtime/render/RedrawMargin.h"
#include "runtime/render/ShapeRasterCache.h"
#include "runtime/render/TextLayoutCache.h"
#include "runtime/scene/ColorTransform.h"
#include "runtime/scene/ShapePainter.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt {

struct Renderer::Impl {
    TextLayoutCache text;
    ShapeRasterCache shapes;
    // The surface parts of a target are drawn on (see redraw), kept between frames: a fresh one
    // each frame would cost an allocation and clearing the size of the area.
    cairo_surface_t* scratch = nullptr;

    ~Impl()
    {
        if (scratch)
            cairo_surface_destroy(scratch);
    }
    // A scratch surface at least w x h.
    cairo_surface_t* scratchFor(int w, int h)
    {
        if (scratch && cairo_image_surface_get_width(scratch) >= w && cairo_image_surface_get_height(scratch) >= h)
            return scratch;
        int sw = w, sh = h;
        if (scratch) {
            sw = std::max(w, cairo_image_surface_get_width(scratch));
            sh = std::max(h, cairo_image_surface_get_height(scratch));
            cairo_surface_destroy(scratch);
        }
        scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sw, sh);
        if (cairo_surface_status(scratch) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(scratch);
            scratch = nullptr;
        }
        return scratch;
    }
};

namespace {

using draw::kAntialiasMargin;
using draw::leafBounds;
using draw::takesAlphaDirectly;
using draw::usable;

// The state of one render call.
struct Pass {
    cairo_t* cr;
    TextLayoutCache& text;
    ShapeRasterCache* shapes; // null when rasters may not be used
    bool antialias;
    Rect clip; // the target's clip extents in the caller's user space
};

void drawObject(Pass& p, const DisplayObject& o, const Matrix& m, bool asRoot);

void applyMatrix(cairo_t* cr, const Matrix& m)
{
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_transform(cr, &cm);
}

// Bounds on the target of what o paints when drawn at m, a pixel wider for antialiasing.
Rect targetBounds(const DisplayObject& o, const Matrix& m)
{
    if (!usable(m))
        return {};
    Rect r;
    const Rect own = leafBounds(o);
    if (!own.isEmpty())
        r = m.mapRect(own).grown(kAntialiasMargin);
    if (const auto* c = o.asContainer()) {
        for (const DisplayObjectPtr& child : c->children()) {
            if (child && child->visible() && child->alpha() > 0)
                r = r.united(targetBounds(*child, m * child->localMatrix()));
        }
    }
    return r;
}

void drawShape(Pass& p, const Shape& s, const Matrix& m, double alpha)
{
    if (p.shapes && needsScanConversion(s, m) && p.shapes->draw(p.cr, s, m, alpha))
        return;
    cairo_save(p.cr);
    applyMatrix(p.cr, m);
    paintShape(p.cr, s, alpha);
    cairo_restore(p.cr);
}

void drawText(Pass& p, const TextField& t, const Matrix& m, double alpha)
{
    PangoLayout* layout = p.text.layout(t, p.antialias);
    if (!layout)
        return;
    cairo_t* cr = p.cr;
    cairo_save(cr);
    applyMatrix(cr, m);
    cairo_rectangle(cr, 0, 0, t.boxWidth(), t.boxHeight());
    cairo_clip(cr);
    setSourceArgb(cr, t.color(), alpha);
    cairo_move_to(cr, TextLayoutCache::kGutter, TextLayoutCache::kGutter);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
}

void drawBitmap(Pass& p, const Bitmap& b, const Matrix& m, double alpha)
{
    const auto& img = b.image();
    if (!img || !isWellFormed(*img))
        return;
    cairo_t* cr = p.cr;
    // Cairo only reads the pixels of a source surface.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(img->pixels.data()));
    cairo_surface_t* src = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, img->width, img->height,
                                                               img->width * 4);
    cairo_save(cr);
    applyMatrix(cr, m);
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), p.antialias ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, 0, 0, img->width, img->height);
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    cairo_surface_destroy(src);
}

void drawContent(Pass& p, const DisplayObject& o, const Matrix& m, double alpha)
{
    if (!o.asContainer()) {
        const Rect bounds = leafBounds(o);
        if (bounds.isEmpty() || !m.mapRect(bounds).grown(kAntialiasMargin).intersects(p.clip))
            return;
    }
    if (const auto* s = o.asShape())
        drawShape(p, *s, m, alpha);
    else if (const auto* t = o.asText())
        drawText(p, *t, m, alpha);
    else if (const auto* b = o.asBitmap())
        drawBitmap(p, *b, m, alpha);
    else if (const auto* c = o.asContainer()) {
        for (const DisplayObjectPtr& child : c->children()) {
            if (child)
                drawObject(p, *child, m * child->localMatrix(), false);
        }
    }
}

void filterGroup(cairo_pattern_t* group, const std::vector<ColorMatrixFilter>& filters)
{
    cairo_surface_t* surface = nullptr;
    if (cairo_pattern_get_surface(group, &surface) != CAIRO_STATUS_SUCCESS || !surface)
        return;
    cairo_surface_t* img = cairo_surface_map_to_image(surface, nullptr);
    if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS &&
        cairo_image_surface_get_format(img) == CAIRO_FORMAT_ARGB32) {
        cairo_surface_flush(img);
        unsigned char* data = cairo_image_surface_get_data(img);
        const int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
        const int stride = cairo_image_surface_get_stride(img);
        for (const ColorMatrixFilter& f : filters) {
            for (int y = 0; y < h; ++y)
                applyColorMatrix(f, reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t{y} * stride),
                                 static_cast<std::size_t>(w));
        }
        cairo_surface_mark_dirty(img);
    }
    cairo_surface_unmap_image(surface, img);
}

void drawGrouped(Pass& p, const DisplayObject& o, const Matrix& m, double alpha,
                 const std::vector<ColorMatrixFilter>* filters)
{
    const Rect area = targetBounds(o, m).intersected(p.clip);
    if (area.isEmpty())
        return;
    cairo_t* cr = p.cr;
    cairo_save(cr);
    // The group covers only what the object paints, so a small filtered object stays cheap.
    const double l = std::floor(area.x), t = std::floor(area.y);
    cairo_rectangle(cr, l, t, std::ceil(area.right()) - l, std::ceil(area.bottom()) - t);
    cairo_clip(cr);
    cairo_push_group(cr);
    drawContent(p, o, m, 1.0);
    cairo_pattern_t* group = cairo_pop_group(cr);
    if (filters)
        filterGroup(group, *filters);
    cairo_set_source(cr, group);
    cairo_paint_with_alpha(cr, alpha);
    cairo_pattern_destroy(group);
    cairo_restore(cr);
}

void drawObject(Pass& p, const DisplayObject& o, const Matrix& m, bool asRoot)
{
    if (!asRoot && (!o.visible() || !(o.alpha() > 0)))
        return;
    if (!usable(m))
        return;
    const double alpha = asRoot ? 1.0 : std::min(1.0, o.alpha());
    const auto* filters = !asRoot && !o.filters().empty() ? &o.filters() : nullptr;
    // A shape kept as a raster is already one picture of all its items: the raster takes the
    // alpha as a group would, without the group.
    if (!filters && alpha < 1 && p.shapes) {
        const auto* s = o.asShape();
        if (s && needsScanConversion(*s, m) && m.mapRect(leafBounds(o)).grown(kAntialiasMargin).intersects(p.clip) &&
            p.shapes->draw(p.cr, *s, m, alpha))
            return;
    }
    if (filters || (alpha < 1 && !takesAlphaDirectly(o)))
        drawGrouped(p, o, m, alpha, filters);
    else
        drawContent(p, o, m, alpha);
}

// One pass over root, clipped to what cr's clip allows. endFrame false leaves the raster cache's
// frame open, for a frame drawn in several passes.
void run(TextLayoutCache& text, ShapeRasterCache* shapes, bool antialias, const DisplayObject& root, cairo_t* cr,
         const Matrix& base, bool asRoot, bool endFrame = true)
{
    if (!cr || cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        return;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    // Rasters are made in device pixels, so they serve only an unscaled context.
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    const bool unscaled = ctm.xx == 1 && ctm.yx == 0 && ctm.xy == 0 && ctm.yy == 1 && ctm.x0 == 0 && ctm.y0 == 0;
    Pass p{cr, text, antialias && unscaled ? shapes : nullptr, antialias, {x1, y1, x2 - x1, y2 - y1}};
    cairo_save(cr);
    cairo_set_antialias(cr, antialias ? CAIRO_ANTIALIAS_FAST : CAIRO_ANTIALIAS_NONE);
    drawObject(p, root, base, asRoot);
    cairo_restore(cr);
    if (p.shapes && endFrame)
        p.shapes->endFrame();
}

} // namespace

void drawOnImage(ImageData& image, const std::function<void(cairo_t*)>& draw)
{
    if (!isWellFormed(image))
        return;
    auto* data = reinterpret_cast<unsigned char*>(image.pixels.data());
    cairo_surface_t* s = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, image.width, image.height,
                                                             image.width * 4);
    cairo_t* cr = cairo_create(s);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    cairo_surface_destroy(s);
}

Renderer::Renderer(RenderOptions options) : options_(options), impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

void Renderer::render(const DisplayObject& root, cairo_t* cr, const Matrix& base)
{
    run(impl_->text, options_.cacheShapes ? &impl_->shapes : nullptr, options_.antialias, root, cr, base, false);
}

void Renderer::renderContent(const DisplayObject& root, cairo_t* cr, const Matrix& base)
{
    run(impl_->text, options_.cacheShapes ? &impl_->shapes : nullptr, options_.antialias, root, cr, base, true);
}

void Renderer::render(const DisplayObject& root, ImageData& target, const Matrix& base)
{
    drawOnImage(target, [&](cairo_t* cr) { render(root, cr, base); });
}

ImageData Renderer::renderToImage(const DisplayObject& root, int width, int height, std::uint32_t background)
{
    ImageData img;
    img.width = width;
    img.height = height;
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide)
        return {};
    img.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), premultiply(background));
    if (!isWellFormed(img))
        return {};
    render(root, img, root.concatenatedMatrix());
    return img;
}

void Renderer::redraw(const DisplayObject& root, cairo_t* cr, const Matrix& base, std::uint32_t background,
                      const std::vector<Rect>& areas)
{
    if (!cr || cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        return;
    ShapeRasterCache* shapes = options_.cacheShapes ? &impl_->shapes : nullptr;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    // Areas are in the target's device pixels; the surface aside serves a context that draws in them.
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    const bool identity = ctm.xx == 1 && ctm.yx == 0 && ctm.xy == 0 && ctm.yy == 1 && ctm.x0 == 0 && ctm.y0 == 0;
    const auto fill = [background](cairo_t* c) {
        cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(c, ((background >> 16) & 0xFF) / 255.0, ((background >> 8) & 0xFF) / 255.0,
                              (background & 0xFF) / 255.0, ((background >> 24) & 0xFF) / 255.0);
        cairo_paint(c);
        cairo_set_operator(c, CAIRO_OPERATOR_OVER);
    };
    const Rect all{x1, y1, x2 - x1, y2 - y1};
    const bool rasters = shapes && options_.antialias && identity;
    // One pass per area, so each culls the tree to its own rectangle.
    for (const Rect& area : areas) {
        if (area.isEmpty())
            continue;
        // Glyphs drawn under a clip that cuts through a text box can spill a pixel past the
        // clip, and antialiased edges come out otherwise where a clip cuts them, so a part of
        // the target is drawn with what it needs around it on a surface of its own and only the
        // part itself is copied in. All of the target needs no such care.
        const bool part = area.x > x1 || area.y > y1 || area.right() < x2 || area.bottom() < y2;
        const Rect drawn = part ? redrawnAround(root, base, area, all, rasters) : area;
        if (drawn.isEmpty())
            continue;
        // The scratch surface shares the target's device space from its origin on: drawing at
        // other pixel offsets rounds a transformed image's sampling otherwise.
        double dx = 0, dy = 0;
        cairo_surface_get_device_offset(cairo_get_target(cr), &dx, &dy);
        cairo_surface_t* scratch = part && identity ? impl_->scratchFor(int(std::ceil(drawn.right() + dx)),
                                                                        int(std::ceil(drawn.bottom() + dy)))
                                                    : nullptr;
        if (!scratch) {
            cairo_save(cr);
            cairo_rectangle(cr, drawn.x, drawn.y, drawn.width, drawn.height);
            cairo_clip(cr);
            if (part)
                cairo_push_group(cr);
            fill(cr);
            run(impl_->text, shapes, options_.antialias, root, cr, base, false, false);
            cairo_pattern_t* group = part ? cairo_pop_group(cr) : nullptr;
            cairo_restore(cr);
            if (group) {
                cairo_save(cr);
                cairo_rectangle(cr, area.x, area.y, area.width, area.height);
                cairo_clip(cr);
                cairo_set_source(cr, group);
                cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
                cairo_paint(cr);
                cairo_restore(cr);
                cairo_pattern_destroy(group);
            }
            continue;
        }
        cairo_surface_set_device_offset(scratch, dx, dy);
        cairo_t* aside = cairo_create(scratch);
        cairo_rectangle(aside, drawn.x, drawn.y, drawn.width, drawn.height);
        cairo_clip(aside);
        fill(aside);
        run(impl_->text, shapes, options_.antialias, root, aside, base, false, false);
        cairo_destroy(aside);
        cairo_surface_flush(scratch);
        cairo_save(cr);
        cairo_rectangle(cr, area.x, area.y, area.width, area.height);
        cairo_clip(cr);
        cairo_set_source_surface(cr, scratch, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    if (shapes)
        shapes->endFrame();
}

void Renderer::redraw(const DisplayObject& root, ImageData& target, const Matrix& base, std::uint32_t background,
                      const std::vector<Rect>& areas)
{
    drawOnImage(target, [&](cairo_t* cr) { redraw(root, cr, base, background, areas); });
}

std::size_t Renderer::cachedLayouts() const { return impl_->text.size(); }
std::size_t Renderer::cachedShapeRasters() const { return impl_->shapes.size(); }
void Renderer::clearLayoutCache() { impl_->text.clear(); }

} // namespace rt
