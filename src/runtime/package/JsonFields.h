#pragma once
// Typed, checked access to the fields of one JSON object of package.json.
//
// Every read names the place it reads from ("symbol "Main": children[2] ("ball")"), so a bad
// value ends the load with an error a person can act on. Fields nobody read are reported by
// finish(): a misspelt field is an error, not a silently ignored default.

#include "runtime/package/PackageError.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

using Json = nlohmann::json;

class JsonFields {
public:
    // Throws when the value is not an object. `where` may be empty (the top level).
    JsonFields(const Json& object, std::string where);

    const std::string& where() const { return where_; }
    bool has(const char* key) const;
    // The raw value, marked as read; empty when absent.
    const Json* get(const char* key);
    const Json& required(const char* key);

    double number(const char* key, double fallback, double min, double max);
    double requiredNumber(const char* key, double min, double max);
    std::int64_t integer(const char* key, std::int64_t fallback, std::int64_t min, std::int64_t max);
    std::int64_t requiredInteger(const char* key, std::int64_t min, std::int64_t max);
    bool boolean(const char* key, bool fallback);
    std::string string(const char* key, const std::string& fallback, std::size_t maxBytes);
    std::string requiredString(const char* key, std::size_t maxBytes);
    const Json& requiredArray(const char* key, std::size_t maxItems);
    std::uint32_t color(const char* key, std::uint32_t fallback);

    // Rejects any field that was not read.
    void finish() const;

    // "<where>: field "<key>": <problem>" as a thrown PackageError.
    [[noreturn]] void fail(const char* key, const std::string& problem) const;

private:
    const Json& object_;
    std::string where_;
    std::vector<std::string> read_;
};

// Helpers shared by the readers.
std::string quoteName(std::string_view s);
std::string jsonTypeName(const Json& v);
// A number element of an array, checked for finiteness and range.
double arrayNumber(const Json& arr, std::size_t i, double min, double max, const std::string& where);
// Parses JSON text, refusing a key twice in one object and nesting past the package limit;
// symbolOrder gets the keys of the top-level "symbols" object in file order. Throws PackageError.
Json parseJsonText(std::string_view text, std::vector<std::string>& symbolOrder);
// Parses "#RRGGBB", "0xAARRGGBB" or an integer; empty when the value is none of those.
std::optional<std::uint32_t> parseColor(const Json& v);

} // namespace rt
