// The review boards of lessons 1 to 15 hold the children the review places and drives, and the
// voices it plays by name, each ending within the review's beat; lessons 16 to 24 have no review.

#include "CourseFixture.h"

namespace coursetest {
namespace {

constexpr double kBeatMs = 2000; // the shortest beat: a voice ends before the next item shows

// Item clips and voices of a lesson's review, in order.
std::vector<std::string> itemClips(int lesson)
{
    static const std::vector<int> counts = {3, 3, 6, 4, 4, 3, 3, 3, 4, 2, 3, 3, 3, 5, 4};
    const int n = counts[static_cast<std::size_t>(lesson - 1)];
    if (lesson <= 2)
        return {"mc_a1", "mc_o2", "mc_e3"};
    if (lesson == 3)
        return {"mc_a1", "mc_o2", "mc_e3", "mc_4", "mc_5", "mc_6"};
    std::vector<std::string> out;
    for (int k = 1; k <= n; ++k)
        out.push_back("mc_" + std::to_string(k));
    return out;
}

std::string voice(int lesson, int k)
{
    const std::string n = std::to_string(k);
    if (lesson <= 2)
        return "rightS_mc" + std::to_string(lesson) + "_" + n;
    return "rightS_mc" + std::to_string(lesson) + "_Con_" + n;
}

TEST(ReviewPackagesTest, LessonsOneToFifteenHaveTheItemsButtonsTextAndVoices)
{
    for (int lesson = 1; lesson <= 15; ++lesson) {
        const json& file = lessonEntry(lesson)["review"];
        ASSERT_TRUE(file.is_string()) << "lesson " << lesson;
        std::string error;
        Opened review = open(file.get<std::string>(), error);
        ASSERT_TRUE(review.root) << error;
        const std::string& f = review.file;

        for (const char* name : {"btn_xians", "btn_schedule", "btn_read", "btn_recur", "map"})
            EXPECT_TRUE(child(*review.root, name)) << f << ": no " << name;
        EXPECT_TRUE(child<rt::TextField>(*review.root, "solidify_text")) << f << ": solidify_text is no text field";

        const std::vector<std::string> clips = itemClips(lesson);
        int shown = 0;
        for (std::size_t k = 0; k < clips.size(); ++k) {
            auto item = child<rt::Clip>(*review.root, clips[k]);
            ASSERT_TRUE(item) << f << ": no item clip " << clips[k];
            shown += item->visible();
            const auto sound = review.package->sound(voice(lesson, static_cast<int>(k) + 1));
            ASSERT_TRUE(sound) << f << ": no voice " << voice(lesson, static_cast<int>(k) + 1);
            EXPECT_GT(sound->durationMs, 0) << f << ": " << sound->name;
            EXPECT_LT(sound->durationMs, kBeatMs) << f << ": " << sound->name;
        }
        EXPECT_FALSE(child(*review.root, "mc_" + std::to_string(clips.size() + 1))) << f << ": an item too many";
        EXPECT_EQ(shown, 1) << f << ": one item shows at a time";
    }
    for (int lesson = 16; lesson <= 24; ++lesson)
        EXPECT_TRUE(lessonEntry(lesson)["review"].is_null()) << "lesson " << lesson;
}

} // namespace
} // namespace coursetest
