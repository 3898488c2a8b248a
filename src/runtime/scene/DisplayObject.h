#pragma once
// The display tree.
//
// Ownership runs from parent to child by shared_ptr; a child knows its parent only weakly. An
// object's transform is x, y, scaleX, scaleY and rotation (degrees) in its parent's space. Objects
// that come from a package timeline are driven by it until code sets their transform; from then
// on the timeline leaves that instance's transform alone (alpha and visibility likewise).
//
// Pointer input is found on drawn content: hitTestLocal() of a leaf answers for its own fill,
// box or opaque pixels, never for its bounding box.

#include "runtime/base/Event.h"
#include "runtime/base/Geometry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class Bitmap;
class DisplayObjectContainer;
class Shape;
class Stage;
class TextField;

struct ColorMatrixFilter {
    // Row-major 4x5 matrix over (r, g, b, a, 1) in 0..255 units, as display lists have it.
    std::array<double, 20> matrix{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    bool operator==(const ColorMatrixFilter&) const = default;
};

// Numeric properties that tweens can drive.
enum class Prop { X, Y, ScaleX, ScaleY, Rotation, Alpha };

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    // How many display objects exist right now (leak checks of long sessions).
    static std::size_t liveCount();

    virtual const char* kind() const { return "object"; }
    // This object as a container, a shape, a text or an image, or null: cheaper than a cast in
    // the walks that run every frame.
    virtual const DisplayObjectContainer* asContainer() const { return nullptr; }
    virtual const Shape* asShape() const { return nullptr; }
    virtual const TextField* asText() const { return nullptr; }
    virtual const Bitmap* asBitmap() const { return nullptr; }

    // Changes whenever what the object itself paints changes (a shape's items, a text, an image),
    // and is unique to the object, so a new object at a freed one's address never looks unchanged.
    std::uint64_t contentVersion() const { return contentVersion_; }

    // The last change period in which this object, or anything below it, changed what the tree
    // paints: its transform, alpha, visibility, filters, content or children. A walk that
    // remembers the period it last ended (endChangePeriod) can pass by every subtree whose
    // changedIn() is not later.
    std::uint64_t changedIn() const { return changedIn_; }
    // Ends the present change period and returns its number; later changes get later ones.
    static std::uint64_t endChangePeriod();

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    std::shared_ptr<DisplayObjectContainer> parent() const { return parent_.lock(); }
    // The stage this object is on, or empty when it is on no display list.
    std::shared_ptr<Stage> stage() const;
    // On the display list, and it and every ancestor visible.
    bool shown() const;
    // The top display object of this object's package (or the topmost object below the stage
    // for objects made in code); empty when the object is on no display list.
    std::shared_ptr<DisplayObject> root() const;
    bool isPackageRoot() const { return packageRoot_; }
    void markPackageRoot(bool v) { packageRoot_ = v; }

    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    void setX(double v)
    {
        scripted_ = true;
        update(x_, v);
    }
    void setY(double v)
    {
        scripted_ = true;
        update(y_, v);
    }
    void setScaleX(double v)
    {
        scripted_ = true;
        update(scaleX_, v);
    }
    void setScaleY(double v)
    {
        scripted_ = true;
        update(scaleY_, v);
    }
    void setRotation(double v)
    {
        scripted_ = true;
        update(rotation_, v);
    }
    void setAlpha(double v)
    {
        scripted_ = true;
        update(alpha_, v);
    }
    void setVisible(bool v)
    {
        scriptedVisible_ = true;
        update(visible_, v);
    }
    double get(Prop p) const;
    void set(Prop p, double v);

    // Width and height of the bounds in the parent's space; setting one changes the scale.
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);

    // Pointer enabling of the object itself (an object whose pointer is off lets a press pass
    // to what lies beneath it).
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }

    // Marked as a button: where the platform shows a pointer, it is a hand over this object and
    // over what lies inside it, while they take the pointer. A mark only; input is unchanged.
    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool v) { buttonMode_ = v; }

    const std::vector<ColorMatrixFilter>& filters() const { return filters_; }
    void setFilters(std::vector<ColorMatrixFilter> f)
    {
        if (f != filters_) {
            filters_ = std::move(f);
            changed();
        }
    }

    Matrix localMatrix() const;
    // Maps a point of the parent's space into this object's space; false when the transform is
    // flat and cannot be undone. The pointer search calls it for every object it passes.
    bool parentToLocal(Point p, Point& out) const
    {
        if (rotation_ != 0 || scaleX_ == 0 || scaleY_ == 0)
            return parentToLocalTransformed(p, out);
        out = {(p.x - x_) / scaleX_, (p.y - y_) / scaleY_};
        return true;
    }
    // Product of the local matrices from this object up to the stage (or to the topmost ancestor).
    Matrix concatenatedMatrix() const;
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;

    // Bounds of the drawn content of this object and its children in its own space
    // (empty rectangle at 0,0 when nothing is drawn).
    virtual Rect localBounds() const { return {}; }
    // Bounds in the space of another object (which may be anywhere in the tree).
    Rect getBounds(const DisplayObject& targetSpace) const;
    Rect stageBounds() const;
    // Bounding-box overlap in stage space; zero area never overlaps.
    bool hitTestObject(const DisplayObject& other) const;
    // Is the stage point on this object's drawn content (or its children's)?
    bool hitTestPoint(double stageX, double stageY) const;
    // Point in local space on own drawn content (leaves override).
    virtual bool hitTestLocal(Point) const { return false; }
    // Whether the object can be a pointer target itself. Shapes and bitmaps cannot: they are
    // drawn content of their container, which becomes the target for a press on them.
    bool interactive() const { return interactive_; }
    // False only when the point is surely not on the object's own content (see setHitArea).
    bool mayHitLocal(Point p) const
    {
        return !hasHitArea_ || (!hitArea_.isEmpty() && p.x >= hitArea_.x && p.x <= hitArea_.right() &&
                                p.y >= hitArea_.y && p.y <= hitArea_.bottom());
    }

    // The innermost pointer-taking object under a point given in this object's local space.
    virtual std::shared_ptr<DisplayObject> objectUnderPoint(Point local, bool forPointer);

    bool dispatchEvent(Event& e) override;

    // Internal: used by containers, clips and the package loader.
    void setParentInternal(const std::shared_ptr<DisplayObjectContainer>& p) { parent_ = p; }
    void clearParentInternal() { parent_.reset(); }
    void setTimelineTransform(double x, double y, double sx, double sy, double rot, double alpha);
    void setTimelineVisible(bool v);
    bool scripted() const { return scripted_; }
    virtual void notifyStage(bool added);

