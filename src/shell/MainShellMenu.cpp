// The menu of the course map (settings and exit), the opening and closing of the settings
// panel, the account switch from the panel, and the exit of the app.

#include "shell/MainShell.h"

#include "activity/CustomEvent.h"
#include "runtime/base/Trace.h"
#include "runtime/scene/Clip.h"
#include "runtime/scene/Runtime.h"
#include "shell/CourseMapControls.h"
#include "shell/GameWeChat.h"
#include "shell/Main.h"
#include "shell/McUserSettings.h"
#include "shell/ScreenLayout.h"

void MainShell::btn_button(rt::PointerEvent& e)
{
    const std::string name = rt::nameOf(e);
    if (name == "btn_2")
        openSettings();
    else if (name == "btn_3")
        applicationExit();
}

void MainShell::openSettings()
{
    // The panel's backdrop covers the screen, so a second opening can only come from code; the
    // open panel stays the one.
    if (user_Settings)
        return;
    auto art = main_.symbol(McUserSettings::SYMBOL);
    auto panel = art ? McUserSettings::create(art, main_.runtime(), main_.settings()) : nullptr;
    if (!panel) {
        rt::trace("Main: the app package has no symbol McUserSettings");
        return;
    }
    setSwiping(false);
    main_.addChild(panel);
    user_Settings = panel;
    panel->init_User(main_.fields().WXunionid.value_or(std::string()));
    panel->addEventListener(CustomEvent::RETURNS, this, &MainShell::_hand_returns);

    const MainFields& f = main_.fields();
    const double W = f.deviceSize.width, H = f.deviceSize.height;
    const layout::Placement& p = layout::kSettingsPanel;
    panel->setX(p.x * W / layout::kDesignWidth);
    panel->setY(p.y * H / layout::kDesignHeight);
    panel->setScaleX(f.appScale);
    panel->setScaleY(f.appScale);
    if (auto map = panel->getChildByName("map")) {
        map->setX(-p.x * W / layout::kDesignWidth);
        map->setY(-p.y * H / layout::kDesignHeight);
        map->setScaleX(f.appScale2 + 0.05);
        map->setScaleY(f.appScale + 0.05);
    }

    if (auto close = panel->getChildByName("close"))
        close->addEventListener(rt::PointerEvent::CLICK, this, &MainShell::btn_user_Settings);
    if (auto accountSwitch = panel->childByPath("User_Settings.btn2"))
        accountSwitch->addEventListener(rt::PointerEvent::CLICK, this, &MainShell::btn_user_Settingsbtn2);
}

void MainShell::closeSettings()
{
    if (!user_Settings)
        return;
    main_.removeChild(user_Settings);
    user_Settings.reset();
}

void MainShell::_hand_returns(CustomEvent& e)
{
    // Only the open panel's save closes it; a save of a panel closed meanwhile changes nothing.
    if (!user_Settings || e.currentTarget != user_Settings.get())
        return;
    closeSettings();
    setSwiping(true);
}

void MainShell::btn_user_Settings(rt::PointerEvent&)
{
    if (!user_Settings)
        return;
    closeSettings();
    setSwiping(true);
}

void MainShell::btn_user_Settingsbtn2(rt::PointerEvent&)
{
    // 1. The login screen again, the cover's parts at rest.
    rt::setVisible(main_, "btn_register", true);
    rt::restOnFrame1(main_, "mc_activate.btn3");
    rt::restOnFrame1(main_, "mc_activate.btn2");

    // 2. The lesson state.
    main_.resetLesson();

    // 3. The lesson's dialogs and overlay.
    for (const char* path : {"mc_win", "mc_win.Linkendbounces", "mc_win.Exitpromptbox", "btn_mc_tempo"})
        rt::setVisible(main_, path, false);
    rt::restOnFrame1(main_, "btn_mc_tempo.Progressbar");
    rt::restOnFrame1(main_, "btn_mc_tempo.mc");
    main_.playerHalf().button_false();

    // 4, 5. The panel goes; the teardown turns swiping back on and lights the local frontier.
    closeSettings();
    setSwiping(false);
    main_.playerHalf().removeChild_function();

    // 6, 7. The cover, and a further login component; the earlier ones stay with their listeners.
    rt::setVisible(main_, "mc_activate", true);
    startLogin();
}

void MainShell::applicationExit()
{
    main_.playerHalf().removeChild_function();
    main_.runtime().device().requestExit();
}
