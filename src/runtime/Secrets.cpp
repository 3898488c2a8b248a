#include "runtime/Secrets.h"

#include <algorithm>
#include <cctype>

namespace rt {

bool isSecretField(const std::string& name)
{
    std::string n = name;
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    if (n == "secret" || n == "code" || n == "token" || n == "appsecret" || n == "app_secret")
        return true;
    return n.size() > 6 && n.compare(n.size() - 6, 6, "_token") == 0;
}

std::string maskValue(const std::string& name, const std::string& value)
{
    return isSecretField(name) ? std::string("***") : value;
}

std::string maskCredentials(std::string text)
{
    for (auto scheme = text.find("://"); scheme != std::string::npos; scheme = text.find("://", scheme + 3)) {
        const auto start = scheme + 3;
        const auto end = text.find_first_of("/?#\"'<> \t\r\n", start);
        const auto at = text.rfind('@', end == std::string::npos ? std::string::npos : end - 1);
        if (at != std::string::npos && at >= start && (end == std::string::npos || at < end))
            text.replace(start, at - start, "***");
    }
    return text;
}

std::string maskUrl(const std::string& text)
{
    const std::string url = maskCredentials(text);
    const auto q = url.find('?');
    if (q == std::string::npos)
        return url;
    const auto hash = url.find('#', q);
    const std::string query = url.substr(q + 1, hash == std::string::npos ? std::string::npos : hash - q - 1);
    std::string out = url.substr(0, q + 1);
    std::size_t start = 0;
    while (start <= query.size()) {
        auto amp = query.find('&', start);
        if (amp == std::string::npos)
            amp = query.size();
        const std::string part = query.substr(start, amp - start);
        const auto eq = part.find('=');
        if (eq != std::string::npos && isSecretField(part.substr(0, eq)))
            out += part.substr(0, eq) + "=***";
        else
            out += part;
        if (amp < query.size())
            out += '&';
        start = amp + 1;
    }
    if (hash != std::string::npos)
        out += url.substr(hash);
    return out;
}

} // namespace rt
