#pragma once
// The constant data of one writing item, and its row in the table of the 51 items.
//
// Strokes are numbered from 1, checkpoints from 0. `strokeEnds` holds the cumulative checkpoint
// counts, one entry per stroke: stroke k runs from first(k) to last(k). In a writing package
// checkpoint K is C_0's child "mc<K>", its marker is C's child of the same name, and the guide
// of stroke k is mc_strokes' child "a_jia_<k-1>".

#include <optional>
#include <string_view>
#include <vector>

struct MarkerRange {
    int from = 0; // inclusive
    int to = 0;   // inclusive
};

struct TracerPlan {
    std::vector<int> strokeEnds;
    // Has the turn zone turn_B, and an off-path move starts the stroke over.
    bool guarded = true;
    // Plays Sound_three at completion (the last item of a lesson).
    bool endSound = false;
    // Strokes (above 1) whose guide stands on its frame 1 instead of playing.
    std::vector<int> stillGuides;
    // Checkpoints and markers that every stage set-up shows.
    std::optional<MarkerRange> setupMarkers;

    int strokeCount() const { return static_cast<int>(strokeEnds.size()); }
    int checkpointCount() const { return strokeEnds.empty() ? 0 : strokeEnds.back(); }
    // First and last checkpoint of stroke k (1 to strokeCount()).
    int firstOf(int k) const { return k <= 1 ? 0 : strokeEnds[static_cast<std::size_t>(k - 2)]; }
    int lastOf(int k) const { return strokeEnds[static_cast<std::size_t>(k - 1)] - 1; }
    bool stillGuide(int k) const
    {
        for (int s : stillGuides)
            if (s == k)
                return true;
        return false;
    }
};

struct TracerRow {
    int lesson = 0;          // 1 to 15
    int item = 0;            // the position in the lesson's writing step, from 1
    std::string_view name;   // the item's class name, the factory key ("strokesn", "Strokes_b")
    std::string_view letter; // what is practised, for naming only; empty in lesson 3
    TracerPlan plan;
};
