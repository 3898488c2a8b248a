#include "runtime/Package.h"

#include "runtime/JsonFields.h"
#include "runtime/PackageArchive.h"
#include "runtime/PackageError.h"
#include "runtime/PackageSound.h"
#include "runtime/PngImage.h"
#include "runtime/Runtime.h"
#include "runtime/SymbolFactory.h"
#include "runtime/Trace.h"
#include "runtime/Wav.h"

#include <new>
#include <unordered_set>

namespace rt {

namespace {

constexpr std::uint64_t kMaxImageFileBytes = 32u << 20;
constexpr std::uint64_t kMaxImagePixels = 64u << 20; // all images of a package together
constexpr std::size_t kWavHeaderPrefix = 4096;

std::string fileWhere(const SymbolSpec& s)
{
    return "symbol " + quoteName(s.name) + ": file " + quoteName(s.file) + ": ";
}

} // namespace

struct PackageLoader {
    static std::shared_ptr<Package> load(std::vector<std::uint8_t> bytes, const std::string& sourceName,
                                         Library& library)
    {
        auto shared = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
        std::shared_ptr<PackageArchive> archive = PackageArchive::open(shared);
        if (!archive->has("package.json"))
            throw PackageError("no package.json at the root of the archive");
        std::vector<std::uint8_t> json;
        try {
            json = archive->read("package.json", PackageLimits::maxJsonBytes);
        } catch (const PackageError& e) {
            throw PackageError(std::string("package.json: ") + e.what());
        }

        std::shared_ptr<Package> pkg(new Package());
        pkg->sourceName_ = sourceName;
        pkg->spec_ = parsePackageJson(std::string_view(reinterpret_cast<const char*>(json.data()), json.size()));
        loadImages(*pkg, *archive);
        loadSounds(*pkg, archive);

        pkg->tracker_ = std::make_shared<InstanceTracker>();
        pkg->makers_ = buildMakers(pkg->spec_, pkg->images_, pkg->tracker_);
        pkg->root_ = pkg->makers_.at(pkg->spec_.root)();
        pkg->root_->markPackageRoot(true);
        addToLibrary(*pkg, library);
        return pkg;
    }

    static void loadImages(Package& pkg, const PackageArchive& archive)
    {
        std::uint64_t pixels = 0;
        for (const SymbolSpec& s : pkg.spec_.symbols) {
            if (s.kind != SymbolKind::Image || pkg.images_.count(s.file))
                continue;
            try {
                if (!archive.has(s.file))
                    throw PackageError("no such file in the archive");
                auto img = std::make_shared<const ImageData>(decodePng(archive.read(s.file, kMaxImageFileBytes)));
                pixels += static_cast<std::uint64_t>(img->width) * static_cast<std::uint64_t>(img->height);
                if (pixels > kMaxImagePixels)
                    throw PackageError("the images of the package hold more than " +
                                       std::to_string(kMaxImagePixels) + " pixels in all");
                pkg.images_.emplace(s.file, std::move(img));
            } catch (const PackageError& e) {
                throw PackageError(fileWhere(s) + e.what());
            }
        }
    }

    static void loadSounds(Package& pkg, const std::shared_ptr<PackageArchive>& archive)
    {
        for (const SymbolSpec& s : pkg.spec_.symbols) {
            if (s.kind != SymbolKind::Sound)
                continue;
            try {
                if (!archive->has(s.file))
                    throw PackageError("no such file in the archive");
                std::uint64_t size = archive->size(s.file);
                std::optional<WavInfo> info = parseWavHeader(archive->readPrefix(s.file, kWavHeaderPrefix), size);
                if (!info) // long chunks before the samples: read the whole header
                    info = parseWavHeader(archive->read(s.file, size), size);
                std::string name = s.exportName.empty() ? s.name : s.exportName;
                pkg.sounds_.emplace(s.name, std::make_shared<PackageSound>(name, archive, s.file, *info));
            } catch (const PackageError& e) {
                throw PackageError(fileWhere(s) + e.what());
            }
        }
    }

    static void addToLibrary(Package& pkg, Library& library)
    {
        for (const SymbolSpec& s : pkg.spec_.symbols) {
            if (s.exportName.empty())
                continue;
            LibraryEntry entry;
            entry.kind = s.kind;
            entry.package = pkg.sourceName_;
            if (s.kind == SymbolKind::Sound)
                entry.sound = pkg.sounds_.at(s.name);
            else
                entry.make = pkg.makers_.at(s.name);
            if (!library.add(s.exportName, std::move(entry)))
                continue; // the first definition of a name stays
            pkg.libraryNames_.push_back(s.exportName);
            if (s.kind == SymbolKind::Sound)
                pkg.librarySounds_.push_back(s.exportName);
        }
    }
};

PackageLoad loadPackage(std::vector<std::uint8_t> bytes, const std::string& sourceName, Library& library)
{
    PackageLoad out;
    try {
        out.package = PackageLoader::load(std::move(bytes), sourceName, library);
    } catch (const PackageError& e) {
        out.error = sourceName + ": " + e.what();
    } catch (const std::bad_alloc&) {
        out.error = sourceName + ": not enough memory to open the package";
    } catch (const std::exception& e) {
        out.error = sourceName + ": cannot be opened: " + e.what();
    }
    return out;
}

Package::~Package() = default;

DisplayObjectPtr Package::makeInstance(const std::string& symbol) const
{
    auto it = makers_.find(symbol);
    if (it == makers_.end()) {
        trace("package " + sourceName_ + ": no display symbol named " + symbol +
              (unloaded_ ? " (the package is unloaded)" : ""));
        return nullptr;
    }
    return it->second();
}

std::shared_ptr<const SoundAsset> Package::sound(const std::string& symbol) const
{
    auto it = sounds_.find(symbol);
    return it == sounds_.end() ? nullptr : it->second->playable();
}

const PackageSound* Package::soundInfo(const std::string& symbol) const
{
    auto it = sounds_.find(symbol);
    return it == sounds_.end() ? nullptr : it->second.get();
}

void Package::unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    if (tracker_)
        tracker_->stopAllAndClose();
    if (Runtime* runtime = Runtime::current(); runtime && !librarySounds_.empty()) {
        // The names this package gave the library resolve to its sounds for good (a name keeps
        // its first definition), so a channel playing one of them plays this package's sound.
        std::unordered_set<std::string> mine(librarySounds_.begin(), librarySounds_.end());
        runtime->sound().stopIf([&](const SoundChannel& ch) { return mine.count(ch.soundName()) != 0; });
    }
    if (root_) {
        if (auto parent = root_->parent())
            parent->removeChild(root_);
    }
    root_.reset();
    makers_.clear();
}

} // namespace rt
