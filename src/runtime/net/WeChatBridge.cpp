#include "runtime/net/WeChatBridge.h"

#include "runtime/scene/Runtime.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace rt {

namespace {

// One bridge per runtime. An entry also remembers the runtime's stage, which dies with the
// runtime, so a later runtime made at the same address never inherits an old bridge.
struct BridgeEntry {
    const Runtime* runtime = nullptr;
    std::weak_ptr<Stage> stage;
    std::shared_ptr<WeChatBridge> bridge;
};

std::vector<BridgeEntry>& registry()
{
    static std::vector<BridgeEntry> entries;
    return entries;
}

} // namespace

std::shared_ptr<WeChatBridge> WeChatBridge::of(Runtime& rt)
{
    auto& entries = registry();
    std::erase_if(entries, [](const BridgeEntry& e) { return e.stage.expired(); });
    for (const auto& e : entries)
        if (e.runtime == &rt && e.stage.lock() == rt.stage())
            return e.bridge;
    entries.push_back({&rt, rt.stage(), std::make_shared<WeChatBridge>(rt)});
    return entries.back().bridge;
}

std::optional<WeChatBridge::Mode> WeChatBridge::parseMode(const std::string& text)
{
    if (text == "absent")
        return Mode::Absent;
    if (text == "refuse")
        return Mode::Refuse;
    if (text == "accept")
        return Mode::Accept;
    return std::nullopt;
}

bool WeChatBridge::registerApp(const std::string& appId)
{
    if (!isSupported())
        return false;
    appIds_.push_back(appId);
    return true;
}

bool WeChatBridge::sendAuthRequest(const std::string& scope, const std::string& state)
{
    const bool taken = behaviour_.mode == Mode::Accept;
    requests_.push_back({scope, state, taken});
    if (!taken)
        return false;
    const nlohmann::json granted{{"errorCode", 0}, {"code", behaviour_.code}};
    std::string text = behaviour_.resultText
                           ? *behaviour_.resultText
                           : granted.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The user comes back from WeChat later: the result is a notice of the loop, never a
    // call-back inside the request.
    runtime_.post(whileAlive(*this, [this, text = std::move(text)] {
        WeChatResultEvent result(text);
        dispatchEvent(result);
    }));
    return true;
}

} // namespace rt
