#include "runtime/base/Secrets.h"

#include <algorithm>
#include <cctype>
#include <string_view>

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

namespace {

// What ends an address standing in a text: its path, query or fragment, a quote or bracket
// around it, a control character. A blank does not: a password may be typed with one.
bool endsAuthority(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return c == '/' || c == '?' || c == '#' || c == '\\' || c == '"' || c == '\'' || c == '<' || c == '>' || b < 0x20 ||
           b == 0x7F;
}

// The position of the '@' that ends the credentials in what follows an address's "//", or npos.
std::size_t credentialsEnd(std::string_view authority)
{
    const auto at = authority.find('@');
    if (at == std::string_view::npos)
        return at;
    // A blank before the first '@' belongs to a password only when "user:" came before it;
    // otherwise the address ended at the blank and ordinary text follows ("http://h and tom@h").
    const auto blank = authority.find(' ');
    if (blank < at && authority.substr(0, blank).find(':') == std::string_view::npos)
        return std::string_view::npos;
    // The host runs to the next blank; an '@' before it still belongs to the password.
    return authority.substr(0, authority.find(' ', at + 1)).rfind('@');
}

} // namespace

std::string maskCredentials(std::string text)
{
    // Built up piece by piece: a long text with many addresses costs one pass, not one per address.
    std::string out;
    std::size_t copied = 0;
    for (auto scheme = text.find("://"); scheme != std::string::npos; scheme = text.find("://", scheme + 3)) {
        const auto start = scheme + 3;
        auto end = start;
        while (end < text.size() && !endsAuthority(text[end]))
            ++end;
        const auto at = credentialsEnd(std::string_view(text).substr(start, end - start));
        if (at == std::string_view::npos)
            continue;
        out.append(text, copied, start - copied);
        out += "***";
        copied = start + at; // from the '@' on
    }
    if (copied == 0)
        return text;
    out.append(text, copied, std::string::npos);
    return out;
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

std::string clip(const std::string& text, std::size_t max)
{
    // Credentials are masked before the cut, which could end inside a password and lose the '@'
    // that marks it. A secret query value is still found by its name once cut.
    std::string shown = maskCredentials(text);
    if (shown.size() <= max)
        return maskUrl(shown);
    const std::size_t whole = shown.size();
    // The cut falls on the start of a character, never inside one.
    std::size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80)
        --cut;
    shown.resize(cut);
    shown.shrink_to_fit();
    return maskUrl(shown) + "… (" + std::to_string(whole) + " bytes)";
}

} // namespace rt
