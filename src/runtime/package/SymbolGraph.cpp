// Checks of the links between symbols: every child names a symbol that can be placed, every
// timeline sound a sound, no symbol contains itself (directly or through others), clips do not
// nest too deep, and one instance of any symbol makes a bounded number of display objects and
// plays a bounded number of timeline sounds at once, so no package can hang or exhaust the app
// when it is shown.

#include "runtime/package/JsonFields.h"
#include "runtime/package/PackageManifest.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace rt {

namespace {

struct Node {
    std::vector<std::size_t> edges; // symbol index of each child, in child order
};

std::string childWhere(const SymbolDef& s, std::size_t i)
{
    std::string w = "symbol " + quoteName(s.name) + ": children[" + std::to_string(i) + "]";
    if (!s.children[i].name.empty())
        w += " (" + quoteName(s.children[i].name) + ")";
    return w;
}

std::vector<Node> linkChildren(const PackageManifest& manifest)
{
    std::vector<Node> nodes(manifest.symbols.size());
    for (std::size_t si = 0; si < manifest.symbols.size(); ++si) {
        const SymbolDef& s = manifest.symbols[si];
        for (std::size_t ci = 0; ci < s.children.size(); ++ci) {
            const std::string& target = s.children[ci].symbol;
            auto it = manifest.index.find(target);
            if (it == manifest.index.end())
                throw PackageError(childWhere(s, ci) + ": field \"symbol\": no symbol named " + quoteName(target));
            if (manifest.symbols[it->second].kind == SymbolKind::Sound)
                throw PackageError(childWhere(s, ci) + ": field \"symbol\": " + quoteName(target) +
                                   " is a sound and cannot be placed on a timeline");
            nodes[si].edges.push_back(it->second);
        }
        for (std::size_t ti = 0; ti < s.sounds.size(); ++ti) {
            const std::string& target = s.sounds[ti].sound;
            const std::string where = "symbol " + quoteName(s.name) + ": sounds[" + std::to_string(ti) + "] (" +
                                      quoteName(target) + "): field \"sound\": ";
            const SymbolDef* found = manifest.find(target);
            if (!found)
                throw PackageError(where + "no symbol named " + quoteName(target));
            if (found->kind != SymbolKind::Sound)
                throw PackageError(where + quoteName(target) + " is a " + symbolKindName(found->kind) +
                                   ", not a sound");
        }
    }
    return nodes;
}

// Depth-first walk without recursion (the chain of symbols is the package's to choose). Returns
// the symbols children-first, or throws on a cycle, naming it.
std::vector<std::size_t> orderChildrenFirst(const PackageManifest& manifest, const std::vector<Node>& nodes)
{
    enum Mark : unsigned char { Unseen, OnPath, Done };
    std::vector<Mark> mark(nodes.size(), Unseen);
    std::vector<std::size_t> order;
    order.reserve(nodes.size());
    std::vector<std::pair<std::size_t, std::size_t>> path; // (symbol, next edge)
    for (std::size_t start = 0; start < nodes.size(); ++start) {
        if (mark[start] != Unseen)
            continue;
        path.push_back({start, 0});
        mark[start] = OnPath;
        while (!path.empty()) {
            auto& [sym, next] = path.back();
            if (next == nodes[sym].edges.size()) {
                mark[sym] = Done;
                order.push_back(sym);
                path.pop_back();
                continue;
            }
            std::size_t child = nodes[sym].edges[next++];
            if (mark[child] == OnPath) {
                std::string loop;
                bool in = false;
                for (auto& step : path) {
                    in = in || step.first == child;
                    if (in && step.first != child)
                        loop += (loop.empty() ? "" : " -> ") + quoteName(manifest.symbols[step.first].name);
                }
                std::string msg = "symbol " + quoteName(manifest.symbols[child].name) + " contains itself";
                if (!loop.empty())
                    msg += " through " + loop;
                throw PackageError(msg);
            }
            if (mark[child] == Unseen) {
                mark[child] = OnPath;
                path.push_back({child, 0});
            }
        }
    }
    return order;
}

// The most of something alive at any one frame of one instance: `own` for the symbol itself
// plus, at the busiest frame, its own timeline sounds (each weighing `perSound`) and what the
// instances of every child whose span covers it hold at their busiest. Saturates past cap.
std::int64_t busiestOf(const SymbolDef& s, const std::vector<Node>& nodes, std::size_t si,
                       const std::vector<std::int64_t>& count, std::int64_t own, std::int64_t perSound,
                       std::int64_t cap)
{
    std::vector<std::pair<int, std::int64_t>> events; // (frame, +/- weight), ends after starts
    events.reserve(s.children.size() * 2 + (perSound ? s.sounds.size() * 2 : 0));
    for (std::size_t ci = 0; ci < s.children.size(); ++ci) {
        std::int64_t w = count[nodes[si].edges[ci]];
        if (w == 0)
            continue;
        events.push_back({s.children[ci].from, w});
        events.push_back({s.children[ci].to + 1, -w});
    }
    if (perSound)
        for (const TimelineSoundDef& t : s.sounds) {
            events.push_back({t.from, perSound});
            events.push_back({t.to + 1, -perSound});
        }
    std::sort(events.begin(), events.end(),
              [](auto& a, auto& b) { return a.first != b.first ? a.first < b.first : a.second < b.second; });
    std::int64_t live = 0, most = 0;
    for (auto& [frame, delta] : events) {
        live += delta;
        most = std::max(most, live);
    }
    return std::min(cap, own + most);
}

} // namespace

void checkSymbolGraph(const PackageManifest& manifest)
{
    std::vector<Node> nodes = linkChildren(manifest);
    std::vector<std::size_t> order = orderChildrenFirst(manifest, nodes);
    std::vector<int> depth(nodes.size(), 1);
    std::vector<std::int64_t> count(nodes.size(), 1);
    std::vector<std::int64_t> sounds(nodes.size(), 0);
    for (std::size_t si : order) {
        const SymbolDef& s = manifest.symbols[si];
        for (std::size_t child : nodes[si].edges)
            depth[si] = std::max(depth[si], depth[child] + 1);
        if (depth[si] > PackageLimits::maxNesting)
            throw PackageError("symbol " + quoteName(s.name) + ": symbols nest more than " +
                               std::to_string(PackageLimits::maxNesting) + " levels deep");
        count[si] = busiestOf(s, nodes, si, count, 1, 0, PackageLimits::maxObjects + 1);
        if (count[si] > PackageLimits::maxObjects)
            throw PackageError("symbol " + quoteName(s.name) + ": one instance would make more than " +
                               std::to_string(PackageLimits::maxObjects) + " display objects at once");
        sounds[si] = busiestOf(s, nodes, si, sounds, 0, 1, PackageLimits::maxSoundsAtOnce + 1);
        if (sounds[si] > PackageLimits::maxSoundsAtOnce)
            throw PackageError("symbol " + quoteName(s.name) + ": one instance could play more than " +
                               std::to_string(PackageLimits::maxSoundsAtOnce) + " timeline sounds at once");
    }
}

} // namespace rt
