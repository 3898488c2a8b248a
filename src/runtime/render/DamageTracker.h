#pragma once
// DamageTracker: which parts of a target must be redrawn since the last frame drawn into it.
//
// Every frame it walks the tree the way the renderer draws it and keeps, for each leaf that
// paints, its box on the target and everything that decides its pixels: its matrix,
// its alpha, what it paints (DisplayObject::contentVersion), the groups and filters of its
// ancestors and the leaf drawn just before it. A leaf whose key or box changed damages its old
// and its new box, a leaf that appeared its new one, a leaf that went its old one; so a move,
// scale, rotation, show or hide, an alpha, filter or colour change, a new frame of a clip, a new
// text or image, and objects added, removed or restacked all show up without any setter having
// to report them. The boxes are rounded out to whole pixels, merged into a few rectangles, and
// turned into the whole target when that is cheaper to draw.
//
// Leaves are told apart by address between two frames; the address is a key only and is never
// followed (the content version keeps a new object at a freed one's address from matching).
//
// A container whose subtree changed nothing since the last collect (DisplayObject::changedIn)
// and that is drawn with the same matrix and groups as then gives the same leaves, so they are
// copied from the last frame instead of walking it: a frame at rest touches only the branches
// that move.

#include "runtime/base/Geometry.h"
#include "runtime/scene/DisplayObject.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace rt {

class DamageTracker {
public:
    // At most this many rectangles come out; more are merged.
    static constexpr std::size_t kMaxAreas = 4;

    // The areas of a width x height target to redraw for root drawn at base (as
    // Renderer::render would draw it), in whole pixels; empty when nothing changed. The first
    // call, a new target size and the call after reset() give the whole target.
    std::vector<Rect> collect(const DisplayObject& root, const Matrix& base, int width, int height);
    // Forgets the last frame: the next collect gives the whole target.
    void reset();

    // Everything that decides a leaf's pixels, kept as it is (not hashed) so that no change can
    // go unseen.
    struct Leaf {
        const void* object; // identity only, never dereferenced
        const void* previous;
        std::uint64_t context; // the groups and filters around it
        std::uint64_t content;
        double values[7]; // matrix and alpha
        Rect box;
        // Paints the same pixels as o, the leaf drawn before it aside.
        bool paintsAs(const Leaf& o) const;
        bool samePixels(const Leaf& o) const { return previous == o.previous && paintsAs(o); }
    };

    // The leaves of the last collected frame that paint into area, in drawing order: an area of
    // the same place whose painters paint as these has the same pixels.
    void paintersOf(const Rect& area, std::vector<Leaf>& out) const;

    // Merges rectangles until at most maxAreas remain, overlapping ones always; gives the whole
    // of `whole` when what remains covers most of it.
    static std::vector<Rect> simplify(std::vector<Rect> areas, const Rect& whole, std::size_t maxAreas = kMaxAreas);

private:
    struct Walk;

    // A container the last walk went into: where its leaves and the groups below it lie in that
    // frame's lists, and what they were walked with.
    struct Group {
        const void* object; // identity only, never dereferenced
        std::uint64_t context;
        double matrix[6];
        std::size_t leavesBegin, leavesEnd;
        std::size_t groupsEnd; // past the groups below it
    };
    // The last frame's group for `object`, which a tree that kept its order has at position i.
    const Group* lastGroupFor(const void* object, std::size_t i);

    // Finds the leaf of the last frame for `now` at position i of this frame: where the tree
    // kept its order it is at the same position, and the index is built only when it is not.
    const Leaf* lastFor(const Leaf& now, std::size_t i);

    std::vector<Leaf> last_, next_;
    std::vector<bool> kept_;
    std::unordered_map<const void*, std::size_t> lastIndex_;
    bool indexed_ = false;
    std::vector<Group> lastGroups_, nextGroups_;
    std::unordered_map<const void*, std::size_t> lastGroupIndex_;
    bool groupsIndexed_ = false;
    std::uint64_t lastPeriod_ = 0; // the change period the last collect ended
    int width_ = -1, height_ = -1;
};

} // namespace rt
