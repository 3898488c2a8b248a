#include "runtime/base/Secrets.h"
#include "runtime/base/Trace.h"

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
        {"https://api.example/sns/userinfo?access_token=tok&openid=o1",
         "https://api.example/sns/userinfo?access_token=***&openid=o1"},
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

// Every case but the ordinary texts holds the password PW somewhere; none of it may show.
TEST(Secrets, CredentialsWithBlanksAtSignsAndOtherShapesAreMaskedAndTextAfterThemKept)
{
    struct Case {
        const char* what;
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"form value", "head=http://guest:PW@127.0.0.1:84/static/guest.png",
         "head=http://***@127.0.0.1:84/static/guest.png"},
        {"raw blank in the password", "http: POST http://user:pa PW ss@h:84/api/x unionid=1",
         "http: POST http://***@h:84/api/x unionid=1"},
        {"blank, then the address ends the text", "server http://user:pa PW@h", "server http://***@h"},
        {"blank, then a comma and another address", "server http://u:a PW@h, wechat api https://w:PW b@api.example",
         "server http://***@h, wechat api https://***@api.example"},
        {"blank, then ordinary text with an @", "at http://u:a PW@h and mail tom@h", "at http://***@h and mail tom@h"},
        {"@ in the password", "http://u:P@W@h/x", "http://***@h/x"},
        {"@ and blank in the password", "http://u:a PW@x@h/x", "http://***@h/x"},
        {"percent-encoded", "http://u%20s:PW%40%20x@h/x", "http://***@h/x"},
        {"several addresses", "a http://u:PW@h/1 b https://v:x PW@g/2 c http://h/3",
         "a http://***@h/1 b https://***@g/2 c http://h/3"},
        {"https, scheme in capitals", "HTTPS://U:PW@H", "HTTPS://***@H"},
        {"quoted in JSON", R"({"head":"http://u:a PW@h"})", R"({"head":"http://***@h"})"},
        {"query secrets too", "http://u:a PW@h/x?code=PW&a=1", "http://***@h/x?code=***&a=1"},
        {"ordinary text after an address", "see http://h and mail tom@h", "see http://h and mail tom@h"},
        {"a time after an address", "http://h is down since 10:00, mail tom@h",
         "http://h is down since 10:00, mail tom@h"},
        {"a new line ends an address", "http://h\ntom:x@h", "http://h\ntom:x@h"},
    };
    for (const auto& c : cases) {
        const std::string masked = rt::maskUrl(c.in);
        EXPECT_EQ(masked, c.out) << c.what;
        EXPECT_EQ(masked.find("PW"), std::string::npos) << c.what;
        EXPECT_EQ(rt::maskUrl(masked), masked) << c.what << ": masking twice changes nothing";
    }
}

TEST(Secrets, ClipKeepsShortValuesAndCutsLongOnesAfterMasking)
{
    auto repeat = [](const std::string& piece, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += piece;
        return s;
    };
    const std::string longPassword(400, 'P');
    struct Case {
        const char* what;
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"short", "http://h/x.zip", "http://h/x.zip"},
        {"exactly the limit", std::string(256, 'a'), std::string(256, 'a')},
        {"one byte more", std::string(257, 'a'), std::string(256, 'a') + "… (257 bytes)"},
        // 85 characters of 3 bytes are 255 bytes; the 86th would not fit whole.
        {"on a character's start", repeat("好", 100), repeat("好", 85) + "… (300 bytes)"},
        {"a long password is masked, not cut", "head=http://guest:" + longPassword + "@h/a.png",
         "head=http://***@h/a.png"},
        {"masked, then cut", "http://guest:" + longPassword + "@h/" + std::string(300, 'x'),
         "http://***@h/" + std::string(256 - 13, 'x') + "… (313 bytes)"},
        {"a long secret query value", "http://h/x?code=" + longPassword, "http://h/x?code=***… (416 bytes)"},
    };
    for (const auto& c : cases) {
        const std::string shown = rt::clip(c.in);
        EXPECT_EQ(shown, c.out) << c.what;
        EXPECT_EQ(shown.find("PP"), std::string::npos) << c.what;
    }
    EXPECT_EQ(rt::clip("abcdef", 3), "abc… (6 bytes)");
}
