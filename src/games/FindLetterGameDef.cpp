// The checks a game row must pass before it drives a game: what the engine indexes by round and
// slot must be there, and every label must be text a tile can show as it stands.

#include "games/FindLetterGameDef.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <set>

namespace {

// Runs the checks in a fixed order and returns a message for the first one that fails, or an empty
// string when the row passes. Small helpers judge one label, key or scale, and
// checkLetterGameDef() adds the row's name and the place. The order matters: K is bounded before
// the label lists are measured against it, and both lists are measured before one index runs over
// them. oneRowBoard() stands apart and only builds a board.
constexpr int kMaxRounds = 20;

// The code points of a UTF-8 text; empty when it is not well-formed UTF-8.
std::optional<std::vector<std::uint32_t>> codePoints(const std::string& s)
{
    std::vector<std::uint32_t> out;
    // The index moves by a whole sequence at the end of the body, so every turn starts where a
    // lead byte must stand.
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        std::uint32_t cp = 0;
        // The lead byte tells how many continuation bytes follow and gives the top bits. The bytes
        // C3 A9 give extra 1 and cp 3, then (3 << 6) | 0x29, which is 0xE9.
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return std::nullopt;
        }
        // The sequence's last byte must lie inside the text, or the loop below would read past the
        // end.
        if (i + static_cast<std::size_t>(extra) >= s.size())
            return std::nullopt; // cut short
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80)
                return std::nullopt;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms and surrogates are not text.
        static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // kMin is indexed by extra: C0 80 decodes to 0, under the 0x80 a two-byte form must reach.
        if (cp < kMin[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            return std::nullopt;
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Why a label cannot stand on a tile, or empty.
std::string labelFault(const std::string& label)
{
    // Each result ends a sentence that the caller begins, as in "the label is empty". Empty text
    // needs its own test because it decodes to an empty list, which the loop below would pass.
    if (label.empty())
        return "is empty";
    const auto cps = codePoints(label);
    if (!cps)
        return "is not UTF-8";
    for (std::uint32_t cp : *cps) {
        // A tile shows a toned vowel as one precomposed character, never as a letter and a mark.
        if (cp >= 0x0300 && cp <= 0x036F)
            return "holds a combining mark";
        if (cp < 0x20)
            return "holds a control character";
    }
    return {};
}

bool isCourseKey(const std::string& key)
{
    if (key.size() != 32)
        return false;
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

bool finite(const LetterScale& s) { return std::isfinite(s.factor) && std::isfinite(s.add); }

} // namespace

LetterBoard oneRowBoard(double step, double x0, double y)
{
    LetterBoard board{};
    // With step 200 and x0 100 the slots stand at x 100, 300, 500, 700 and 900. Their scale stays
    // unset.
    for (std::size_t s = 0; s < board.size(); ++s)
        board[s] = LetterSlot{x0 + step * static_cast<double>(s), y, {}};
    return board;
}

std::string checkLetterGameDef(const FindLetterGameDef& def)
{
    const std::string row = "game row " + (def.className.empty() ? std::string("(unnamed)") : def.className) + ": ";
    if (def.className.empty())
        return row + "className is empty";
    if (def.lesson < 1 || def.lesson > 24)
        return row + "lesson " + std::to_string(def.lesson) + " is not 1 to 24";
    if (def.game != 1 && def.game != 2)
        return row + "game " + std::to_string(def.game) + " is not 1 or 2";

    const int k = def.rounds();
    if (k < 1 || k > kMaxRounds)
        return row + "prompts: " + std::to_string(k) + " rounds, not 1 to " + std::to_string(kMaxRounds);
    if (def.intro.empty() || def.right.empty() || def.wrong.empty())
        return row + "a sound name (intro, right, wrong) is empty";
    for (std::size_t r = 0; r < def.prompts.size(); ++r)
        if (def.prompts[r].empty())
            return row + "prompts[" + std::to_string(r) + "] is empty";

    // The targets alone decide the kind of row, so a row with distractors but no targets is
    // reported as one for picture tiles.
    if (def.labelled()) {
        if (static_cast<int>(def.targets.size()) != k)
            return row + "targets: " + std::to_string(def.targets.size()) + " labels for " + std::to_string(k) +
                   " prompts";
        if (static_cast<int>(def.distractors.size()) != k)
            return row + "distractors: " + std::to_string(def.distractors.size()) + " sets for " + std::to_string(k) +
                   " rounds";
        for (std::size_t r = 0; r < def.targets.size(); ++r) {
            const std::string where = "round " + std::to_string(r + 1) + ": ";
            if (std::string f = labelFault(def.targets[r]); !f.empty())
                return row + "targets, " + where + "the label " + f;
            // Made anew for each round: a label may come back in another round, but not twice in
            // one set.
            std::set<std::string> seen;
            for (const std::string& label : def.distractors[r]) {
                if (std::string f = labelFault(label); !f.empty())
                    return row + "distractors, " + where + "a label " + f;
                if (!seen.insert(label).second)
                    return row + "distractors, " + where + "\"" + label + "\" stands twice";
                // Otherwise two tiles would show the same letter, and a tap on one of them would
                // count as wrong.
                if (label == def.targets[r])
                    return row + "distractors, " + where + "the set holds its own target \"" + label + "\"";
            }
        }
    } else if (!def.distractors.empty()) {
        return row + "distractors given for picture tiles";
    }

    if (!isCourseKey(def.courseKey))
        return row + "courseKey \"" + def.courseKey + "\" is not 32 lowercase hex digits";
    // A faultless game takes one tap per round over two passes, so 5 prompts need num 10.
    if (def.num != 2 * k)
        return row + "num " + std::to_string(def.num) + " is not twice the " + std::to_string(k) + " rounds";
    for (std::size_t s = 0; s < def.board.size(); ++s) {
        const LetterSlot& slot = def.board[s];
        if (!std::isfinite(slot.x) || !std::isfinite(slot.y) || !finite(slot.scale))
            return row + "board slot " + std::to_string(s) + " is not a finite point";
    }
    if (!finite(def.tileScale) || !finite(def.targetScale))
        return row + "a scale rule is not finite";
    return {};
}
