/*
 * Turns loosely typed server values into text, and text into numbers. Text is trimmed, checked
 * against a decimal grammar and only then parsed, so the parser's wider syntax stays out; an empty
 * result stands for "no number". JSON goes the other way, into text, and a member fetched as text
 * can be handed straight to the number reader. The functions share no state and may be called in
 * any order.
 */
#include "shell/RecordText.h"

#include <charconv>
#include <cmath>

namespace record {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Decimal number syntax: optional sign, digits with an optional point (or a point and digits),
// optional exponent. Names such as "inf" or "nan" and hexadecimal forms are no numbers here.
bool isDecimal(const std::string& s)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    // Digits on both sides of the point share one count, so "5." and ".5" pass while "." and "+"
    // fail.
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    return i == s.size();
}

} // namespace

std::optional<double> numberOf(const std::optional<std::string>& text)
{
    if (!text)
        return std::nullopt;
    std::size_t b = 0, e = text->size();
    while (b < e && isBlank((*text)[b]))
        ++b;
    while (e > b && isBlank((*text)[e - 1]))
        --e;
    if (b == e)
        return 0.0;
    std::string s = text->substr(b, e - b);
    if (!isDecimal(s))
        return std::nullopt;
    const char* first = s.data();
    // std::from_chars takes a leading minus but no plus, so "+5" would fail to parse without this
    // step.
    if (*first == '+')
        ++first;
    double v = 0;
    auto [end, ec] = std::from_chars(first, s.data() + s.size(), v);
    if (end != s.data() + s.size())
        return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // Beyond a double: a negative exponent makes it 0, else it is as large as it gets.
        const std::size_t ePos = s.find_first_of("eE");
        // "1e-400" gives 0 here, while "-1e400" goes on to -HUGE_VAL.
        if (ePos != std::string::npos && ePos + 1 < s.size() && s[ePos + 1] == '-')
            return 0.0;
        return s[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    }
    if (ec != std::errc())
        return std::nullopt;
    return v;
}

std::optional<double> numberOf(const std::optional<int>& value)
{
    if (!value)
        return std::nullopt;
    return static_cast<double>(*value);
}

std::optional<long long> wholeOf(const std::optional<double>& v)
{
    if (!v || std::isnan(*v))
        return std::nullopt;
    // trunc cuts toward zero: 2.9 gives 2 and -2.9 gives -2. The limits must come before the cast,
    // because numberOf can return an infinity and casting a double that long long cannot hold is
    // undefined.
    const double t = std::trunc(*v);
    if (t > 1e15)
        return static_cast<long long>(1e15);
    if (t < -1e15)
        return static_cast<long long>(-1e15);
    return static_cast<long long>(t);
}

std::string jsonToText(const nlohmann::json& value)
{
    switch (value.type()) {
    case nlohmann::json::value_t::string: return value.get<std::string>();
    case nlohmann::json::value_t::number_integer: return std::to_string(value.get<std::int64_t>());
    case nlohmann::json::value_t::number_unsigned: return std::to_string(value.get<std::uint64_t>());
    case nlohmann::json::value_t::number_float: {
        const double d = value.get<double>();
        if (!std::isfinite(d))
            return "null";
        char buf[64];
        if (d == 0)
            return "0"; // also for -0
        // Whole numbers in plain digits, others in their shortest form that reads back the same.
        const bool whole = d == std::trunc(d) && std::fabs(d) < 1e21;
        auto [end, ec] = whole ? std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed)
                               : std::to_chars(buf, buf + sizeof buf, d);
        return ec == std::errc() ? std::string(buf, end) : value.dump();
    }
    case nlohmann::json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::null: return "null";
    // The replace handler puts a substitute character for invalid UTF-8 inside arrays and objects,
    // where the default handler would throw.
    default: return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

std::optional<std::string> memberText(const nlohmann::json& object, const char* key)
{
    if (!object.is_object())
        return std::nullopt;
    auto it = object.find(key);
    if (it == object.end())
        return std::nullopt;
    // A member that is present but null yields the text "null", not an empty optional; numberOf
    // then finds no number in it.
    return jsonToText(*it);
}

} // namespace record
