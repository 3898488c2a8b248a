// package.json: the JSON text, then the top level, then each symbol by kind. Shapes are read in
// ShapeJson.cpp, the links between symbols are checked in SymbolGraph.cpp.

#include "runtime/package/JsonFields.h"
#include "runtime/package/PackageManifest.h"

#include <string>
#include <vector>

namespace rt {

std::vector<ShapeItem> readShapeItems(JsonFields& f);   // ShapeJson.cpp
void checkSymbolGraph(const PackageManifest& manifest); // SymbolGraph.cpp

// These are the same words readSymbol() accepts for "kind", so the two lists must change together.
// The "?" is reached only by a value outside the enum.
const char* symbolKindName(SymbolKind k)
{
    switch (k) {
    case SymbolKind::Clip: return "clip";
    case SymbolKind::Shape: return "shape";
    case SymbolKind::Text: return "text";
    case SymbolKind::Image: return "image";
    case SymbolKind::Sound: return "sound";
    }
    return "?";
}

// The index stores positions, not pointers, so it stays right when the vector grows or the
// manifest is moved. The returned pointer is good only as long as symbols is left unchanged.
const SymbolDef* PackageManifest::find(const std::string& name) const
{
    auto it = index.find(name);
    return it == index.end() ? nullptr : &symbols[it->second];
}

// Applied both to the entry names of the archive and to the "file" fields of symbols, so the two
// sides follow one rule.
bool isSafeArchivePath(std::string_view path)
{
    if (path.empty() || path.size() > 255 || path.front() == '/')
        return false;
    std::size_t start = 0;
    // The test is <= so that a trailing slash is caught: for "a/" the second round starts at 2,
    // the size of the path, and finds an empty part. A doubled slash, as in "a//b", fails in the
    // same way.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    // Backslash and colon are separators or drive marks on Windows, so "..\x" and "C:x" are
    // refused on every platform.
    for (char c : path) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '\\' || c == ':')
            return false;
    }
    return true;
}

