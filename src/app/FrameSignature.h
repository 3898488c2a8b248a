#pragma once
// A cheap fingerprint of what a display subtree would draw: identities, transforms, frames,
// visibility, texts and filters. The desktop draws a frame only when it changes.

#include "runtime/DisplayObject.h"

#include <cstdint>

namespace app {

std::uint64_t frameSignature(const rt::DisplayObject& root);

} // namespace app
