/*
 * Builds the settings in layers: compiled-in defaults, then a JSON file, then environment
 * variables, so a later layer overrides an earlier one. The kKeys table ties a name in the file
 * and a variable to one field, and both layers pass their values through setValue, which checks
 * them. Each of the two works on a copy that replaces the settings only when the whole layer is
 * accepted; otherwise the call returns false and load gives no settings at all.
 */
#include "shell/AppSettings.h"

#include "runtime/Http.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>

#ifndef PINYIN_DEFAULT_SERVER_URL
// The build may define its own value first; since it becomes a std::string, it must arrive as a
// quoted string literal.
#define PINYIN_DEFAULT_SERVER_URL "http://127.0.0.1:84"
#endif
#ifndef PINYIN_DEFAULT_WECHAT_API_URL
#define PINYIN_DEFAULT_WECHAT_API_URL "https://api.weixin.qq.com"
#endif
#ifndef PINYIN_DEFAULT_WECHAT_APPID
#define PINYIN_DEFAULT_WECHAT_APPID ""
#endif
#ifndef PINYIN_DEFAULT_WECHAT_SECRET
#define PINYIN_DEFAULT_WECHAT_SECRET ""
#endif
#ifndef PINYIN_DEFAULT_GUEST_OPENID
#define PINYIN_DEFAULT_GUEST_OPENID ""
#endif
#ifndef PINYIN_DEFAULT_GUEST_UNIONID
#define PINYIN_DEFAULT_GUEST_UNIONID ""
#endif
#ifndef PINYIN_DEFAULT_GUEST_HEAD
#define PINYIN_DEFAULT_GUEST_HEAD ""
#endif
#ifndef PINYIN_DEFAULT_GUEST_AREA
#define PINYIN_DEFAULT_GUEST_AREA ""
#endif

namespace {

enum class Kind { Address, Text, Secret };

struct Key {
    const char* file; // key in the settings file
    const char* env;  // environment variable
    Kind kind;
    // Null in the Secret row, whose case in setValue writes wechatSecret directly; a second Secret
    // row would write that same field.
    std::string AppSettings::*text; // for Address and Text
};

// Row order is the order in which variables are read, so of two bad ones the error names the upper
// row. Keep the count equal to the rows: a larger one leaves a last Key with null names, which the
// lookups would still use.
const std::array<Key, 8> kKeys{{
    {"server", "PINYIN_SERVER", Kind::Address, &AppSettings::serverUrl},
    {"wechatApi", "PINYIN_WECHAT_API", Kind::Address, &AppSettings::wechatApiUrl},
    {"wechatAppId", "PINYIN_WECHAT_APPID", Kind::Text, &AppSettings::wechatAppId},
    {"wechatSecret", "PINYIN_WECHAT_SECRET", Kind::Secret, nullptr},
    {"guestOpenId", "PINYIN_GUEST_OPENID", Kind::Text, &AppSettings::guestOpenId},
    {"guestUnionid", "PINYIN_GUEST_UNIONID", Kind::Text, &AppSettings::guestUnionid},
    {"guestHead", "PINYIN_GUEST_HEAD", Kind::Text, &AppSettings::guestHead},
    {"guestArea", "PINYIN_GUEST_AREA", Kind::Text, &AppSettings::guestArea},
}};

bool hasControlCharacters(const std::string& s)
{
    // Read as unsigned so that the bytes of UTF-8 text, 0x80 and up, pass; as negative signed
    // values they would count as below 0x20.
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f)
            return true;
    return false;
}

std::string withoutTrailingSlashes(std::string s)
{
    while (!s.empty() && s.back() == '/')
        s.pop_back();
    return s;
}

