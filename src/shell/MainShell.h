#pragma once
// The shell half of Main: start-up and re-entry (init), keep-awake and the end of the login
// cover; the screen model and the layout pass; the course map's page move, swipe, highlight and
// course-list request; the landing handler with the version check; the menu, the settings
// panel's opening and closing, the account switch and the exit.
//
// Its code is split by concern: MainShell.cpp (start-up and re-entry), MainShellLayout.cpp,
// MainShellCourseMap.cpp, MainShellLanding.cpp and MainShellMenu.cpp.

#include "runtime/scene/Tween.h"
#include "shell/Halves.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>

class CustomEvent;
class Main;
class McUserSettings;

class MainShell : public ShellHalf {
public:
    static constexpr const char* APP_VERSION = "1.4";
    static constexpr const char* COURSE_LIST_PATH = "/api/system/yinCourse/list";
    static constexpr double PAGE_MOVE_MS = 1000;

    explicit MainShell(Main& main);
    ~MainShell() override;

    // Start-up and re-entry.
    void init() override;
    void functionkeepAwake(bool on);
    void onframe_mc_activate(rt::Event& e);

    // Screen model and layout.
    void handleResize();
    void onResize(rt::Event& e);

    // Course map.
    void lastRecord_courseId_button(int page) override;
    void highlight_course(const std::optional<std::string>& record);
    void highlight_course(const std::optional<int>& frontier);
    void onFinishTween();
    void mouseDownHandler(rt::PointerEvent& e) override;
    void mouseMoveHandler(rt::PointerEvent& e);
    void mouseUpHandler(rt::PointerEvent& e) override;
    void StartHandler();
    bool swipingOn();
    void setSwiping(bool on);

    // Landing and the update prompt.
    void hand_complete(CustomEvent& e);
    void clmc_update(rt::PointerEvent& e);
    // The download page's address with the two query fields, or empty when it is no web address.
    static std::optional<std::string> updateAddress(const std::optional<std::string>& versionUrl, long long nowMs);
    // The version the server names, as text; empty when the answer names none.
    static std::optional<std::string> versionOf(const nlohmann::json& answer);

    // Menu, settings panel, account switch, exit.
    void btn_button(rt::PointerEvent& e);
    void _hand_returns(CustomEvent& e);
    void btn_user_Settings(rt::PointerEvent& e);
    void btn_user_Settingsbtn2(rt::PointerEvent& e);
    void applicationExit();

    const std::shared_ptr<McUserSettings>& userSettings() const { return user_Settings; }
    const std::optional<std::string>& versionUrl() const { return version_versionUrl; }

private:
    void firstStart();
    void reEntry();
    void startLogin();
    void openSettings();
    void closeSettings();
    void placeInstances();
    void placeLessonButtons();
    // Gives every lesson button the lesson player's click handler (starting a lesson removes it;
    // attaching it twice keeps one).
    void attachLessonClicks();
    void highlightValue(std::optional<double> n);
    void watchCoverParts();

    Main& main_;
    std::optional<std::string> version_versionUrl;
    std::shared_ptr<McUserSettings> user_Settings;
    rt::TweenHandle pageMove_; // the tween whose end is the page move's end
};
