#pragma once
// The lines of a trace that one part of the app wrote: those that start with its prefix.

#include <string>
#include <vector>

namespace testsupport {

inline std::vector<std::string> linesStartingWith(const std::vector<std::string>& lines, const std::string& prefix)
{
    std::vector<std::string> found;
    for (const auto& line : lines)
        if (line.rfind(prefix, 0) == 0)
            found.push_back(line);
    return found;
}

} // namespace testsupport
