#pragma once
// The settings panel: a menu (User_Settings: btn1 opens the profile editor, btn2 is the account
// switch, which Main handles) and the profile editor (Message: name, stars, avatar, sex and grade
// choices with their ticks `a`, the save button btn). A new panel is made at every opening, on
// the art of the app package's symbol McUserSettings.
//
// Main adds the panel, places it and its `map`, listens for clicks on `close` and on
// `User_Settings.btn2` itself, and listens on the panel for "returns" (sent with "返回" when a
// save has completed). Everything else of the panel lives here: the profile read, the choices and
// the save. Answers that arrive after the panel is gone reach nothing.

#include "runtime/net/Http.h"
#include "runtime/scene/Clip.h"
#include "runtime/scene/Input.h"

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace rt {
class Runtime;
}
struct AppSettings;

class McUserSettings : public rt::Clip {
public:
    static constexpr const char* SYMBOL = "McUserSettings";
    static constexpr const char* QUERY_PATH = "/api/system/userInfo/queryUserInfo";
    // The save goes to the base address followed by two slashes, as the server has it.
    static constexpr const char* EDIT_PATH = "//api/system/userInfo/edit";

    // A new panel on the art of `art` (an instance of the symbol McUserSettings, or any clip
    // with the same children): Message and the six ticks hidden, sex and grade 0. Empty when the
    // art has no timeline.
    static std::shared_ptr<McUserSettings> create(const rt::Clip& art, rt::Runtime& runtime,
                                                  const AppSettings& settings);
    static std::shared_ptr<McUserSettings> create(std::shared_ptr<const rt::Timeline> art, rt::Runtime& runtime,
                                                  const AppSettings& settings);

    // Holds the user id and wires the panel's menu. Called by Main right after it adds the panel.
    void init_User(const std::string& unionid);

    const std::string& unionid() const { return _unionid; }
    int xing() const { return _xing; } // sex to save: 0 boy, 1 girl
    int bang() const { return _bang; } // grade to save: 0 to 3
    // True once a usable profile answer has filled the editor (its buttons work from then on).
    bool profileShown() const { return profileShown_; }

    // Handlers.
    void onClick_btn1(rt::PointerEvent& e);     // User_Settings.btn1: open the profile editor
    void loader_CompleteHandler(rt::Event& e);  // the profile answer
    void onClick_pick(rt::PointerEvent& e);     // one of the six sex and grade buttons
    void btn_function(rt::PointerEvent& e);     // Message.btn: save
    void loader_CompleteHandlerS(rt::Event& e); // the save has completed
    void onRequestError(rt::ErrorEvent& e);     // a profile call failed on the way
    void onAvatarLoaded(rt::Event& e);
    void onAvatarError(rt::ErrorEvent& e);

    // Reads a profile answer text, as the end of the profile read does.
    void readProfile(const std::string& text);

    McUserSettings(std::shared_ptr<const rt::Timeline> art, rt::Runtime& runtime, const AppSettings& settings);

private:
    void setUp();
    void fillProfile(const nlohmann::json& data);
    void showTick(const char* const* group, int count, int chosen);
    void loadAvatar(const std::string& url);
    std::shared_ptr<rt::DisplayObjectContainer> message() const;

    rt::Runtime& runtime_;
    std::string serverUrl_;
    std::string _unionid;
    int _xing = 0;
    int _bang = 0;
    bool profileShown_ = false;
    bool returned_ = false; // "returns" already sent
    rt::HttpRequestPtr query_;
    rt::HttpRequestPtr avatar_;
};
