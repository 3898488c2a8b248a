// Settings of the build: defaults, then the settings file, then the environment; refusals name
// where a bad value came from and never show the secret.

#include "shell/AppSettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

namespace {

class SettingsFile {
public:
    explicit SettingsFile(const std::string& text)
    {
        static int n = 0;
        path_ = (std::filesystem::temp_directory_path() /
                 ("pinyin-settings-" + std::to_string(::getpid()) + "-" + std::to_string(++n) + ".json"))
                    .string();
        std::ofstream(path_) << text;
    }
    ~SettingsFile() { std::remove(path_.c_str()); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

AppSettings::Getenv envOf(const std::map<std::string, std::string>& vars)
{
    return [vars](const char* name) -> const char* {
        auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}

const std::string kSecret = "0123456789abcdef0123456789abcdef";

// The settings of a case: a settings file holding `fileText` (none when it is empty) and the
// environment `env`.
std::optional<AppSettings> loadCase(const std::string& fileText, const std::map<std::string, std::string>& env,
                                    std::string& error)
{
    std::optional<SettingsFile> file;
    if (!fileText.empty())
        file.emplace(fileText);
    return AppSettings::load(file ? file->path() : "", &error, envOf(env));
}

} // namespace

TEST(AppSettings, DefaultsComeFromTheBuildAndTheSecretHasNone)
{
    AppSettings s = AppSettings::defaults();
    EXPECT_EQ(s.serverUrl.rfind("http", 0), 0u);
    EXPECT_EQ(s.wechatApiUrl.rfind("http", 0), 0u);
    EXPECT_NE(s.serverUrl.back(), '/');
    EXPECT_FALSE(s.guestUnionid.empty());
    EXPECT_NE(s.guestArea.find('-'), std::string::npos);
}

TEST(AppSettings, FileOverridesDefaultsAndEnvironmentOverridesFile)
{
    struct Case {
        const char* what;
        bool withFile;
        std::map<std::string, std::string> env;
        std::string server, api, appId, guestUnionid;
    };
    const SettingsFile file(R"({"server": "http://file.example:84/", "wechatApi": "http://file-wx.example",
                               "wechatAppId": "wxfile000000000000", "guestUnionid": "22222222222"})");
    const AppSettings d = AppSettings::defaults();
    const Case cases[] = {
        {"defaults alone", false, {}, d.serverUrl, d.wechatApiUrl, d.wechatAppId, d.guestUnionid},
        {"file over defaults",
         true,
         {},
         "http://file.example:84",
         "http://file-wx.example",
         "wxfile000000000000",
         "22222222222"},
        {"environment over file",
         true,
         {{"PINYIN_SERVER", "http://env.example:9000"}, {"PINYIN_WECHAT_APPID", "wxenv"}},
         "http://env.example:9000",
         "http://file-wx.example",
         "wxenv",
         "22222222222"},
        {"environment over defaults",
         false,
         {{"PINYIN_WECHAT_API", "https://env-wx.example//"}, {"PINYIN_GUEST_UNIONID", "33333333333"}},
         d.serverUrl,
         "https://env-wx.example",
         d.wechatAppId,
         "33333333333"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto s = AppSettings::load(c.withFile ? file.path() : "", &error, envOf(c.env));
        ASSERT_TRUE(s) << error;
        EXPECT_EQ(s->serverUrl, c.server);
        EXPECT_EQ(s->wechatApiUrl, c.api);
        EXPECT_EQ(s->wechatAppId, c.appId);
        EXPECT_EQ(s->guestUnionid, c.guestUnionid);
    }
}

TEST(AppSettings, CredentialsInABaseAddressAreNeverDescribed)
{
    const SettingsFile file(R"({"server": "http://tom:pa55@127.0.0.1:84", "wechatApi": "https://a:b@api.example"})");
    std::string error;
    auto s = AppSettings::load(file.path(), &error, envOf({}));
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->serverUrl, "http://tom:pa55@127.0.0.1:84"); // still sent as the server wants it
    const std::string text = s->describe();
    EXPECT_NE(text.find("server http://***@127.0.0.1:84"), std::string::npos) << text;
    EXPECT_NE(text.find("wechat api https://***@api.example"), std::string::npos) << text;
}

TEST(AppSettings, SecretFromFileThenEnvironmentAndNeverDescribed)
{
    const SettingsFile file(R"({"wechatSecret": ")" + kSecret + R"("})");
    std::string error;
    auto fromFile = AppSettings::load(file.path(), &error, envOf({}));
    ASSERT_TRUE(fromFile) << error;
    EXPECT_EQ(fromFile->wechatSecret.reveal(), kSecret);
    EXPECT_EQ(fromFile->describe().find(kSecret), std::string::npos);
    EXPECT_NE(fromFile->describe().find("***"), std::string::npos);

    auto fromEnv = AppSettings::load(file.path(), &error,
                                     envOf({{"PINYIN_WECHAT_SECRET", "ffffffffffffffffffffffffffffffff"}}));
    ASSERT_TRUE(fromEnv) << error;
    EXPECT_EQ(fromEnv->wechatSecret.reveal(), "ffffffffffffffffffffffffffffffff");
}

TEST(AppSettings, RefusalsNameTheSourceAndKeyButNotTheValue)
{
    struct Case {
        const char* what;
        std::string fileText; // empty: no file
        std::map<std::string, std::string> env;
        std::string mustName;
    };
    const Case cases[] = {
        {"unknown key", R"({"serverr": "http://x"})", {}, "serverr"},
        {"not a text", R"({"server": 84})", {}, "server"},
        {"not an object", R"(["server"])", {}, "object"},
        {"not JSON", "{server", {}, "not valid JSON"},
        {"server not a web address", R"({"server": "file:///etc/passwd"})", {}, "server"},
        {"api with a query", R"({"wechatApi": "https://wx.example/?secret=x"})", {}, "wechatApi"},
        {"secret with a line break", "", {{"PINYIN_WECHAT_SECRET", kSecret + "\n"}}, "PINYIN_WECHAT_SECRET"},
        {"env server not a web address", "", {{"PINYIN_SERVER", "javascript:alert(1)"}}, "PINYIN_SERVER"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto s = loadCase(c.fileText, c.env, error);
        EXPECT_FALSE(s);
        EXPECT_NE(error.find(c.mustName), std::string::npos) << error;
        EXPECT_EQ(error.find(kSecret), std::string::npos) << error;
        EXPECT_EQ(error.find("passwd"), std::string::npos) << error;
    }
}

TEST(AppSettings, TheNetworkTimeOutIsWholeSecondsFromTheFileOrTheEnvironment)
{
    struct Case {
        const char* what;
        std::string fileText; // empty: no file
        std::map<std::string, std::string> env;
        int seconds; // 0: refused, the error naming `names`
        const char* names = "";
    };
    const Case cases[] = {
        {"default", "", {}, AppSettings::defaults().networkTimeout},
        {"file", R"({"networkTimeout": "2"})", {}, 2},
        {"environment over file", R"({"networkTimeout": "2"})", {{"PINYIN_NETWORK_TIMEOUT", "45"}}, 45},
        {"the longest", "", {{"PINYIN_NETWORK_TIMEOUT", "3600"}}, 3600},
        {"a number, not a text", R"({"networkTimeout": 30})", {}, 0, "networkTimeout"},
        {"zero", R"({"networkTimeout": "0"})", {}, 0, "networkTimeout"},
        {"a fraction", R"({"networkTimeout": "1.5"})", {}, 0, "networkTimeout"},
        {"empty", R"({"networkTimeout": ""})", {}, 0, "networkTimeout"},
        {"negative", "", {{"PINYIN_NETWORK_TIMEOUT", "-5"}}, 0, "PINYIN_NETWORK_TIMEOUT"},
        {"too long", "", {{"PINYIN_NETWORK_TIMEOUT", "3601"}}, 0, "PINYIN_NETWORK_TIMEOUT"},
        {"far too long", "", {{"PINYIN_NETWORK_TIMEOUT", "99999999999999999999"}}, 0, "PINYIN_NETWORK_TIMEOUT"},
        {"with a blank", "", {{"PINYIN_NETWORK_TIMEOUT", " 30"}}, 0, "PINYIN_NETWORK_TIMEOUT"},
        {"with a unit", "", {{"PINYIN_NETWORK_TIMEOUT", "30s"}}, 0, "PINYIN_NETWORK_TIMEOUT"},
    };
    EXPECT_EQ(AppSettings::defaults().networkTimeout, 30);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto s = loadCase(c.fileText, c.env, error);
        if (c.seconds == 0) {
            EXPECT_FALSE(s);
            EXPECT_NE(error.find(c.names), std::string::npos) << error;
        } else {
            ASSERT_TRUE(s) << error;
            EXPECT_EQ(s->networkTimeout, c.seconds);
            EXPECT_NE(s->describe().find("network timeout " + std::to_string(c.seconds) + " s"), std::string::npos);
        }
    }
}

TEST(AppSettings, MissingFileIsRefusedAndARefusedFileChangesNothing)
{
    std::string error;
    EXPECT_FALSE(AppSettings::load("/nonexistent/pinyin-settings.json", &error, envOf({})));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);

    AppSettings s = AppSettings::defaults();
    const std::string before = s.serverUrl;
    EXPECT_FALSE(s.applyJson(nlohmann::json{{"server", "http://ok.example"}, {"bogus", "x"}}, "test", &error));
    EXPECT_EQ(s.serverUrl, before);
}
