// The headless runner and the network: a server that never answers ends the session through the
// runner's wall-clock guard instead of freezing virtual time for ever.

#include "ScenarioSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>

using namespace scenario;

namespace {

// A loopback port whose connections the kernel completes and nobody ever answers.
class SilentServer {
public:
    SilentServer()
    {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || listen(fd_, 16) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            return;
        port_ = ntohs(addr.sin_port);
    }
    ~SilentServer()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    bool ready() const { return port_ != 0; }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int fd_ = -1;
    int port_ = 0;
};

} // namespace

TEST(NetworkStall, ASilentServerEndsTheSessionNamingTheRequestWithSecretsMasked)
{
    SilentServer silent;
    ASSERT_TRUE(silent.ready());
    TempDir temp;
    const std::string settings = temp.path() + "/settings.json";
    std::ofstream(settings) << R"({"wechatAppId": "wx1234567890abcdef", "wechatSecret": "s3cr3t-of-the-app"})";

    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string script;
        std::string request; // what the stall line names
    };
    const Case cases[] = {
        {"guest landing",
         {"--wechat", "refuse"},
         "tapname btn_register.btn_tourist\nwait 60000\ntree\n",
         "POST " + silent.address() + "/api/system/appUser/add"},
        {"WeChat code exchange",
         {"--wechat", "accept", "--wechat-code", "CODE42", "--wechat-api", silent.address()},
         "wait 60000\ntree\n",
         silent.address() + "/sns/oauth2/access_token"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--server", silent.address(), "--settings", settings, "--net-stall", "300"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Session s = runHeadless(args, c.script, temp.path());
        EXPECT_EQ(s.status, 1) << c.name << "\n" << s.out << s.err;
        const auto stalls = s.traceLines("stall: ");
        ASSERT_EQ(stalls.size(), 1u) << c.name << "\n" << s.trace;
        EXPECT_TRUE(contains(stalls[0], "no answer within 300 ms")) << stalls[0];
        EXPECT_TRUE(contains(stalls[0], c.request)) << stalls[0];
        EXPECT_FALSE(contains(s.trace, "CODE42")) << c.name;
        EXPECT_FALSE(contains(s.trace, "s3cr3t-of-the-app")) << c.name;
        // The session stopped where it stalled: the listing after the wait never came.
        EXPECT_EQ(s.out.find("Main "), std::string::npos) << c.name << "\n" << s.out;
        EXPECT_TRUE(contains(s.out, "failed: line ")) << s.out;
    }
}
