// Making Main: the one place that builds both halves, so it belongs to the lesson player, which
// sees the shell; the rest of Main is the shell's, which never sees the player.

#include "shell/Main.h"

#include "player/MainPlayer.h"
#include "runtime/base/Trace.h"
#include "runtime/package/Library.h"
#include "runtime/package/Package.h"
#include "shell/MainShell.h"

std::shared_ptr<Main> Main::create(std::shared_ptr<const rt::Timeline> root, rt::Runtime& runtime, rt::Library& library,
                                   AppSettings settings, SymbolLookup symbols,
                                   const std::shared_ptr<rt::DisplayObjectContainer>& parent)
{
    auto main = std::make_shared<Main>(std::move(root), runtime, library, std::move(settings), std::move(symbols));
    main->setName("Main");
    main->start();
    // The root symbol only holds the app's instances; its own playhead stays on frame 1.
    main->stop();
    if (parent)
        parent->addChild(main);
    main->boot();
    return main;
}

std::shared_ptr<Main> Main::fromPackage(const rt::Package& appPackage, rt::Library& library, rt::Runtime& runtime,
                                        AppSettings settings, const std::shared_ptr<rt::DisplayObjectContainer>& parent)
{
    auto root = std::dynamic_pointer_cast<rt::Clip>(appPackage.root());
    if (!root || !root->timeline()) {
        rt::trace("Main: the root of " + appPackage.sourceName() + " is no clip");
        return nullptr;
    }
    // The library outlives every package, so looking a symbol up later stays safe.
    SymbolLookup symbols = [&library](const std::string& name) -> std::shared_ptr<const rt::Timeline> {
        if (!library.has(name))
            return nullptr;
        auto clip = library.make<rt::Clip>(name);
        return clip ? clip->timeline() : nullptr;
    };
    return create(root->timeline(), runtime, library, std::move(settings), std::move(symbols), parent);
}

Main::Main(std::shared_ptr<const rt::Timeline> root, rt::Runtime& runtime, rt::Library& library, AppSettings settings,
           SymbolLookup symbols)
    : rt::Clip(std::move(root)),
      runtime_(runtime),
      library_(library),
      settings_(std::move(settings)),
      symbols_(std::move(symbols))
{
    shell_ = std::make_unique<MainShell>(*this);
    player_ = std::make_unique<MainPlayer>(*this);
}

// The player half is always the one lesson player made above.
MainPlayer& Main::player() { return static_cast<MainPlayer&>(*player_); }
