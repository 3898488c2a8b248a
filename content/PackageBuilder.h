#pragma once
// Builds one package in the package format (docs/package-format.md): package.json with its
// symbols, and the WAV files of its sounds, written into one archive. Symbols keep the order in
// which they were added, and the archive has fixed time stamps, so the same generator always
// writes the same bytes.
//
// The builder only assembles; the loader of the runtime is the judge. The generator loads every
// package it writes and refuses to keep one the app could not load.

#include "runtime/scene/Sound.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace content {

using Json = nlohmann::ordered_json;

// One named instance on a clip's timeline.
struct Child {
    std::string name;
    std::string symbol;
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    double rotation = 0;
    double alpha = 1;
    bool visible = true;
    int from = 0, to = 0; // 0: the clip's first / last frame
    Json keyframes;       // when set: replaces the fixed transform above
    bool mouseEnabled = true;
    bool mouseChildren = true;
};

struct TextStyle {
    std::string text;
    double size = 24;
    std::string color = "#333333";
    bool bold = false;
    std::string align = "center";
    double width = 100, height = 30;
};

class PackageBuilder {
public:
    explicit PackageBuilder(std::string rootSymbol, double frameRate = 24);

    // Each adds one symbol and returns its name. A name given twice is a fault of the
    // generator and throws.
    std::string clip(const std::string& name, int frames, const std::vector<Child>& children, bool autoPlay = false,
                     bool exported = false);
    std::string shape(const std::string& name, Json items, bool exported = false);
    std::string text(const std::string& name, const TextStyle& style);
    // A sound of the library, written as a 16-bit WAV file under sounds/.
    std::string sound(const std::string& name, const rt::PcmData& pcm);
    // Places a sound symbol of this package on the timeline of a clip made before, over frames
    // from..to (0: the clip's first / last frame); it plays while the clip's playhead runs
    // through them. The sound may be added later. An unknown clip throws.
    void timelineSound(const std::string& clip, const std::string& sound, int from = 0, int to = 0);

    bool has(const std::string& name) const { return symbols().contains(name); }
    const Json& packageJson() const { return json_; }
    // The archive: package.json first, then the sound files.
    std::vector<std::uint8_t> archive() const;

private:
    void add(const std::string& name, Json symbol);

    Json& symbols() { return json_["symbols"]; }
    const Json& symbols() const { return json_["symbols"]; }

    Json json_;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files_;
};

} // namespace content
