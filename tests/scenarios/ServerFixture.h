#pragma once
// A development server on a free loopback port with a fresh database and the generated course,
// for one scenario test.

#include "ScenarioSupport.h"

#include "devserver/ChildServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scenario {

class ServerScenario : public ::testing::Test {
protected:
    // Extra server options (the WeChat stand-in, the app version) before the server starts.
    void startServer(const std::vector<std::string>& extra = {})
    {
        ASSERT_TRUE(server_.start(serverArgs(temp_.path(), extra))) << server_.error();
    }

    Session run(const std::string& script, std::vector<std::string> args = {})
    {
        std::vector<std::string> all = {"--server", server_.address()};
        all.insert(all.end(), args.begin(), args.end());
        return runHeadless(all, script, temp_.path());
    }

    TempDir temp_;
    devserver::ChildServer server_;
};

} // namespace scenario
