// Device services. The screen size is a setting, so a desktop run can stand in for any phone; the
// browser opener belongs to the front end, and every address asked for is kept for tests.

#include "runtime/scene/Device.h"

#include "runtime/base/Trace.h"
#include "runtime/scene/Runtime.h"

#include <cmath>

namespace rt {

void Device::resize(double w, double h)
{
    if (!std::isfinite(w) || !std::isfinite(h) || w <= 0 || h <= 0) {
        trace("resize to " + std::to_string(w) + " x " + std::to_string(h) + " refused");
        return;
    }
    setFullScreenSize(w, h);
    auto stage = runtime_.stage();
    stage->setStageSize(w, h);
    Event e(Event::RESIZE);
    Runtime::guarded("a resize notice", [&] { stage->dispatchEvent(e); });
}

void Device::requestExit()
{
    if (exited_)
        return;
    Event e(Event::EXITING, false, true);
    bool proceed = true;
    Runtime::guarded("an exit notice", [&] { proceed = dispatchEvent(e); });
    if (!proceed)
        return;
    exited_ = true;
    runtime_.quit();
}

void Device::openURL(const std::string& url)
{
    opened_.push_back(url);
    if (opener_)
        Runtime::guarded("opening an address", [&] { opener_(url); });
}

} // namespace rt
