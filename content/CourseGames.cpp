// A game board: its backdrop, tray and the art of its game, the figures, the tiles and targets
// (or the drop areas of a drag game), the replay button with its count, the round number, and
// the game's intro and prompts. The right and wrong sounds (mp3_2, mp3_3) come with the app's own
// package.

#include "AppPackage.h"
#include "Art.h"
#include "CourseArt.h"
#include "CourseGameParts.h"
#include "CoursePackages.h"
#include "CourseVoices.h"

#include <string>

namespace content::course {

namespace {

constexpr double kMapX = 673.5, kMapY = 378.55; // the backdrop is centred on its origin

std::string replayButton(PackageBuilder& b, const GameInfo& g)
{
    const std::string face = b.shape(
        "ReplayFace", Json::array({
                          art::circle(3, 6, 38, "0x33000000"),
                          art::circle(0, 0, 38, art::kBlue),
                          art::outlined(art::circle(0, 0, 38, art::kWhite), 4),
                          art::rect(-18, -9, 12, 18, art::kWhite, 2),
                          Json{{"kind", "path"},
                               {"color", art::kWhite},
                               {"commands", Json::array({Json::array({"move", -8, -9}), Json::array({"line", 6, -20}),
                                                         Json::array({"line", 6, 20}), Json::array({"line", -8, 9}),
                                                         Json::array({"close"})})}},
                          art::outlined(art::ellipse(4, -12, 18, 24, art::kWhite), 3),
                          art::circle(28, 26, 16, art::kOrange),
                      }));
    // The count of a pass: targets of a find-the-letter game, turns of a drag game.
    const int count = g.targetCount > 0 ? g.targetCount : 8;
    Child texts = place("texts", textSymbol(b, "ReplayCount", std::to_string(count), 20, 32, 26, art::kWhite), 12, 13);
    texts.mouseEnabled = false;
    return b.clip("ReplayButton", 1, {place("face", face), texts});
}

std::string backdrop(PackageBuilder& b, const GameInfo& g)
{
    // A little larger than the screen, so that no edge shows before the backdrop is scaled.
    Json items = sceneItems(g.game == 1 ? 0 : 1, 1400, 800);
    const std::string art = b.shape("GameScene", items);
    return b.clip("GameBackdrop", 1, {place("art", art, -700, -400)});
}

std::string tray(PackageBuilder& b)
{
    return b.clip("Tray", 1,
                  {place("art",
                         b.shape("TrayArt", Json::array({
                                                art::rect(-620, -70, 1240, 140, "0x66FFFFFF", 40),
                                                art::outlined(art::rect(-620, -70, 1240, 140, "0x99FFFFFF", 40), 4),
                                            })))});
}

// map1: a sign over the board of game 1 of lesson 8; the panel under the two rows of game 2 of
// lesson 3.
Child sign(PackageBuilder& b, const GameInfo& g)
{
    if (g.lesson == 8) {
        const std::string art = b.shape("SignArt", Json::array({
                                                       art::rect(-6, 0, 12, 90, "#A47148"),
                                                       art::rect(-110, -50, 220, 70, "#C98E5A", 16),
                                                       art::outlined(art::rect(-110, -50, 220, 70, art::kWhite, 16), 4),
                                                   }));
        const std::string text = textSymbol(b, "SignText", "找一找", 34, 220, 46, art::kWhite);
        return place("map1", b.clip("Sign", 1, {place("art", art), place("text", text, -110, -40)}), 826.3, 115.5);
    }
    const std::string art = b.shape("PanelArt", Json::array({art::rect(-560, -250, 1120, 440, "0x55FFFFFF", 40)}));
    return place("map1", b.clip("Panel", 1, {place("art", art)}), 672.15, 374.35);
}

// The three holders of game 2 of lesson 1 and the branch they hang on.
std::vector<Child> holders(PackageBuilder& b)
{
    const std::string branch = b.shape("BranchArt", Json::array({
                                                        art::rect(-160, 20, 320, 22, "#A47148", 11),
                                                        art::circle(-150, 10, 40, art::kGrass),
                                                        art::circle(150, 14, 44, art::kGrass),
                                                    }));
    const std::string nest = b.shape("NestArt", Json::array({
                                                    art::ellipse(-44, -10, 88, 40, "#C98E5A"),
                                                    art::outlined(art::ellipse(-44, -10, 88, 40, "#A47148"), 4),
                                                }));
    const std::string holder = b.clip("Holder", 1, {place("nest", nest)});
    return {place("btn_m", b.clip("Branch", 1, {place("art", branch)}), 613.65, 232.65),
            place("b1", holder, 581.25, 255.6), place("b2", holder, 622.9, 196.65), place("b3", holder, 659.25, 260.1)};
}

} // namespace

PackageBuilder CourseGames::make(const GameInfo& g)
{
    PackageBuilder b("Game", kFrameRate);
    GameParts parts(b, g);

    std::vector<Child> root{place("map", backdrop(b, g), kMapX, kMapY)};
    if (g.sign)
        root.push_back(sign(b, g));
    if (g.tray)
        root.push_back(place("btn_bj", tray(b), g.lesson == 7 ? 654.3 : 674.4, 684));
    if (g.holders)
        for (Child& c : holders(b))
            root.push_back(c);
    for (Child& c : parts.dropAreas())
        root.push_back(c);
    for (Child& c : parts.figures())
        root.push_back(c);
    for (Child& c : parts.tiles())
        root.push_back(c);
    for (Child& c : parts.targets())
        root.push_back(c);
    root.push_back(place("btn_Sound", replayButton(b, g), 100, 75.6));
    Child round = place("mc_text", textSymbol(b, "RoundNumber", "1", 30, 72, 40, art::kInk), 63.6, 114.55);
    round.mouseEnabled = false;
    root.push_back(round);
    b.clip("Game", 1, root);

    addVoice(b, g.intro);
    for (const std::string& prompt : g.prompts)
        addVoice(b, prompt);
    return b;
}

} // namespace content::course
