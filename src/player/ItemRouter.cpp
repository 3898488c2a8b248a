#include "player/ItemRouter.h"

#include "player/Activity.h"

std::shared_ptr<Activity> makeActivity(const ActivitySite&)
{
    return nullptr;
}
