// Fails every test whose log shows a handler that threw (see HandlerErrors.h): linked into each
// test program that runs the app, it looks at the runtime's log and at the lines noted from other
// processes when a test ends.

#include "support/HandlerErrors.h"

#include "runtime/base/Trace.h"

#include <gtest/gtest.h>

#include <map>

namespace testsupport {
namespace {

class HandlerErrorCheck : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        handlerErrorsAllowed() = false;
        notedHandlerErrors().clear();
        // An earlier test of this process may have left its lines in the log.
        earlier_ = countIn(rt::traceLines());
    }

    // Listeners hear of a test's end in the reverse order of their adding, so this runs before
    // the result is printed and counted, and a failure added here fails the test.
    void OnTestEnd(const testing::TestInfo&) override
    {
        if (handlerErrorsAllowed())
            return;
        std::map<std::string, int> found;
        for (const auto& line : notedHandlerErrors())
            ++found[line];
        std::size_t skip = earlier_;
        for (const auto& line : rt::traceLines()) {
            if (!isHandlerError(line))
                continue;
            if (skip > 0) {
                --skip;
                continue;
            }
            // A session that keeps its own log has noted the same line already.
            const std::string own(runtimeLine(line));
            if (!found.count(own))
                found[own] = 1;
        }
        for (const auto& [line, times] : found)
            ADD_FAILURE() << "a handler threw" << (times > 1 ? " (" + std::to_string(times) + " times)" : "") << ": "
                          << line;
    }

    static std::size_t countIn(const std::vector<std::string>& lines)
    {
        std::size_t n = 0;
        for (const auto& line : lines)
            n += isHandlerError(line) ? 1 : 0;
        return n;
    }

    std::size_t earlier_ = 0;
};

[[maybe_unused]] const bool installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new HandlerErrorCheck);
    return true;
}();

} // namespace
} // namespace testsupport
