/*
 * Turns a site into a running activity in two stages: the layout table of the step is applied to
 * the package root, then a row name is looked up and its factory builds and starts the object.
 * Recognition has no row name and builds its panel directly. The app's registry is filled once, on
 * first use, from the tables of tracers, reviews and games, and is only read afterwards. A null
 * result is a normal outcome, and by then the layout has already been applied.
 */
#include "player/ItemRouter.h"

#include "activity/Activity.h"
#include "games/DragGame.h"
#include "games/LetterGameTable.h"
#include "player/Consolidation.h"
#include "player/ItemRouterLayout.h"
#include "player/ItemRouterTables.h"
#include "player/Recognize_letters.h"
#include "runtime/base/Secrets.h"
#include "runtime/base/Trace.h"
#include "runtime/scene/Clip.h"
#include "shell/MainFields.h"
#include "tracing/TracerTable.h"
#include "tracing/Tracers.h"

#include <exception>
#include <stdexcept>

// Size and scale read as 0 when the site has no fields, while loop() and symbols() throw. A game
// started on such a site is given 0 by 0 at scale 0.
double ActivitySite::width() const { return fields ? fields->deviceSize.width : 0; }
double ActivitySite::height() const { return fields ? fields->deviceSize.height : 0; }
double ActivitySite::appScale() const { return fields ? fields->appScale : 0; }

rt::Runtime& ActivitySite::loop() const
{
    // Thrown inside a row's factory, this is caught by ActivityRegistry::make(), logged and turned
    // into a null activity.
    if (!runtime)
        throw std::logic_error("an activity site without a runtime");
    return *runtime;
}

const rt::Library& ActivitySite::symbols() const
{
    if (!library)
        throw std::logic_error("an activity site without a library");
    return *library;
}

namespace {

// A game made by its factory and started on the site.
template <class Game>
std::shared_ptr<Activity> started(std::shared_ptr<Game> game, const ActivitySite& site)
{
    // A null game passes through without init, so the caller sees the same empty result as for a
    // missing row.
    if (game)
        game->init(site.root, site.width(), site.height(), site.appScale());
    return game;
}

// Every activity built into the app, by row name, taken from the tables of the tracers, the
// reviews and the games, so a row added to one of them is routed without a change here. A row
// of the router's tables that none of them has yet shows its package without an activity.
void registerBuiltInRows(ActivityRegistry& rows)
{
    for (const TracerRow& row : tracerRows()) {
        const std::string name(row.name);
        // The name is captured by value because the factory runs long after this loop's local
        // string is gone.
        rows.add(name, [name](const ActivitySite& site) -> std::shared_ptr<Activity> {
            auto tracer = makeTracer(name, site.loop());
            if (tracer)
                tracer->init(site.root);
            return tracer;
        });
    }
    for (const ConsolidationRow& row : consolidationRows())
        rows.add(row.name, [&row](const ActivitySite& site) {
            return makeConsolidation(row, site.root, site.loop(), site.symbols());
        });
    for (const FindLetterGameDef* def : allLetterGameRows()) {
        const std::string name = def->className;
        rows.add(name, [name](const ActivitySite& site) { return started(makeLetterGame(name, site.loop()), site); });
    }
    // These rows go in last, and add() replaces, so a drag game would win over an earlier row of
    // the same name.
    for (const DragGameRow& row : dragGameRows()) {
        const std::string name = row.name;
        rows.add(name, [name](const ActivitySite& site) {
            return started(makeDragGame(name, site.loop(), site.symbols()), site);
        });
    }
}

} // namespace

const ActivityRegistry& ActivityRegistry::global()
{
    // The static is initialised on the first call, once even with several threads. Only factories
    // are stored here; no activity is made until make() runs one.
    static const ActivityRegistry rows = [] {
        ActivityRegistry r;
        registerBuiltInRows(r);
        return r;
    }();
    return rows;
}

void ActivityRegistry::add(const std::string& row, ActivityFactory make)
{
    // An empty factory is dropped and leaves an earlier one in place, so whatever is in rows_ can
    // be called by make() without a check.
    if (make)
        rows_[row] = std::move(make);
}

