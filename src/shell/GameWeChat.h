#pragma once
// The login component. It asks WeChat on the device for an authorisation, trades the code for
// the user's public WeChat profile through WeChat's web API and registers that profile with the
// content server; where WeChat does not take the request it offers the guest login, which
// registers the one guest profile of the settings. Each registration answer that parses is sent
// on the component as "landing" with the parsed JSON (an nlohmann::json) as `mydata`.
//
// It has no art: it drives `btn_9` (WeChat) and `btn_tourist` (guest) of the login screen.
// Components are never reset; after an account switch the earlier ones keep listening, as the
// login flow expects. The app secret, the code and the tokens never reach the debug log: every
// line that could carry them is masked.

#include "runtime/net/Http.h"
#include "runtime/net/WeChatBridge.h"
#include "runtime/scene/Clip.h"
#include "runtime/scene/Input.h"
#include "shell/AppSettings.h"

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace rt {
class Runtime;
}

class GameWeChat : public rt::Clip {
public:
    static constexpr const char* SCOPE = "snsapi_userinfo";
    static constexpr const char* REGISTER_PATH = "/api/system/appUser/add";
    static constexpr const char* TOKEN_PATH = "/sns/oauth2/access_token";
    static constexpr const char* PROFILE_PATH = "/sns/userinfo";
    static constexpr const char* GUEST_NAME = "游客";

    // Takes the runtime's WeChat bridge; where the device has it, registers the app id and
    // listens for its results.
    GameWeChat(rt::Runtime& runtime, AppSettings settings);

    // Wires the login screen's btn_9 and sends the first authorisation request at once.
    void Game_WeChat(const std::shared_ptr<rt::DisplayObjectContainer>& loginScreen);

    // Handlers.
    void onClick_mc(rt::PointerEvent& e);          // btn_9: a new authorisation request
    void onClick_btn_tourist(rt::PointerEvent& e); // btn_tourist: the guest registration
    void getAccessToken(rt::WeChatResultEvent& e); // a result of the bridge
    void onWebAnswer(rt::Event& e);                // an answer of WeChat's web API
    void onWebSecurityError(rt::ErrorEvent& e);
    void loader_CompleteHandler(rt::Event& e); // the server's registration answer
    void onRegisterError(rt::ErrorEvent& e);

    // The steps behind the handlers.
    void readWebAnswer(const std::string& text);            // an answer text of the web API
    void readRegistrationAnswer(const std::string& text);   // the registration's answer text
    void getAccessToken_json(const nlohmann::json& answer); // a parsed answer of the web API
    void getAccessTokenaaa_json();                          // the guest registration

    const std::shared_ptr<rt::WeChatBridge>& bridge() const { return bridge_; }

private:
    void sendAuthRequest();
    void switchButtons(bool wechatTook);
    // One call of WeChat's web API; query holds the fields of the address.
    void http_Handler(const std::string& path, const rt::FormFields& query);
    void registration(const rt::FormFields& form);
    // The text as it may be logged: the secret and every code and token seen are masked, and a
    // long text is cut.
    std::string scrub(const std::string& text) const;
    void remember(const std::string& sensitive);

    rt::Runtime& runtime_;
    AppSettings settings_;
    std::shared_ptr<rt::WeChatBridge> bridge_;
    std::weak_ptr<rt::DisplayObjectContainer> loginScreen_;
    std::vector<std::string> sensitive_; // codes and tokens seen, masked in every log line
};
