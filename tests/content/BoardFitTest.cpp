// The boards fit the screens they are played on. Each game and review package is laid out as the
// lesson player lays it out and, for a game, started by its own game, at 1334 x 750, 1024 x 768
// and 812 x 375, beside the app package's navigation buttons where the lesson player puts them:
// then nothing a child taps or drops onto lies on anything else of the kind, everything of the
// kind lies on the screen, the mascot is neither a dot nor a giant, and every word and letter on
// a tile or a box is tall enough to read on the lowest screen.

#include "CourseFixture.h"

#include "activity/Activity.h"
#include "games/DragGame.h"
#include "games/DragGameRows.h"
#include "games/LetterGameTable.h"
#include "player/ItemRouterLayout.h"
#include "runtime/render/TextLayoutCache.h"
#include "runtime/scene/Runtime.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace coursetest {
namespace {

struct Screen {
    int W, H;
};
const Screen kScreens[] = {{1334, 750}, {1024, 768}, {812, 375}};

std::string nameOf(const Screen& s) { return std::to_string(s.W) + "x" + std::to_string(s.H); }
std::string px(double v) { return std::to_string(std::lround(v)); }

// The app's package and one step's package on one stage, the step's laid out for a screen.
struct Board {
    Board(const std::string& file, const Screen& s, const std::vector<routerlayout::Placement>& layout)
        : model(layout::ScreenModel::fromFullScreen(s.W, s.H))
    {
        auto app = rt::loadPackage(readBytes(contentDir() / "app.zip"), "app.zip", library);
        auto step = rt::loadPackage(readBytes(contentDir() / file), file, library);
        if (!app || !step) {
            error = app ? step.error : app.error;
            return;
        }
        library.installSoundResolver(runtime.sound());
        main = std::dynamic_pointer_cast<rt::Clip>(app.package->root());
        root = std::dynamic_pointer_cast<rt::Clip>(step.package->root());
        runtime.stage()->addChild(main);
        runtime.stage()->addChild(root);
        routerlayout::place(*root, layout, model);
    }

    // The app's navigation button at a design point, scaled as the lesson player scales it.
    std::shared_ptr<rt::DisplayObject> navigation(const char* name, double x, double y)
    {
        auto button = child(*main, name);
        button->setX(model.mapX(x));
        button->setY(model.mapY(y));
        button->setScaleX(model.S);
        button->setScaleY(model.S);
        return button;
    }

