#include "shell/GameWeChat.h"

#include "activity/CustomEvent.h"
#include "runtime/base/JsonAnswer.h"
#include "runtime/base/Secrets.h"
#include "runtime/base/Trace.h"
#include "runtime/scene/Runtime.h"
#include "shell/RecordText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>

namespace {

std::string trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// A text read as a number: the whole text (blanks around it allowed) must be one.
std::optional<double> textAsNumber(const std::string& text)
{
    const std::string t = trimmed(text);
    if (t.empty())
        return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    if (end != t.c_str() + t.size())
        return std::nullopt;
    return v;
}

// errorCode grants only as the number 0 or a text holding the number 0. A missing, null or empty
// errorCode is no grant.
bool isGranted(const nlohmann::json& result)
{
    if (!result.is_object())
        return false;
    auto it = result.find("errorCode");
    if (it == result.end())
        return false;
    if (it->is_number())
        return it->get<double>() == 0;
    if (it->is_string())
        return textAsNumber(it->get<std::string>()) == 0.0;
    return false;
}

// A field of WeChat's answers that the next call or the form needs: a text or a number, as text.
std::optional<std::string> scalarField(const nlohmann::json& object, const char* key)
{
    if (!object.is_object())
        return std::nullopt;
    auto it = object.find(key);
    if (it == object.end() || !(it->is_string() || it->is_number()))
        return std::nullopt;
    return record::jsonToText(*it);
}

bool isPresent(const nlohmann::json& object, const char* key)
{
    if (!object.is_object())
        return false;
    auto it = object.find(key);
    return it != object.end() && !it->is_null();
}

} // namespace

GameWeChat::GameWeChat(rt::Runtime& runtime, AppSettings settings)
    : runtime_(runtime), settings_(std::move(settings)), bridge_(rt::WeChatBridge::of(runtime))
{
    if (bridge_->isSupported()) {
        bridge_->registerApp(settings_.wechatAppId);
        bridge_->addEventListener(rt::WeChatResultEvent::RESULT, this, &GameWeChat::getAccessToken);
    }
}

void GameWeChat::Game_WeChat(const std::shared_ptr<rt::DisplayObjectContainer>& loginScreen)
{
    loginScreen_ = loginScreen;
    if (loginScreen)
        if (auto wechat = loginScreen->getChildByName("btn_9"))
            wechat->addEventListener(rt::PointerEvent::CLICK, this, &GameWeChat::onClick_mc);
    sendAuthRequest();
    if (bridge_->isSupported())
        bridge_->addEventListener(rt::WeChatResultEvent::RESULT, this, &GameWeChat::getAccessToken);
}

void GameWeChat::onClick_mc(rt::PointerEvent&) { sendAuthRequest(); }

void GameWeChat::sendAuthRequest()
{
    if (!bridge_->isSupported()) {
        rt::trace("not  support device");
        switchButtons(false);
        return;
    }
    const std::string state = std::to_string(runtime_.random().nextInt(10000));
    switchButtons(bridge_->sendAuthRequest(SCOPE, state));
}

void GameWeChat::switchButtons(bool wechatTook)
{
    auto screen = loginScreen_.lock();
    if (!screen)
        return;
    auto wechat = screen->getChildByName("btn_9");
    auto guest = screen->getChildByName("btn_tourist");
    if (wechat)
        wechat->setVisible(wechatTook);
    if (guest) {
        guest->setVisible(!wechatTook);
        if (!wechatTook)
            guest->addEventListener(rt::PointerEvent::CLICK, this, &GameWeChat::onClick_btn_tourist);
    }
}

void GameWeChat::getAccessToken(rt::WeChatResultEvent& e)
{
    const bool cancelled = textAsNumber(e.text) == -2.0;
    if (cancelled)
        rt::trace("用户取消了发送");
    const nlohmann::json result = rt::parseAnswer(e.text);
    if (result.is_discarded()) {
        rt::trace("GameWeChat: the WeChat result is not JSON");
        return;
    }
    if (!isGranted(result)) {
        if (!cancelled)
            rt::trace("GameWeChat: the WeChat result grants nothing (no errorCode 0)");
        return;
    }
    // The code must be a text (or a number); anything else counts as no code.
    auto code = scalarField(result, "code");
    if (!code || code->empty()) {
        rt::trace("GameWeChat: the WeChat result holds no code");
        return;
    }
    remember(*code);
    if (settings_.wechatSecret.empty()) {
        rt::trace("GameWeChat: the WeChat app secret is not set (PINYIN_WECHAT_SECRET)");
        return;
    }
    http_Handler(TOKEN_PATH, {{"appid", settings_.wechatAppId},
                              {"secret", settings_.wechatSecret.reveal()},
                              {"code", *code},
                              {"grant_type", "authorization_code"}});
}

