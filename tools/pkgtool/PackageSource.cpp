#include "PackageSource.h"

#include "runtime/package/ArchiveWriter.h"
#include "runtime/package/PackageError.h"
#include "runtime/package/PackageManifest.h"

#include <fstream>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace pkgtool {

namespace {

constexpr std::uint64_t kMaxAssetBytes = 64u << 20;

// The source folder may hold links; a file they lead to must still lie inside the folder.
bool insideFolder(const fs::path& folder, const fs::path& file)
{
    std::error_code ec;
    fs::path base = fs::canonical(folder, ec);
    if (ec)
        return false;
    fs::path target = fs::canonical(file, ec);
    if (ec)
        return false;
    auto rel = target.lexically_relative(base);
    return !rel.empty() && *rel.begin() != "..";
}

} // namespace

bool readFile(const fs::path& p, std::uint64_t maxBytes, std::vector<std::uint8_t>& out, std::string& error)
{
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) {
        error = p.string() + ": no such file";
        return false;
    }
    auto size = fs::file_size(p, ec);
    if (ec || size > maxBytes) {
        error = p.string() + (ec ? ": cannot be read" : ": larger than " + std::to_string(maxBytes) + " bytes");
        return false;
    }
    std::ifstream in(p, std::ios::binary);
    out.resize(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size))) {
        error = p.string() + ": cannot be read";
        return false;
    }
    return true;
}

bool writeFileAtomically(const fs::path& p, const std::vector<std::uint8_t>& bytes, std::string& error)
{
    fs::path tmp = p;
    tmp += ".part";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
            error = tmp.string() + ": cannot be written";
            std::error_code ignored;
            fs::remove(tmp, ignored);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, p, ec);
    if (ec) {
        error = p.string() + ": cannot be written: " + ec.message();
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

PackResult packSource(const fs::path& sourceDir)
{
    PackResult r;
    std::vector<std::uint8_t> json;
    if (!readFile(sourceDir / "package.json", rt::PackageLimits::maxJsonBytes, json, r.error))
        return r;
    rt::PackageManifest manifest;
    try {
        manifest = rt::parsePackageJson(std::string_view(reinterpret_cast<const char*>(json.data()), json.size()));
    } catch (const rt::PackageError& e) {
        r.error = sourceDir.string() + ": " + e.what();
        return r;
    }
    std::vector<rt::ArchiveFile> files;
    files.push_back({"package.json", std::move(json), true});
    std::set<std::string> added;
    for (const rt::SymbolDef& s : manifest.symbols) {
        if (s.file.empty() || !added.insert(s.file).second)
            continue;
        fs::path p = sourceDir / fs::path(s.file);
        rt::ArchiveFile f;
        f.path = s.file;
        if (!readFile(p, kMaxAssetBytes, f.data, r.error)) {
            r.error = sourceDir.string() + ": symbol \"" + s.name + "\": " + r.error;
            return r;
        }
        if (!insideFolder(sourceDir, p)) {
            r.error = sourceDir.string() + ": symbol \"" + s.name + "\": " + s.file + " leads out of the folder";
            return r;
        }
        // PNG data is compressed already; sounds shrink a little.
        f.compress = s.kind != rt::SymbolKind::Image;
        files.push_back(std::move(f));
    }
    r.symbols = manifest.symbols.size();
    r.files = files.size();
    try {
        r.bytes = rt::writeArchive(files);
    } catch (const std::exception& e) {
        r.error = e.what();
    }
    return r;
}

} // namespace pkgtool