namespace {

// Names are looked up by code and shown in errors: printable, bounded, and for instances
// without '.', which separates the parts of a child path.
bool isValidName(const std::string& s, bool instance)
{
    // The limit counts bytes, not characters. An empty name passes here: a child may be unnamed,
    // while symbol and export names test for emptiness themselves.
    if (s.size() > PackageLimits::maxNameBytes)
        return false;
    for (char c : s) {
        // The unsigned cast matters where char is signed: a UTF-8 byte such as 0xC3 would be
        // negative there and be taken for a control character.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || (instance && c == '.'))
            return false;
    }
    return true;
}

std::string symbolWhere(const std::string& name) { return "symbol " + quoteName(name); }

// Both ends of the range count, so a child on frames 5 to 8 can have at most 8 - 5 + 1 = 4
// keyframes. The list that comes back is never empty, starts at from and rises strictly.
std::vector<Keyframe> readKeyframes(JsonFields& child, int from, int to)
{
    const Json& list = child.requiredArray("keyframes", static_cast<std::size_t>(to - from + 1));
    if (list.empty())
        child.fail("keyframes", "must hold at least one keyframe");
    std::vector<Keyframe> out;
    FrameTransform t; // each keyframe starts from the one before it
    for (std::size_t i = 0; i < list.size(); ++i) {
        JsonFields k(list[i], child.where() + ": keyframes[" + std::to_string(i) + "]");
        Keyframe kf;
        kf.frame = static_cast<int>(k.requiredInteger("frame", 1, PackageLimits::maxFrames));
        if (kf.frame < from || kf.frame > to)
            k.fail("frame", "frame " + std::to_string(kf.frame) + " is outside the child's frames " +
                                std::to_string(from) + " to " + std::to_string(to));
        if (i == 0 && kf.frame != from)
            k.fail("frame", "the first keyframe must be at the child's first frame " + std::to_string(from));
        // Equal frames are refused too, so a frame has at most one keyframe.
        if (i > 0 && kf.frame <= out.back().frame)
            k.fail("frame", "keyframes must come in rising frame order");
        // The previous value is the default of each field. With {"frame": 1, "x": 10} followed by
        // {"frame": 5, "y": 20}, the second keyframe ends up at x 10, y 20. The transform must
        // therefore stay declared outside the loop.
        t.x = k.number("x", t.x, -PackageLimits::maxCoord, PackageLimits::maxCoord);
        t.y = k.number("y", t.y, -PackageLimits::maxCoord, PackageLimits::maxCoord);
        t.scaleX = k.number("scaleX", t.scaleX, -PackageLimits::maxScale, PackageLimits::maxScale);
        t.scaleY = k.number("scaleY", t.scaleY, -PackageLimits::maxScale, PackageLimits::maxScale);
        t.rotation = k.number("rotation", t.rotation, -36000, 36000);
        t.alpha = k.number("alpha", t.alpha, 0, 1);
        t.visible = k.boolean("visible", t.visible);
        kf.transform = t;
        // Unlike the transform, this is not carried over: a keyframe after one with "tween": false
        // tweens again unless it says otherwise.
        kf.tweenToNext = k.boolean("tween", true);
        k.finish();
        out.push_back(kf);
    }
    return out;
}

// "from" (default 1) and "to" (default the clip's last frame), within the clip and in order.
void readFrameRange(JsonFields& f, int clipFrames, int& from, int& to)
{
    // Frames count from 1 and both ends are included. In a clip of 30 frames, {"from": 10} gives
    // 10 to 30, and {"from": 10, "to": 10} is a single frame. Values are first held to the general
    // frame limit, which bounds them before the cast to int, and then to this clip's length for a
    // more exact message.
    auto frameRange = " is outside the clip's frames 1 to " + std::to_string(clipFrames);
    from = static_cast<int>(f.integer("from", 1, 1, PackageLimits::maxFrames));
    if (from > clipFrames)
        f.fail("from", "frame " + std::to_string(from) + frameRange);
    to = static_cast<int>(f.integer("to", clipFrames, 1, PackageLimits::maxFrames));
    if (to > clipFrames)
        f.fail("to", "frame " + std::to_string(to) + frameRange);
    if (to < from)
        f.fail("to", "the last frame " + std::to_string(to) + " comes before the first frame " + std::to_string(from));
}

// The sound is kept as a name only. Its symbol may come later in the file, so it cannot be looked
// up yet.
TimelineSoundDef readTimelineSound(const Json& v, const std::string& where, int clipFrames)
{
    JsonFields f(v, where);
    TimelineSoundDef t;
    t.sound = f.requiredString("sound", PackageLimits::maxNameBytes);
    readFrameRange(f, clipFrames, t.from, t.to);
    f.finish();
    return t;
}

// Whichever way the transform is written, the child ends up with at least one keyframe, the first
// of them at its first frame. Code that uses a ChildDef needs no separate case for a child without
// a "keyframes" list.
ChildDef readChild(const Json& v, const std::string& where, int clipFrames)
{
    JsonFields f(v, where);
    ChildDef c;
    c.name = f.string("name", "", PackageLimits::maxNameBytes);
    if (!isValidName(c.name, true))
        f.fail("name", "an instance name holds no '.' and no control characters");
    c.symbol = f.requiredString("symbol", PackageLimits::maxNameBytes);
    // Must come before the keyframes, which are checked against from and to.
    readFrameRange(f, clipFrames, c.from, c.to);
    c.mouseEnabled = f.boolean("mouseEnabled", true);
    c.mouseChildren = f.boolean("mouseChildren", true);
    if (f.has("keyframes")) {
        // Mixing both forms would leave it open which value counts, so any transform field beside
        // "keyframes" is an error, even when the values agree.
        for (const char* k : {"x", "y", "scaleX", "scaleY", "rotation", "alpha", "visible", "tween"})
            if (f.has(k))
                f.fail(k, "give the transform either in \"keyframes\" or on the child, not both");
        c.keyframes = readKeyframes(f, c.from, c.to);
    } else {
        // The child's own fields are its one keyframe.
        Keyframe kf;
        kf.frame = c.from;
        kf.transform.x = f.number("x", 0, -PackageLimits::maxCoord, PackageLimits::maxCoord);
        kf.transform.y = f.number("y", 0, -PackageLimits::maxCoord, PackageLimits::maxCoord);
        kf.transform.scaleX = f.number("scaleX", 1, -PackageLimits::maxScale, PackageLimits::maxScale);
        kf.transform.scaleY = f.number("scaleY", 1, -PackageLimits::maxScale, PackageLimits::maxScale);
        kf.transform.rotation = f.number("rotation", 0, -36000, 36000);
        kf.transform.alpha = f.number("alpha", 1, 0, 1);
        kf.transform.visible = f.boolean("visible", true);
        // A single keyframe has no next one to tween to.
        kf.tweenToNext = false;
        c.keyframes.push_back(kf);
    }
    f.finish();
    return c;
}

void readClip(JsonFields& f, SymbolDef& s)
{
    // Read first, because the children and the timeline sounds below are checked against the
    // clip's length.
    s.frames = static_cast<int>(f.requiredInteger("frames", 1, PackageLimits::maxFrames));
    s.autoPlay = f.boolean("autoPlay", false);
    if (f.has("children")) {
        const Json& list = f.requiredArray("children", PackageLimits::maxChildren);
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string where = f.where() + ": children[" + std::to_string(i) + "]";
            // The name goes into the error text before the child itself is checked, so the value
            // can still be of any type. Each test guards the next: get_ref() throws when the value
            // is not a string, and [] on a const object needs the key to exist.
            if (list[i].is_object() && list[i].contains("name") && list[i]["name"].is_string())
                where += " (" + quoteName(list[i]["name"].get_ref<const std::string&>()) + ")";
            s.children.push_back(readChild(list[i], where, s.frames));
        }
    }
    if (f.has("sounds")) {
        const Json& list = f.requiredArray("sounds", PackageLimits::maxClipSounds);
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string where = f.where() + ": sounds[" + std::to_string(i) + "]";
            // Guarded like the child names above, as the entry has not been checked yet.
            if (list[i].is_object() && list[i].contains("sound") && list[i]["sound"].is_string())
                where += " (" + quoteName(list[i]["sound"].get_ref<const std::string&>()) + ")";
            s.sounds.push_back(readTimelineSound(list[i], where, s.frames));
        }
    }
}

