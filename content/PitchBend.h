#pragma once
// Pitch shaping of the course's voices. espeak-ng speaks the four tones of Mandarin with only a
// small movement of pitch, too small for a child to hear them apart; here the pitch of a spoken
// syllable is bent over time, its length and its voice kept: the speech is cut into pieces one
// voice period long, and the pieces are laid down again closer together (higher) or further
// apart (lower), overlapping (pitch-synchronous overlap-add). Unvoiced sounds stay as they are.

#include "runtime/scene/Sound.h"

#include <functional>

namespace content {

// The speech with its voiced part bent by `semitones(u)`, u running from 0 at the first voiced
// sound to 1 at the last. Speech without voiced sound comes back unchanged.
rt::PcmData pitchBent(const rt::PcmData& pcm, const std::function<double(double)>& semitones);

// The bend that gives a syllable of tone 1 to 4, as espeak-ng says it, a contour as wide as a
// teacher's: 2 rises steeply, 3 dips low in its middle and comes back, 4 falls from high.
// 0 for tone 1 (already level) and for any other number.
double toneBend(int tone, double u);

} // namespace content
