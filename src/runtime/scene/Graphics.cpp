// Bounds and hit tests of shapes and bitmaps, on what they paint.
//
// A shape keeps, on first use, the flattened outline of each item: curves become polylines fine
// enough (a twentieth of a unit) that a hit on the outline agrees with what the renderer fills.
// Fills use the non-zero rule with every subpath closed; strokes (round caps and joins, as
// drawn) hit within half the line width of the outline. A fill of colour alpha 0 still takes the
// pointer, as an invisible hit area should; a bitmap only where its pixels are not transparent.

#include "runtime/scene/Graphics.h"

#include "runtime/scene/ShapePainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt {

struct Subpath {
    std::vector<Point> points;
    bool closed = false;
};

struct ItemGeometry {
    Rect bounds;                  // empty: the item paints nothing
    std::vector<Subpath> outline; // filled paths and every stroked item
};

struct ShapeGeometry {
    std::vector<ItemGeometry> items; // one per ShapeItem, same order
    Rect bounds;
};

namespace {

constexpr double kTolerance = 0.05; // largest distance of a flattened curve from the true one
constexpr int kMaxSegments = 256;

bool finite(double v) { return std::isfinite(v); }

int segmentsFor(double secondDifference, double factor)
{
    if (!finite(secondDifference) || secondDifference <= 0)
        return 1;
    const double n = std::ceil(std::sqrt(factor * secondDifference / kTolerance));
    return static_cast<int>(std::clamp(n, 1.0, double(kMaxSegments)));
}

double len(double x, double y) { return std::sqrt(x * x + y * y); }

void addQuad(std::vector<Point>& out, Point p0, Point p1, Point p2)
{
    // Uniform steps bound the chord error by |p0 - 2p1 + p2| / (4 n^2).
    const int n = segmentsFor(len(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y), 0.25);
    for (int i = 1; i <= n; ++i) {
        const double t = double(i) / n, u = 1 - t;
        out.push_back({u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x, u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
    }
}

void addCubic(std::vector<Point>& out, Point p0, Point p1, Point p2, Point p3)
{
    const double dd = std::max(len(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y),
                               len(p1.x - 2 * p2.x + p3.x, p1.y - 2 * p2.y + p3.y));
    const int n = segmentsFor(dd, 0.75);
    for (int i = 1; i <= n; ++i) {
        const double t = double(i) / n, u = 1 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        out.push_back({a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
    }
}

// Subpaths of a path as the renderer builds them: a segment without a current point starts a
// new subpath where it would begin; after a close the current point is the subpath's start.
std::vector<Subpath> flattenPath(const std::vector<PathCommand>& cmds)
{
    std::vector<Subpath> subs;
    bool have = false;
    Point start, cur;
    const auto begin = [&](Point p) {
        subs.push_back({{p}, false});
        start = cur = p;
        have = true;
    };
    // A segment after a close continues from the start point in a fresh subpath.
    const auto ensureOpen = [&](Point ifNone) {
        if (!have)
            begin(ifNone);
        else if (subs.back().closed)
            begin(cur);
    };
    using Op = PathCommand::Op;
    for (const PathCommand& c : cmds) {
        switch (c.op) {
        case Op::MoveTo: begin({c.x1, c.y1}); break;
        case Op::LineTo:
            ensureOpen({c.x1, c.y1});
            cur = {c.x1, c.y1};
            subs.back().points.push_back(cur);
            break;
        case Op::QuadTo:
            ensureOpen({c.x1, c.y1});
            addQuad(subs.back().points, cur, {c.x1, c.y1}, {c.x2, c.y2});
            cur = {c.x2, c.y2};
            break;
        case Op::CubicTo:
            ensureOpen({c.x1, c.y1});
            addCubic(subs.back().points, cur, {c.x1, c.y1}, {c.x2, c.y2}, {c.x3, c.y3});
            cur = {c.x3, c.y3};
            break;
        case Op::Close:
            if (have && !subs.back().closed) {
                subs.back().closed = true;
                cur = start;
            }
            break;
        }
    }
    // A lone move paints nothing.
    std::erase_if(subs, [](const Subpath& s) { return s.points.size() < 2; });
    return subs;
}

Subpath roundedRectOutline(const Rect& r, double radius)
{
    Subpath s;
    s.closed = true;
    const double rad = std::min({radius, r.width / 2, r.height / 2});
    if (!(rad > 0)) {
        s.points = {{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}};
        return s;
    }
    const int n = segmentsFor(rad, 0.5); // chord error of an arc is about r * dt^2 / 8
    const Point centres[4] = {{r.right() - rad, r.y + rad},
                              {r.right() - rad, r.bottom() - rad},
                              {r.x + rad, r.bottom() - rad},
                              {r.x + rad, r.y + rad}};
    constexpr double pi = std::numbers::pi;
    for (int q = 0; q < 4; ++q) {
        const double a0 = -pi / 2 + q * pi / 2;
        for (int i = 0; i <= n; ++i) {
            const double a = a0 + (pi / 2) * i / n;
            s.points.push_back({centres[q].x + rad * std::cos(a), centres[q].y + rad * std::sin(a)});
        }
    }
    return s;
}

Subpath ellipseOutline(const Rect& r)
{
    Subpath s;
    s.closed = true;
    const double rx = r.width / 2, ry = r.height / 2, cx = r.x + rx, cy = r.y + ry;
    const int n = 4 * segmentsFor(std::max(rx, ry), 0.5);
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        s.points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return s;
}

Rect boundsOf(const std::vector<Subpath>& subs)
{
    bool any = false;
    double l = 0, t = 0, r = 0, b = 0;
    for (const auto& s : subs)
        for (const Point& p : s.points) {
            if (!any) {
                l = r = p.x;
                t = b = p.y;
                any = true;
            }
            l = std::min(l, p.x), r = std::max(r, p.x), t = std::min(t, p.y), b = std::max(b, p.y);
        }
    return any ? Rect{l, t, r - l, b - t} : Rect{};
}

// Bounds test that keeps the right and bottom edges, where an outline may still lie.
bool insideClosed(const Rect& b, Point p)
{
    return !b.isEmpty() && p.x >= b.x && p.x <= b.right() && p.y >= b.y && p.y <= b.bottom();
}

// A filled subpath whose points all lie on one line covers no area.
bool isFlat(const Subpath& s)
{
    const Point o = s.points.front();
    Point far = o;
    double best = 0;
    for (const Point& p : s.points)
        if (const double d = len(p.x - o.x, p.y - o.y); d > best)
            best = d, far = p;
    if (best == 0)
        return true;
    for (const Point& p : s.points) {
        const double cross = (far.x - o.x) * (p.y - o.y) - (far.y - o.y) * (p.x - o.x);
        if (std::abs(cross) > 1e-9 * best)
            return false;
    }
    return true;
}

bool allFinite(const ShapeItem& item)
{
    if (!finite(item.lineWidth) || !finite(item.cornerRadius))
        return false;
    if (item.kind != ShapeItem::Kind::Path)
        return finite(item.rect.x) && finite(item.rect.y) && finite(item.rect.width) && finite(item.rect.height);
    return std::all_of(item.path.begin(), item.path.end(), [](const PathCommand& c) {
        return finite(c.x1) && finite(c.y1) && finite(c.x2) && finite(c.y2) && finite(c.x3) && finite(c.y3);
    });
}

ItemGeometry makeItem(const ShapeItem& item)
{
    ItemGeometry g;
    if (!allFinite(item))
        return g; // paints nothing
    const bool stroked = item.lineWidth > 0;
    switch (item.kind) {
    case ShapeItem::Kind::Rect:
    case ShapeItem::Kind::Ellipse:
        if (item.rect.isEmpty())
            return g;
        if (!stroked) {
            g.bounds = item.rect;
            return g; // filled rectangles and ellipses are tested exactly
        }
        g.outline.push_back(item.kind == ShapeItem::Kind::Rect ? roundedRectOutline(item.rect, item.cornerRadius)
                                                               : ellipseOutline(item.rect));
        break;
    case ShapeItem::Kind::Path:
        g.outline = flattenPath(item.path);
        if (!stroked)
            std::erase_if(g.outline, isFlat);
        break;
    }
    if (g.outline.empty())
        return g;
    const Rect b = boundsOf(g.outline);
    g.bounds = stroked ? b.grown(item.lineWidth / 2) : b;
    return g;
}

bool inRoundedRect(const Rect& r, double radius, Point p)
{
    if (!r.contains(p.x, p.y))
        return false;
    const double rad = std::min({radius, r.width / 2, r.height / 2});
    if (!(rad > 0))
        return true;
    const double cx = std::clamp(p.x, r.x + rad, r.right() - rad);
    const double cy = std::clamp(p.y, r.y + rad, r.bottom() - rad);
    const double dx = p.x - cx, dy = p.y - cy;
    return dx * dx + dy * dy <= rad * rad;
}

bool inEllipse(const Rect& r, Point p)
{
    const double rx = r.width / 2, ry = r.height / 2;
    const double dx = (p.x - r.x - rx) / rx, dy = (p.y - r.y - ry) / ry;
    return dx * dx + dy * dy <= 1;
}

// Non-zero winding over all subpaths, each closed back to its start.
bool inFill(const std::vector<Subpath>& subs, Point p)
{
    int winding = 0;
    for (const auto& s : subs) {
        const auto& pts = s.points;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const Point a = pts[i], b = pts[(i + 1) % pts.size()];
            const double side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
            if (a.y <= p.y) {
                if (b.y > p.y && side > 0)
                    ++winding;
            } else if (b.y <= p.y && side < 0) {
                --winding;
            }
        }
    }
    return winding != 0;
}

double distanceSquaredToSegment(Point p, Point a, Point b)
{
    const double vx = b.x - a.x, vy = b.y - a.y;
    const double l2 = vx * vx + vy * vy;
    double t = l2 > 0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double dx = p.x - (a.x + t * vx), dy = p.y - (a.y + t * vy);
    return dx * dx + dy * dy;
}

bool onStroke(const std::vector<Subpath>& subs, double lineWidth, Point p)
{
    const double limit = (lineWidth / 2) * (lineWidth / 2);
    for (const auto& s : subs) {
        const auto& pts = s.points;
        const std::size_t segs = s.closed ? pts.size() : pts.size() - 1;
        for (std::size_t i = 0; i < segs; ++i)
            if (distanceSquaredToSegment(p, pts[i], pts[(i + 1) % pts.size()]) <= limit)
                return true;
    }
    return false;
}

} // namespace

const Rect& Shape::paintedBounds() const
{
    if (!hasPainted_) {
        painted_ = shapeBounds(*this);
        hasPainted_ = true;
    }
    return painted_;
}

void Shape::addRect(Rect r, std::uint32_t color, double cornerRadius)
{
    ShapeItem item;
    item.kind = ShapeItem::Kind::Rect;
    item.rect = r;
    item.cornerRadius = cornerRadius;
    item.color = color;
    addItem(std::move(item));
}

void Shape::addEllipse(Rect box, std::uint32_t color)
{
    ShapeItem item;
    item.kind = ShapeItem::Kind::Ellipse;
    item.rect = box;
    item.color = color;
    addItem(std::move(item));
}

void Shape::addPath(std::vector<PathCommand> path, std::uint32_t color, double lineWidth)
{
    ShapeItem item;
    item.kind = ShapeItem::Kind::Path;
    item.path = std::move(path);
    item.color = color;
    item.lineWidth = lineWidth;
    addItem(std::move(item));
}

const ShapeGeometry& Shape::buildGeometry() const
{
    auto g = std::make_shared<ShapeGeometry>();
    for (const ShapeItem& item : items_) {
        g->items.push_back(makeItem(item));
        g->bounds = g->bounds.united(g->items.back().bounds);
    }
    bounds_ = g->bounds;
    setHitArea(bounds_);
    geometry_ = std::move(g);
    return *geometry_;
}

Rect Shape::localBounds() const { return geometry().bounds; }

bool Shape::hitTestLocal(Point p) const
{
    const ShapeGeometry& g = geometry();
    if (!insideClosed(bounds_, p))
        return false; // most points of a search end here, so the rest stays out of this path
    return hitItems(g, p);
}

bool Shape::hitItems(const ShapeGeometry& g, Point p) const
{
    // Topmost item first; any item under the point is a hit.
    for (std::size_t i = items_.size(); i-- > 0;) {
        const ShapeItem& item = items_[i];
        const ItemGeometry& ig = g.items[i];
        if (ig.bounds.isEmpty())
            continue;
        if (!insideClosed(ig.bounds, p))
            continue;
        if (item.lineWidth > 0) {
            if (onStroke(ig.outline, item.lineWidth, p))
                return true;
            continue;
        }
        switch (item.kind) {
        case ShapeItem::Kind::Rect:
            if (inRoundedRect(item.rect, item.cornerRadius, p))
                return true;
            break;
        case ShapeItem::Kind::Ellipse:
            if (inEllipse(item.rect, p))
                return true;
            break;
        case ShapeItem::Kind::Path:
            if (inFill(ig.outline, p))
                return true;
            break;
        }
    }
    return false;
}

Rect Bitmap::localBounds() const
{
    if (!image_ || image_->width <= 0 || image_->height <= 0)
        return {};
    return {0, 0, double(image_->width), double(image_->height)};
}

bool Bitmap::hitTestLocal(Point p) const
{
    if (!image_ || image_->width <= 0 || image_->height <= 0)
        return false;
    const ImageData& img = *image_;
    if (img.pixels.size() < static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height))
        return false; // malformed image: paints nothing
    if (!(p.x >= 0 && p.y >= 0 && p.x < img.width && p.y < img.height))
        return false; // also refuses NaN
    const int px = static_cast<int>(p.x), py = static_cast<int>(p.y);
    return (img.pixel(px, py) >> 24) != 0;
}

} // namespace rt
