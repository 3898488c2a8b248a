// Every generated game package is played to its end by the app's own game: set up as the lesson
// player leaves it, with the app's package and the game's package in one library for their
// sounds, a child who taps each round's target as soon as taps are taken (or drags the right
// tiles onto their boxes and slots) finishes both passes, and the one report carries the
// lesson's course key.

#include "CourseFixture.h"

#include "activity/CustomEvent.h"
#include "activity/GameResult.h"
#include "games/DragGame.h"
#include "games/DragGameRows.h"
#include "games/LetterGameTable.h"
#include "runtime/scene/Runtime.h"

namespace coursetest {
namespace {

struct Results : rt::Trackable {
    std::vector<GameResult> reports;
    void onWrite(CustomEvent& e)
    {
        if (const auto* r = e.data<std::vector<GameResult>>(); r && r->size() == 1)
            reports.push_back(r->front());
        else
            reports.push_back(GameResult{"<not one result>", "", 0, 0});
    }
};

TEST(GamesPlayedTest, EveryLetterGameIsPlayedToItsReportOnItsPackage)
{
    const std::vector<std::uint8_t> app = readBytes(contentDir() / "app.zip");
    ASSERT_FALSE(app.empty());
    ASSERT_FALSE(allLetterGameRows().empty());
    for (const FindLetterGameDef* row : allLetterGameRows()) {
        const std::string file = lessonEntry(row->lesson)["game" + std::to_string(row->game)].get<std::string>();
        SCOPED_TRACE(file + " (" + row->className + ")");
        rt::Runtime runtime;
        rt::Library library;
        ASSERT_TRUE(rt::loadPackage(app, "app.zip", library));
        rt::PackageLoad load = rt::loadPackage(readBytes(contentDir() / file), file, library);
        ASSERT_TRUE(load) << load.error;
        library.installSoundResolver(runtime.sound());
        auto root = std::dynamic_pointer_cast<rt::Clip>(load.package->root());
        ASSERT_TRUE(root);
        runtime.stage()->addChild(root);
        // As the lesson player leaves a game package before the game starts.
        for (const char* figure : {"btn_state_0", "btn_state_1", "btn_state_2"})
            child<rt::Clip>(*root, figure)->gotoAndStop(1);
        child<rt::Clip>(*root, "btn_state_0")->gotoAndPlay(1);

        auto game = makeLetterGame(row->lesson, row->game, runtime);
        ASSERT_TRUE(game);
        game->init(root, 1334, 750, 1);
        Results results;
        game->addEventListener(CustomEvent::WRITE, &results, &Results::onWrite);

        for (int taps = 0; !game->reported() && taps < 2 * row->rounds(); ++taps) {
            ASSERT_TRUE(runtime.runUntil([&] { return game->acceptsTaps(); }, 30000)) << "tap " << taps;
            auto target = child(*root, "btn_" + std::to_string(game->round()));
            ASSERT_TRUE(target);
            const rt::Point at = target->localToGlobal({0, 0});
            const int round = game->round(), pass = game->pass();
            runtime.queueInput({rt::PointerInput::Kind::Down, at.x, at.y, 0});
            runtime.queueInput({rt::PointerInput::Kind::Up, at.x, at.y, 0});
            runtime.step();
            ASSERT_TRUE(runtime.runUntil(
                [&] { return game->reported() || game->round() != round || game->pass() != pass; }, 30000))
                << "the tap on round " << round << " was not taken";
            runtime.runUntil([&] { return runtime.tweens().idle(); }, 5000);
        }
        ASSERT_EQ(results.reports.size(), 1u);
        const GameResult& r = results.reports.front();
        EXPECT_EQ(r.name, lessonEntry(row->lesson)["key"].get<std::string>());
        EXPECT_EQ(r.course, std::to_string(row->game));
        EXPECT_EQ(r.num, 2 * row->rounds());
        EXPECT_EQ(r.id, r.num);
        game->remFunction();
    }
}

// The middle of what an object draws, on the stage.
rt::Point middleOf(const rt::DisplayObject& o)
{
    const rt::Rect b = o.stageBounds();
    return {b.x + b.width / 2, b.y + b.height / 2};
}

TEST(GamesPlayedTest, EveryDragGameIsPlayedToItsReportOnItsPackage)
{
    // The drag games find their sounds in the app's one library, as in the app.
    const std::vector<std::uint8_t> app = readBytes(contentDir() / "app.zip");
    ASSERT_TRUE(rt::loadPackage(app, "app.zip", rt::Library::global()));
    ASSERT_FALSE(dragGameRows().empty());
    for (const DragGameRow& row : dragGameRows()) {
        const int lesson = row.name == "Medicine22_1" ? 22 : row.name == "Medicine23_1" ? 23 : 16;
        const std::string file = lessonEntry(lesson)["game" + row.course].get<std::string>();
        SCOPED_TRACE(file + " (" + row.name + ")");
        rt::Runtime runtime;
        rt::PackageLoad load = rt::loadPackage(readBytes(contentDir() / file), file, rt::Library::global());
        ASSERT_TRUE(load) << load.error;
        rt::Library::global().installSoundResolver(runtime.sound());
        auto root = std::dynamic_pointer_cast<rt::Clip>(load.package->root());
        ASSERT_TRUE(root);
        runtime.stage()->addChild(root);
        for (const char* figure : {"btn_state_0", "btn_state_1", "btn_state_2"})
            child<rt::Clip>(*root, figure)->gotoAndStop(1);
        child<rt::Clip>(*root, "btn_state_0")->gotoAndPlay(1);

        auto game = makeDragGame(row.name, runtime, rt::Library::global());
        ASSERT_TRUE(game);
        game->init(root, 1334, 750, 1);
        for (int turn = 0; game->Choose().empty() && turn < 16; ++turn) {
            ASSERT_TRUE(runtime.runUntil([&] { return game->state() == DragGame::State::Play; }, 30000));
            const DragTurn& t = row.turns[static_cast<std::size_t>(game->right_int() - 1)];
            // The right tile onto its box, or the initial and the final into their slots.
            std::vector<std::pair<std::string, std::string>> drops;
            if (row.kind == DragGameKind::ToneMark)
                drops.push_back({"a" + std::to_string(t.rightBox), "b" + std::to_string(t.rightBox)});
            else
                drops = {{"a1", "btn.a1"}, {"a2", "btn.a2"}};
            const int before = game->right_int();
            for (const auto& [tileName, dropName] : drops) {
                auto tile = child(*root, tileName);
                auto drop = child(*root, dropName);
                ASSERT_TRUE(tile && drop) << tileName << " onto " << dropName;
                const rt::Point from = middleOf(*tile), to = middleOf(*drop);
                runtime.queueInput({rt::PointerInput::Kind::Down, from.x, from.y, 1});
                runtime.queueInput({rt::PointerInput::Kind::Move, to.x, to.y, 1});
                ASSERT_TRUE(runtime.runUntil([&] { return !tile->visible(); }, 2000))
                    << tileName << " held over " << dropName << " is not taken";
                runtime.queueInput({rt::PointerInput::Kind::Up, 667, 300, 1}); // nothing lies there
                runtime.step();
            }
            ASSERT_TRUE(
                runtime.runUntil([&] { return !game->Choose().empty() || game->right_int() != before; }, 30000));
        }
        ASSERT_EQ(game->Choose().size(), 1u);
        EXPECT_EQ(game->Choose().front().name, lessonEntry(lesson)["key"].get<std::string>());
        EXPECT_EQ(game->Choose().front().course, row.course);
        game->remFunction();
        load.package->unload();
    }
}

} // namespace
} // namespace coursetest
