#pragma once
// The presentations of the games that show their tiles or feedback in a way of their own; every
// other game is shown plainly. Each maker is a LetterPresentationMaker for a row's
// `presentation`.

#include "games/FindLetterGameDef.h"
#include "games/LetterGamePresentation.h"

#include <memory>

// Labels on inner clips (`mc.a.texts`), a found look on the target's `mc` frame 2 (Medicine3_2).
std::unique_ptr<LetterGamePresentation> makeNestedLabelTiles(const FindLetterGameDef& def);
// One idle, right and wrong mark per slot inside the three figures (Medicine8_1).
std::unique_ptr<LetterGamePresentation> makePositionMarks(const FindLetterGameDef& def);
// Picture tiles; a found picture grows to scale 1.5 while it fades in place (Medicine1).
std::unique_ptr<LetterGamePresentation> makeGrowingPictures(const FindLetterGameDef& def);
// Picture tiles; a found picture flies to its holder `b<k>`, which then shows (Medicine2).
std::unique_ptr<LetterGamePresentation> makePicturesToHolders(const FindLetterGameDef& def);
// Picture tiles idle on frame 3, found on frame 2, wrong on frame 1 (Medicine1_2).
std::unique_ptr<LetterGamePresentation> makeFramedPicturesWithWrongLook(const FindLetterGameDef& def);
// Picture tiles idle on frame 1, found on frame 2; a wrong tile only greys (Medicine1_2_2).
std::unique_ptr<LetterGamePresentation> makeFramedPictures(const FindLetterGameDef& def);
