// Fuzzes the package loader. The first byte picks what the rest of the input is:
//   0: the whole archive;
//   1: package.json, packed with a valid sound and image;
//   2: the WAV file of a valid package;
//   3: the PNG file of a valid package.
// Every input must end in a package or in an error text; nothing may crash, hang or leak. A
// package that loads is also played a little: its root visits some frames, every display
// symbol is made once, and it is unloaded.

#include "runtime/package/ArchiveWriter.h"
#include "runtime/package/Library.h"
#include "runtime/package/Package.h"
#include "runtime/package/Wav.h"
#include "runtime/render/PngCodec.h"
#include "runtime/scene/Clip.h"
#include "runtime/scene/Runtime.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char* kJson = R"({"format": 1, "frameRate": 24, "root": "Main", "symbols": {
  "Main": {"kind": "clip", "frames": 10, "autoPlay": true, "children": [
    {"name": "pic", "symbol": "Pic", "from": 1, "to": 5,
     "keyframes": [{"frame": 1, "x": 0}, {"frame": 5, "x": 50, "alpha": 0.5}]},
    {"name": "box", "symbol": "Box", "x": 10, "y": 10}]},
  "Box": {"kind": "shape", "items": [{"kind": "rect", "x": 0, "y": 0, "width": 10, "height": 10, "color": "#FF0000"}]},
  "Pic": {"kind": "image", "file": "i.png", "export": true},
  "Ding": {"kind": "sound", "file": "s.wav"}}})";

const std::vector<std::uint8_t>& validWav()
{
    static const std::vector<std::uint8_t> wav = rt::encodeWav(rt::makeTone(20));
    return wav;
}

const std::vector<std::uint8_t>& validPng()
{
    static const std::vector<std::uint8_t> png = [] {
        rt::ImageData img;
        img.width = img.height = 4;
        img.pixels.assign(16, 0x80400000u);
        return rt::encodePng(img);
    }();
    return png;
}

std::vector<std::uint8_t> pack(std::vector<std::uint8_t> json, std::vector<std::uint8_t> wav,
                               std::vector<std::uint8_t> png)
{
    return rt::writeArchive(
        {{"package.json", std::move(json), false}, {"s.wav", std::move(wav), false}, {"i.png", std::move(png), false}});
}

void play(rt::Package& pkg)
{
    if (auto root = std::dynamic_pointer_cast<rt::Clip>(pkg.root())) {
        int last = root->totalFrames();
        for (int f : {2, 3, last / 2, last - 1, last, 1})
            root->gotoAndStop(f);
    }
    for (const rt::SymbolDef& s : pkg.manifest().symbols)
        if (s.kind != rt::SymbolKind::Sound)
            pkg.makeInstance(s.name);
        else if (!pkg.sound(s.name))
            std::abort(); // every sound of a loaded package can be played
    pkg.unload();
}

void tryLoad(std::vector<std::uint8_t> bytes)
{
    // A runtime per input: no state carries over, and none outlives the runtime's own
    // bookkeeping at exit.
    rt::Runtime runtime;
    rt::Library library;
    rt::PackageLoad load = rt::loadPackage(std::move(bytes), "fuzz.zip", library);
    if (!load) {
        if (load.error.size() <= std::string("fuzz.zip: ").size() || load.error.find('\n') != std::string::npos)
            std::abort(); // an error is always one line that says what is wrong
        // Errors the loader did not name itself (a stray library exception) are faults too.
        if (load.error.starts_with("fuzz.zip: cannot be opened: ") ||
            load.error == "fuzz.zip: not enough memory to open the package")
            std::abort();
        return;
    }
    if (load.package->describe().empty())
        std::abort();
    play(*load.package);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::vector<std::uint8_t> rest(data + 1, data + size);
    std::vector<std::uint8_t> json(kJson, kJson + std::char_traits<char>::length(kJson));
    switch (data[0] % 4) {
    case 0: tryLoad(std::move(rest)); break;
    case 1: tryLoad(pack(std::move(rest), validWav(), validPng())); break;
    case 2: tryLoad(pack(json, std::move(rest), validPng())); break;
    case 3: tryLoad(pack(json, validWav(), std::move(rest))); break;
    }
    return 0;
}
