// SoundMixer::stopIf lives apart from the mixer so that the package code can own it; it only
// uses the channels' own stop(), which keeps the mixer's bookkeeping in one place.

#include "runtime/scene/Sound.h"

namespace rt {

void SoundMixer::stopIf(const std::function<bool(const SoundChannel&)>& pick)
{
    std::vector<SoundChannelPtr> snapshot = active_; // stop() changes active_
    for (const SoundChannelPtr& ch : snapshot)
        if (ch && ch->playing() && pick(*ch))
            ch->stop();
}

} // namespace rt