    rt::Runtime runtime;
    rt::Library library;
    layout::ScreenModel model;
    std::shared_ptr<rt::Clip> main, root;
    std::string error;
};

struct Thing {
    std::string name;
    std::shared_ptr<rt::DisplayObject> object;
};

// Every two things that overlap, and every thing that is not wholly on the screen.
std::string misfits(const std::vector<Thing>& things, const Screen& s)
{
    std::string out;
    for (std::size_t i = 0; i < things.size(); ++i) {
        const rt::Rect a = things[i].object->stageBounds();
        if (a.x < -0.5 || a.y < -0.5 || a.right() > s.W + 0.5 || a.bottom() > s.H + 0.5)
            out += things[i].name + " lies partly off the screen\n";
        for (std::size_t j = i + 1; j < things.size(); ++j) {
            const rt::Rect o = a.intersected(things[j].object->stageBounds());
            if (o.width > 0.5 && o.height > 0.5)
                out += things[i].name + " and " + things[j].name + " overlap by " + px(o.width) + " x " + px(o.height) +
                       " px\n";
        }
    }
    return out;
}

// How tall the glyphs of a text field are drawn, in stage pixels.
double inkHeight(const rt::TextField& field)
{
    static rt::TextLayoutCache cache;
    PangoLayout* layout = cache.layout(field, true);
    if (!layout)
        return 0;
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    const rt::Matrix m = field.concatenatedMatrix();
    return ink.height * std::hypot(m.c, m.d);
}

// Shown text fields with something to read under o.
void shownTexts(const rt::DisplayObject& o, std::vector<const rt::TextField*>& out)
{
    if (!o.visible())
        return;
    if (const auto* t = o.asText(); t && !t->text().empty())
        out.push_back(t);
    if (const auto* c = o.asContainer())
        for (const auto& kid : c->children())
            shownTexts(*kid, out);
}

bool isDrag(int lesson, int game) { return lesson == 16 || ((lesson == 22 || lesson == 23) && game == 1); }

TEST(BoardFitTest, GameTilesKeepApartOnEveryScreenAndReadOnTheLowest)
{
    std::string found;
    for (int lesson = 1; lesson <= 24; ++lesson)
        for (int game = 1; game <= 2; ++game)
            for (const Screen& s : kScreens) {
                const std::string file = lessonEntry(lesson)["game" + std::to_string(game)].get<std::string>();
                const std::string where = file + " at " + nameOf(s) + ": ";
                Board board(file, s, routerlayout::gameLayout(lesson, game));
                ASSERT_TRUE(board.root) << board.error;
                rt::Clip& root = *board.root;
                const double W = s.W, H = s.H, S = board.model.S;
                std::shared_ptr<Activity> started;
                if (isDrag(lesson, game)) {
                    auto g = makeDragGame("Medicine" + std::to_string(lesson) + "_" + std::to_string(game),
                                          board.runtime, rt::Library::global());
                    ASSERT_TRUE(g) << where;
                    g->init(board.root, W, H, S);
                    started = g;
                } else {
                    auto g = makeLetterGame(lesson, game, board.runtime);
                    ASSERT_TRUE(g) << where;
                    g->init(board.root, W, H, S);
                    started = g;
                }

                // The first round's board: its tiles and the target among them, the replay
                // button, the return button; in the drag games the boxes or slots too.
                std::vector<Thing> things{{"btn_Sound", child(root, "btn_Sound")},
                                          {"btn_return", board.navigation("btn_return", 1227.5, 65)}};
                std::vector<const rt::TextField*> texts;
                for (const auto& kid : root.children()) {
                    const std::string& n = kid->name();
                    const bool tile = n.size() == 2 && n[0] == 'a';
                    const bool target = n.size() > 4 && n.rfind("btn_", 0) == 0 &&
                                        std::all_of(n.begin() + 4, n.end(),
                                                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
                    const bool box = n == "b1" || n == "b2";
                    if (!kid->visible() || !(tile || target || (box && lesson == 16)) ||
                        !kid->stageBounds().intersects({0, 0, W, H}))
                        continue;
                    things.push_back({n, kid});
                    if (lesson != 16 || box) // a tone mark is a line, not a letter
                        shownTexts(*kid, texts);
                }
                if (auto slots = child<rt::DisplayObjectContainer>(root, "btn"); slots && isDrag(lesson, game))
                    for (const char* slot : {"a1", "a2"})
                        things.push_back({std::string("btn.") + slot, child(*slots, slot)});
                found += [&] {
                    std::string m = misfits(things, s);
                    return m.empty() ? m : where + "\n" + m;
                }();

                if (s.H == 375) {
                    for (const rt::TextField* t : texts)
                        if (inkHeight(*t) < 10)
                            found += where + "\"" + t->text() + "\" is " + px(inkHeight(*t)) + " px high\n";
                    for (const char* figure : {"btn_state_0", "btn_state_1", "btn_state_2"}) {
                        const double h = child(root, std::string(figure) + ".bird")->stageBounds().height;
                        if (h < 25 || h > 100)
                            found += where + "the mascot of " + figure + " is " + px(h) + " px tall\n";
                    }
                }
                started->remFunction();
            }
    EXPECT_EQ(found, "");
}

TEST(BoardFitTest, ReviewButtonsAndTheLessonPlayersButtonsKeepApartOnEveryScreen)
{
    std::string found;
    for (int lesson = 1; lesson <= 15; ++lesson)
        for (const Screen& s : kScreens) {
            const std::string file = lessonEntry(lesson)["review"].get<std::string>();
            Board board(file, s, routerlayout::reviewLayout(lesson));
            ASSERT_TRUE(board.root) << board.error;
            const std::vector<Thing> things{{"btn_read", child(*board.root, "btn_read")},
                                            {"btn_recur", child(*board.root, "btn_recur")},
                                            {"btn_continue", board.navigation("btn_continue", 1109, 65)},
                                            {"btn_return", board.navigation("btn_return", 1227.5, 65)}};
            if (const std::string m = misfits(things, s); !m.empty())
                found += file + " at " + nameOf(s) + ":\n" + m;
        }
    EXPECT_EQ(found, "");
}

} // namespace
} // namespace coursetest
