#include "Render.h"

#include "runtime/Package.h"

namespace pkgtool {

bool renderRoot(rt::Package&, const RenderRequest&, std::string& error)
{
    error = "render is not available in this build: the runtime has no renderer yet";
    return false;
}

} // namespace pkgtool
