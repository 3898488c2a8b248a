#include "runtime/Secrets.h"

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
