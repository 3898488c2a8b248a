#pragma once
// The WeChat bridge of the device. On a phone it hands an authorisation request to the WeChat app
// and, once the user comes back, delivers WeChat's answer. On the desktop and in tests it is a
// stand-in whose behaviour is a setting: absent (no bridge on this device), refuse (WeChat does
// not take requests) or accept (every request is taken and answered with a code).
//
// A taken request's result arrives later, from the loop, as a "wechatAuthResult" notice
// (WeChatResultEvent) whose text is JSON with `errorCode` (0 = granted) and `code`. The stand-in
// can be told to deliver any text instead, so that cancelled, refused and malformed answers can
// be played. Nothing here writes a code to the debug log.

#include "runtime/base/Event.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {

class Runtime;

struct WeChatResultEvent : Event {
    static constexpr const char* RESULT = "wechatAuthResult";
    explicit WeChatResultEvent(std::string resultText) : Event(RESULT), text(std::move(resultText)) {}
    std::string text;
};

class WeChatBridge : public EventDispatcher {
public:
    enum class Mode { Absent, Refuse, Accept };

    struct Behaviour {
        Mode mode = Mode::Absent;
        std::string code = "stand-in-code"; // the authorisation code of an accepted request
        // When set, delivered as the result text of every taken request, as it stands.
        std::optional<std::string> resultText;
    };

    // The bridge of this runtime, made on first use and shared by everything that asks.
    static std::shared_ptr<WeChatBridge> of(Runtime& rt);

    explicit WeChatBridge(Runtime& rt) : runtime_(rt) {}

    const Behaviour& behaviour() const { return behaviour_; }
    void setBehaviour(Behaviour b) { behaviour_ = std::move(b); }
    // "absent", "refuse" or "accept"; empty for anything else.
    static std::optional<Mode> parseMode(const std::string& text);

    // Whether the device has the bridge.
    bool isSupported() const { return behaviour_.mode != Mode::Absent; }
    // Registers the app id; false on a device without the bridge.
    bool registerApp(const std::string& appId);
    // Asks WeChat for an authorisation; true when WeChat took the request, whose result then
    // follows later. False (and no result) when it did not or the device has no bridge.
    bool sendAuthRequest(const std::string& scope, const std::string& state);

    // What the stand-in was asked, for tests and traces.
    struct Request {
        std::string scope;
        std::string state;
        bool taken = false;
    };
    const std::vector<Request>& requests() const { return requests_; }
    const std::vector<std::string>& registeredAppIds() const { return appIds_; }

private:
    Runtime& runtime_;
    Behaviour behaviour_;
    std::vector<Request> requests_;
    std::vector<std::string> appIds_;
};

} // namespace rt
