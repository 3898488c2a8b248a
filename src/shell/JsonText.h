#pragma once
// JSON values as the texts the app compares and sends: a text as it stands, a whole number
// without a fraction ("1" for 1 and for 1.0), any other number in its shortest form ("1.4"),
// true/false and null by name, and arrays and objects as JSON.

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

inline std::string jsonText(const nlohmann::json& v)
{
    if (v.is_string())
        return v.get<std::string>();
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return std::to_string(static_cast<std::int64_t>(d));
    }
    return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The value of key in an object as text; empty when the object lacks it (or is no object).
inline std::optional<std::string> jsonField(const nlohmann::json& object, const char* key)
{
    if (!object.is_object())
        return std::nullopt;
    auto it = object.find(key);
    if (it == object.end())
        return std::nullopt;
    return jsonText(*it);
}
