#pragma once
// The runtime's registries of objects that want the frame tick (playing clips, frame listeners).

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace rt {

// Objects that want the frame tick, held weakly, kept in registration order, one entry each.
template <class T>
class WeakRegistry {
public:
    void add(const std::shared_ptr<T>& obj)
    {
        const void* addr = obj.get();
        if (auto it = byAddress_.find(addr); it != byAddress_.end()) {
            auto entry = entries_.find(it->second);
            if (entry != entries_.end() && entry->second.object.lock() == obj)
                return; // already registered
            // A dead object's address, taken by a new one: the old entry is stale.
            if (entry != entries_.end())
                entries_.erase(entry);
        }
        const std::uint64_t seq = nextSeq_++;
        entries_.emplace(seq, Entry{obj, addr});
        byAddress_[addr] = seq;
    }

    // The live entries in registration order; keep(obj) says whether an entry stays registered.
    template <class Keep>
    std::vector<std::shared_ptr<T>> snapshot(Keep keep)
    {
        std::vector<std::shared_ptr<T>> out;
        out.reserve(entries_.size());
        for (auto it = entries_.begin(); it != entries_.end();) {
            auto obj = it->second.object.lock();
            if (obj && keep(*obj)) {
                out.push_back(std::move(obj));
                ++it;
                continue;
            }
            if (auto a = byAddress_.find(it->second.address); a != byAddress_.end() && a->second == it->first)
                byAddress_.erase(a);
            it = entries_.erase(it);
        }
        return out;
    }

    std::size_t size() const { return entries_.size(); }

    // Whether a live entry satisfies pred (nothing is dropped).
    template <class Pred>
    bool any(Pred pred) const
    {
        for (const auto& [seq, entry] : entries_) {
            auto obj = entry.object.lock();
            if (obj && pred(*obj))
                return true;
        }
        return false;
    }

private:
    struct Entry {
        std::weak_ptr<T> object;
        const void* address; // key in byAddress_, never dereferenced
    };

    std::map<std::uint64_t, Entry> entries_;
    std::unordered_map<const void*, std::uint64_t> byAddress_;
    std::uint64_t nextSeq_ = 1;
};

} // namespace rt
