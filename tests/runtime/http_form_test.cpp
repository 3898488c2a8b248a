// Form encoding, address checks, log masking and the progress value.
#include "runtime/Http.h"

#include <gtest/gtest.h>

namespace {

using rt::FormFields;

TEST(HttpFormEncoding, EncodesEveryByteThatIsNotUnreserved)
{
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"", ""},
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"a b", "a%20b"},
        {"a&b=c", "a%26b%3Dc"},
        {"1+1%", "1%2B1%25"},
        {"汉", "%E6%B1%89"},
        {"😀", "%F0%9F%98%80"},
        {std::string("\0\n/?#", 5), "%00%0A%2F%3F%23"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::urlEncode(c.in), c.out) << c.in;
}

TEST(HttpFormEncoding, KeepsEachFieldOneFieldAndItsOrder)
{
    const FormFields form = {{"name", "Tom & Jerry = 2"}, {"sessionTime", "1700000000000"}, {"a=b", ""}};
    EXPECT_EQ(rt::encodeForm(form), "name=Tom%20%26%20Jerry%20%3D%202&sessionTime=1700000000000&a%3Db=");
    EXPECT_EQ(rt::encodeForm({}), "");
}

TEST(HttpAddress, OnlyWebAddressesWithAHostAreFetched)
{
    struct Case {
        const char* url;
        bool web;
    };
    const Case cases[] = {
        {"http://example.com/a", true},
        {"https://example.com:8443/a?b=c", true},
        {"HTTP://EXAMPLE.COM", true},
        {"HtTpS://127.0.0.1/", true},
        {"http://", false},
        {"http:///etc/passwd", false},
        {"http:/example.com", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com/x", false},
        {"data:text/plain,hello", false},
        {"javascript:alert(1)", false},
        {"/api/system/yinCourse/list", false},
        {"example.com/a", false},
        {"", false},
        {" http://example.com", false},
        {"http://example.com/a b", true},
        {"http://example.com/a\tb", false},
        {"http://example.com/\r\nX-Injected: 1", false},
        {"httpx://example.com", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::isWebUrl(c.url), c.web) << c.url;
}

TEST(HttpLogMasking, HidesSecretsInAddressesAndForms)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case urls[] = {
        {"http://h/sns/oauth2/access_token?appid=wx1&secret=S3&code=C0&grant_type=authorization_code",
         "http://h/sns/oauth2/access_token?appid=wx1&secret=***&code=***&grant_type=authorization_code"},
        {"https://h/sns/userinfo?access_token=AT&openid=o1", "https://h/sns/userinfo?access_token=***&openid=o1"},
        {"http://h/x?REFRESH_TOKEN=r&token=t#frag", "http://h/x?REFRESH_TOKEN=***&token=***#frag"},
        {"http://user:pw@h/x", "http://user:***@h/x"},
        {"http://h/x?codec=1&flag", "http://h/x?codec=1&flag"},
        {"http://h/plain", "http://h/plain"},
    };
    for (const auto& c : urls)
        EXPECT_EQ(rt::redactUrl(c.in), c.out) << c.in;

    const FormFields form = {{"unionid", "u1"}, {"code", "C0"}, {"Secret", "S"}, {"name", "小明"}};
    EXPECT_EQ(rt::describeForm(form), "unionid=u1&code=***&Secret=***&name=小明");
}

TEST(HttpProgressValue, RoundsHalvesUpAndStaysWithinRange)
{
    struct Case {
        double loaded;
        std::optional<double> total;
        int percent;
    };
    const Case cases[] = {
        {0, 1000.0, 0},   {4, 1000.0, 0},       {5, 1000.0, 1},       {994, 1000.0, 99},
        {995, 1000.0, 100}, {1000, 1000.0, 100}, {1200, 1000.0, 100}, {1, 3.0, 33},
        {2, 3.0, 67},     {10, std::nullopt, 0}, {0, 0.0, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::progressPercent(c.loaded, c.total), c.percent) << c.loaded << "/" << c.total.value_or(-1);
}

} // namespace
