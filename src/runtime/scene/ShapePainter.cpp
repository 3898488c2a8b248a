/*
 * Turns the items of a shape into Cairo paths, one item at a time, and fills or strokes each
 * before the next is built. Anonymous helpers add the geometry to the context's path and leave
 * colour and drawing to paintShape. The bounds functions work from the same item data without a
 * Cairo context, so their tests for empty boxes and line widths must stay in step with those of
 * the painter.
 */
#include "runtime/scene/ShapePainter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt {
namespace {

void roundedRect(cairo_t* cr, const Rect& r, double radius)
{
    // The radius is cut to half the shorter side so that opposite corners cannot overlap: a 100 by
    // 20 box with radius 30 gets 10, which makes its ends half circles. A zero, negative or NaN
    // radius fails the test below and gives a plain rectangle.
    const double rad = std::min({radius, r.width / 2, r.height / 2});
    if (!(rad > 0)) {
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        return;
    }
    constexpr double pi = std::numbers::pi;
    // Without a new subpath, cairo_arc would first draw a line from any current point to the first
    // corner.
    cairo_new_sub_path(cr);
    // Only the corners are drawn: cairo_arc joins each one to the end of the last with a straight
    // line, which makes the sides.
    cairo_arc(cr, r.right() - rad, r.y + rad, rad, -pi / 2, 0);
    cairo_arc(cr, r.right() - rad, r.bottom() - rad, rad, 0, pi / 2);
    cairo_arc(cr, r.x + rad, r.bottom() - rad, rad, pi / 2, pi);
    cairo_arc(cr, r.x + rad, r.y + rad, rad, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, const Rect& r)
{
    // Four cubic quarters; no scaled arc, so a flat box never needs a singular matrix.
    constexpr double k = 0.5522847498307936;
    const double cx = r.x + r.width / 2, cy = r.y + r.height / 2, rx = r.width / 2, ry = r.height / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx + rx, cy);
    cairo_curve_to(cr, cx + rx, cy + k * ry, cx + k * rx, cy + ry, cx, cy + ry);
    cairo_curve_to(cr, cx - k * rx, cy + ry, cx - rx, cy + k * ry, cx - rx, cy);
    cairo_curve_to(cr, cx - rx, cy - k * ry, cx - k * rx, cy - ry, cx, cy - ry);
    cairo_curve_to(cr, cx + k * rx, cy - ry, cx + rx, cy - k * ry, cx + rx, cy);
    cairo_close_path(cr);
}

void path(cairo_t* cr, const std::vector<PathCommand>& cmds)
{
    // A segment with no current point starts a new subpath where it would begin, as cairo does.
    bool have = false;
    // (cx, cy) follows Cairo's current point, which QuadTo needs for its conversion; (sx, sy) is
    // the start of the subpath, where Close returns to.
    double cx = 0, cy = 0, sx = 0, sy = 0;
    for (const PathCommand& c : cmds) {
        switch (c.op) {
        case PathCommand::Op::MoveTo:
            cairo_move_to(cr, c.x1, c.y1);
            cx = sx = c.x1;
            cy = sy = c.y1;
            have = true;
            break;
        case PathCommand::Op::LineTo:
            if (!have) {
                cairo_move_to(cr, c.x1, c.y1);
                sx = c.x1;
                sy = c.y1;
                have = true;
            }
            cairo_line_to(cr, c.x1, c.y1);
            cx = c.x1;
            cy = c.y1;
            break;
        case PathCommand::Op::QuadTo:
            if (!have) {
                cairo_move_to(cr, c.x1, c.y1);
                cx = sx = c.x1;
                cy = sy = c.y1;
                have = true;
            }
            // Cairo has only cubic curves, so both control points lie two thirds of the way from
            // an end to the quadratic's control point. From (0,0) by (3,3) to (6,0) they become
            // (2,2) and (4,2).
            cairo_curve_to(cr, cx + 2.0 / 3 * (c.x1 - cx), cy + 2.0 / 3 * (c.y1 - cy), c.x2 + 2.0 / 3 * (c.x1 - c.x2),
                           c.y2 + 2.0 / 3 * (c.y1 - c.y2), c.x2, c.y2);
            cx = c.x2;
            cy = c.y2;
            break;
        case PathCommand::Op::CubicTo:
            if (!have) {
                cairo_move_to(cr, c.x1, c.y1);
                sx = c.x1;
                sy = c.y1;
                have = true;
            }
            cairo_curve_to(cr, c.x1, c.y1, c.x2, c.y2, c.x3, c.y3);
            cx = c.x3;
            cy = c.y3;
            break;
        case PathCommand::Op::Close:
            if (have) {
                cairo_close_path(cr);
                // The subpath's start is the current point after closing, so a segment that
                // follows without a MoveTo begins there; have stays true for it.
                cx = sx;
                cy = sy;
            }
            break;
        }
    }
}

} // namespace

