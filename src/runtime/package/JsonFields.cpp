#include "runtime/package/JsonFields.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

std::string formatNumber(double v)
{
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return std::to_string(static_cast<long long>(v));
    std::string s = std::to_string(v);
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    return s;
}

std::string rangeText(double min, double max) { return "from " + formatNumber(min) + " to " + formatNumber(max); }

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::uint32_t> parseHex(std::string_view digits)
{
    std::uint32_t v = 0;
    for (char c : digits) {
        int d = hexDigit(c);
        if (d < 0)
            return std::nullopt;
        v = (v << 4) | static_cast<std::uint32_t>(d);
    }
    return v;
}

} // namespace

std::string quoteName(std::string_view s)
{
    std::string out = "\"";
    for (char c : s.substr(0, 80)) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            out += '?';
        else
            out += c;
    }
    if (s.size() > 80)
        out += "...";
    return out + "\"";
}

std::string jsonTypeName(const Json& v)
{
    switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "a list";
    case Json::value_t::string: return "a text";
    case Json::value_t::boolean: return "true/false";
    case Json::value_t::number_float: return "a fractional number";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "a whole number";
    default: return "an unusable value";
    }
}

double arrayNumber(const Json& arr, std::size_t i, double min, double max, const std::string& where)
{
    const Json& v = arr.at(i);
    if (!v.is_number())
        throw PackageError(where + ": item " + std::to_string(i) + " must be a number, not " + jsonTypeName(v));
    double d = v.get<double>();
    if (!std::isfinite(d) || d < min || d > max)
        throw PackageError(where + ": item " + std::to_string(i) + " must be a number " + rangeText(min, max));
    return d;
}

std::optional<std::uint32_t> parseColor(const Json& v)
{
    if (v.is_number_unsigned() || v.is_number_integer()) {
        if (v.is_number_integer() && v.get<std::int64_t>() < 0)
            return std::nullopt;
        std::uint64_t u = v.get<std::uint64_t>();
        if (u > 0xFFFFFFFFull)
            return std::nullopt;
        return static_cast<std::uint32_t>(u);
    }
    if (!v.is_string())
        return std::nullopt;
    const std::string& s = v.get_ref<const std::string&>();
    if (s.size() == 7 && s[0] == '#') {
        auto rgb = parseHex(std::string_view(s).substr(1));
        if (rgb)
            return 0xFF000000u | *rgb;
    }
    if (s.size() == 10 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        return parseHex(std::string_view(s).substr(2));
    return std::nullopt;
}

JsonFields::JsonFields(const Json& object, std::string where) : object_(object), where_(std::move(where))
{
    if (!object_.is_object())
        throw PackageError((where_.empty() ? std::string("the top level") : where_) + " must be an object, not " +
                           jsonTypeName(object_));
}

bool JsonFields::has(const char* key) const { return object_.contains(key); }

const Json* JsonFields::get(const char* key)
{
    auto it = object_.find(key);
    if (it == object_.end())
        return nullptr;
    read_.emplace_back(key);
    return &*it;
}

const Json& JsonFields::required(const char* key)
{
    const Json* v = get(key);
    if (!v)
        throw PackageError((where_.empty() ? "" : where_ + ": ") + "missing field \"" + key + "\"");
    return *v;
}

void JsonFields::fail(const char* key, const std::string& problem) const
{
    throw PackageError((where_.empty() ? "" : where_ + ": ") + "field \"" + key + "\": " + problem);
}

double JsonFields::number(const char* key, double fallback, double min, double max)
{
    const Json* v = get(key);
    if (!v)
        return fallback;
    if (!v->is_number())
        fail(key, "must be a number, not " + jsonTypeName(*v));
    double d = v->get<double>();
    if (!std::isfinite(d) || d < min || d > max)
        fail(key, "must be a number " + rangeText(min, max));
    return d;
}

double JsonFields::requiredNumber(const char* key, double min, double max)
{
    required(key);
    return number(key, 0, min, max);
}

std::int64_t JsonFields::integer(const char* key, std::int64_t fallback, std::int64_t min, std::int64_t max)
{
    const Json* v = get(key);
    if (!v)
        return fallback;
    bool whole = v->is_number_integer() || v->is_number_unsigned();
    if (!whole)
        fail(key, "must be a whole number, not " + jsonTypeName(*v));
    // Unsigned values past the signed range are simply out of range.
    if (v->is_number_unsigned() && v->get<std::uint64_t>() > static_cast<std::uint64_t>(max))
        fail(key, "must be a whole number " + rangeText(double(min), double(max)));
    std::int64_t i = v->get<std::int64_t>();
    if (i < min || i > max)
        fail(key, "must be a whole number " + rangeText(double(min), double(max)));
    return i;
}

std::int64_t JsonFields::requiredInteger(const char* key, std::int64_t min, std::int64_t max)
{
    required(key);
    return integer(key, 0, min, max);
}

bool JsonFields::boolean(const char* key, bool fallback)
{
    const Json* v = get(key);
    if (!v)
        return fallback;
    if (!v->is_boolean())
        fail(key, "must be true or false, not " + jsonTypeName(*v));
    return v->get<bool>();
}

std::string JsonFields::string(const char* key, const std::string& fallback, std::size_t maxBytes)
{
    const Json* v = get(key);
    if (!v)
        return fallback;
    if (!v->is_string())
        fail(key, "must be a text, not " + jsonTypeName(*v));
    const std::string& s = v->get_ref<const std::string&>();
    if (s.size() > maxBytes)
        fail(key, "is longer than " + std::to_string(maxBytes) + " bytes");
    return s;
}

std::string JsonFields::requiredString(const char* key, std::size_t maxBytes)
{
    required(key);
    return string(key, {}, maxBytes);
}

const Json& JsonFields::requiredArray(const char* key, std::size_t maxItems)
{
    const Json& v = required(key);
    if (!v.is_array())
        fail(key, "must be a list, not " + jsonTypeName(v));
    if (v.size() > maxItems)
        fail(key, "has more than " + std::to_string(maxItems) + " items");
    return v;
}

std::uint32_t JsonFields::color(const char* key, std::uint32_t fallback)
{
    const Json* v = get(key);
    if (!v)
        return fallback;
    auto c = parseColor(*v);
    if (!c)
        fail(key, "must be a colour: \"#RRGGBB\", \"0xAARRGGBB\" or a whole number 0xAARRGGBB");
    return *c;
}

void JsonFields::finish() const
{
    for (auto it = object_.begin(); it != object_.end(); ++it) {
        if (std::find(read_.begin(), read_.end(), it.key()) == read_.end())
            throw PackageError((where_.empty() ? "" : where_ + ": ") + "unknown field " + quoteName(it.key()));
    }
}

} // namespace rt
