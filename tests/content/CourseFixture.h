#pragma once
// The generated sample course (<build>/content): its course.json and its packages, each opened
// with the runtime's loader into a library of its own, the way a fresh app would open it.

#include "runtime/Clip.h"
#include "runtime/Graphics.h"
#include "runtime/Library.h"
#include "runtime/Package.h"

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
