#pragma once
// The app's table of named symbols.
//
// Every package that loads adds its exported symbols (and its sounds) here; the table keeps them
// until the app exits, also after the package has been unloaded. A name already in the table
// keeps its first definition: the app's own package comes first, then the packages in the order
// they loaded. Code makes instances of symbols by name, and the sound mixer finds sounds by name
// through installSoundResolver().

#include "runtime/package/PackageManifest.h"
#include "runtime/scene/DisplayObject.h"
#include "runtime/scene/Sound.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class PackageSound;

struct LibraryEntry {
    SymbolKind kind = SymbolKind::Clip;
    std::string package;                    // source name of the package that defined it
    std::function<DisplayObjectPtr()> make; // display symbols
    std::shared_ptr<PackageSound> sound;    // sounds
};

class Library {
public:
    Library();
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // The one table of the app.
    static Library& global();

    // Adds a definition unless the name is taken; true when it was added.
    bool add(const std::string& name, LibraryEntry entry);
    bool has(const std::string& name) const;
    const LibraryEntry* find(const std::string& name) const;
    std::vector<std::string> names() const;
    std::size_t size() const;

    // A fresh instance of a display symbol (a clip starts at frame 1); empty, with a line in the
    // debug log, when there is no such display symbol.
    DisplayObjectPtr makeInstance(const std::string& name) const;
    template <class T>
    std::shared_ptr<T> make(const std::string& name) const
    {
        return std::dynamic_pointer_cast<T>(makeInstance(name));
    }
    // A sound ready to play (samples decoded); empty when there is no such sound.
    std::shared_ptr<const SoundAsset> sound(const std::string& name) const;

    // Makes the mixer find its sounds here. The mixer may outlive this library; it then finds
    // nothing.
    void installSoundResolver(SoundMixer& mixer) const;

    // Empties the table (tests start from a clean table).
    void clear();

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace rt