protected:
    void listenersChanged(const std::string& type, bool hasAny) override;
    // Kinds that are drawn content only (shapes, bitmaps) turn this off when they are made.
    void setInteractive(bool v) { interactive_ = v; }
    // Leaves call this when what they paint changes (see contentVersion).
    void contentChanged();
    // Stamps this object and its ancestors with the present change period (see changedIn).
    void changed();
    // A leaf that knows the local area outside which hitTestLocal() is always false can say so;
    // the pointer search then passes it by without a call. Cleared when the content changes.
    void setHitArea(const Rect& r) const
    {
        hitArea_ = r;
        hasHitArea_ = true;
    }
    void clearHitArea() const { hasHitArea_ = false; }

private:
    bool parentToLocalTransformed(Point p, Point& out) const;
    void refreshTrig() const;
    // Setting a value to what it is changes nothing on screen; a clip's timeline does it every
    // frame. A NaN never compares equal, so it always counts as a change.
    template <class T>
    void update(T& field, T v)
    {
        if (!(field == v)) {
            field = v;
            changed();
        }
    }

    // What the pointer search reads comes first, to share a cache line.
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    bool interactive_ = true;
    mutable bool hasHitArea_ = false;
    mutable Rect hitArea_;
    bool packageRoot_ = false;
    bool scripted_ = false;
    bool scriptedVisible_ = false;
    bool buttonMode_ = false;
    // Cosine and sine of the rotation they were computed for, so a rotated object pays for them
    // only when its rotation changes.
    mutable double trigFor_ = 0, cos_ = 1, sin_ = 0;
    std::uint64_t contentVersion_ = 0;
    std::uint64_t changedIn_ = 0;
    std::string name_;
    std::weak_ptr<DisplayObjectContainer> parent_;
    std::vector<ColorMatrixFilter> filters_;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

class DisplayObjectContainer : public DisplayObject {
public:
    const char* kind() const override { return "container"; }
    const DisplayObjectContainer* asContainer() const override { return this; }

    // Adds on top; a child that is already here is raised to the top. A child of another
    // parent is moved. Adding an object to itself or to its own descendant is refused.
    DisplayObjectPtr addChild(const DisplayObjectPtr& child);
    DisplayObjectPtr addChildAt(const DisplayObjectPtr& child, std::size_t index);
    // Removing an object that is not a child does nothing and returns empty.
    DisplayObjectPtr removeChild(const DisplayObjectPtr& child);
    DisplayObjectPtr removeChildAt(std::size_t index);
    void removeChildren();
    bool contains(const DisplayObject& o) const; // o is this or a descendant
    std::size_t numChildren() const { return children_.size(); }
    DisplayObjectPtr getChildAt(std::size_t index) const;
    DisplayObjectPtr getChildByName(const std::string& name) const;
    // "a.b.c": child a, its child b, its child c; empty when any step is missing.
    DisplayObjectPtr childByPath(const std::string& dottedPath) const;
    std::ptrdiff_t getChildIndex(const DisplayObject& child) const;
    void setChildIndex(const DisplayObjectPtr& child, std::size_t index);
    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    // Pointer enabling of the children, separately from the object's own.
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    Rect localBounds() const override;
    DisplayObjectPtr objectUnderPoint(Point local, bool forPointer) override;
    void notifyStage(bool added) override;

protected:
    // Inserting without the raise-to-top rule, for timelines.
    void insertChildInternal(const DisplayObjectPtr& child, std::size_t index);

private:
    std::vector<DisplayObjectPtr> children_;
    bool mouseChildren_ = true;
};

using ContainerPtr = std::shared_ptr<DisplayObjectContainer>;

// Helpers that look a child up and cast it; empty when missing or of another kind.
template <class T>
std::shared_ptr<T> childAs(const DisplayObjectContainer& parent, const std::string& dottedPath)
{
    return std::dynamic_pointer_cast<T>(parent.childByPath(dottedPath));
}

class Runtime;

// Shows or hides the child at dottedPath; nothing when it is missing.
void setVisible(const DisplayObjectContainer& parent, const std::string& dottedPath, bool visible);

// The name of the display object an event is at; empty when it is at something else.
std::string nameOf(const Event& e);

class Stage : public DisplayObjectContainer {
public:
    const char* kind() const override { return "stage"; }
    // The runtime whose display this is; null for a stage made on its own.
    Runtime* runtime() const { return runtime_; }
    double stageWidth() const { return width_; }
    double stageHeight() const { return height_; }
    void setStageSize(double w, double h)
    {
        width_ = w;
        height_ = h;
    }

private:
    friend class Runtime;
    Runtime* runtime_ = nullptr; // set and cleared by the runtime that owns this stage
    double width_ = 1334;
    double height_ = 750;
};

} // namespace rt
