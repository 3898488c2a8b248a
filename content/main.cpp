// pinyin-content: writes the sample course's packages into a folder: the app's own package,
// app.zip, every lesson package and the development server's course.json. Every package is
// loaded back with the runtime's loader before it is kept, so the build fails on a package the
// app could not load.
//
//   pinyin-content --out DIR

#include "AppPackage.h"
#include "CourseOutput.h"

#include "runtime/package/Library.h"
#include "runtime/package/Package.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

namespace {

int usage(const char* why)
{
    std::cerr << "pinyin-content: " << why << "\nusage: pinyin-content --out DIR\n";
    return 2;
}

// Writes through a temporary file in the same folder, so a reader never sees half a package.
bool writeAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, std::string& error)
{
    const std::filesystem::path tmp = path.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
            error = tmp.string() + ": cannot be written";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        error = path.string() + ": cannot be written";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::string out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (arg == "--help" || arg == "-h") {
            std::cout << "usage: pinyin-content --out DIR\n"
                         "writes the app's own package DIR/app.zip, the lesson packages and DIR/course.json\n";
            return 0;
        } else
            return usage(("unknown argument \"" + arg + "\"").c_str());
    }
    if (out.empty())
        return usage("--out DIR is required");

    try {
        std::vector<std::uint8_t> bytes = content::AppPackage::build();
        rt::Library scratch; // checked on a table of its own, not the app's
        rt::PackageLoad check = rt::loadPackage(bytes, "app.zip", scratch);
        if (!check) {
            std::cerr << "pinyin-content: the app package does not load: " << check.error << "\n";
            return 1;
        }
        std::error_code ec;
        std::filesystem::create_directories(out, ec);
        std::string error;
        if (!writeAtomically(std::filesystem::path(out) / "app.zip", bytes, error)) {
            std::cerr << "pinyin-content: " << error << "\n";
            return 1;
        }
        std::cout << "wrote " << (std::filesystem::path(out) / "app.zip").string() << ": "
                  << check.package->manifest().symbols.size() << " symbols, " << bytes.size() << " bytes\n";
        if (!content::course::CourseOutput::write(out, std::cout, error)) {
            std::cerr << "pinyin-content: " << error << "\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "pinyin-content: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
