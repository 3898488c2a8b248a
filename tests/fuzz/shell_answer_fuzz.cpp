// Fuzzes the shell's readers of server answers on a running Main (the small in-test app
// package): the registration answer as the landing reads it (first byte 0) and the profile
// answer of the settings panel (1). Every text ends in a screen change or a debug line; nothing
// may crash, hang or leak. The calls that follow go to addresses that are refused, and the loop
// drains them after each input.

#include "shell/AppPackageFixture.h"

#include "runtime/base/Trace.h"
#include "runtime/package/Library.h"
#include "runtime/scene/Runtime.h"
#include "shell/AppSettings.h"
#include "shell/GameWeChat.h"
#include "shell/Main.h"
#include "shell/McUserSettings.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

struct App {
    App()
    {
        runtime.clock().holdEpochAt(1767225600123);
        runtime.device().setFullScreenSize(1334, 750);
        settings = AppSettings::defaults();
        settings.serverUrl = "refused://server"; // every call the answers lead to is refused
        main = Main::create(shelltest::appRoot(), runtime, rt::Library::global(), settings, nullptr, runtime.stage());
    }
    rt::Runtime runtime;
    AppSettings settings;
    std::shared_ptr<Main> main;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static App app;
    rt::clearTrace();
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        app.main->fields().gameweChat->readRegistrationAnswer(text);
    } else {
        auto panel = McUserSettings::create(shelltest::settingsPanelArt(), app.runtime, app.settings);
        panel->readProfile(text);
    }
    app.runtime.runFor(0);
    return 0;
}
