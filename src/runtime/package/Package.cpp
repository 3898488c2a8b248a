/*
 * Turns package bytes into a live Package and takes it apart again. Loading runs in one direction:
 * bytes become checked content, the content gives a table of maker functions for the display
 * symbols, the root's maker builds the tree, and exported names go to the Library last. The
 * tracker and the sound gate are passed to the makers and also kept by the Package, so unload()
 * can act on objects handed out long before. The content stays after unload(), so sound lookups
 * still answer while makeInstance() no longer does.
 */
#include "runtime/package/Package.h"

#include "runtime/base/Trace.h"
#include "runtime/package/PackageError.h"
#include "runtime/package/PackageSound.h"
#include "runtime/package/SymbolFactory.h"
#include "runtime/scene/Runtime.h"

#include <new>
#include <unordered_set>

namespace rt {

struct PackageLoader {
    static std::shared_ptr<Package> load(std::vector<std::uint8_t> bytes, const std::string& sourceName,
                                         Library& library)
    {
        // The constructor is private and open to this friend only, so make_shared cannot be used
        // here.
        std::shared_ptr<Package> pkg(new Package());
        pkg->sourceName_ = sourceName;
        pkg->content_ = readPackageContent(std::move(bytes));
        pkg->tracker_ = std::make_shared<InstanceTracker>();
        pkg->soundGate_ = std::make_shared<TimelineSoundGate>();
        pkg->makers_ = buildMakers(pkg->content_.manifest, pkg->content_.images, pkg->content_.sounds, pkg->tracker_,
                                   pkg->soundGate_);
        pkg->root_ = pkg->makers_.at(pkg->content_.manifest.root)();
        pkg->root_->markPackageRoot(true);
        // Comes last, so an error thrown while reading or building leaves no name of a failed
        // package in the library.
        addToLibrary(*pkg, library);
        return pkg;
    }

    static void addToLibrary(Package& pkg, Library& library)
    {
        for (const SymbolDef& s : pkg.content_.manifest.symbols) {
            if (s.exportName.empty())
                continue;
            LibraryEntry entry;
            entry.kind = s.kind;
            entry.package = pkg.sourceName_;
            if (s.kind == SymbolKind::Sound)
                entry.sound = pkg.content_.sounds.at(s.name);
            else
                entry.make = pkg.makers_.at(s.name);
            if (!library.add(s.exportName, std::move(entry)))
                continue; // the first definition of a name stays
            // Only names that were really added are recorded. If an earlier package owns "ding", a
            // channel playing "ding" plays that package's sound, and unload() must leave it
            // running.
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
    // Looked up by symbol name, not by export name.
    auto it = content_.sounds.find(symbol);
    return it == content_.sounds.end() ? nullptr : it->second->playable();
}

const PackageSound* Package::soundInfo(const std::string& symbol) const
{
    auto it = content_.sounds.find(symbol);
    return it == content_.sounds.end() ? nullptr : it->second.get();
}

void Package::unload()
{
    if (unloaded_)
        return;
    // Set before anything is stopped, so a nested call returns at once.
    unloaded_ = true;
    if (soundGate_)
        soundGate_->open = false;
    // Stopping a clip stops its timeline sounds.
    if (tracker_)
        tracker_->stopAllAndClose();
    // Without a loop on this thread (a tool) no sound of it can be playing.
    Runtime* runtime = root_ ? Runtime::runtimeFor(*root_) : Runtime::currentIfAny();
    if (runtime && !librarySounds_.empty()) {
        // The names this package gave the library resolve to its sounds for good (a name keeps
        // its first definition), so a channel playing one of them plays this package's sound.
        std::unordered_set<std::string> mine(librarySounds_.begin(), librarySounds_.end());
        runtime->sound().stopIf([&](const SoundChannel& ch) { return mine.count(ch.soundName()) != 0; });
    }
    // The runtime lookup above needs root_, so the root is detached and released only after the
    // sounds have been stopped.
    if (root_) {
        if (auto parent = root_->parent())
            parent->removeChild(root_);
    }
    root_.reset();
    // The library holds its own copies of the exported makers, which this does not touch.
    makers_.clear();
}

} // namespace rt
