// pkgtool: the package maker's tool.
//   pkgtool build SOURCE_DIR OUT.zip   pack a source folder into a package, checked as the app loads it
//   pkgtool tree PKG                   list the symbols, named children, frames and sounds
//   pkgtool render PKG OUT.png [--frame N] [--size WxH]   draw the root at a frame

#include "PackageSource.h"
#include "Render.h"

#include "runtime/package/Library.h"
#include "runtime/package/Package.h"
#include "runtime/scene/Runtime.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kMaxPackageBytes = 512u << 20;

int usage()
{
    std::cerr << "usage:\n"
                 "  pkgtool build SOURCE_DIR OUT.zip\n"
                 "  pkgtool tree PKG\n"
                 "  pkgtool render PKG OUT.png [--frame N] [--size WxH]\n";
    return 2;
}

int fail(const std::string& message)
{
    std::cerr << "pkgtool: " << message << "\n";
    return 1;
}

// Loads as the app does, into a library of its own so nothing else is affected.
rt::PackageLoad open(const std::string& path, rt::Library& library)
{
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!pkgtool::readFile(path, kMaxPackageBytes, bytes, error))
        return {nullptr, error};
    return rt::loadPackage(std::move(bytes), fs::path(path).filename().string(), library);
}

int build(const std::string& source, const std::string& out)
{
    pkgtool::PackResult packed = pkgtool::packSource(source);
    if (packed.bytes.empty())
        return fail(packed.error);
    rt::Library scratch;
    rt::PackageLoad check = rt::loadPackage(packed.bytes, fs::path(out).filename().string(), scratch);
    if (!check)
        return fail(check.error);
    std::string error;
    if (!pkgtool::writeFileAtomically(out, packed.bytes, error))
        return fail(error);
    std::cout << "wrote " << out << ": " << packed.symbols << " symbols, " << packed.files << " files, "
              << packed.bytes.size() << " bytes\n";
    return 0;
}

int tree(const std::string& path)
{
    rt::Library scratch;
    rt::PackageLoad load = open(path, scratch);
    if (!load)
        return fail(load.error);
    std::cout << load.package->describe();
    return 0;
}

bool parseInt(std::string_view s, int& out)
{
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

int render(const std::vector<std::string>& args)
{
    if (args.size() < 2)
        return usage();
    pkgtool::RenderRequest req;
    req.package = args[0];
    req.output = args[1];
    for (std::size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--frame" && i + 1 < args.size()) {
            if (!parseInt(args[++i], req.frame) || req.frame < 1)
                return fail("--frame takes a frame number from 1");
        } else if (args[i] == "--size" && i + 1 < args.size()) {
            std::string_view s = args[++i];
            auto x = s.find('x');
            if (x == std::string_view::npos || !parseInt(s.substr(0, x), req.width) ||
                !parseInt(s.substr(x + 1), req.height) || req.width < 1 || req.height < 1 || req.width > 8192 ||
                req.height > 8192)
                return fail("--size takes WIDTHxHEIGHT, each from 1 to 8192");
        } else {
            return usage();
        }
    }
    rt::Library scratch;
    rt::PackageLoad load = open(req.package, scratch);
    if (!load)
        return fail(load.error);
    std::string error;
    if (!pkgtool::renderRoot(*load.package, req, error))
        return fail(error);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return usage();
    std::string command = args[0];
    args.erase(args.begin());
    try {
        // Clips start on a runtime, as in the app; its virtual clock never moves here.
        rt::Runtime runtime;
        if (command == "build" && args.size() == 2)
            return build(args[0], args[1]);
        if (command == "tree" && args.size() == 1)
            return tree(args[0]);
        if (command == "render")
            return render(args);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    return usage();
}
