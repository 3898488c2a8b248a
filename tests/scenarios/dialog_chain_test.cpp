// A double tap never presses two buttons: at five screen sizes, no button of what a button opens
// (a dialog, the next one in a chain, a lesson's first buttons) lies under that button. Each
// chain is walked as a child would tap it, and what can be tapped once it has opened is read from
// the display tree (ScreenFit.h): the update prompt after the login, the settings panel and its
// profile editor, the reminder of a lesson not reached, the exit prompt and staying in the lesson,
// and the stars panel after each game with the lesson-end box and the next lesson.
//
// A lesson button is tapped on its disc, so its disc is what lies over the reminder. The way back
// to the map is walked but not checked: the map's lesson buttons cover the middle of every screen.

#include "CourseSession.h"
#include "ScreenFit.h"

#include "activity/CustomEvent.h"
#include "activity/GameResult.h"
#include "player/MainPlayer.h"
#include "shell/Main.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace scenario;

namespace {

const ScreenSize kScreens[] = {{1334, 750}, {812, 375}, {1024, 768}, {960, 540}, {2400, 1080}};

// Walks chains on one screen, keeping what lay under the buttons pressed.
class Chains {
public:
    Chains(CourseSession& session, ScreenSize screen)
        : senses_(session.child().senses()), screen_(std::to_string(screen.width) + "x" + std::to_string(screen.height))
    {
    }

    // Taps the button at `path` and waits until `opened` holds (and `settleMs` more); then
    // nothing that can be tapped, but the button itself, may lie where the button was.
    bool press(const std::string& path, const std::string& opens, const std::function<bool()>& opened,
               double settleMs = 100)
    {
        auto button = senses_.find(path);
        if (!button || !button->shown()) {
            problems_ += screen_ + ": " + path + " is not shown\n";
            return false;
        }
        rt::DisplayObjectPtr area = button;
        if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(button))
            if (auto disc = c->getChildByName("mc_aureole_A")) // a lesson button: its disc
                area = disc;
        const rt::Rect was = area->stageBounds();
        senses_.tap(*button);
        if (!senses_.waitFor(opened, 5000)) {
            problems_ += screen_ + ": " + path + " does not open " + opens + "\n";
            return false;
        }
        senses_.wait(settleMs);
        for (const Tappable& t : tappables(senses_)) {
            if (t.object == button)
                continue;
            const rt::Rect o = overlapOf(was, t.bounds);
            if (o.width > 0.5 && o.height > 0.5)
                problems_ += screen_ + ": " + path + " opens " + opens + ", and " + t.name + " lies under it by " +
                             std::to_string(std::lround(o.width)) + " x " + std::to_string(std::lround(o.height)) +
                             " px\n";
        }
        return true;
    }

    // Taps the button at `path` and waits until `opened` holds (and `settleMs` more), unchecked.
    bool go(const std::string& path, const std::function<bool()>& opened, double settleMs = 100)
    {
        auto button = senses_.find(path);
        if (!button || !button->shown()) {
            problems_ += screen_ + ": " + path + " is not shown\n";
            return false;
        }
        senses_.tap(*button);
        const bool ok = senses_.waitFor(opened, 5000);
        senses_.wait(settleMs);
        return ok;
    }

    // A game's result, as the game reports it to the lesson player: the stars panel opens.
    void gameEnds(int game)
    {
        Main& main = *senses_.host().main();
        main.fields().write_up = game == 1 ? 5 : 6;
        CustomEvent e(CustomEvent::WRITE);
        e.setMydata(std::vector<GameResult>{{courseKeyOf(main.fields().Accesstocourse), std::to_string(game), 6, 6}});
        main.player()._hand_Game(e);
    }

    bool shown(const std::string& path) const { return senses_.shown(path); }
    bool storyPlays() const { return senses_.storyShown() && senses_.shown("btn_return"); }
    const std::string& problems() const { return problems_; }

private:
    ChildSenses& senses_;
    std::string screen_;
    std::string problems_;
};

} // namespace

TEST(DialogChains, NoButtonOfWhatAButtonOpensLiesUnderIt)
{
    std::string problems;
    for (const ScreenSize& screen : kScreens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        {
            // An app of another version than the server's: the update prompt follows the login.
            CourseServer server({"--app-version", "2.0"});
            ASSERT_TRUE(server.ok()) << server.error();
            CourseSession session(server, {}, 1, {}, screen);
            ASSERT_TRUE(session.started()) << session.error();
            ASSERT_TRUE(session.child().senses().waitFor(
                [&] { return session.child().senses().shown("btn_register.btn_tourist"); }, 5000));
            Chains chains(session, screen);
            chains.press("btn_register.btn_tourist", "the update prompt", [&] { return chains.shown("mc_update"); });
            problems += chains.problems();
        }

        CourseServer server;
        ASSERT_TRUE(server.ok()) << server.error();
        CourseSession session(server, {}, 1, {}, screen);
        ASSERT_TRUE(session.started()) << session.error();
        ScriptedChild& child = session.child();
        ASSERT_TRUE(child.signInAsGuest());
        Chains chains(session, screen);
        const auto onMap = [&] { return child.look() == Seen::Map; };

        // The settings panel, its profile editor, and back to the map.
        chains.press("btn_2", "the settings panel", [&] { return chains.shown("McUserSettings"); });
        chains.press("McUserSettings.User_Settings.btn1", "the profile editor",
                     [&] { return chains.shown("McUserSettings.Message"); });
        chains.go("McUserSettings.close", onMap);

        // Lessons not reached yet, in each column of the map: the reminder, and back.
        for (const char* lesson : {"a2", "a3", "a4"}) {
            chains.press(lesson, "the reminder", [&] { return chains.shown("mc_reminder"); });
            chains.go("mc_reminder.btn", onMap);
        }

        // A lesson, the exit prompt, staying, and leaving for the map (and its page move).
        chains.press("a1", "the first story", [&] { return chains.storyPlays(); });
        chains.press("btn_return", "the exit prompt", [&] { return chains.shown("mc_win.Exitpromptbox"); });
        chains.press("mc_win.Exitpromptbox.btn1", "the story again", [&] { return !chains.shown("mc_win"); });
        chains.press("btn_return", "the exit prompt", [&] { return chains.shown("mc_win.Exitpromptbox"); });
        chains.go("mc_win.Exitpromptbox.btn2", onMap, 1100);

        // The stars panel after game 1 leads to the third story, after game 2 to the lesson-end
        // box, which leads to the next lesson or back to the map.
        chains.press("a1", "the first story", [&] { return chains.storyPlays(); });
        chains.gameEnds(1);
        chains.press("mc_win.mc.btn", "the third story",
                     [&] { return chains.storyPlays() && chains.shown("btn_continue"); });
        chains.gameEnds(2);
        chains.press("mc_win.mc.btn", "the lesson-end box", [&] { return chains.shown("mc_win.Linkendbounces"); });
        chains.press("mc_win.Linkendbounces.btn1", "the next lesson", [&] { return chains.storyPlays(); });
        chains.gameEnds(2);
        chains.press("mc_win.mc.btn", "the lesson-end box", [&] { return chains.shown("mc_win.Linkendbounces"); });
        chains.go("mc_win.Linkendbounces.btn2", onMap, 1100);

        // The account switch: the login screen again.
        chains.press("btn_2", "the settings panel", [&] { return chains.shown("McUserSettings"); });
        chains.press("McUserSettings.User_Settings.btn2", "the login screen",
                     [&] { return chains.shown("btn_register.btn_tourist"); });
        problems += chains.problems();
    }
    EXPECT_EQ(problems, "");
}
