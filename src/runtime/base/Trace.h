#pragma once
// The debug log: one line per call. Front ends print it; tests read it back.

#include <functional>
#include <string>
#include <vector>

namespace rt {

void trace(const std::string& line);

// Every line also goes to the sink when one is set (the front ends print there).
void setTraceSink(std::function<void(const std::string&)> sink);
// Lines kept since the last clear, for tests: the most recent 100,000 lines, at most 8 MB of
// them (the oldest go first). The sink has every line.
const std::vector<std::string>& traceLines();
void clearTrace();

} // namespace rt
