#pragma once
// Plain 2-D geometry for the display tree: points, rectangles and affine matrices.
// A Matrix maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty), the usual display-list convention.

#include <algorithm>
#include <optional>

namespace rt {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(const Rect&) const = default;
    bool isEmpty() const { return width <= 0 || height <= 0; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool contains(double px, double py) const { return px >= x && px < right() && py >= y && py < bottom(); }
    // Overlap of areas; a rectangle of zero area never overlaps anything.
    bool intersects(const Rect& o) const
    {
        if (isEmpty() || o.isEmpty())
            return false;
        return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }
    // Smallest rectangle holding both; an empty rectangle adds nothing.
    Rect united(const Rect& o) const;
    // The area both cover; empty when they do not overlap.
    Rect intersected(const Rect& o) const;
    // Wider by `by` on every side (an outline's half width, antialiasing's margin).
    Rect grown(double by) const { return {x - by, y - by, width + 2 * by, height + 2 * by}; }
};

struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    bool operator==(const Matrix&) const = default;
    static Matrix identity() { return {}; }
    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Scale, then rotate (degrees, clockwise on screen), then translate.
    static Matrix fromTransform(double x, double y, double scaleX, double scaleY, double rotationDeg);

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this applied after `inner`: result(p) = this(inner(p)).
    Matrix operator*(const Matrix& inner) const;
    std::optional<Matrix> inverted() const;
    // Axis-aligned bounds of a rectangle after this matrix.
    Rect mapRect(const Rect& r) const;
};

} // namespace rt
