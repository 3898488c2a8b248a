// describePackage(): the listing pkgtool prints, so a person can see what a package offers.

#include "runtime/package/JsonFields.h"
#include "runtime/package/PackageContent.h"
#include "runtime/package/PackageSound.h"

#include <cmath>
#include <sstream>

namespace rt {

namespace {

// A range of one frame reads "frame 5", a longer one "frames 5-9"; both ends are included, so 5-9
// covers five frames.
std::string frames(int from, int to)
{
    return from == to ? "frame " + std::to_string(from) : "frames " + std::to_string(from) + "-" + std::to_string(to);
}

// Gives one of three endings: nothing for a symbol that stays inside the package, ", exported"
// when the outside name equals the symbol's own, otherwise ", exported as" with the other name.
// The leading comma belongs to the result, so callers append it directly after their last detail.
std::string exported(const SymbolDef& s)
{
    if (s.exportName.empty())
        return "";
    return s.exportName == s.name ? ", exported" : ", exported as " + quoteName(s.exportName);
}

} // namespace

// Only reads what the package already holds: symbols come out in file order, one line each, with a
// clip's children and timeline sounds indented below it.
std::string describePackage(const PackageContent& content, const std::string& sourceName)
{
    const PackageManifest& manifest = content.manifest;
    std::ostringstream out;
    out << "package " << quoteName(sourceName) << ": format " << manifest.format << ", " << manifest.frameRate
        << " frames per second, root " << quoteName(manifest.root) << "\n";
    for (const SymbolDef& s : manifest.symbols) {
        out << symbolKindName(s.kind) << " " << quoteName(s.name);
        switch (s.kind) {
        case SymbolKind::Clip:
            out << ": " << s.frames << (s.frames == 1 ? " frame" : " frames")
                << (s.autoPlay ? ", plays on its own" : ", stopped") << exported(s) << "\n";
            for (const ChildDef& c : s.children) {
                out << "  " << (c.name.empty() ? std::string("(unnamed)") : quoteName(c.name)) << ": "
                    << quoteName(c.symbol) << ", " << frames(c.from, c.to);
                // The first keyframe sits at the start of the span, which the range above has just
                // shown, so a single keyframe adds nothing and is left out.
                if (c.keyframes.size() > 1) {
                    out << ", keyframes at";
                    for (std::size_t i = 0; i < c.keyframes.size(); ++i)
                        out << (i ? ", " : " ") << c.keyframes[i].frame;
                }
                if (!c.mouseEnabled)
                    out << ", pointer off";
                if (!c.mouseChildren)
                    out << ", children's pointer off";
                out << "\n";
            }
            for (const TimelineSoundDef& t : s.sounds)
                out << "  sound " << quoteName(t.sound) << ": " << frames(t.from, t.to) << "\n";
            break;
        case SymbolKind::Shape:
            out << ": " << s.items.size() << (s.items.size() == 1 ? " item" : " items") << exported(s) << "\n";
            break;
        case SymbolKind::Text:
            out << ": " << quoteName(s.text.text) << ", size " << s.text.size << exported(s) << "\n";
            break;
        case SymbolKind::Image: {
            out << ": " << quoteName(s.file);
            // Images are keyed by file path, so two symbols naming one file find the same entry.
            // Without an entry the size is left out and the line still ends properly.
            auto it = content.images.find(s.file);
            if (it != content.images.end())
                out << ", " << it->second->width << " x " << it->second->height;
            out << exported(s) << "\n";
            break;
        }
        case SymbolKind::Sound: {
            out << ": " << quoteName(s.file);
            // Sounds are keyed by symbol name, unlike images. The figures come from the WAV header
            // through info(), so listing a package does not decode its samples.
            if (auto found = content.sounds.find(s.name); found != content.sounds.end()) {
                const PackageSound* snd = found->second.get();
                const WavInfo& w = snd->info();
                // Rounded to whole milliseconds: 1499.6 prints as 1500.
                out << ", " << std::llround(snd->durationMs()) << " ms, " << w.sampleRate << " Hz, "
                    << (w.channels == 1 ? "mono" : "stereo") << ", " << w.bitsPerSample << "-bit";
            }
            out << exported(s) << "\n";
            break;
        }
        }
    }
    return out.str();
}

} // namespace rt
