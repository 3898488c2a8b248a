#pragma once
// The generated sample course (<build>/content): its course.json and its packages, each opened
// with the runtime's loader into a library of its own, the way a fresh app would open it.

#include "runtime/package/Library.h"
#include "runtime/package/Package.h"
#include "runtime/scene/Clip.h"
#include "runtime/scene/Graphics.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace coursetest {

using nlohmann::json;

inline std::filesystem::path contentDir()
{
    const char* build = std::getenv("PINYIN_BUILD_DIR");
    return std::filesystem::path(build ? build : ".") / "content";
}

inline std::vector<std::uint8_t> readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// course.json, read once.
inline const json& course()
{
    static const json parsed = [] {
        const std::vector<std::uint8_t> bytes = readBytes(contentDir() / "course.json");
        return json::parse(bytes.begin(), bytes.end(), nullptr, false);
    }();
    return parsed;
}

inline const json& lessonEntry(int lesson) { return course()["lessons"][static_cast<std::size_t>(lesson - 1)]; }

struct Opened {
    std::unique_ptr<rt::Library> library = std::make_unique<rt::Library>();
    std::shared_ptr<rt::Package> package;
    std::shared_ptr<rt::Clip> root;
    std::string file;
};

// Opens a package named in course.json; `error` says why not.
inline Opened open(const std::string& file, std::string& error)
{
    Opened o;
    o.file = file;
    const std::vector<std::uint8_t> bytes = readBytes(contentDir() / file);
    if (bytes.empty()) {
        error = file + ": not generated";
        return o;
    }
    rt::PackageLoad load = rt::loadPackage(bytes, file, *o.library);
    if (!load) {
        error = load.error;
        return o;
    }
    o.package = load.package;
    o.root = std::dynamic_pointer_cast<rt::Clip>(o.package->root());
    if (!o.root)
        error = file + ": the root is not a clip";
    return o;
}

// The symbol of the instance at a dotted path below the package's root ("write.write_a"); null
// when there is none.
inline const rt::SymbolDef* symbolAt(const rt::Package& p, const std::string& path)
{
    const rt::SymbolDef* at = p.manifest().find(p.manifest().root);
    for (std::size_t from = 0; at && from <= path.size();) {
        const std::size_t dot = std::min(path.find('.', from), path.size());
        const std::string name = path.substr(from, dot - from);
        const rt::SymbolDef* next = nullptr;
        for (const rt::ChildDef& c : at->children)
            if (c.name == name)
                next = p.manifest().find(c.symbol);
        at = next;
        from = dot + 1;
    }
    return at;
}

// Frames a sound of the package's library lasts at the package's frame rate.
inline double framesHeard(const Opened& o, const std::string& sound)
{
    const auto s = o.library->sound(sound);
    return s ? s->durationMs * o.package->frameRate() / 1000 : 0;
}

template <class T = rt::DisplayObject>
std::shared_ptr<T> child(const rt::DisplayObject& from, const std::string& path)
{
    auto* container = dynamic_cast<const rt::DisplayObjectContainer*>(&from);
    return container ? rt::childAs<T>(*container, path) : nullptr;
}

// The text of every visible text field in a subtree.
inline void visibleTexts(const rt::DisplayObject& o, std::vector<std::string>& out)
{
    if (!o.visible())
        return;
    if (auto* field = dynamic_cast<const rt::TextField*>(&o))
        out.push_back(field->text());
    if (auto* c = dynamic_cast<const rt::DisplayObjectContainer*>(&o))
        for (const auto& kid : c->children())
            visibleTexts(*kid, out);
}

inline bool shows(const rt::DisplayObject& o, const std::string& text)
{
    std::vector<std::string> texts;
    visibleTexts(o, texts);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

} // namespace coursetest
