// The tests' check for handlers that threw knows the lines the runtime writes when it catches
// one, and only those.

#include "runtime/base/Event.h"
#include "runtime/base/Trace.h"
#include "runtime/scene/Runtime.h"
#include "support/HandlerErrors.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Produces real trace lines by letting handlers throw and checks that the helper recognises them,
// then feeds it look-alikes and a whole log as text. The trace and the list of noted errors are
// shared by the tests of a run, so they are emptied before use.
TEST(HandlerErrors, TheLinesOfCaughtHandlersAreKnownWithOrWithoutTheFrontEndsPrefix)
{
    testsupport::allowHandlerErrors(); // on purpose
    rt::clearTrace();
    rt::EventDispatcher d;
    // A std::exception and an int are caught by different handlers, and both are thrown in a
    // listener and in a guarded call, which makes four lines.
    d.addListener("t", nullptr, "what", [](rt::Event&) { throw std::runtime_error("boom"); });
    d.addListener("t", nullptr, "other", [](rt::Event&) { throw 7; });
    rt::Event e("t");
    d.dispatchEvent(e);
    rt::Runtime::guarded("a timer", [] { throw std::runtime_error("boom"); });
    rt::Runtime::guarded("a timer", [] { throw 7; });

    const auto lines = rt::traceLines();
    ASSERT_EQ(lines.size(), 4u);
    for (const auto& line : lines) {
        EXPECT_TRUE(testsupport::isHandlerError(line)) << line;
        EXPECT_TRUE(testsupport::isHandlerError("log: " + line)) << line;
    }
    rt::clearTrace();
}

TEST(HandlerErrors, OtherLinesAreNot)
{
    // The match is strict about the start of the line and the words: "error inside" is not "error
    // in ", and a listener line counts only with "threw".
    for (const char* line :
         {"", "log: ", "error: no answer", "log: error inside", "listener of \"t\" added", "log: listener of \"t\"",
          "http: GET SERVER/error in ", " error in x", "logs: error in x", "open: listener of \"t\" threw"})
        EXPECT_FALSE(testsupport::isHandlerError(line)) << line;
}

TEST(HandlerErrors, ALogReadBackAsTextNotesEachOfItsHandlerErrorsOnce)
{
    testsupport::notedHandlerErrors().clear();
    // The prefix is cut off, and the last line counts although no newline ends it.
    testsupport::noteHandlerErrorsIn("http: GET SERVER/a\nlog: error in a timer: boom\nlog: fine\n"
                                     "log: listener of \"t\" threw");
    EXPECT_EQ(testsupport::notedHandlerErrors(),
              (std::vector<std::string>{"error in a timer: boom", "listener of \"t\" threw"}));
    testsupport::allowHandlerErrors(); // what was just noted
}

} // namespace
