/*
 * Collects everything the course says into one table of voices and turns a voice into sound when a
 * package asks for it. The table is built on first use from the lessons' reviews, stories, letters
 * and writing items, then from the games, and a name may stand for one pinyin text only. addVoice
 * looks a name up there, and speech has espeak-ng read its pinyin. Commas in the pinyin matter:
 * they set a single syllable apart, so that its tone can be bent by itself.
 */
#include "CourseVoices.h"

#include "CourseGames.h"
#include "CourseLessons.h"
#include "CourseNarration.h"
#include "Espeak.h"
#include "MadeOnce.h"
#include "PitchBend.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

namespace content::course {

namespace {

// Tone-marked vowels and the four tone marks: the plain letter (empty for a bare mark) and tone.
struct ToneMark {
    char32_t cp;
    const char* plain;
    int tone;
};
// Holds composed characters only; a letter followed by a combining mark is not found here. Each
// code point must stand once, since plainOf adds a letter for every match.
constexpr ToneMark kMarks[] = {
    {0x0101, "a", 1}, {0x014D, "o", 1}, {0x0113, "e", 1}, {0x012B, "i", 1}, {0x016B, "u", 1}, {0x01D6, "ü", 1},
    {0x02C9, "", 1},  {0x00E1, "a", 2}, {0x00F3, "o", 2}, {0x00E9, "e", 2}, {0x00ED, "i", 2}, {0x00FA, "u", 2},
    {0x01D8, "ü", 2}, {0x02CA, "", 2},  {0x01CE, "a", 3}, {0x01D2, "o", 3}, {0x011B, "e", 3}, {0x01D0, "i", 3},
    {0x01D4, "u", 3}, {0x01DA, "ü", 3}, {0x02C7, "", 3},  {0x00E0, "a", 4}, {0x00F2, "o", 4}, {0x00E8, "e", 4},
    {0x00EC, "i", 4}, {0x00F9, "u", 4}, {0x01DC, "ü", 4}, {0x02CB, "", 4},
};

// Decodes UTF-8, which must be well formed. The lead byte gives the length and its low bits start
// the value; each further byte adds six bits. For "ā", bytes C4 81, 4 shifted by six is 0x100, and
// adding 1 gives 0x101.
std::vector<char32_t> codePoints(const std::string& s)
{
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        // The second test stops at the end of the string if the last character is cut short.
        for (int k = 1; k < len && i + static_cast<std::size_t>(k) < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

// The letters without tone marks, as plain pinyin ("ɑ" is a, "ɡ" is g), and the tone of the mark.
std::string plainOf(const std::string& label, int& tone)
{
    std::string out;
    tone = 0;
    for (char32_t cp : codePoints(label)) {
        if (cp == U' ')
            continue;
        if (cp == 0x0251) {
            out += 'a';
            continue;
        }
        if (cp == 0x0261) {
            out += 'g';
            continue;
        }
        // An untoned ü is not in kMarks, so without this branch it would be refused below.
        if (cp == 0x00FC) {
            out += "ü";
            continue;
        }
        bool marked = false;
        for (const ToneMark& m : kMarks)
            if (m.cp == cp) {
                out += m.plain;
                // The first mark wins if a label has several. "mǎ" gives "ma" and 3; a bare "ˇ"
                // gives an empty string and 3.
                tone = tone ? tone : m.tone;
                marked = true;
            }
        if (!marked) {
            if (cp >= 0x80)
                throw std::invalid_argument("a letter the voices cannot read in \"" + label + "\"");
            out += static_cast<char>(cp);
        }
    }
    return out;
}

// The initials and the names children learn them by.
const std::map<std::string, std::string>& initialNames()
{
    static const std::map<std::string, std::string> names = {
        {"b", "bo1"}, {"p", "po1"}, {"m", "mo1"},   {"f", "fo1"},   {"d", "de1"},   {"t", "te1"},
        {"n", "ne1"}, {"l", "le1"}, {"g", "ge1"},   {"k", "ke1"},   {"h", "he1"},   {"j", "ji1"},
        {"q", "qi1"}, {"x", "xi1"}, {"zh", "zhi1"}, {"ch", "chi1"}, {"sh", "shi1"}, {"r", "ri4"},
        {"z", "zi1"}, {"c", "ci1"}, {"s", "si1"},   {"y", "yi1"},   {"w", "wu1"},
    };
    return names;
}

// Indexed by the tone itself, so row 0 only fills the place of "no tone".
const char* const kToneNames[5][2] = {
    {"", ""}, {"一声", "yi1 sheng1"}, {"二声", "er4 sheng1"}, {"三声", "san1 sheng1"}, {"四声", "si4 sheng1"}};

// For "á" this gives "zhao3 yi5 zhao3, a2". The comma makes the letter a part of its own in
// speech(), which then bends its tone.
std::string findPrompt(const std::string& label, int lesson, std::string& heard)
{
    heard = "找一找，" + label;
    return "zhao3 yi5 zhao3, " + readingOf(label, lesson);
}

// Lesson 16: the toned letter names the mark to drag and the letter it goes on.
std::string toneDragPrompt(const std::string& toned, std::string& heard)
{
    // "ǎ" gives "ba3 san1 sheng1 tuo1 dao4 a1 shang4, a3": the bare letter is named in the first
    // tone, and the toned one is heard after the comma.
    int tone = 0;
    const std::string letter = plainOf(toned, tone);
    if (tone == 0)
        throw std::logic_error("the tone game's letter \"" + toned + "\" has no tone");
    // The toned letter closes the prompt, so the child hears the tone it names.
    heard = std::string("把") + kToneNames[tone][0] + "拖到 " + letter + " 上，" + toned;
    return std::string("ba3 ") + kToneNames[tone][1] + " tuo1 dao4 " + letter + "1 shang4, " + letter +
           std::to_string(tone);
}

// Lessons 22 and 23: the syllable is spelt out as children learn to, initial, final, syllable.
std::string syllablePrompt(const std::string& syllable, int lesson, std::string& heard)
{
    int tone = 0;
    const std::string plain = plainOf(syllable, tone);
    std::string initial;
    // The longest match wins, since "zhā" begins with both z and zh. It is then spelt "zhi1, a1,
    // zha1" after the opening words.
    for (const auto& [name, reading] : initialNames())
        if (plain.rfind(name, 0) == 0 && name.size() > initial.size())
            initial = name;
    if (initial.empty() || tone == 0)
        throw std::logic_error("the syllable \"" + syllable + "\" has no initial or no tone");
    heard = "拼一拼，" + syllable;
    return "pin1 yi5 pin1, " + readingOf(initial, lesson) + ", " + plain.substr(initial.size()) + std::to_string(tone) +
           ", " + readingOf(syllable, lesson);
}

Voice introOf(const GameInfo& g)
{
    switch (g.kind) {
    case GameKind::ToneDrag: return {g.intro, "把声调拖到字母上", "ba3 sheng1 diao4 tuo1 dao4 zi4 mu3 shang4"};
    case GameKind::SyllableDrag:
        return {g.intro, "把字母拖进格子里，拼一拼", "ba3 zi4 mu3 tuo1 jin4 ge2 zi5 li3, pin1 yi5 pin1"};
    case GameKind::Pictures:
    case GameKind::FramedPictures:
        return {g.intro, "听一听，听到哪个，就点哪张图",
                "ting1 yi5 ting1, ting1 dao4 na3 ge4, jiu4 dian3 na3 zhang1 tu2"};
    default: return {g.intro, "听一听，听到哪个，就点哪个", "ting1 yi5 ting1, ting1 dao4 na3 ge4, jiu4 dian3 na3 ge4"};
    }
}

// The parts of a pinyin text between its commas.
std::vector<std::string> partsOf(const std::string& pinyin)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = pinyin.find(',', from);
        std::string part = pinyin.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        // For a part of spaces only, the search finds nothing and the erase empties it, so it is
        // dropped below.
        part.erase(0, part.find_first_not_of(' '));
        part.erase(part.find_last_not_of(' ') + 1);
        if (!part.empty())
            parts.push_back(std::move(part));
        if (comma == std::string::npos)
            return parts;
        from = comma + 1;
    }
}

// The tone of a part that is one syllable of the second, third or fourth tone; 0 otherwise.
int toneToBend(const std::string& part)
{
    // "ma3" gives 3, while "ma1" and "zhao3 yi5 zhao3" give 0. The tone digit must be the last
    // character.
    if (syllablesOf(part) != 1 || part.find(' ') != std::string::npos)
        return 0;
    const char tone = part.back();
    return tone >= '2' && tone <= '4' ? tone - '0' : 0;
}

// A letter on its own is said slowly and clearly, a third tone, the longest, slower still; a
// sentence at an easy pace.
int speedOf(const std::string& pinyin)
{
    // The count covers whatever text is passed in. speech() passes the whole text when nothing is
    // bent, and otherwise one part at a time, so in "zhao3 yi5 zhao3, a2" the opening is said at
    // 150 and the letter at 110.
    if (syllablesOf(pinyin) != 1)
        return 150;
    return toneToBend(pinyin) == 3 ? 90 : 110;
}

// Keeps voices in the order they were first added, with an index from name to position.
class Table {
public:
    void add(Voice v)
    {
        // The position is taken before the push, so it is where the new voice will land. The name
        // is copied as the key, which leaves v whole for the move below.
        auto [it, added] = index_.try_emplace(v.name, voices_.size());
        if (!added) {
            // Adding the same name and pinyin again is normal and keeps the first entry, even if
            // the heard text differs. A different pinyin would make one name mean two sounds.
            if (voices_[it->second].pinyin != v.pinyin)
                throw std::logic_error("voice " + v.name + " would say both \"" + voices_[it->second].heard +
                                       "\" and \"" + v.heard + "\"");
            return;
        }
        voices_.push_back(std::move(v));
    }
    // Empties the list but not the index, so nothing may be added afterwards.
    std::vector<Voice> take() { return std::move(voices_); }

private:
    std::vector<Voice> voices_;
    std::map<std::string, std::size_t> index_;
};

std::vector<Voice> makeVoices()
{
    Table table;
    // Must be filled before the games are read, because a prompt whose name is in it is read as
    // the plain letter.
    std::set<std::string> reviewVoices;
    for (const Lesson& l : lessons())
        for (const ReviewItem& item : l.review) {
            table.add({item.voice, item.label, readingOf(item.label, l.number)});
            reviewVoices.insert(item.voice);
        }
    for (const Lesson& l : lessons()) {
        for (int type = 1; type <= 3; ++type)
            for (Phrase& p : storyScript(l, type))
                table.add(std::move(p.voice));
        for (std::size_t k = 0; k < l.letters.size(); ++k)
            table.add(letterVoice(l, k));
        for (const WritingItem& item : l.writing)
            table.add(writingVoice(l, item));
    }
    for (const GameInfo& g : games()) {
        table.add(introOf(g));
        for (std::size_t k = 0; k < g.prompts.size(); ++k) {
            const std::string& name = g.prompts[k];
            // Names and texts are matched by position, so promptTexts needs an entry for each
            // prompt.
            const std::string& says = g.promptTexts[k];
            // heard starts as the plain label; the three prompt functions replace it with the full
            // sentence.
            Voice v{name, says, ""};
            if (reviewVoices.contains(name))
                v.pinyin = readingOf(says, g.lesson); // the review's voice: the letter alone
            else if (g.kind == GameKind::ToneDrag)
                v.pinyin = toneDragPrompt(says, v.heard);
            else if (g.kind == GameKind::SyllableDrag)
                v.pinyin = syllablePrompt(says, g.lesson, v.heard);
            else
                v.pinyin = findPrompt(says, g.lesson, v.heard);
            table.add(std::move(v));
        }
    }
    return table.take();
}

} // namespace

// Gives a label as numbered pinyin. "b" becomes "bo1", "ǎ" becomes "a3", and an unmarked "a"
// becomes "a1" before lesson 20 and "a5", the neutral tone, from then on.
std::string readingOf(const std::string& label, int lesson)
{
    int tone = 0;
    const std::string plain = plainOf(label, tone);
    // Reached for a blank label or a bare tone mark.
    if (plain.empty())
        throw std::invalid_argument("no letter to read in \"" + label + "\"");
    // Only an unmarked label can be an initial; with a mark it keeps its own tone.
    if (tone == 0)
        if (auto it = initialNames().find(plain); it != initialNames().end())
            return it->second;
    // The whole syllable ri is read as the initial r is named, so lessons 9 and 17 say it alike.
    if (tone == 0 && plain == "ri")
        return "ri4";
    if (tone == 0)
        tone = lesson >= 20 ? 5 : 1;
    return plain + std::to_string(tone);
}

const std::vector<Voice>& courseVoices()
{
    // The language builds this static once even if several threads ask together, so packages can
    // be made in parallel. If building throws, the next call tries again.
    static const std::vector<Voice> table = makeVoices();
    return table;
}

// The reference points into the static table and stays valid while the program runs.
const Voice& voiceNamed(const std::string& name)
{
    for (const Voice& v : courseVoices())
        if (v.name == name)
            return v;
    throw std::out_of_range("the course has no voice " + name);
}

// Counts tone digits, so every syllable must carry one, the neutral tone's 5 included.
int syllablesOf(const std::string& pinyin)
{
    int n = 0;
    for (char c : pinyin)
        n += c >= '1' && c <= '5';
    return n;
}

rt::PcmData speech(const Voice& voice)
{
    const std::vector<std::string> parts = partsOf(voice.pinyin);
    // With no tone to bend, the text goes to espeak-ng whole, commas and all.
    if (std::none_of(parts.begin(), parts.end(), [](const std::string& p) { return toneToBend(p) != 0; }))
        return Espeak::cached(kPinyinVoice, voice.pinyin, speedOf(voice.pinyin));

    // A syllable of the second to fourth tone is said on its own, its pitch bent as a teacher
    // would say it, and the parts are joined with the pause a comma makes.
    static MadeOnce<std::string, rt::PcmData> made;
    // The pinyin is enough as a key, because the parts, speeds and bends all follow from it;
    // voices with different names can share one sound.
    return made.get(voice.pinyin, [&] {
        rt::PcmData joined;
        for (const std::string& part : parts) {
            rt::PcmData pcm = Espeak::cached(kPinyinVoice, part, speedOf(part));
            if (const int tone = toneToBend(part))
                pcm = pitchBent(pcm, [tone](double u) { return toneBend(tone, u); });
            // Silence goes between parts, not before the first. For one channel it lasts a fifth
            // of a second: 4410 samples at a rate of 22050.
            if (!joined.samples.empty())
                joined.samples.insert(joined.samples.end(), static_cast<std::size_t>(pcm.sampleRate / 5), 0);
            // Samples are appended without conversion, so all parts must have the same rate and
            // channel count.
            joined.sampleRate = pcm.sampleRate;
            joined.channels = pcm.channels;
            joined.samples.insert(joined.samples.end(), pcm.samples.begin(), pcm.samples.end());
        }
        return joined;
    });
}

// The sample count covers all channels, hence the division by them. It rounds up so the end of a
// sound is not cut: 26460 samples at 22050, one channel, last 1.2 seconds, which at 24 frames a
// second is 28.8, so 29. The sample rate must not be zero.
int framesOf(const rt::PcmData& pcm, double frameRate)
{
    const double seconds = static_cast<double>(pcm.samples.size()) / pcm.sampleRate / std::max(1, pcm.channels);
    return static_cast<int>(std::ceil(seconds * frameRate));
}

void addVoice(PackageBuilder& b, const std::string& name)
{
    // A package may ask for one voice several times, as when phrases repeat; it is made and stored
    // once. An unknown name throws from voiceNamed.
    if (!b.has(name))
        b.sound(name, speech(voiceNamed(name)));
}

} // namespace content::course