void readText(JsonFields& f, SymbolDef& s)
{
    TextDef& t = s.text;
    t.text = f.string("text", "", PackageLimits::maxTextBytes);
    t.size = f.number("size", 24, 1, 1000);
    t.color = f.color("color", 0xFF000000);
    t.bold = f.boolean("bold", false);
    std::string align = f.string("align", "left", 16);
    if (align == "left")
        t.align = TextAlign::Left;
    else if (align == "center")
        t.align = TextAlign::Center;
    else if (align == "right")
        t.align = TextAlign::Right;
    else
        f.fail("align", "must be \"left\", \"center\" or \"right\", not " + quoteName(align));
    // Without a "box" the width and height keep the defaults of TextDef. Zero is accepted for
    // either one.
    if (const Json* box = f.get("box")) {
        if (!box->is_array() || box->size() != 2)
            f.fail("box", "must be a list of two numbers [width, height]");
        std::string where = f.where() + ": field \"box\"";
        t.width = arrayNumber(*box, 0, 0, PackageLimits::maxCoord, where);
        t.height = arrayNumber(*box, 1, 0, PackageLimits::maxCoord, where);
    }
}

// Only the form of the path is checked here. Whether the archive holds the file is found out
// later, by readImages() and readSounds().
void readFile(JsonFields& f, SymbolDef& s)
{
    s.file = f.requiredString("file", 255);
    if (!isSafeArchivePath(s.file))
        f.fail("file", "path " + quoteName(s.file) +
                           " leaves the archive or is not a plain relative path (use '/' between folders, no \"..\")");
}

SymbolDef readSymbol(const std::string& name, const Json& v)
{
    std::string where = symbolWhere(name);
    if (name.empty() || !isValidName(name, false))
        throw PackageError(where + ": a symbol name is 1 to " + std::to_string(PackageLimits::maxNameBytes) +
                           " bytes without control characters");
    JsonFields f(v, where);
    SymbolDef s;
    s.name = name;
    // The kind is settled before the export, whose default depends on it, and before the fields
    // that only some kinds have.
    std::string kind = f.requiredString("kind", 16);
    if (kind == "clip")
        s.kind = SymbolKind::Clip;
    else if (kind == "shape")
        s.kind = SymbolKind::Shape;
    else if (kind == "text")
        s.kind = SymbolKind::Text;
    else if (kind == "image")
        s.kind = SymbolKind::Image;
    else if (kind == "sound")
        s.kind = SymbolKind::Sound;
    else
        f.fail("kind", "must be \"clip\", \"shape\", \"text\", \"image\" or \"sound\", not " + quoteName(kind));

    // Sounds are only ever played by name, so they join the library unless told otherwise.
    bool exportByDefault = s.kind == SymbolKind::Sound;
    // An empty exportName means "not exported". For a sound "ding", no "export" field gives
    // "ding", false gives an empty name and "bell" gives "bell"; a clip without the field is not
    // exported.
    if (const Json* e = f.get("export")) {
        if (e->is_boolean())
            s.exportName = e->get<bool>() ? name : "";
        else if (e->is_string()) {
            s.exportName = e->get<std::string>();
            // An empty string written in the file would silently turn the export off, so it is
            // refused; false is the way to say that.
            if (s.exportName.empty() || !isValidName(s.exportName, false))
                f.fail("export", "an export name is 1 to " + std::to_string(PackageLimits::maxNameBytes) +
                                     " bytes without control characters");
        } else
            f.fail("export", "must be true, false or a name, not " + jsonTypeName(*e));
    } else if (exportByDefault)
        s.exportName = name;

    switch (s.kind) {
    case SymbolKind::Clip: readClip(f, s); break;
    case SymbolKind::Shape: s.items = readShapeItems(f); break;
    case SymbolKind::Text: readText(f, s); break;
    case SymbolKind::Image:
    case SymbolKind::Sound: readFile(f, s); break;
    }
    f.finish();
    return s;
}

} // namespace

