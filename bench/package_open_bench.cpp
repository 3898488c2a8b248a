// Opening a 2 MB package: the archive, package.json with a few hundred symbols, the WAV headers
// of its sounds (their samples are decoded on first play), a small image and the root.

#include "runtime/package/ArchiveWriter.h"
#include "runtime/package/Library.h"
#include "runtime/package/Package.h"
#include "runtime/package/Wav.h"
#include "runtime/render/PngCodec.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Noise does not shrink in the archive, so the package really is about 2 MB.
std::vector<std::uint8_t> noiseWav(std::size_t samples, std::uint32_t seed)
{
    rt::PcmData pcm;
    pcm.sampleRate = 22050;
    pcm.samples.resize(samples);
    for (auto& s : pcm.samples) {
        // Unsigned arithmetic wraps at 32 bits by definition, so a seed gives the same samples on
        // every run. The sample comes from the upper half because the low bits of such a generator
        // repeat after short cycles.
        seed = seed * 1664525u + 1013904223u;
        s = static_cast<std::int16_t>(seed >> 16);
    }
    return rt::encodeWav(pcm);
}

std::vector<std::uint8_t> makePackage()
{
    std::string symbols;
    std::string children;
    // Each pass adds a shape and a clip that shows it, 400 symbols in all. The clips also name
    // Label, which is appended after the loops.
    for (int i = 0; i < 200; ++i) {
        std::string n = std::to_string(i);
        symbols += "\"Shape" + n + R"(": {"kind": "shape", "export": true, "items": [
            {"kind": "rect", "x": 0, "y": 0, "width": 40, "height": 20, "radius": 4, "color": "#336699"},
            {"kind": "path", "color": "#FF8800", "commands": [["move", 0, 0], ["line", 10, 0], ["quad", 10, 10, 0, 10], ["close"]]}]},)";
        symbols += "\"Clip" + n + R"(": {"kind": "clip", "frames": 48, "children": [
            {"name": "a", "symbol": "Shape)" +
                   n + R"(", "keyframes": [{"frame": 1, "x": 0}, {"frame": 24, "x": 100}, {"frame": 48, "x": 0}]},
            {"name": "t", "symbol": "Label", "from": 12, "to": 36}]},)";
        // Only the first 40 clips stand on the root, at x 0 to 1170. The comma after each is valid
        // because pic follows as the last child.
        if (i < 40)
            children += R"({"name": "c)" + n + R"(", "symbol": "Clip)" + n + R"(", "x": )" + std::to_string(i * 30) +
                        "},";
    }
    std::vector<rt::ArchiveFile> files;
    for (int i = 0; i < 20; ++i) {
        std::string n = std::to_string(i);
        symbols += "\"voice" + n + R"(": {"kind": "sound", "file": "sounds/voice)" + n + R"(.wav"},)";
        // 50000 samples of 16 bits are 100 KB, so 20 sounds make up the 2 MB. Seeds 1 to 20 keep
        // the sounds different from one another.
        files.push_back({"sounds/voice" + n + ".wav", noiseWav(50000, static_cast<std::uint32_t>(i + 1)), true});
    }
    rt::ImageData img;
    img.width = img.height = 64;
    img.pixels.assign(64 * 64, 0xFF336699u);
    files.push_back({"images/pic.png", rt::encodePng(img), false});
    symbols += R"("Pic": {"kind": "image", "file": "images/pic.png"},
        "Label": {"kind": "text", "text": "bō 波", "size": 30, "box": [120, 40]},)";
    children += R"({"name": "pic", "symbol": "Pic"})";
    // Every entry in symbols ends with a comma, so Main has to come last to close the object as
    // valid JSON.
    std::string json = R"({"format": 1, "frameRate": 24, "root": "Main", "symbols": {)" + symbols +
                       R"("Main": {"kind": "clip", "frames": 100, "autoPlay": true, "children": [)" + children + "]}}}";
    files.insert(files.begin(), rt::textFile("package.json", json));
    return rt::writeArchive(files);
}

void BM_OpenPackage(benchmark::State& state)
{
    const std::vector<std::uint8_t> bytes = makePackage();
    for (auto _ : state) {
        state.PauseTiming();
        // loadPackage() is handed the bytes by move, so each pass needs a fresh copy, made while
        // the clock is stopped.
        std::vector<std::uint8_t> copy = bytes;
        auto library = std::make_unique<rt::Library>();
        state.ResumeTiming();
        rt::PackageLoad load = rt::loadPackage(std::move(copy), "bench.zip", *library);
        // After SkipWithError() the loop must be left by hand, hence the break.
        if (!load) {
            state.SkipWithError(load.error.c_str());
            break;
        }
        benchmark::DoNotOptimize(load.package->root());
        // Teardown is not timed. The load is dropped before the library it was opened with.
        state.PauseTiming();
        load = {};
        library.reset();
        state.ResumeTiming();
    }
    state.counters["package_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_OpenPackage)->Unit(benchmark::kMillisecond);

} // namespace
