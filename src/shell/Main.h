#pragma once
// The app's root object: one display container that holds everything on screen, made from the
// root symbol of the app's own package. It is a clip on that symbol's timeline, started on frame
// 1 and held there, so the package's named instances (the course map, the login screen and its
// cover, the dialogs, the menu) are its direct children from the moment it exists.
//
// Main has two halves that work on one set of shared fields (MainFields): the shell (start-up,
// screen layout, course map, landing, menu; MainShell) and the lesson player (MainPlayer). The
// halves call each other only through ShellHalf and PlayerHalf. Main owns both; they hold a
// reference back to it and never outlive it. Only the making of Main (MainCreate.cpp) knows the
// lesson player itself; the shell sees it as its PlayerHalf.
//
// Start-up: init() runs at once when Main is made on the display, else when it is first added.

#include "runtime/scene/Clip.h"
#include "shell/AppSettings.h"
#include "shell/MainFields.h"

#include <functional>
#include <memory>
#include <string>

namespace rt {
class Package;
class Library;
class Runtime;
} // namespace rt
class MainShell;
class MainPlayer;
class ShellHalf;
class PlayerHalf;

class Main : public rt::Clip {
public:
    // Finds the timeline of a symbol of the app package by name (the settings panel is made
    // from one at every opening); empty when the library has no such symbol.
    using SymbolLookup = std::function<std::shared_ptr<const rt::Timeline>(const std::string&)>;

    // Makes Main on the root symbol's timeline. With a parent, Main is added to it first, so a
    // parent on the stage means Main is made on the display and init() runs before this returns.
    // The lesson player's packages join `library`, and its activities find shared symbols and
    // sounds there.
    static std::shared_ptr<Main> create(std::shared_ptr<const rt::Timeline> root, rt::Runtime& runtime,
                                        rt::Library& library, AppSettings settings, SymbolLookup symbols = {},
                                        const std::shared_ptr<rt::DisplayObjectContainer>& parent = nullptr);

    // Makes Main from the app's own package: on its root symbol's timeline, with the settings
    // panel and other symbols found in the library the package joined. Empty, with a line in the
    // debug log, when the package's root is no clip.
    static std::shared_ptr<Main> fromPackage(const rt::Package& appPackage, rt::Library& library, rt::Runtime& runtime,
                                             AppSettings settings,
                                             const std::shared_ptr<rt::DisplayObjectContainer>& parent = nullptr);

    Main(std::shared_ptr<const rt::Timeline> root, rt::Runtime& runtime, rt::Library& library, AppSettings settings,
         SymbolLookup symbols);
    ~Main() override;

    // Start-up and re-entry to the course map (the shell's init).
    void init();
    // Ends the app: tears down what is left of a lesson, then asks the device to exit.
    void applicationExit();
    // The lesson starts afresh: its first step, its first writing item, no step flag set. The
    // lesson number and the progress stay.
    void resetLesson();

    MainFields& fields() { return fields_; }
    const MainFields& fields() const { return fields_; }
    rt::Runtime& runtime() const { return runtime_; }
    rt::Library& library() const { return library_; }
    const AppSettings& settings() const { return settings_; }
    std::shared_ptr<const rt::Timeline> symbol(const std::string& name) const;
    // The stage Main is on, else the runtime's stage (swiping and resize listen there).
    std::shared_ptr<rt::Stage> displayStage() const;

    MainShell& shell() { return *shell_; }
    // The lesson player itself; made with Main, so only code that links the player calls it.
    MainPlayer& player();
    ShellHalf& shellHalf();
    PlayerHalf& playerHalf();

    // Handler of the first addition to the display.
    void onAddedToStage(rt::Event& e);

private:
    void boot();

    rt::Runtime& runtime_;
    rt::Library& library_;
    AppSettings settings_;
    SymbolLookup symbols_;
    MainFields fields_;
    std::unique_ptr<MainShell> shell_;
    std::unique_ptr<PlayerHalf> player_;
    bool booted_ = false;
};
