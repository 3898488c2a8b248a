#include "shell/Main.h"

#include "runtime/scene/Runtime.h"
#include "shell/MainShell.h"

// The halves go first, so their listeners fall silent before the display tree is released.
Main::~Main()
{
    player_.reset();
    shell_.reset();
}

void Main::boot()
{
    if (stage()) {
        booted_ = true;
        init();
        return;
    }
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &Main::onAddedToStage);
}

void Main::onAddedToStage(rt::Event&)
{
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &Main::onAddedToStage);
    if (booted_)
        return;
    booted_ = true;
    init();
}

void Main::init() { shell_->init(); }

void Main::applicationExit() { shell_->applicationExit(); }

void Main::resetLesson()
{
    fields_.write_up = step::kFirstStory;
    fields_.writeVideo_int = 0;
    fields_.Firstletter = false;
    fields_.Game_1 = false;
    fields_.Game_2 = false;
}

std::shared_ptr<const rt::Timeline> Main::symbol(const std::string& name) const
{
    return symbols_ ? symbols_(name) : nullptr;
}

std::shared_ptr<rt::Stage> Main::displayStage() const
{
    if (auto s = stage())
        return s;
    return runtime_.stage();
}

ShellHalf& Main::shellHalf() { return *shell_; }

PlayerHalf& Main::playerHalf() { return *player_; }
