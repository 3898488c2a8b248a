#pragma once
// What package.json says, read and checked: the frame rate, the root symbol and the symbols.
// parsePackageJson() is the only way in, so every PackageManifest has passed all checks on its own
// text (its files are checked against the archive by the loader).

#include "runtime/scene/Clip.h"
#include "runtime/scene/Graphics.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rt {

enum class SymbolKind { Clip, Shape, Text, Image, Sound };
const char* symbolKindName(SymbolKind k);

// Limits on what one package may hold; a package past any of them is refused.
struct PackageLimits {
    static constexpr std::size_t maxJsonBytes = 8u << 20;
    static constexpr int maxJsonDepth = 32;
    static constexpr std::size_t maxSymbols = 20000;
    static constexpr std::size_t maxNameBytes = 128;
    static constexpr std::size_t maxTextBytes = 16384;
    static constexpr int maxFrames = 100000;
    static constexpr std::size_t maxChildren = 10000;
    static constexpr std::size_t maxShapeItems = 10000;
    static constexpr std::size_t maxPathCommands = 100000;
    static constexpr int maxNesting = 32;                 // clips inside clips
    static constexpr std::int64_t maxObjects = 100000;    // display objects one instance makes at once
    static constexpr std::size_t maxClipSounds = 256;     // timeline sounds of one clip
    static constexpr std::size_t maxPackageSounds = 4096; // timeline sounds of all clips together
    static constexpr std::int64_t maxSoundsAtOnce = 64;   // timeline sounds one instance plays at once
    static constexpr double maxCoord = 1e6;
    static constexpr double maxScale = 1e4;
};

struct ChildDef {
    std::string name; // instance name, may be empty
    std::string symbol;
    int from = 1;
    int to = 1;
    std::vector<Keyframe> keyframes; // never empty; the first at `from`
    bool mouseEnabled = true;
    bool mouseChildren = true;
};

// A sound placed on a clip's timeline over a range of frames.
struct TimelineSoundDef {
    std::string sound; // symbol name of a sound of the same package
    int from = 1;
    int to = 1; // inclusive
};

struct TextDef {
    std::string text;
    double size = 24;
    std::uint32_t color = 0xFF000000;
    bool bold = false;
    TextAlign align = TextAlign::Left;
    double width = 100;
    double height = 30;
};

struct SymbolDef {
    std::string name;
    SymbolKind kind = SymbolKind::Clip;
    std::string exportName; // empty: stays inside the package
    // clip
    int frames = 1;
    bool autoPlay = false;
    std::vector<ChildDef> children;
    std::vector<TimelineSoundDef> sounds;
    // shape
    std::vector<ShapeItem> items;
    // text
    TextDef text;
    // image, sound: a path inside the archive
    std::string file;
};

struct PackageManifest {
    int format = 1;
    double frameRate = 24;
    std::string root;
    std::vector<SymbolDef> symbols; // in file order
    std::unordered_map<std::string, std::size_t> index;

    const SymbolDef* find(const std::string& name) const;
};

// Reads package.json; throws PackageError ("package.json: symbol "Main": field "frames": ...").
PackageManifest parsePackageJson(std::string_view text);

// Paths inside the archive: relative, '/'-separated, no "." or ".." parts, no backslash, no
// drive letter, no control characters.
bool isSafeArchivePath(std::string_view path);

} // namespace rt
