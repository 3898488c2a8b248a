// Every voice of the course is speech: each name the app's games and reviews play is in the
// package that plays it, is loud enough to hear and lasts about as long as its text takes to say;
// no lesson package holds a sound that is not one of the course's voices, and a name shared by
// several packages is the same sound in each (the app keeps the first it loads).

#include "CourseFixture.h"

#include "CourseVoices.h"
#include "games/DragGameRows.h"
#include "games/LetterGameTable.h"
#include "player/ConsolidationRows.h"

#include <cmath>
#include <map>

namespace coursetest {
namespace {

using content::course::syllablesOf;
using content::course::voiceNamed;

struct Played {
    std::string file; // the package that must hold it
    std::string name;
};

// The names the app plays, read from its own tables.
std::vector<Played> playedVoices()
{
    std::vector<Played> out;
    auto gameFile = [](int lesson, int game) {
        return lessonEntry(lesson)["game" + std::to_string(game)].get<std::string>();
    };
    for (const FindLetterGameDef* row : allLetterGameRows()) {
        out.push_back({gameFile(row->lesson, row->game), row->intro});
        for (const std::string& p : row->prompts)
            out.push_back({gameFile(row->lesson, row->game), p});
    }
    for (const DragGameRow& row : dragGameRows()) {
        const int lesson = row.name == "Medicine22_1" ? 22 : row.name == "Medicine23_1" ? 23 : 16;
        out.push_back({gameFile(lesson, std::stoi(row.course)), row.intro});
        for (const std::string& p : row.prompts)
            out.push_back({gameFile(lesson, std::stoi(row.course)), p});
    }
    for (const ConsolidationRow& row : consolidationRows())
        for (const std::string& v : row.voices)
            out.push_back({lessonEntry(row.lesson)["review"].get<std::string>(), v});
    return out;
}

// Every lesson package of course.json.
std::vector<std::string> lessonPackages()
{
    std::vector<std::string> out;
    for (int lesson = 1; lesson <= 24; ++lesson) {
        const json& e = lessonEntry(lesson);
        for (const json& s : e["stories"])
            out.push_back(s.get<std::string>());
        out.push_back(e["letter"].get<std::string>());
        for (const json& w : e["writing"])
            out.push_back(w.get<std::string>());
        if (!e["review"].is_null())
            out.push_back(e["review"].get<std::string>());
        out.push_back(e["game1"].get<std::string>());
        out.push_back(e["game2"].get<std::string>());
    }
    return out;
}

std::vector<std::string> soundsOf(const rt::Package& p)
{
    std::vector<std::string> out;
    for (const rt::SymbolDef& s : p.manifest().symbols)
        if (s.kind == rt::SymbolKind::Sound)
            out.push_back(s.name);
    return out;
}

TEST(CourseVoicesTest, EveryVoiceTheAppPlaysIsSpeechOfAPlausibleLengthInItsPackage)
{
    const std::vector<Played> played = playedVoices();
    ASSERT_GT(played.size(), 300u);
    std::map<std::string, Opened> packages;
    for (const Played& v : played) {
        SCOPED_TRACE(v.file + ": " + v.name);
        auto it = packages.find(v.file);
        if (it == packages.end()) {
            std::string error;
            it = packages.emplace(v.file, open(v.file, error)).first;
            ASSERT_TRUE(it->second.root) << error;
        }
        const auto sound = it->second.library->sound(v.name);
        ASSERT_TRUE(sound && sound->pcm) << "missing";
        const auto& s = sound->pcm->samples;
        ASSERT_FALSE(s.empty());
        double energy = 0;
        int peak = 0;
        for (std::int16_t x : s) {
            energy += static_cast<double>(x) * x;
            peak = std::max(peak, std::abs(static_cast<int>(x)));
        }
        EXPECT_GE(peak, 10000) << "too quiet to hear";
        EXPECT_GE(std::sqrt(energy / static_cast<double>(s.size())), 1500.0) << "mostly silence";

        const int syllables = syllablesOf(voiceNamed(v.name).pinyin);
        ASSERT_GE(syllables, 1);
        EXPECT_GE(sound->durationMs, 150.0 * syllables) << voiceNamed(v.name).heard;
        EXPECT_LE(sound->durationMs, 450.0 * syllables + 800) << voiceNamed(v.name).heard;
    }
}

TEST(CourseVoicesTest, LessonPackagesHoldOnlyVoicesAndASharedNameIsOneSound)
{
    std::map<std::string, std::pair<std::string, std::vector<std::int16_t>>> first;
    for (const std::string& file : lessonPackages()) {
        std::string error;
        Opened o = open(file, error);
        ASSERT_TRUE(o.root) << error;
        for (const std::string& name : soundsOf(*o.package)) {
            EXPECT_NO_THROW(voiceNamed(name)) << file << ": " << name << " is not a voice of the course";
            const auto sound = o.library->sound(name);
            ASSERT_TRUE(sound && sound->pcm) << file << ": " << name;
            auto [it, added] = first.try_emplace(name, file, sound->pcm->samples);
            if (!added) {
                EXPECT_EQ(it->second.second, sound->pcm->samples)
                    << name << " differs between " << it->second.first << " and " << file;
            }
        }
    }
    EXPECT_GT(first.size(), 200u);
}

} // namespace
} // namespace coursetest
