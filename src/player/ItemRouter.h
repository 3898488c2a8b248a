#pragma once
// The item router: lays a freshly shown package out for its step and makes and starts the
// activity that drives it. The lesson player's dispatch (MainPlayer::_hand_SWF) calls
// makeActivity() once per package, after the package is on the screen, then attaches its "write"
// handlers and keeps the object for every later teardown.
//
// Which activity a lesson, step and item get is a row name of the router's tables
// (ItemRouterTables.h: `strokesn`, `Consolidation7`, `Medicine7_1`); what a row name makes is
// the registry's business. The tracers, reviews and games register one factory per row, so the
// router never names their classes, and a row without a factory shows its package as it is.

#include "runtime/scene/DisplayObject.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class Library;
class Runtime;
} // namespace rt
class Activity;
struct MainFields;

enum class ActivityKind {
    Recognition, // the letter package, with the recognition panel
    Tracer,      // one writing item
    Review,      // the letter review
    Game,        // game 1 or game 2
};

// Everything the router needs to lay a package out and start its activity. An activity outlives
// its package (it stays in its field until the same lesson and item make a new one), so it keeps
// the root only weakly.
struct ActivitySite {
    ActivityKind kind = ActivityKind::Recognition;
    int lesson = 0;                       // 1 to 24
    int item = 0;                         // tracer: the writing item from 1; game: 1 or 2; otherwise 0
    rt::DisplayObjectPtr root;            // the root of the loaded package, already on the screen
    const MainFields* fields = nullptr;   // the screen model (deviceSize, appScale, the mode flags)
    rt::Runtime* runtime = nullptr;       // the loop the activity runs on
    const rt::Library* library = nullptr; // the app's symbols and sounds by name

    // The runtime and the library; a site without them is a programming error (std::logic_error).
    rt::Runtime& loop() const;
    const rt::Library& symbols() const;

    // What a game's init takes besides the root: the device size in pixels and appScale.
    double width() const;
    double height() const;
    double appScale() const;
};

// Makes the object of one row and starts it: construction, then its init once, with site.root
// (games: init(root, site.width(), site.height(), site.appScale())). Empty when it cannot.
using ActivityFactory = std::function<std::shared_ptr<Activity>(const ActivitySite&)>;

// Row name -> factory. The global registry holds every activity built into the app; tests make
// their own and fill it with fakes under the real row names.
class ActivityRegistry {
public:
    // The app's rows: the fifteen reviews, and the tracers and games that register themselves
    // in registerBuiltInRows().
    static const ActivityRegistry& global();

    // A second factory for a row replaces the first.
    void add(const std::string& row, ActivityFactory make);
    bool has(const std::string& row) const { return rows_.count(row) != 0; }
    std::vector<std::string> names() const;
    // The started object of the row; empty (with a line in the debug log) when the row has no
    // factory or its factory fails.
    std::shared_ptr<Activity> make(const std::string& row, const ActivitySite& site) const;

private:
    std::map<std::string, ActivityFactory> rows_;
};

// Lays the package out for its step and makes and starts (init) the activity that drives it;
// empty when no table names one or the registry has no factory for the row. Never reports
// during the call.
std::shared_ptr<Activity> routeActivity(const ActivitySite& site, const ActivityRegistry& rows);
// The same on the app's registry; the lesson player's default activity factory.
std::shared_ptr<Activity> makeActivity(const ActivitySite& site);
