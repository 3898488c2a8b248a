#include "runtime/net/WeChatBridge.h"

#include "runtime/scene/Runtime.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace rt {

std::shared_ptr<WeChatBridge> WeChatBridge::of(Runtime& rt)
{
    return rt.service<WeChatBridge>([&rt] { return std::make_shared<WeChatBridge>(rt); });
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
    std::string text = behaviour_.resultText ? *behaviour_.resultText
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
