#pragma once
// Answers that nest far deeper than any reader allows: `levels` arrays inside one another, as
// one JSON value (50,000 levels are about 100 KB).

#include <string>

namespace testsupport {

inline std::string nestedArrays(std::size_t levels = 50000)
{
    return std::string(levels, '[') + std::string(levels, ']');
}

} // namespace testsupport
