// Opening an address in the browser: only web addresses, handed over as one argument, no shell.

#include "app/desktop/UrlOpener.h"

#include "DesktopSupport.h"
#include "scenarios/ScenarioSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(UrlOpener, OpensOnlyWebAddresses)
{
    struct Case {
        const char* url;
        bool ok;
    };
    const Case cases[] = {
        {"http://127.0.0.1:84/download", true},
        {"HTTPS://example.com/app?v=1.4", true},
        {"https://", false},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-help", false},
        {"ftp://example.com/", false},
        {"http://example.com/a b", false},
        {"http://example.com/\nx", false},
        {"http://example.com/\x7f", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::openableUrl(c.url), c.ok) << c.url;
}

TEST(UrlOpener, HandsTheAddressOverAsOneArgumentWithoutAShell)
{
    scenario::TempDir dir;
    const std::string opener = dir.path() + "/opener";
    const std::string out = dir.path() + "/args";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << out << ".tmp\"\nmv \"" << out
                          << ".tmp\" \"" << out << "\"\n";
    chmod(opener.c_str(), 0755);
    const std::string pwned = dir.path() + "/pwned";
    const std::string url = "http://example.test/a?x=1;touch${IFS}" + pwned + "&y=$(touch${IFS}" + pwned +
                            ")`touch${IFS}" + pwned + "`'\"|";

    std::string why;
    ASSERT_TRUE(app::openWithDesktop(url, why, opener)) << why;
    ASSERT_TRUE(desktop::waitFor([&] { return fs::exists(out); }, 20));
    desktop::waitFor([] { return waitpid(-1, nullptr, WNOHANG) > 0; }, 5);

    std::ifstream in(out);
    std::string count, arg;
    std::getline(in, count);
    std::getline(in, arg);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, url);
    EXPECT_FALSE(fs::exists(pwned));
}

TEST(UrlOpener, SaysWhyWhenItOpensNothing)
{
    std::string why;
    EXPECT_FALSE(app::openWithDesktop("file:///etc/passwd", why, "/bin/true"));
    EXPECT_NE(why.find("http"), std::string::npos) << why;
    why.clear();
    EXPECT_FALSE(app::openWithDesktop("http://example.test/", why, "/nonexistent/opener"));
    EXPECT_NE(why.find("/nonexistent/opener"), std::string::npos) << why;
}
