#include "player/ProgressValue.h"

#include <algorithm>
#include <cmath>

namespace loading {

int progressValue(double loaded, std::optional<double> total)
{
    if (!total || !std::isfinite(*total) || !std::isfinite(loaded))
        return 0;
    if (*total <= 0)
        return 100;
    const double p = std::floor(std::max(loaded, 0.0) / *total * 100.0 + 0.5);
    return static_cast<int>(std::clamp(p, 0.0, 100.0));
}

int progressFrame(int value) { return std::clamp(value, 1, 100); }

} // namespace loading
