#include "runtime/package/Library.h"

#include "runtime/base/Trace.h"
#include "runtime/package/PackageSound.h"

#include <unordered_map>

namespace rt {

struct Library::State {
    std::unordered_map<std::string, LibraryEntry> entries;
    std::vector<std::string> order;

    std::shared_ptr<const SoundAsset> sound(const std::string& name) const
    {
        auto it = entries.find(name);
        if (it == entries.end() || !it->second.sound)
            return nullptr;
        return it->second.sound->playable();
    }
};

Library::Library() : state_(std::make_shared<State>()) {}
Library::~Library() = default;

Library& Library::global()
{
    static Library library;
    return library;
}

bool Library::add(const std::string& name, LibraryEntry entry)
{
    if (state_->entries.count(name))
        return false;
    state_->entries.emplace(name, std::move(entry));
    state_->order.push_back(name);
    return true;
}

bool Library::has(const std::string& name) const { return state_->entries.count(name) != 0; }

const LibraryEntry* Library::find(const std::string& name) const
{
    auto it = state_->entries.find(name);
    return it == state_->entries.end() ? nullptr : &it->second;
}

std::vector<std::string> Library::names() const { return state_->order; }

std::size_t Library::size() const { return state_->entries.size(); }

DisplayObjectPtr Library::makeInstance(const std::string& name) const
{
    const LibraryEntry* e = find(name);
    if (!e) {
        trace("Library: no symbol named " + name);
        return nullptr;
    }
    if (!e->make) {
        trace("Library: " + name + " is a " + symbolKindName(e->kind) + ", not a display symbol");
        return nullptr;
    }
    return e->make();
}

std::shared_ptr<const SoundAsset> Library::sound(const std::string& name) const { return state_->sound(name); }

void Library::installSoundResolver(SoundMixer& mixer) const
{
    std::weak_ptr<State> weak = state_;
    mixer.setResolver([weak](const std::string& name) -> std::shared_ptr<const SoundAsset> {
        auto state = weak.lock();
        return state ? state->sound(name) : nullptr;
    });
}

void Library::clear()
{
    state_->entries.clear();
    state_->order.clear();
}

} // namespace rt
