/*
 * Builds a PackageContent in a fixed order: archive, package.json, images, then sounds. The
 * manifest has to come first because both readers walk its symbols to learn which files to open.
 * Images are fully decoded here, while for a sound the header is parsed and a PackageSound is made
 * that receives the shared archive. The first problem ends the read with an exception, so a caller
 * never gets partly filled content.
 */
#include "runtime/package/PackageContent.h"

#include "runtime/package/JsonFields.h"
#include "runtime/package/PackageArchive.h"
#include "runtime/package/PackageError.h"
#include "runtime/package/PackagePng.h"
#include "runtime/package/PackageSound.h"
#include "runtime/package/Wav.h"

namespace rt {

namespace {

constexpr std::uint64_t kMaxImageFileBytes = 32u << 20;
// Sixteen images of 2048 x 2048 hold 67,108,864 pixels, which is exactly this limit and still
// passes.
constexpr std::uint64_t kMaxImagePixels = 64u << 20; // all images of a package together
constexpr std::size_t kWavHeaderPrefix = 4096;

std::string fileWhere(const SymbolDef& s)
{
    return "symbol " + quoteName(s.name) + ": file " + quoteName(s.file) + ": ";
}

void readImages(PackageContent& c, const PackageArchive& archive)
{
    std::uint64_t pixels = 0;
    for (const SymbolDef& s : c.manifest.symbols) {
        // Symbols that name the same file share one decoded image, and its pixels are counted
        // once.
        if (s.kind != SymbolKind::Image || c.images.count(s.file))
            continue;
        try {
            if (!archive.has(s.file))
                throw PackageError("no such file in the archive");
            auto img = std::make_shared<const ImageData>(readPackagePng(archive.read(s.file, kMaxImageFileBytes)));
            pixels += static_cast<std::uint64_t>(img->width) * static_cast<std::uint64_t>(img->height);
            if (pixels > kMaxImagePixels)
                throw PackageError("the images of the package hold more than " + std::to_string(kMaxImagePixels) +
                                   " pixels in all");
            c.images.emplace(s.file, std::move(img));
        } catch (const PackageError& e) {
            throw PackageError(fileWhere(s) + e.what());
        }
    }
}

void readSounds(PackageContent& c, const std::shared_ptr<PackageArchive>& archive)
{
    for (const SymbolDef& s : c.manifest.symbols) {
        if (s.kind != SymbolKind::Sound)
            continue;
        try {
            if (!archive->has(s.file))
                throw PackageError("no such file in the archive");
            std::uint64_t size = archive->size(s.file);
            std::optional<WavInfo> info = parseWavHeader(archive->readPrefix(s.file, kWavHeaderPrefix), size);
            // The file's own stated size is passed as the limit, so read() does not refuse it for
            // its size; PackageArchive::open() has already bounded that size.
            if (!info) // long chunks before the samples: read the whole header
                info = parseWavHeader(archive->read(s.file, size), size);
            // Package::unload() compares channel names with export names, so the sound is given
            // its export name when it has one. The map key below stays the symbol name.
            std::string name = s.exportName.empty() ? s.name : s.exportName;
            c.sounds.emplace(s.name, std::make_shared<PackageSound>(name, archive, s.file, *info));
        } catch (const PackageError& e) {
            throw PackageError(fileWhere(s) + e.what());
        }
    }
}

} // namespace

PackageContent readPackageContent(std::vector<std::uint8_t> bytes)
{
    auto shared = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    std::shared_ptr<PackageArchive> archive = PackageArchive::open(shared);
    if (!archive->has("package.json"))
        throw PackageError("no package.json at the root of the archive");
    std::vector<std::uint8_t> json;
    try {
        json = archive->read("package.json", PackageLimits::maxJsonBytes);
    } catch (const PackageError& e) {
        // parsePackageJson() adds this prefix to its own errors, so it is called outside this try
        // block; inside it the prefix would appear twice.
        throw PackageError(std::string("package.json: ") + e.what());
    }
    PackageContent c;
    c.manifest = parsePackageJson(std::string_view(reinterpret_cast<const char*>(json.data()), json.size()));
    readImages(c, *archive);
    readSounds(c, archive);
    return c;
}

} // namespace rt