std::vector<std::string> ActivityRegistry::names() const
{
    std::vector<std::string> names;
    // The map is ordered by key, so the names come out sorted, not in the order they were added.
    for (const auto& [name, make] : rows_)
        names.push_back(name);
    return names;
}

std::shared_ptr<Activity> ActivityRegistry::make(const std::string& row, const ActivitySite& site) const
{
    const auto it = rows_.find(row);
    if (it == rows_.end()) {
        rt::trace("router: no activity for " + row + " yet");
        return nullptr;
    }
    // A row that cannot start leaves its package shown without an activity; the lesson goes on.
    try {
        return it->second(site);
    } catch (const std::exception& e) {
        rt::trace("router: " + row + " did not start: " + rt::clip(e.what()));
    } catch (...) {
        rt::trace("router: " + row + " did not start");
    }
    return nullptr;
}

namespace {

std::shared_ptr<Activity> startRecognition(const ActivitySite& site, rt::DisplayObjectContainer* root,
                                           const layout::ScreenModel* screen)
{
    auto panel = std::make_shared<Recognize_letters>(site.symbols());
    // The lesson is set before Recognize_play() starts the panel. Without a root the panel is
    // still started, with a null clip.
    panel->Accesstocourse = site.lesson;
    panel->Recognize_play(root ? rt::childAs<rt::Clip>(*root, "mc_wo") : nullptr);
    if (screen) {
        // The package root and the panel's art are placed separately: the art is scaled even when
        // there is no root to lay out.
        if (root)
            routerlayout::place(*root, routerlayout::recognitionLayout(), *screen);
        if (auto art = panel->panel())
            routerlayout::placePanel(*art, *screen);
    }
    return panel;
}

// The figures start over before the game sees them: all three on frame 1, the idle one playing.
void rewindFigures(rt::DisplayObjectContainer& root)
{
    for (const char* name : {"btn_state_0", "btn_state_1", "btn_state_2"})
        if (auto figure = rt::childAs<rt::Clip>(root, name))
            figure->gotoAndStop(1);
    // This comes after the loop because the loop has just stopped btn_state_0 along with the
    // others.
    if (auto idle = rt::childAs<rt::Clip>(root, "btn_state_0"))
        idle->gotoAndPlay(1);
}

} // namespace

std::shared_ptr<Activity> routeActivity(const ActivitySite& site, const ActivityRegistry& rows)
{
    // The cast gives null for a missing root and for one that cannot hold children. Placement and
    // rewinding are then skipped, but the factory still gets site.root as it is.
    const auto root = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(site.root);
    std::optional<layout::ScreenModel> screen;
    if (site.fields)
        screen = routerlayout::screenOf(*site.fields);
    const auto placeAll = [&](const std::vector<routerlayout::Placement>& table) {
        if (root && screen)
            routerlayout::place(*root, table, *screen);
    };

    std::optional<std::string> row;
    switch (site.kind) {
    // Returns past the registry, so an exception from here reaches the caller instead of being
    // logged by make().
    case ActivityKind::Recognition: return startRecognition(site, root.get(), screen ? &*screen : nullptr);
    case ActivityKind::Tracer:
        placeAll(routerlayout::writingLayout());
        row = routertables::tracerRow(site.lesson, site.item);
        break;
    case ActivityKind::Review:
        placeAll(routerlayout::reviewLayout(site.lesson));
        row = routertables::reviewRow(site.lesson);
        break;
    case ActivityKind::Game:
        if (root)
            rewindFigures(*root);
        placeAll(routerlayout::gameLayout(site.lesson, site.item));
        row = routertables::gameRow(site.lesson, site.item);
        break;
    }
    // A tracer site for lesson 16, for example, ends here without a log line, whereas a row name
    // that has no factory goes on to make() and is logged there.
    if (!row)
        return nullptr; // no table row: the package is shown as it is
    return rows.make(*row, site);
}

std::shared_ptr<Activity> makeActivity(const ActivitySite& site)
{
    return routeActivity(site, ActivityRegistry::global());
}
