#include "runtime/Trace.h"

#include "runtime/Secrets.h"

namespace rt {
namespace {

struct TraceState {
    std::function<void(const std::string&)> sink;
    std::vector<std::string> lines;
};

TraceState& state()
{
    static TraceState s;
    return s;
}

// Tests read the log back; a long run keeps only the most recent lines.
constexpr std::size_t kMaxKept = 100000;

} // namespace

void trace(const std::string& text)
{
    // A base address may carry a user and password; no line of the log shows them.
    const std::string line = maskCredentials(text);
    auto& s = state();
    if (s.lines.size() >= kMaxKept)
        s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxKept / 2);
    s.lines.push_back(line);
    if (s.sink)
        s.sink(line);
}

void setTraceSink(std::function<void(const std::string&)> sink) { state().sink = std::move(sink); }

const std::vector<std::string>& traceLines() { return state().lines; }

void clearTrace() { state().lines.clear(); }

} // namespace rt
