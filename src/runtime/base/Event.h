#pragma once
// Events and listeners.
//
// A listener is identified by (dispatcher, event type, owner, handler): adding the same one twice
// leaves one attachment and removing one that is not attached does nothing. Handlers are member
// functions of an owner that derives from Trackable; when the owner is destroyed its listeners go
// silent, so a torn-down activity can never be called back. Dispatch is synchronous; listeners
// added during a dispatch are first called by the next one, listeners removed during a dispatch
// are not called any more. A handler that throws is logged and the dispatch goes on.

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace rt {

class EventDispatcher;

// Gives an object a liveness token that listeners, timers and tweens can watch.
class Trackable {
public:
    Trackable() : alive_(std::make_shared<char>(0)) {}
    Trackable(const Trackable&) : alive_(std::make_shared<char>(0)) {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() = default;

    std::weak_ptr<const void> lifeToken() const { return alive_; }

private:
    std::shared_ptr<char> alive_;
};

struct Event {
    // Types the runtime sends.
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* PROGRESS = "progress";
    static constexpr const char* IO_ERROR = "ioError";
    static constexpr const char* SECURITY_ERROR = "securityError";
    static constexpr const char* HTTP_STATUS = "httpStatus";
    static constexpr const char* SOUND_COMPLETE = "soundComplete";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* EXITING = "exiting";

    explicit Event(std::string type_, bool bubbles_ = false, bool cancelable_ = false)
        : type(std::move(type_)), bubbles(bubbles_), cancelable(cancelable_)
    {
    }
    virtual ~Event() = default;

    std::string type;
    bool bubbles = false;
    bool cancelable = false;

    // Valid only while the event is being dispatched; the dispatch keeps both alive.
    EventDispatcher* target = nullptr;
    EventDispatcher* currentTarget = nullptr;

    void stopPropagation() { propagationStopped_ = true; }
    bool propagationStopped() const { return propagationStopped_; }
    void preventDefault()
    {
        if (cancelable)
            defaultPrevented_ = true;
    }
    bool isDefaultPrevented() const { return defaultPrevented_; }

private:
    bool propagationStopped_ = false;
    bool defaultPrevented_ = false;
};

struct ProgressEvent : Event {
    ProgressEvent(std::string t, double loaded, std::optional<double> total)
        : Event(std::move(t)), bytesLoaded(loaded), bytesTotal(total)
    {
    }
    double bytesLoaded = 0;
    std::optional<double> bytesTotal; // empty when the server did not state it
};

struct ErrorEvent : Event {
    ErrorEvent(std::string t, std::string message) : Event(std::move(t)), text(std::move(message)) {}
    std::string text;
};

struct StatusEvent : Event {
    StatusEvent(std::string t, int code) : Event(std::move(t)), status(code) {}
    int status = 0;
};

// Key of one listener: owner address plus the handler's identity.
struct ListenerKey {
    const void* owner = nullptr;
    std::type_index handlerType = typeid(void);
    std::array<unsigned char, 32> handlerBytes{};
    std::string tag; // for function listeners: the owner's own name for it

    bool operator==(const ListenerKey& o) const
    {
        return owner == o.owner && handlerType == o.handlerType && handlerBytes == o.handlerBytes && tag == o.tag;
    }
};

class EventDispatcher : public Trackable {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher() override;

    // Member-function listener; E is Event or a type derived from it. An event of another
    // concrete type than E is not delivered to this handler.
    template <class O, class E>
    void addEventListener(const std::string& type, O* owner, void (O::*handler)(E&))
    {
        static_assert(std::is_base_of_v<Trackable, O>, "listener owners must be Trackable");
        static_assert(std::is_base_of_v<Event, E>, "handlers take an Event");
        ListenerKey key = keyOf(owner, handler);
        auto call = [owner, handler](Event& e) {
            if (auto* typed = dynamic_cast<E*>(&e))
                (owner->*handler)(*typed);
        };
        attach(type, std::move(key), static_cast<const Trackable*>(owner)->lifeToken(), std::move(call));
    }

    template <class O, class E>
    void removeEventListener(const std::string& type, O* owner, void (O::*handler)(E&))
    {
        detach(type, keyOf(owner, handler));
    }

    template <class O, class E>
    bool hasEventListener(const std::string& type, O* owner, void (O::*handler)(E&)) const
    {
        return isAttached(type, keyOf(owner, handler));
    }

    // Function listener, identified by (owner, tag).
    void addListener(const std::string& type, const Trackable* owner, const std::string& tag,
                     std::function<void(Event&)> fn);
    void removeListener(const std::string& type, const Trackable* owner, const std::string& tag);

    bool hasEventListener(const std::string& type) const;
    std::size_t listenerCount(const std::string& type) const;
    void removeAllListeners();

    // Sends the event to this object's listeners (and, for display objects, bubbles it).
    // Returns false when a cancelable event had its default prevented.
    virtual bool dispatchEvent(Event& e);

protected:
    // Calls this object's own listeners of e.type, with currentTarget = this.
    void invokeListeners(Event& e);
    // Called when the first listener of a type is attached or the last one detached.
    virtual void listenersChanged(const std::string& /*type*/, bool /*hasAny*/) {}

private:
    struct Entry {
        std::string type;
        ListenerKey key;
        std::weak_ptr<const void> ownerAlive;
        std::shared_ptr<std::function<void(Event&)>> fn;
        std::shared_ptr<bool> attached;
    };

    template <class O, class F>
    static ListenerKey keyOf(O* owner, F handler)
    {
        static_assert(sizeof(F) <= 32, "handler pointer too large");
        ListenerKey key;
        key.owner = owner;
        key.handlerType = typeid(F);
        std::memcpy(key.handlerBytes.data(), &handler, sizeof(F));
        return key;
    }

    void attach(const std::string& type, ListenerKey key, std::weak_ptr<const void> alive,
                std::function<void(Event&)> fn);
    void detach(const std::string& type, const ListenerKey& key);
    bool isAttached(const std::string& type, const ListenerKey& key) const;

    std::vector<Entry> entries_;
};

} // namespace rt
