#pragma once
// The settings of the build: where the content server and WeChat's web API are, the WeChat app's
// id and secret, the one guest profile and the network's time-out. Each has a compiled-in default (CMake cache
// variables), which a JSON settings file overrides, which the environment overrides in turn.
//
// The app secret has no default in the sources, and it is kept in a SecretText that has no way
// of being printed: code that needs the value asks for it by name (reveal()), and describe()
// writes only whether it is set.

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

// A text that must never reach a log, a trace or an error text.
class SecretText {
public:
    SecretText() = default;
    explicit SecretText(std::string v) : value_(std::move(v)) {}
    const std::string& reveal() const { return value_; }
    bool empty() const { return value_.empty(); }
    // What may be shown instead of the value.
    std::string masked() const { return value_.empty() ? "(unset)" : "***"; }

private:
    std::string value_;
};

struct AppSettings {
    std::string serverUrl;    // base address of the content and account server, no trailing '/'
    std::string wechatApiUrl; // base address of WeChat's web API, no trailing '/'
    std::string wechatAppId;
    SecretText wechatSecret;
    std::string guestOpenId;
    std::string guestUnionid;
    std::string guestHead;   // avatar address sent with the guest registration
    std::string guestArea;   // place text, two words joined by "-"
    int networkTimeout = 30; // seconds a transfer may wait for its connection, then for any byte

    static constexpr int kMaxNetworkTimeout = 3600;

    // The compiled-in defaults.
    static AppSettings defaults();

    // Defaults, then the settings file (when a path is given), then the environment. On a value
    // that cannot be used, empty, with *error naming the file or variable and the key.
    using Getenv = std::function<const char*(const char*)>;
    static std::optional<AppSettings> load(const std::string& settingsFile, std::string* error,
                                           const Getenv& getenv = nullptr);

    // Overrides from a parsed settings file (an object of texts; the time-out too is a text, of
    // whole seconds); `where` names it in errors.
    bool applyJson(const nlohmann::json& json, const std::string& where, std::string* error);
    bool applyFile(const std::string& path, std::string* error);
    bool applyEnvironment(const Getenv& getenv, std::string* error);

    // One line for the debug log; the secret shows only as set or unset.
    std::string describe() const;
};
