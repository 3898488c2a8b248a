// Form encoding, address checks and the progress value.
#include "runtime/net/Http.h"

#include <gtest/gtest.h>

namespace {

using rt::FormFields;

TEST(HttpFormEncoding, EncodesEveryByteThatIsNotUnreserved)
{
    struct Case {
        // These are std::string rather than C strings so that a case can hold a zero byte.
        std::string in, out;
    };
    // Escaping works on UTF-8 bytes, so one Chinese character becomes three escapes and the emoji
    // four. A space becomes %20, and a real plus becomes %2B. The last case passes its length, 5,
    // because the text would otherwise end at its leading zero byte.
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
    // Names are escaped as well as values: the field "a=b" with an empty value comes out as
    // "a%3Db=", keeping its own equals sign.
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
    // The scheme matches in either case, but must start the text and be followed by a host. A
    // plain space later on is accepted, while a tab or line break is refused.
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

TEST(HttpProgressValue, RoundsHalvesUpAndStaysWithinRange)
{
    struct Case {
        double loaded;
        std::optional<double> total;
        int percent;
    };
    // 4 of 1000 is 0.4 percent and gives 0, while 5 is 0.5 and gives 1; likewise 994 gives 99 and
    // 995 gives 100. Going past the total stays at 100, an unknown total gives 0, and 0 of 0
    // counts as done.
    const Case cases[] = {
        {0, 1000.0, 0},     {4, 1000.0, 0},        {5, 1000.0, 1},      {994, 1000.0, 99},
        {995, 1000.0, 100}, {1000, 1000.0, 100},   {1200, 1000.0, 100}, {1, 3.0, 33},
        {2, 3.0, 67},       {10, std::nullopt, 0}, {0, 0.0, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::progressPercent(c.loaded, c.total), c.percent) << c.loaded << "/" << c.total.value_or(-1);
}

} // namespace
