#include "runtime/base/Trace.h"

#include "runtime/base/Secrets.h"

namespace rt {
namespace {

struct TraceState {
    std::function<void(const std::string&)> sink;
    std::vector<std::string> lines;
    std::size_t bytes = 0; // of the kept lines
};

TraceState& state()
{
    static TraceState s;
    return s;
}

// Tests read the log back; a long run keeps only the most recent lines, by count and by size.
constexpr std::size_t kMaxKept = 100000;
constexpr std::size_t kMaxKeptBytes = 8 * 1024 * 1024;
// No line is longer; the callers cut what they write from outside much shorter.
constexpr std::size_t kLongestLine = 64 * 1024;

// Drops the oldest lines, half the allowance at a time, until the new line fits.
void makeRoom(TraceState& s, std::size_t incoming)
{
    if (s.lines.size() < kMaxKept && s.bytes + incoming <= kMaxKeptBytes)
        return;
    std::size_t drop = 0;
    std::size_t bytes = s.bytes;
    while (drop < s.lines.size() && (s.lines.size() - drop > kMaxKept / 2 || bytes + incoming > kMaxKeptBytes / 2)) {
        bytes -= s.lines[drop].size();
        ++drop;
    }
    s.lines.erase(s.lines.begin(), s.lines.begin() + static_cast<std::ptrdiff_t>(drop));
    s.bytes = bytes;
}

} // namespace

void trace(const std::string& text)
{
    // A base address may carry a user and password; no line of the log shows them.
    const std::string line = text.size() > kLongestLine ? clip(text, kLongestLine) : maskCredentials(text);
    auto& s = state();
    makeRoom(s, line.size());
    s.bytes += line.size();
    s.lines.push_back(line);
    if (s.sink)
        s.sink(line);
}

void setTraceSink(std::function<void(const std::string&)> sink) { state().sink = std::move(sink); }

const std::vector<std::string>& traceLines() { return state().lines; }

void clearTrace()
{
    state().lines.clear();
    state().bytes = 0;
}

} // namespace rt
