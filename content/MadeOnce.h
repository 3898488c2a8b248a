#pragma once
// A value made once per key and shared by every thread that asks for it: the first to ask makes
// it while the others wait, and a failure to make it reaches every one of them.

#include <exception>
#include <future>
#include <map>
#include <mutex>

namespace content {

template <class Key, class Value>
class MadeOnce {
public:
    template <class Make>
    Value get(const Key& key, Make make)
    {
        std::promise<Value> promise;
        std::shared_future<Value> result;
        bool mine = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto [it, added] = made_.try_emplace(key);
            if (added) {
                it->second = promise.get_future().share();
                mine = true;
            }
            result = it->second;
        }
        if (mine) {
            try {
                promise.set_value(make());
            } catch (...) {
                promise.set_exception(std::current_exception());
            }
        }
        return result.get();
    }

private:
    std::mutex mutex_;
    std::map<Key, std::shared_future<Value>> made_;
};

} // namespace content
