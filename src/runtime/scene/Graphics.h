#pragma once
// Leaf display objects: vector shapes, text fields and bitmaps. Each answers hit tests on what it
// draws: a shape on its fill (or stroke), a text field on its box, a bitmap on its opaque pixels.

#include "runtime/scene/DisplayObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {

struct PathCommand {
    enum class Op { MoveTo, LineTo, QuadTo, CubicTo, Close };
    Op op = Op::MoveTo;
    // MoveTo/LineTo use (x1, y1); QuadTo uses control (x1, y1) and end (x2, y2);
    // CubicTo uses controls (x1, y1), (x2, y2) and end (x3, y3).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
};

struct ShapeItem {
    enum class Kind { Rect, Ellipse, Path };
    Kind kind = Kind::Rect;
    Rect rect;                        // for Rect and Ellipse (the ellipse's box)
    double cornerRadius = 0;          // for Rect
    std::vector<PathCommand> path;    // for Path (filled with the non-zero rule)
    std::uint32_t color = 0xFF000000; // 0xAARRGGBB, not premultiplied
    double lineWidth = 0;             // > 0: stroked outline of that width instead of a fill
};

// Flattened outlines and bounds of a shape's items, made on first use.
struct ShapeGeometry;

class Shape : public DisplayObject {
public:
    Shape() { setInteractive(false); }
    const char* kind() const override { return "shape"; }
    const Shape* asShape() const override { return this; }
    void addItem(ShapeItem item)
    {
        items_.push_back(std::move(item));
        geometry_.reset();
        hasPainted_ = false;
        clearHitArea();
        contentChanged();
    }
    void addRect(Rect r, std::uint32_t color, double cornerRadius = 0);
    void addEllipse(Rect box, std::uint32_t color);
    void addPath(std::vector<PathCommand> path, std::uint32_t color, double lineWidth = 0);
    void clear()
    {
        items_.clear();
        geometry_.reset();
        hasPainted_ = false;
        clearHitArea();
        contentChanged();
    }
    const std::vector<ShapeItem>& items() const { return items_; }

    Rect localBounds() const override;
    bool hitTestLocal(Point p) const override;
    // Bounds of what the items paint, strokes included (shapeBounds), kept until they change.
    const Rect& paintedBounds() const;

private:
    const ShapeGeometry& geometry() const { return geometry_ ? *geometry_ : buildGeometry(); }
    const ShapeGeometry& buildGeometry() const;
    bool hitItems(const ShapeGeometry& g, Point p) const;

    std::vector<ShapeItem> items_;
    mutable std::shared_ptr<const ShapeGeometry> geometry_;
    mutable Rect bounds_; // of geometry_, kept here for the quick rejection of a hit test
    mutable Rect painted_;
    mutable bool hasPainted_ = false;
};

enum class TextAlign { Left, Center, Right };

class TextField : public DisplayObject {
public:
    const char* kind() const override { return "text"; }
    const TextField* asText() const override { return this; }
    const std::string& text() const { return text_; }
    void setText(std::string t)
    {
        if (t != text_) {
            text_ = std::move(t);
            contentChanged();
        }
    }
    double fontSize() const { return fontSize_; }
    void setFontSize(double s)
    {
        fontSize_ = s;
        contentChanged();
    }
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t c)
    {
        color_ = c;
        contentChanged();
    }
    bool bold() const { return bold_; }
    void setBold(bool b)
    {
        bold_ = b;
        contentChanged();
    }
    TextAlign align() const { return align_; }
    void setAlign(TextAlign a)
    {
        align_ = a;
        contentChanged();
    }
    // The box the text is laid out in, in local units from (0, 0).
    double boxWidth() const { return boxWidth_; }
    double boxHeight() const { return boxHeight_; }
    void setBox(double w, double h)
    {
        boxWidth_ = w;
        boxHeight_ = h;
        contentChanged();
    }

    Rect localBounds() const override { return {0, 0, boxWidth_, boxHeight_}; }
    bool hitTestLocal(Point p) const override { return localBounds().contains(p.x, p.y); }

private:
    std::string text_;
    double fontSize_ = 24;
    std::uint32_t color_ = 0xFF000000;
    bool bold_ = false;
    TextAlign align_ = TextAlign::Left;
    double boxWidth_ = 100;
    double boxHeight_ = 30;
};

// Premultiplied ARGB32 pixels, row by row, as Cairo and the bitmaps keep them.
struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

class Bitmap : public DisplayObject {
public:
    Bitmap() { setInteractive(false); }
    explicit Bitmap(std::shared_ptr<const ImageData> image) : image_(std::move(image)) { setInteractive(false); }
    const char* kind() const override { return "image"; }
    const Bitmap* asBitmap() const override { return this; }
    const std::shared_ptr<const ImageData>& image() const { return image_; }
    void setImage(std::shared_ptr<const ImageData> img)
    {
        image_ = std::move(img);
        clearHitArea();
        contentChanged();
    }

    Rect localBounds() const override;
    bool hitTestLocal(Point p) const override;

private:
    std::shared_ptr<const ImageData> image_;
};

} // namespace rt
