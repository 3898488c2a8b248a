#include "runtime/Secrets.h"
#include "runtime/Trace.h"

#include <gtest/gtest.h>

TEST(Secrets, MasksSecretQueryValuesAndKeepsTheRest)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"https://api.example/sns/oauth2/access_token?appid=wx1&secret=S3CR3T&code=abc&grant_type=authorization_code",
         "https://api.example/sns/oauth2/access_token?appid=wx1&secret=***&code=***&grant_type=authorization_code"},
        {"https://api.example/sns/userinfo?access_token=tok&openid=o1", "https://api.example/sns/userinfo?access_token=***&openid=o1"},
        {"http://h/x?Refresh_Token=r#frag", "http://h/x?Refresh_Token=***#frag"},
        {"http://h/plain", "http://h/plain"},
        {"http://h/x?flag&secret=", "http://h/x?flag&secret=***"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::maskUrl(c.in), c.out);
}

TEST(Secrets, FieldNames)
{
    for (const char* name : {"secret", "SECRET", "code", "token", "access_token", "refresh_token"})
        EXPECT_TRUE(rt::isSecretField(name)) << name;
    for (const char* name : {"unionid", "name", "courseId", "openId", "tokens", "_token"})
        EXPECT_FALSE(rt::isSecretField(name)) << name;
    EXPECT_EQ(rt::maskValue("code", "0a1b"), "***");
    EXPECT_EQ(rt::maskValue("name", "游客"), "游客");
}

TEST(Secrets, CredentialsInAnAddressAreMaskedWhereverItStands)
{
    const std::pair<const char*, const char*> cases[] = {
        {"http://tom:pa55@127.0.0.1:84/api/system/yinCourse/list", "http://***@127.0.0.1:84/api/system/yinCourse/list"},
        {"https://tom@h", "https://***@h"},
        {"HTTP://tom:p%40ss@h?code=1", "HTTP://***@h?code=***"},
        {"http://h/a@b", "http://h/a@b"},
        {"http://h?x=a@b", "http://h?x=a@b"},
        {"story: http://u:p@h/1.zip and http://v:q@g/2.zip", "story: http://***@h/1.zip and http://***@g/2.zip"},
        {R"({"video":"http://u:p@h"})", R"({"video":"http://***@h"})"},
        {"mail tom@h, no address", "mail tom@h, no address"},
        {"http://", "http://"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(rt::maskUrl(in), out);
        EXPECT_EQ(rt::maskCredentials(in).find(":pa55"), std::string::npos);
    }
}

TEST(Secrets, NoLineOfTheDebugLogShowsCredentials)
{
    rt::clearTrace();
    rt::trace("URLRequestExample: http://tom:pa55@127.0.0.1:84/api/system/yinCourse/list");
    EXPECT_EQ(rt::traceLines().back(), "URLRequestExample: http://***@127.0.0.1:84/api/system/yinCourse/list");
    rt::clearTrace();
}
