/*
 * Flattens the display tree into a list of painted leaves and compares it with the previous
 * frame's list to find what to redraw. collect() runs Walk, which fills next_ and nextGroups_
 * while still reading last_ and lastGroups_. It then matches leaves by object address, gathers old
 * and new boxes, and lets simplify() reduce them. The buffers may swap only after the comparison,
 * because lookups return pointers into the old lists.
 */
#include "runtime/render/DamageTracker.h"

#include "runtime/render/DrawRules.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rt {
namespace {

// FNV-1a over the bytes of plain values.
struct Hash {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, std::size_t n)
    {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    template <class T>
    void value(const T& v)
    {
        // Hashes the object representation, so T must have no padding bytes; equal values with
        // different bits, such as 0.0 and -0.0, hash differently.
        bytes(&v, sizeof v);
    }
};

double area(const Rect& r) { return r.isEmpty() ? 0 : r.width * r.height; }

// Overlapping or sharing an edge: drawing them as one costs nothing extra.
bool touches(const Rect& a, const Rect& b)
{
    // The comparisons are inclusive: boxes spanning 0 to 10 and 10 to 20 touch, and so do two that
    // meet only at a corner.
    return a.x <= b.right() && b.x <= a.right() && a.y <= b.bottom() && b.y <= a.bottom();
}

} // namespace

bool DamageTracker::Leaf::paintsAs(const Leaf& o) const
{
    // The values are compared bit for bit, so a NaN matches itself, while 0.0 against -0.0 merely
    // costs a redraw.
    return object == o.object && context == o.context && content == o.content &&
           std::memcmp(values, o.values, sizeof values) == 0 && box == o.box;
}

void DamageTracker::paintersOf(const Rect& area, std::vector<Leaf>& out) const
{
    // After collect() has swapped the buffers, last_ holds the frame just walked, and scanning it
    // front to back keeps the drawing order.
    out.clear();
    for (const Leaf& l : last_)
        if (l.box.intersects(area))
            out.push_back(l);
}

// State of one depth-first walk. `previous` carries the last recorded leaf across container
// borders, which is how restacking shows up in the leaves' keys.
struct DamageTracker::Walk {
    DamageTracker& tracker;
    Rect target;
    std::vector<Leaf>& leaves;
    std::vector<Group>& groups;
    const void* previous = nullptr;

