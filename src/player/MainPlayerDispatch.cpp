// The item router's dispatch: a step's package has loaded. It goes on top of the screen with the
// navigation buttons above it, and the activity of the lesson and step is made for it
// (makeActivity, the router's tables) and wired: its "write" report to the player, and the
// object kept for every later teardown.

#include "player/MainPlayer.h"

#include "activity/Activity.h"
#include "activity/CustomEvent.h"
#include "player/LoaderExample.h"
#include "runtime/base/Secrets.h"
#include "shell/Main.h"

namespace {

// The order in which the teardown reaches the activities: reviews, games, tracers.
int teardownRank(ActivityKind kind)
{
    switch (kind) {
    case ActivityKind::Review: return 0;
    case ActivityKind::Game: return 1;
    case ActivityKind::Tracer: return 2;
    case ActivityKind::Recognition: break;
    }
    return 3;
}

} // namespace

void MainPlayer::_hand_SWF(CustomEvent& e)
{
    // Only the current loader's package is wired; a replaced loader has been silenced anyway.
    if (!_Loader || e.currentTarget != _Loader.get())
        return;
    const auto* payload = e.data<rt::DisplayObjectPtr>();
    if (!payload || !*payload)
        return;
    const rt::DisplayObjectPtr root = *payload;
    const int lesson = f_.Accesstocourse;

    // The branch tests are independent and run in this order; the step sequence makes exactly
    // one of them hold for each package.

    // 1. Recognition: the panel goes below the package, which step 2 puts on top.
    if (f_.write_up == step::kRecognition || f_.Firstletter) {
        log("recognition: lesson " + std::to_string(lesson));
        if (Recognize && Recognize->panel())
            main_.removeChild(Recognize->panel());
        Recognize.reset();
        if (activityFactory_)
            Recognize = activityFactory_(siteFor(ActivityKind::Recognition, 0, root));
        if (Recognize && Recognize->panel())
            main_.addChild(Recognize->panel());
        f_.Firstletter = false;
    }

    // 2. Every package: on top of the screen, the navigation buttons above it.
    main_.addChild(_Loader);
    _Loader->setVisible(true);
    button();

    // 3. Writing.
    if (f_.write_up == step::kWriting) {
        button_false();
        f_.obj_mc = root;
        button();
        log("writing: lesson " + std::to_string(lesson) + ", item " + std::to_string(f_.writeVideo_int));
        wire(ActivityKind::Tracer, f_.writeVideo_int, root);
    }

    // 4. Review.
    if (f_.write_up == step::kReview) {
        f_.obj_mc = root;
        log("review: " + rt::clip(root->name()));
        wire(ActivityKind::Review, 0, root);
    }

    // 5, 6. The games: continue stays out of view while a game runs.
    if (f_.write_up == step::kGame1 || f_.Game_1) {
        f_.obj_mc = root;
        button_false();
        wire(ActivityKind::Game, 1, root);
        button();
        f_.Game_1 = false;
    }
    if (f_.write_up == step::kGame2 || f_.Game_2) {
        f_.obj_mc = root;
        button_false();
        wire(ActivityKind::Game, 2, root);
        button();
        f_.Game_2 = false;
    }
}

ActivitySite MainPlayer::siteFor(ActivityKind kind, int item, const rt::DisplayObjectPtr& root) const
{
    return ActivitySite{kind, f_.Accesstocourse, item, root, &f_, &main_.runtime(), &main_.library()};
}

void MainPlayer::wire(ActivityKind kind, int item, const rt::DisplayObjectPtr& root)
{
    if (!activityFactory_)
        return;
    const int lesson = f_.Accesstocourse;
    auto activity = activityFactory_(siteFor(kind, item, root));
    if (!activity)
        return; // no table row: the package is shown as it is
    // A new object takes the place of the one of the same lesson and item.
    activities_[ActivityKey{teardownRank(kind), lesson, item}] = activity;
    if (kind == ActivityKind::Tracer)
        activity->addEventListener(CustomEvent::WRITE, this, &MainPlayer::_hand_write);
    else if (kind == ActivityKind::Game)
        activity->addEventListener(CustomEvent::WRITE, this, &MainPlayer::_hand_Game);
}
