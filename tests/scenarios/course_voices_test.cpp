// The course speaks as a child plays it: the first story of a lesson is told while its animation
// plays, each phrase heard to its end; a tap on a recognition tile says that tile's letter at
// once; and leaving the lesson in the middle of a story silences it.

#include "CourseSession.h"
#include "RecordSeeder.h"

#include "CourseVoices.h"

#include "runtime/scene/Clip.h"
#include "shell/Main.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace scenario;

namespace {

// The story's animation on the screen, as the lesson player shows it; null when none.
std::shared_ptr<rt::Clip> storyAnimation(ChildSenses& senses)
{
    const auto& main = senses.host().main();
    for (const auto& kid : main ? main->children() : std::vector<rt::DisplayObjectPtr>{}) {
        auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(kid);
        if (c && kid->name().empty() && kid->shown())
            if (auto wo = rt::childAs<rt::Clip>(*c, "mc_wo"); wo && wo->shown())
                return wo;
    }
    return nullptr;
}

bool traced(const CourseSession& s, const std::string& line)
{
    return std::any_of(s.trace().begin(), s.trace().end(),
                       [&](const std::string& l) { return l.find(line) != std::string::npos; });
}

// What a sound of the course says; empty for one that is no voice.
std::string saying(const std::string& sound)
{
    try {
        return content::course::voiceNamed(sound).heard;
    } catch (const std::out_of_range&) {
        return {};
    }
}

struct LessonSeven {
    LessonSeven()
    {
        EXPECT_TRUE(server.ok()) << server.error();
        EXPECT_TRUE(seedRecord(server.address(), courseDir(), 7));
        session = std::make_unique<CourseSession>(server);
        EXPECT_TRUE(session->started()) << session->error();
        EXPECT_TRUE(child().signInAsGuest());
        opened = senses().now();
        EXPECT_TRUE(child().openLesson(7));
    }
    ScriptedChild& child() { return session->child(); }
    ChildSenses& senses() { return session->child().senses(); }

    CourseServer server;
    std::unique_ptr<CourseSession> session;
    double opened = 0;
};

} // namespace

TEST(CourseVoices, TheFirstStoryIsToldWhileItPlaysAndATileSaysItsLetterAtOnce)
{
    LessonSeven at;
    ChildSenses& senses = at.senses();
    const double frame = 1000.0 / senses.runtime().frameRate();

    // Frame by frame while the story shows: when its animation played.
    ASSERT_TRUE(senses.waitFor([&] { return storyAnimation(senses) != nullptr; }, 5000));
    std::vector<std::pair<double, double>> playing; // from, to
    while (auto wo = storyAnimation(senses)) {
        const double now = senses.now();
        if (wo->isPlaying()) {
            if (playing.empty() || playing.back().second < now - 1.5 * frame)
                playing.emplace_back(now, now);
            playing.back().second = now;
        }
        senses.wait(frame);
        ASSERT_LT(senses.now() - at.opened, 30000) << "the story never ends";
    }
    ASSERT_EQ(playing.size(), 1u);
    const auto [from, to] = playing.front();

    std::vector<HeardSound> told;
    for (const HeardSound& h : senses.heard())
        if (h.at >= at.opened && h.at <= to && !saying(h.name).empty())
            told.push_back(h);
    ASSERT_GE(told.size(), 5u) << "an opening, the three letters and a close";
    EXPECT_EQ(saying(told.front().name), "第七课，我们认识新朋友");
    for (const HeardSound& h : told) {
        SCOPED_TRACE(h.name + " (" + saying(h.name) + ")");
        EXPECT_GE(h.at, from - frame);
        EXPECT_LE(h.at, to + frame);
        EXPECT_TRUE(h.over());
        EXPECT_LE(h.endedAt, to + frame) << "still heard after the story";
        EXPECT_TRUE(traced(*at.session, "sound: start " + h.name));
        EXPECT_TRUE(traced(*at.session, "sound: end " + h.name)) << "cut off before its end";
        EXPECT_FALSE(traced(*at.session, "sound: stop " + h.name));
    }
    for (const char* letter : {"j", "q", "x"})
        EXPECT_TRUE(
            std::any_of(told.begin(), told.end(),
                        [&](const HeardSound& h) { return saying(h.name).rfind(std::string(letter) + "，", 0) == 0; }))
            << letter << " is told";

    // Recognition: the first letter is said as its card shows; a tap on q's tile says q at once,
    // and the j still being said stops.
    ASSERT_TRUE(senses.waitFor([&] { return senses.recognitionPanel() != nullptr; }, 5000));
    ASSERT_TRUE(senses.waitFor(
        [&] {
            return std::any_of(senses.heard().begin(), senses.heard().end(),
                               [&](const HeardSound& h) { return h.at > to && saying(h.name) == "j，小鸡，j"; });
        },
        2000));
    senses.wait(500);
    auto panel = senses.recognitionPanel();
    ASSERT_TRUE(panel);
    auto q = rt::childAs<rt::Clip>(*panel, "a2");
    ASSERT_TRUE(q);
    const std::size_t before = senses.heard().size();
    const double tapped = senses.now();
    senses.tap(*q);
    senses.wait(2 * frame);
    ASSERT_GT(senses.heard().size(), before);
    const HeardSound& said = senses.heard()[before];
    EXPECT_EQ(saying(said.name).rfind("q，", 0), 0u) << said.name;
    EXPECT_LE(said.at - tapped, 2 * frame);
    for (std::size_t i = 0; i < before; ++i)
        if (saying(senses.heard()[i].name).rfind("j，", 0) == 0) {
            EXPECT_TRUE(senses.heard()[i].over()) << "j goes on over q";
        }
}

TEST(CourseVoices, LeavingTheLessonInTheMiddleOfAStorySilencesIt)
{
    LessonSeven at;
    ChildSenses& senses = at.senses();
    // Some way into the story, while a phrase is being said.
    ASSERT_TRUE(senses.waitFor([&] { return storyAnimation(senses) != nullptr; }, 5000));
    senses.wait(2500);
    const HeardSound* speaking = nullptr;
    ASSERT_TRUE(senses.waitFor(
        [&] {
            speaking = nullptr;
            for (const HeardSound& h : senses.heard())
                if (!h.over() && !saying(h.name).empty())
                    speaking = &h;
            return speaking != nullptr;
        },
        3000));
    const std::string phrase = speaking->name;
    ASSERT_FALSE(traced(*at.session, "sound: stop " + phrase));

    ASSERT_TRUE(at.child().leaveLesson()) << problemsOf(at.child());
    EXPECT_TRUE(traced(*at.session, "sound: stop " + phrase));
    const double left = senses.now();
    senses.wait(20000);
    for (const HeardSound& h : senses.heard()) {
        if (h.at >= left)
            ADD_FAILURE() << h.name << " heard on the map";
        EXPECT_TRUE(h.over()) << h.name;
    }
}