// Reads the top-level fields first, then each symbol on its own, and last the rules that need all
// symbols at once: the root and the links between symbols. Whatever step fails, the caller gets a
// PackageError that starts with "package.json: ".
PackageManifest parsePackageJson(std::string_view text)
{
    try {
        std::vector<std::string> symbolOrder;
        Json doc = parseJsonText(text, symbolOrder);
        JsonFields top(doc, "");
        PackageManifest manifest;
        manifest.format = static_cast<int>(top.requiredInteger("format", 0, 1000000));
        // Tested before the other fields, so a package of another format is told so instead of
        // getting an error about a field that format may not have.
        if (manifest.format != 1)
            top.fail("format", "this runtime reads format 1, not " + std::to_string(manifest.format));
        manifest.frameRate = top.requiredNumber("frameRate", 1, 120);
        manifest.root = top.requiredString("root", PackageLimits::maxNameBytes);
        const Json& symbols = top.required("symbols");
        if (!symbols.is_object())
            top.fail("symbols", "must be an object of symbols by name, not " + jsonTypeName(symbols));
        if (symbols.size() > PackageLimits::maxSymbols)
            top.fail("symbols", "has more than " + std::to_string(PackageLimits::maxSymbols) + " symbols");
        top.finish();

        std::unordered_map<std::string, std::string> exporters;
        std::size_t timelineSounds = 0;
        // This order becomes the order of manifest.symbols, and so the order in which the symbols
        // are offered to the library.
        for (const std::string& name : symbolOrder) {
            SymbolDef s = readSymbol(name, symbols.at(name));
            // Counts placements over all clips, not different sounds: three clips that each place
            // the same sound four times add 12.
            timelineSounds += s.sounds.size();
            if (timelineSounds > PackageLimits::maxPackageSounds)
                throw PackageError(symbolWhere(s.name) +
                                   ": field \"sounds\": the clips of the package place more than " +
                                   std::to_string(PackageLimits::maxPackageSounds) + " sounds on their timelines");
            if (!s.exportName.empty()) {
                // Within one package a repeated export name is an error, whereas Library::add()
                // just keeps the first definition across packages. A clash can come from a
                // default: a sound "hit" without an "export" field collides with a clip exported
                // as "hit". When emplace() finds the name taken, it returns the existing entry,
                // which supplies the other symbol's name for the message.
                auto [at, fresh] = exporters.emplace(s.exportName, s.name);
                if (!fresh)
                    throw PackageError(symbolWhere(s.name) + ": field \"export\": the name " + quoteName(s.exportName) +
                                       " is already exported by symbol " + quoteName(at->second));
            }
            // Must stay ahead of the push_back: the current size is the position the symbol is
            // about to take, 0 for the first one.
            manifest.index.emplace(s.name, manifest.symbols.size());
            manifest.symbols.push_back(std::move(s));
        }
        // The root may stand anywhere in the file, so it is looked up once all symbols are in.
        // PackageLoader::load() counts on both checks when it fetches the root's maker.
        const SymbolDef* root = manifest.find(manifest.root);
        if (!root)
            top.fail("root", "no symbol named " + quoteName(manifest.root));
        if (root->kind == SymbolKind::Sound)
            top.fail("root",
                     "the root must be a clip, shape, text or image, and " + quoteName(manifest.root) + " is a sound");
        checkSymbolGraph(manifest);
        return manifest;
    } catch (const PackageError& e) {
        throw PackageError(std::string("package.json: ") + e.what());
    } catch (const nlohmann::json::exception& e) {
        // Errors raised by the JSON library itself, such as at() on a missing key, are turned into
        // the same error type, so callers that handle PackageError cover them too.
        throw PackageError(std::string("package.json: unusable value: ") + e.what());
    }
}

} // namespace rt
