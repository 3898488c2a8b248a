/*
 * Collects a package's symbols in one JSON document and its encoded sounds in a list beside it,
 * then turns both into archive bytes. Clips, shapes, texts and sounds pass through add(), which
 * keeps their names unique across all kinds. A clip must exist before timelineSound() can extend
 * it, while the symbols its children name are not checked here. archive() changes nothing, so it
 * can be called again after more symbols are added.
 */
#include "PackageBuilder.h"

#include "runtime/package/ArchiveWriter.h"
#include "runtime/package/Wav.h"

#include <stdexcept>

namespace content {

namespace {

// Writes only what differs from the Child defaults: a child with symbol "star" and x 10 becomes
// {"symbol": "star", "x": 10}. The defaults tested here must therefore match those in Child.
Json childJson(const Child& c)
{
    Json j;
    if (!c.name.empty())
        j["name"] = c.name;
    j["symbol"] = c.symbol;
    if (c.from > 0)
        j["from"] = c.from;
    if (c.to > 0)
        j["to"] = c.to;
    // With keyframes set, the position, scale, rotation, alpha and visible fields are dropped,
    // even when they were given.
    if (!c.keyframes.is_null()) {
        j["keyframes"] = c.keyframes;
    } else {
        if (c.x != 0)
            j["x"] = c.x;
        if (c.y != 0)
            j["y"] = c.y;
        if (c.scaleX != 1)
            j["scaleX"] = c.scaleX;
        if (c.scaleY != 1)
            j["scaleY"] = c.scaleY;
        if (c.rotation != 0)
            j["rotation"] = c.rotation;
        if (c.alpha != 1)
            j["alpha"] = c.alpha;
        if (!c.visible)
            j["visible"] = false;
    }
    if (!c.mouseEnabled)
        j["mouseEnabled"] = false;
    if (!c.mouseChildren)
        j["mouseChildren"] = false;
    return j;
}

} // namespace

// "symbols" starts as an empty object because the const symbols() reads it with operator[], which
// needs the key to exist.
PackageBuilder::PackageBuilder(std::string rootSymbol, double frameRate)
    : json_{{"format", 1}, {"frameRate", frameRate}, {"root", std::move(rootSymbol)}, {"symbols", Json::object()}}
{
}

void PackageBuilder::add(const std::string& name, Json symbol)
{
    if (symbols().contains(name))
        throw std::logic_error("symbol \"" + name + "\" is made twice");
    symbols()[name] = std::move(symbol);
}

std::string PackageBuilder::clip(const std::string& name, int frames, const std::vector<Child>& children, bool autoPlay,
                                 bool exported)
{
    Json s{{"kind", "clip"}, {"frames", frames}};
    if (autoPlay)
        s["autoPlay"] = true;
    if (exported)
        s["export"] = true;
    if (!children.empty()) {
        Json list = Json::array();
        for (const auto& c : children)
            list.push_back(childJson(c));
        s["children"] = std::move(list);
    }
    add(name, std::move(s));
    return name;
}

std::string PackageBuilder::shape(const std::string& name, Json items, bool exported)
{
    Json s{{"kind", "shape"}, {"items", std::move(items)}};
    if (exported)
        s["export"] = true;
    add(name, std::move(s));
    return name;
}

std::string PackageBuilder::text(const std::string& name, const TextStyle& t)
{
    Json s{{"kind", "text"}, {"text", t.text}, {"size", t.size}, {"color", t.color}};
    if (t.bold)
        s["bold"] = true;
    s["align"] = t.align;
    s["box"] = Json::array({t.width, t.height});
    add(name, std::move(s));
    return name;
}

std::string PackageBuilder::sound(const std::string& name, const rt::PcmData& pcm)
{
    const std::string file = "sounds/" + name + ".wav";
    // Adding the symbol first means a duplicate name throws before its WAV data joins the list.
    add(name, Json{{"kind", "sound"}, {"file", file}});
    files_.emplace_back(file, rt::encodeWav(pcm));
    return name;
}

void PackageBuilder::timelineSound(const std::string& clip, const std::string& sound, int from, int to)
{
    // contains() comes first because operator[] on a missing name would insert a null symbol.
    if (!symbols().contains(clip) || symbols()[clip]["kind"] != "clip")
        throw std::logic_error("timeline sound \"" + sound + "\" placed on \"" + clip +
                               "\", which is no clip made yet");
    Json t{{"sound", sound}};
    if (from > 0)
        t["from"] = from;
    if (to > 0)
        t["to"] = to;
    // The first sound on a clip creates this entry as null, which then becomes an array; later
    // sounds append to it.
    Json& list = symbols()[clip]["sounds"];
    if (list.is_null())
        list = Json::array();
    list.push_back(std::move(t));
}

std::vector<std::uint8_t> PackageBuilder::archive() const
{
    std::vector<rt::ArchiveFile> files;
    files.push_back(rt::textFile("package.json", json_.dump(1)));
    for (const auto& [path, data] : files_)
        files.push_back(rt::ArchiveFile{path, data, true});
    return rt::writeArchive(files);
}

} // namespace content
