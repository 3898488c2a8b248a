// Every generated review board runs under the app's own review: its first listening pass shows
// the items one by one with their numbers and ends on the last, and a tap on the board's "read
// alone" button starts a reading pass from item 1.

#include "CourseFixture.h"

#include "player/Consolidation.h"
#include "player/ConsolidationRows.h"
#include "runtime/scene/Runtime.h"

namespace coursetest {
namespace {

// The one item clip shown, or "" when none or several are.
std::string shownItem(const rt::DisplayObjectContainer& root, const ConsolidationRow& row)
{
    std::string shown;
    for (const std::string& clip : row.clips)
        if (auto c = root.getChildByName(clip); c && c->visible()) {
            if (!shown.empty())
                return "";
            shown = clip;
        }
    return shown;
}

TEST(ReviewPlayedTest, EveryReviewShowsItsItemsInTurnAndAnswersItsButtons)
{
    ASSERT_TRUE(
        rt::loadPackage(readBytes(contentDir() / "app.zip"), "app.zip", rt::Library::global())); // the shared sounds
    for (int lesson = 1; lesson <= 15; ++lesson) {
        const std::string file = lessonEntry(lesson)["review"].get<std::string>();
        SCOPED_TRACE(file);
        const ConsolidationRow* row = consolidationRowOf(lesson);
        ASSERT_TRUE(row);
        rt::Runtime runtime;
        rt::PackageLoad load = rt::loadPackage(readBytes(contentDir() / file), file,
                                               rt::Library::global()); // its voices
        ASSERT_TRUE(load) << load.error;
        rt::Library::global().installSoundResolver(runtime.sound());
        auto root = std::dynamic_pointer_cast<rt::Clip>(load.package->root());
        ASSERT_TRUE(root);
        runtime.stage()->addChild(root);
        auto number = child<rt::TextField>(*root, "solidify_text");
        ASSERT_TRUE(number);

        Consolidation review(*row, runtime, rt::Library::global());
        review.init(root);
        EXPECT_EQ(shownItem(*root, *row), row->clips.front());
        // The first pass: item k with its number, beat by beat.
        for (int k = 1; k <= row->items; ++k) {
            ASSERT_TRUE(runtime.runUntil([&] { return review.counter() == static_cast<std::uint32_t>(k); }, 60000))
                << "item " << k;
            EXPECT_EQ(shownItem(*root, *row), row->clips[static_cast<std::size_t>(k - 1)]);
            EXPECT_EQ(number->text(), std::to_string(k));
        }
        ASSERT_TRUE(runtime.runUntil([&] { return review.buttonsAnswer(); }, 60000)) << "the first pass never ends";
        EXPECT_EQ(shownItem(*root, *row), row->clips.back());

        auto read = child(*root, "btn_read");
        ASSERT_TRUE(read);
        const rt::Rect b = read->stageBounds();
        runtime.queueInput({rt::PointerInput::Kind::Down, b.x + b.width / 2, b.y + b.height / 2, 0});
        runtime.queueInput({rt::PointerInput::Kind::Up, b.x + b.width / 2, b.y + b.height / 2, 0});
        runtime.step();
        EXPECT_EQ(review.counter(), 1u) << "the read-alone button did not start a pass";
        EXPECT_EQ(shownItem(*root, *row), row->clips.front());
        EXPECT_EQ(number->text(), "1");
        review.remFunction();
        load.package->unload();
    }
}

} // namespace
} // namespace coursetest