void GameWeChat::http_Handler(const std::string& path, const rt::FormFields& query)
{
    std::string url = settings_.wechatApiUrl + path;
    char sep = '?';
    for (const auto& [name, value] : query) {
        url += sep + rt::urlEncode(name) + "=" + rt::urlEncode(value);
        sep = '&';
    }
    if (!rt::isWebUrl(url)) {
        rt::trace("GameWeChat: WeChat's web API cannot be called: " + scrub(url));
        return;
    }
    auto request = rt::HttpClient::of(runtime_).post(url,
                                                     {{"sessionTime", std::to_string(runtime_.clock().epochMs())}});
    request->addEventListener(rt::Event::COMPLETE, this, &GameWeChat::onWebAnswer);
    request->addEventListener(rt::Event::SECURITY_ERROR, this, &GameWeChat::onWebSecurityError);
    // An I/O error ends the road without a line of its own.
}

void GameWeChat::onWebSecurityError(rt::ErrorEvent& e) { rt::trace("GameWeChat: " + scrub(e.text)); }

void GameWeChat::onWebAnswer(rt::Event& e)
{
    auto* request = dynamic_cast<rt::HttpRequest*>(e.target);
    if (!request)
        return;
    readWebAnswer(request->text());
}

void GameWeChat::readWebAnswer(const std::string& text)
{
    const nlohmann::json answer = rt::parseAnswer(text);
    if (answer.is_discarded()) {
        rt::trace("GameWeChat: the answer of WeChat's web API is not JSON");
        return;
    }
    getAccessToken_json(answer);
}

void GameWeChat::getAccessToken_json(const nlohmann::json& answer)
{
    // Both tests run on every answer: an exchange answer leads to the profile call, a profile
    // answer to the registration.
    if (!isPresent(answer, "refresh_token") && !isPresent(answer, "nickname")) {
        rt::trace("GameWeChat: the answer of WeChat's web API holds neither refresh_token nor nickname");
        return;
    }
    if (isPresent(answer, "refresh_token")) {
        auto token = scalarField(answer, "access_token");
        auto openid = scalarField(answer, "openid");
        if (auto refresh = scalarField(answer, "refresh_token"))
            remember(*refresh);
        if (token && openid) {
            remember(*token);
            http_Handler(PROFILE_PATH, {{"access_token", *token}, {"openid", *openid}});
        } else {
            rt::trace("GameWeChat: the code exchange answer lacks access_token or openid");
        }
    }
    if (isPresent(answer, "nickname")) {
        auto openid = scalarField(answer, "openid");
        auto head = scalarField(answer, "headimgurl");
        auto unionid = scalarField(answer, "unionid");
        if (!openid || !head || !unionid) {
            rt::trace("GameWeChat: the WeChat profile lacks openid, headimgurl or unionid");
            return;
        }
        const std::string area = scalarField(answer, "city").value_or("") + "-" +
                                 scalarField(answer, "province").value_or("");
        registration({{"openId", *openid},
                      {"head", *head},
                      {"name", record::jsonToText(answer["nickname"])},
                      {"area", area},
                      {"unionid", *unionid}});
    }
}

void GameWeChat::onClick_btn_tourist(rt::PointerEvent&) { getAccessTokenaaa_json(); }

void GameWeChat::getAccessTokenaaa_json()
{
    registration({{"openId", settings_.guestOpenId},
                  {"head", settings_.guestHead},
                  {"name", GUEST_NAME},
                  {"area", settings_.guestArea},
                  {"unionid", settings_.guestUnionid}});
}

void GameWeChat::registration(const rt::FormFields& form)
{
    auto request = rt::HttpClient::of(runtime_).post(settings_.serverUrl + REGISTER_PATH, form);
    request->addEventListener(rt::Event::COMPLETE, this, &GameWeChat::loader_CompleteHandler);
    request->addEventListener(rt::Event::IO_ERROR, this, &GameWeChat::onRegisterError);
    request->addEventListener(rt::Event::SECURITY_ERROR, this, &GameWeChat::onRegisterError);
}

void GameWeChat::onRegisterError(rt::ErrorEvent& e)
{
    rt::trace("GameWeChat: the registration failed: " + scrub(e.text));
}

void GameWeChat::loader_CompleteHandler(rt::Event& e)
{
    auto* request = dynamic_cast<rt::HttpRequest*>(e.target);
    if (!request)
        return;
    readRegistrationAnswer(request->text());
}

void GameWeChat::readRegistrationAnswer(const std::string& text)
{
    nlohmann::json answer = rt::parseAnswer(text);
    if (answer.is_discarded()) {
        rt::trace("GameWeChat: the registration answer is not JSON");
        return;
    }
    CustomEvent landing(CustomEvent::LANDING);
    landing.setMydata(std::move(answer));
    dispatchEvent(landing);
}

void GameWeChat::remember(const std::string& sensitive)
{
    if (!sensitive.empty() && std::find(sensitive_.begin(), sensitive_.end(), sensitive) == sensitive_.end())
        sensitive_.push_back(sensitive);
}

std::string GameWeChat::scrub(const std::string& text) const
{
    std::string out = rt::maskUrl(text);
    auto mask = [&out](const std::string& value) {
        if (value.empty())
            return;
        for (auto at = out.find(value); at != std::string::npos; at = out.find(value, at + 3))
            out.replace(at, value.size(), "***");
    };
    mask(settings_.wechatSecret.reveal());
    mask(rt::urlEncode(settings_.wechatSecret.reveal()));
    for (const auto& s : sensitive_) {
        mask(s);
        mask(rt::urlEncode(s));
    }
    return rt::clip(out);
}
