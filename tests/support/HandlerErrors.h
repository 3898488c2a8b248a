#pragma once
// The runtime catches what a handler throws and only logs it ("listener of "TYPE" threw: ...",
// "error in WHERE: ..."), so the app carries on. A test must not: every test program that runs
// the app fails a test whose log has such a line (HandlerErrorCheck.cpp looks at the end of each
// test). Runs in another process or kept apart from the runtime's own log note their lines here.

#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// The line as the runtime wrote it: the front ends' logs put "log: " before it.
inline std::string_view runtimeLine(std::string_view line)
{
    constexpr std::string_view kLog = "log: ";
    if (line.substr(0, kLog.size()) == kLog)
        line.remove_prefix(kLog.size());
    return line;
}

inline bool isHandlerError(std::string_view line)
{
    line = runtimeLine(line);
    if (line.substr(0, 9) == "error in ")
        return true;
    constexpr std::string_view kListener = "listener of \"";
    return line.substr(0, kListener.size()) == kListener && line.find("\" threw", kListener.size()) != line.npos;
}

// Handler errors noted during the current test.
inline std::vector<std::string>& notedHandlerErrors()
{
    static std::vector<std::string> lines;
    return lines;
}

inline void noteIfHandlerError(const std::string& line)
{
    if (isHandlerError(line))
        notedHandlerErrors().emplace_back(runtimeLine(line));
}

// Every line of a log read back as text.
inline void noteHandlerErrorsIn(const std::string& text)
{
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos)
            end = text.size();
        noteIfHandlerError(text.substr(from, end - from));
        from = end + 1;
    }
}

inline bool& handlerErrorsAllowed()
{
    static bool allowed = false;
    return allowed;
}

// For a test that makes a handler throw on purpose: its handler errors fail nothing.
inline void allowHandlerErrors() { handlerErrorsAllowed() = true; }

} // namespace testsupport
