// Every generated writing board can be traced to its end by the app's own tracer: the
// demonstration plays out, and a child who presses on each stroke's first checkpoint, moves over
// its checkpoints in order and lets go finishes the letter, which is reported. The letter's ink is
// covered while the board waits and shows once the letter is written.

#include "CourseFixture.h"

#include "activity/CustomEvent.h"
#include "runtime/render/BitmapData.h"
#include "runtime/scene/Runtime.h"
#include "tracing/Tracers.h"

namespace coursetest {
namespace {

struct Reports : rt::Trackable {
    std::vector<std::string> texts;
    void _hand_write(CustomEvent& e)
    {
        const auto* text = e.data<std::string>();
        texts.push_back(text ? *text : "<not a text>");
    }
};

// Pixels of the board drawn in the ink's own blue.
unsigned inkShown(const rt::DisplayObject& board)
{
    rt::BitmapData bitmap(1334, 750, false, 0xFFFFFFFF);
    bitmap.draw(board);
    return bitmap.threshold("==", 0xFF3D8BFD, 0xFF000000);
}

TEST(WritingTracedTest, EveryBoardIsTracedToTheEndByItsTracer)
{
    for (int lesson = 1; lesson <= 15; ++lesson) {
        const json& files = lessonEntry(lesson)["writing"];
        for (std::size_t i = 0; i < files.size(); ++i) {
            const std::string file = files[i].get<std::string>();
            SCOPED_TRACE(file);
            rt::Runtime runtime;
            runtime.sound().setResolver([](const std::string& name) -> std::shared_ptr<const rt::SoundAsset> {
                return name == "Sound_three" ? std::make_shared<rt::SoundAsset>(rt::SoundAsset{name, 1800, nullptr})
                                             : nullptr;
            });
            std::string error;
            Opened board = open(file, error);
            ASSERT_TRUE(board.root) << error;
            // Where the lesson player puts it on a 1334 x 750 screen: at the origin, unscaled.
            runtime.stage()->addChild(board.root);

            auto tracer = makeTracer(lesson, static_cast<int>(i) + 1, runtime);
            ASSERT_TRUE(tracer);
            Reports reports;
            tracer->addEventListener(CustomEvent::WRITE, &reports, &Reports::_hand_write);
            tracer->init(board.root);
            auto strokes = child(*board.root, "mc_strokes");
            ASSERT_TRUE(strokes);
            ASSERT_TRUE(runtime.runUntil([&] { return strokes->visible(); }, 60000)) << "the demonstration never ends";
            EXPECT_LT(inkShown(*board.root), 20u) << "the ink shows before the letter is written";

            auto hits = child<rt::DisplayObjectContainer>(*board.root, "mc_strokes.C_0");
            ASSERT_TRUE(hits);
            int k = 0;
            for (int stroke = 0; child(*strokes, "a_jia_" + std::to_string(stroke)); ++stroke) {
                bool pressed = false;
                rt::Point at;
                // The stroke's checkpoints, up to the first one of the next stroke's guide:
                // a stroke is done when the tracer moves on to the next one.
                const int before = tracer->currentStroke();
                while (child(*hits, "mc" + std::to_string(k)) && tracer->currentStroke() == before && !tracer->done()) {
                    at = child(*hits, "mc" + std::to_string(k))->localToGlobal({0, 0});
                    if (!pressed)
                        runtime.input().handle({rt::PointerInput::Kind::Down, at.x, at.y, 0});
                    pressed = true;
                    runtime.input().handle({rt::PointerInput::Kind::Move, at.x, at.y, 0});
                    ++k;
                }
                runtime.input().handle({rt::PointerInput::Kind::Up, at.x, at.y, 0});
                runtime.runFor(500); // the next stroke's guide plays
            }
            EXPECT_TRUE(tracer->done()) << "traced to checkpoint " << k;
            EXPECT_GT(inkShown(*board.root), 1500u) << "the written letter does not show";
            EXPECT_FALSE(child(*hits, "mc" + std::to_string(k))) << "checkpoint " << k << " was never passed";
            EXPECT_EQ(reports.texts, std::vector<std::string>{"完成"});
            tracer->remFunction();
        }
    }
}

} // namespace
} // namespace coursetest