// Sets one value after checking it. The error names where the value came from (label), never the
// value itself, which may be the secret or an address with a password in it.
bool setValue(AppSettings& s, const Key& key, const std::string& value, const std::string& label,
              std::string* error)
{
    // Returns false so that a check can report and leave in one statement; a null error only drops
    // the text.
    auto fail = [&](const std::string& why) {
        if (error)
            *error = label + ": " + why;
        return false;
    };
    if (hasControlCharacters(value))
        return fail("holds control characters");
    switch (key.kind) {
    case Kind::Address: {
        std::string base = withoutTrailingSlashes(value);
        if (!rt::isWebUrl(base))
            return fail("not an http: or https: address");
        if (base.find_first_of("?#") != std::string::npos)
            return fail("a base address takes no query or fragment");
        s.*key.text = base;
        return true;
    }
    case Kind::Text:
        s.*key.text = value;
        return true;
    case Kind::Secret:
        s.wechatSecret = SecretText(value);
        return true;
    }
    return true;
}

} // namespace

AppSettings AppSettings::defaults()
{
    AppSettings s;
    // Trimmed here because the defaults do not pass through setValue, which trims the addresses of
    // the other layers.
    s.serverUrl = withoutTrailingSlashes(PINYIN_DEFAULT_SERVER_URL);
    s.wechatApiUrl = withoutTrailingSlashes(PINYIN_DEFAULT_WECHAT_API_URL);
    s.wechatAppId = PINYIN_DEFAULT_WECHAT_APPID;
    s.wechatSecret = SecretText(PINYIN_DEFAULT_WECHAT_SECRET);
    s.guestOpenId = PINYIN_DEFAULT_GUEST_OPENID;
    s.guestUnionid = PINYIN_DEFAULT_GUEST_UNIONID;
    s.guestHead = PINYIN_DEFAULT_GUEST_HEAD;
    s.guestArea = PINYIN_DEFAULT_GUEST_AREA;
    return s;
}

bool AppSettings::applyJson(const nlohmann::json& json, const std::string& where, std::string* error)
{
    if (!json.is_object()) {
        if (error)
            *error = where + ": settings must be a JSON object";
        return false;
    }
    // Check everything first, so a refused file changes nothing.
    AppSettings next = *this;
    for (const auto& [name, value] : json.items()) {
        const Key* key = nullptr;
        for (const auto& k : kKeys)
            if (name == k.file)
                key = &k;
        // An unknown name refuses the whole file, so a misspelt key is reported instead of quietly
        // leaving the earlier value in place.
        if (!key) {
            if (error)
                *error = where + ": unknown setting \"" + name + "\"";
            return false;
        }
        // Numbers are not converted: {"server": 5} stops here, before get<std::string>() would
        // throw on it.
        if (!value.is_string()) {
            if (error)
                *error = where + ": " + name + ": must be a text";
            return false;
        }
        if (!setValue(next, *key, value.get<std::string>(), where + ": " + name, error))
            return false;
    }
    *this = std::move(next);
    return true;
}

bool AppSettings::applyFile(const std::string& path, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error)
            *error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The false turns exceptions off: malformed text, an empty file included, gives a discarded
    // value, which the next test catches.
    nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) {
        if (error)
            *error = path + ": not valid JSON";
        return false;
    }
    return applyJson(json, path, error);
}

bool AppSettings::applyEnvironment(const Getenv& getenv, std::string* error)
{
    AppSettings next = *this;
    for (const auto& key : kKeys) {
        // Null means the variable is not set and keeps the value of the layer below. A variable
        // set to an empty text counts as given, and in a Text row it clears the field.
        const char* value = getenv ? getenv(key.env) : std::getenv(key.env);
        if (!value)
            continue;
        if (!setValue(next, key, value, key.env, error))
            return false;
    }
    *this = std::move(next);
    return true;
}

std::optional<AppSettings> AppSettings::load(const std::string& settingsFile, std::string* error,
                                             const Getenv& getenv)
{
    // A settings file that is named but cannot be read is an error, not a reason to go on with the
    // defaults; only an empty path skips that layer.
    AppSettings s = defaults();
    if (!settingsFile.empty() && !s.applyFile(settingsFile, error))
        return std::nullopt;
    if (!s.applyEnvironment(getenv, error))
        return std::nullopt;
    return s;
}

std::string AppSettings::describe() const
{
    return "settings: server " + serverUrl + ", wechat api " + wechatApiUrl + ", wechat app id " +
           wechatAppId + ", wechat secret " + wechatSecret.masked();
}
