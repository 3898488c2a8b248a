#pragma once
// Reading back the URL-encoded forms the app sends, for the small recording servers of the tests.

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

using Fields = std::vector<std::pair<std::string, std::string>>;

inline std::string percentDecode(const std::string& s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// name=value&name=value, in order, each part decoded.
inline Fields parseFields(const std::string& text)
{
    Fields out;
    std::size_t start = 0;
    while (start < text.size()) {
        auto amp = text.find('&', start);
        if (amp == std::string::npos)
            amp = text.size();
        const std::string part = text.substr(start, amp - start);
        const auto eq = part.find('=');
        if (!part.empty())
            out.emplace_back(percentDecode(part.substr(0, eq)),
                             eq == std::string::npos ? "" : percentDecode(part.substr(eq + 1)));
        start = amp + 1;
    }
    return out;
}

} // namespace testsupport