void setSourceArgb(cairo_t* cr, std::uint32_t argb, double alpha)
{
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                          (argb >> 24) / 255.0 * alpha);
}

// Control points count as if they were on the curve, so path bounds may be larger than the curve
// but never cut it: the quadratic (0,0), (3,3), (6,0) gets height 3 though it reaches only 1.5.
Rect shapeItemBounds(const ShapeItem& item)
{
    Rect r;
    if (item.kind == ShapeItem::Kind::Path) {
        bool any = false;
        double l = 0, t = 0, rr = 0, b = 0;
        const auto add = [&](double x, double y) {
            // The first point seeds the box; otherwise a path far from the origin would have
            // bounds stretched to (0,0).
            if (!any) {
                l = rr = x;
                t = b = y;
                any = true;
            }
            l = std::min(l, x);
            rr = std::max(rr, x);
            t = std::min(t, y);
            b = std::max(b, y);
        };
        for (const PathCommand& c : item.path) {
            switch (c.op) {
            case PathCommand::Op::CubicTo: add(c.x3, c.y3); [[fallthrough]];
            case PathCommand::Op::QuadTo: add(c.x2, c.y2); [[fallthrough]];
            case PathCommand::Op::MoveTo:
            case PathCommand::Op::LineTo: add(c.x1, c.y1); break;
            case PathCommand::Op::Close: break;
            }
        }
        // A flat path still has a stroke; keep a sliver so it is not dropped as empty.
        r = any ? Rect{l, t, std::max(rr - l, 1e-9), std::max(b - t, 1e-9)} : Rect{};
        // Leaves before the stroke is added, so a path without points stays empty whatever its
        // line width.
        if (!any)
            return r;
    } else {
        r = item.rect;
        if (r.isEmpty())
            return {};
    }
    if (!(item.lineWidth > 0))
        return r;
    const double h = item.lineWidth / 2;
    return {r.x - h, r.y - h, r.width + item.lineWidth, r.height + item.lineWidth};
}

Rect shapeBounds(const Shape& shape)
{
    Rect r;
    for (const ShapeItem& item : shape.items())
        r = r.united(shapeItemBounds(item));
    return r;
}

bool needsScanConversion(const Shape& shape, const Matrix& m)
{
    if (m.b != 0 || m.c != 0)
        return true;
    // One such item is enough; a shape without items gives false.
    return std::any_of(shape.items().begin(), shape.items().end(), [](const ShapeItem& i) {
        return i.kind != ShapeItem::Kind::Rect || i.cornerRadius > 0 || i.lineWidth > 0;
    });
}

void paintShape(cairo_t* cr, const Shape& s, double alpha)
{
    cairo_save(cr);
    for (const ShapeItem& item : s.items()) {
        // Skipped before its path is built, so no geometry is left over for the next item. A NaN
        // width is not above 0 and is filled, as shapeItemBounds assumes.
        if (item.lineWidth > 0 && !std::isfinite(item.lineWidth))
            continue;
        switch (item.kind) {
        case ShapeItem::Kind::Rect:
            if (!item.rect.isEmpty())
                roundedRect(cr, item.rect, item.cornerRadius);
            break;
        case ShapeItem::Kind::Ellipse:
            if (!item.rect.isEmpty())
                ellipse(cr, item.rect);
            break;
        case ShapeItem::Kind::Path: path(cr, item.path); break;
        }
        setSourceArgb(cr, item.color, alpha);
        if (item.lineWidth > 0) {
            cairo_set_line_width(cr, item.lineWidth);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        } else {
            // Under this rule an inner subpath cuts a hole only if it runs against the outer one.
            // Filling, like stroking, also clears the path, so the next item starts afresh.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

} // namespace rt