    // Copies the leaves of an unchanged container, and the groups below it, from the last frame.
    bool reuse(const DisplayObject& o, const Matrix& m, std::uint64_t context)
    {
        if (o.changedIn() > tracker.lastPeriod_)
            return false;
        // The container would be pushed next, so groups.size() is the position it takes if the
        // order was kept.
        const Group* g = tracker.lastGroupFor(&o, groups.size());
        const double values[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
        // Copied leaves carry their old context and matrices, so both must match exactly or the
        // copies would hide a change made further up.
        if (!g || g->context != context || std::memcmp(g->matrix, values, sizeof values) != 0)
            return false;
        const auto& lastLeaves = tracker.last_;
        const auto& lastGroups = tracker.lastGroups_;
        const std::size_t first = static_cast<std::size_t>(g - lastGroups.data());
        // The shifts are unsigned and may wrap when the container moved forward in the list, yet
        // the additions below still come out right: a start moving from 10 to 7 turns an end of 12
        // into 9.
        const std::size_t leafShift = leaves.size() - g->leavesBegin;
        const std::size_t groupShift = groups.size() - first;
        const std::size_t leafCount = g->leavesEnd - g->leavesBegin;
        leaves.insert(leaves.end(), lastLeaves.begin() + static_cast<std::ptrdiff_t>(g->leavesBegin),
                      lastLeaves.begin() + static_cast<std::ptrdiff_t>(g->leavesEnd));
        if (leafCount > 0) {
            // Only the first copied leaf can have a new predecessor; the others follow leaves of
            // the same copied run. A container without leaves passes `previous` on untouched.
            leaves[leaves.size() - leafCount].previous = previous;
            previous = leaves.back().object;
        }
        // Groups lie in preorder, so this range is the container itself followed by the groups
        // below it. Recording them again lets the next frame reuse them too.
        for (std::size_t i = first; i < g->groupsEnd; ++i) {
            Group copy = lastGroups[i];
            copy.leavesBegin += leafShift;
            copy.leavesEnd += leafShift;
            copy.groupsEnd += groupShift;
            groups.push_back(copy);
        }
        return true;
    }

    // Records what o and its descendants paint. The test !(alpha > 0) also turns away a NaN alpha.
    void object(const DisplayObject& o, const Matrix& m, std::uint64_t context)
    {
        // The renderer's own tests, in its order (see Renderer.cpp drawObject).
        if (!o.visible() || !(o.alpha() > 0) || !draw::usable(m))
            return;
        const double alpha = std::min(1.0, o.alpha());
        // When this is true, the alpha goes into the context hash and ownAlpha becomes 1;
        // otherwise the leaf carries it in its own key.
        const bool grouped = !o.filters().empty() || (alpha < 1 && !draw::takesAlphaDirectly(o));
        double ownAlpha = alpha;
        if (grouped) {
            Hash h;
            // Starting from the outer context chains nested groups, so a changed filter or alpha
            // on an ancestor alters the key of the leaves beneath it.
            h.value(context);
            const void* id = &o;
            h.value(id);
            h.value(alpha);
            for (const ColorMatrixFilter& f : o.filters())
                h.bytes(f.matrix.data(), sizeof(double) * f.matrix.size());
            context = h.h;
            ownAlpha = 1;
        }
        if (const auto* c = o.asContainer()) {
            if (reuse(o, m, context))
                return;
            // An index is kept instead of a reference, because the children's push_back calls may
            // reallocate `groups`. The two end positions are known only after the recursion.
            const std::size_t at = groups.size();
            groups.push_back({&o, context, {m.a, m.b, m.c, m.d, m.tx, m.ty}, leaves.size(), 0, 0});
            for (const DisplayObjectPtr& child : c->children())
                if (child)
                    object(*child, m * child->localMatrix(), context);
            groups[at].leavesEnd = leaves.size();
            groups[at].groupsEnd = groups.size();
            return;
        }
        const Rect bounds = draw::leafBounds(o);
        if (bounds.isEmpty())
            return;
        // The margin is added after mapping, in target pixels, so scaling does not affect it. A
        // leaf wholly off the target is not recorded and so counts as gone.
        const Rect painted = m.mapRect(bounds).grown(draw::kAntialiasMargin).intersected(target);
        if (painted.isEmpty())
            return;
        // Rounds outwards: a span from 2.3 to 7.1 starts at 2 and gets width 8 - 2 = 6.
        const double l = std::floor(painted.x), t = std::floor(painted.y);
        const Rect box{l, t, std::ceil(painted.right()) - l, std::ceil(painted.bottom()) - t};
        const void* id = &o;
        leaves.push_back({id, previous, context, o.contentVersion(), {m.a, m.b, m.c, m.d, m.tx, m.ty, ownAlpha}, box});
        previous = id;
    }
};

const DamageTracker::Leaf* DamageTracker::lastFor(const Leaf& now, std::size_t i)
{
    if (i < last_.size() && last_[i].object == now.object) {
        // Marks the old leaf as still present; collect() damages the boxes of those left unmarked.
        kept_[i] = true;
        return &last_[i];
    }
    // One inserted leaf shifts the positions after it, so the map is built on the first mismatch
    // and serves the remaining lookups of this collect.
    if (!indexed_) {
        lastIndex_.clear();
        lastIndex_.reserve(last_.size());
        for (std::size_t j = 0; j < last_.size(); ++j)
            lastIndex_[last_[j].object] = j;
        indexed_ = true;
    }
    const auto it = lastIndex_.find(now.object);
    if (it == lastIndex_.end())
        return nullptr;
    kept_[it->second] = true;
    return &last_[it->second];
}

const DamageTracker::Group* DamageTracker::lastGroupFor(const void* object, std::size_t i)
{
    if (i < lastGroups_.size() && lastGroups_[i].object == object)
        return &lastGroups_[i];
    // Stays valid for the whole walk, since lastGroups_ is not modified until the swap.
    if (!groupsIndexed_) {
        lastGroupIndex_.clear();
        lastGroupIndex_.reserve(lastGroups_.size());
        for (std::size_t j = 0; j < lastGroups_.size(); ++j)
            lastGroupIndex_.emplace(lastGroups_[j].object, j);
        groupsIndexed_ = true;
    }
    const auto it = lastGroupIndex_.find(object);
    return it == lastGroupIndex_.end() ? nullptr : &lastGroups_[it->second];
}

std::vector<Rect> DamageTracker::collect(const DisplayObject& root, const Matrix& base, int width, int height)
{
    // Negative sizes count as 0, which gives an empty target that no leaf can paint into.
    const Rect whole{0, 0, double(std::max(0, width)), double(std::max(0, height))};
    // What changes from here on belongs to the next collect.
    const std::uint64_t period = DisplayObject::endChangePeriod();
    // Leaves were cut to the old target, so a new size walks everything afresh.
    if (width != width_ || height != height_)
        lastGroups_.clear();
    next_.clear();
    nextGroups_.clear();
    // The last swap replaced lastGroups_, so positions indexed earlier no longer apply.
    groupsIndexed_ = false;
    Walk walk{*this, whole, next_, nextGroups_};
    walk.object(root, base, 0);

    std::vector<Rect> damage;
    if (width != width_ || height != height_) {
        if (!whole.isEmpty())
            damage.push_back(whole);
    } else {
        kept_.assign(last_.size(), false);
        indexed_ = false;
        for (std::size_t i = 0; i < next_.size(); ++i) {
            const Leaf& now = next_[i];
            const Leaf* before = lastFor(now, i);
            if (!before) {
                damage.push_back(now.box);
                continue;
            }
            if (before->samePixels(now))
                continue;
            // Both boxes are needed: the old one to uncover what lay behind, the new one to paint
            // the leaf.
            damage.push_back(before->box);
            damage.push_back(now.box);
        }
        for (std::size_t i = 0; i < last_.size(); ++i)
            if (!kept_[i])
                damage.push_back(last_[i].box);
    }

    // The buffers swap, so a steady frame allocates nothing.
    std::swap(last_, next_);
    std::swap(lastGroups_, nextGroups_);
    lastPeriod_ = period;
    width_ = width;
    height_ = height;
    return simplify(std::move(damage), whole);
}

void DamageTracker::reset()
{
    last_.clear();
    next_.clear();
    lastIndex_.clear();
    indexed_ = false;
    lastGroups_.clear();
    nextGroups_.clear();
    lastGroupIndex_.clear();
    groupsIndexed_ = false;
    lastPeriod_ = 0;
    // No real target has size -1, so the next collect takes the new-size path.
    width_ = height_ = -1;
}

std::vector<Rect> DamageTracker::simplify(std::vector<Rect> areas, const Rect& whole, std::size_t maxAreas)
{
    std::erase_if(areas, [](const Rect& r) { return r.isEmpty(); });
    if (areas.empty())
        return {};
    // With a limit of 0, a lone rectangle would be merged with itself and then erased, losing its
    // damage.
    maxAreas = std::max<std::size_t>(1, maxAreas);
    // Many small changes (a page of the map moving) are drawn as their common box.
    if (areas.size() > 8 * maxAreas) {
        // The pair search below is quadratic and repeats after every merge, so long lists skip it;
        // with a limit of 4 this starts at 33 rectangles.
        Rect all;
        for (const Rect& r : areas)
            all = all.united(r);
        areas.assign(1, all);
    }
    // Overlapping and adjoining rectangles always merge (a pixel is never drawn twice); beyond
    // that, the pair whose common box adds the least area merges until few enough remain.
    for (;;) {
        std::size_t bestI = 0, bestJ = 0;
        // Negative means no pair yet; rectangles that do not touch never have a negative cost.
        double bestCost = -1;
        bool mustMerge = false;
        for (std::size_t i = 0; i < areas.size() && !mustMerge; ++i) {
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                if (touches(areas[i], areas[j])) {
                    bestI = i, bestJ = j, mustMerge = true;
                    break;
                }
                // Two 10 x 10 boxes at x = 0 and x = 20 in one row cost 300 - 100 - 100 = 100.
                const double cost = area(areas[i].united(areas[j])) - area(areas[i]) - area(areas[j]);
                if (bestCost < 0 || cost < bestCost)
                    bestI = i, bestJ = j, bestCost = cost;
            }
        }
        if (!mustMerge && areas.size() <= maxAreas)
            break;
        // bestI is below bestJ, so the erase leaves the merged box in place. It may now touch
        // others, hence the new search.
        areas[bestI] = areas[bestI].united(areas[bestJ]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
    // No two remaining rectangles overlap, so the sum counts no pixel twice. On a 100 x 100
    // target, anything above 5000 becomes a whole redraw.
    double covered = 0;
    for (const Rect& r : areas)
        covered += area(r);
    // Past about half the target, one whole redraw beats several passes over the tree.
    if (covered > 0.5 * area(whole))
        return {whole};
    return areas;
}

} // namespace rt
