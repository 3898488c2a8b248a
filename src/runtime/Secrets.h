#pragma once
// Masking of secrets in anything written out: the debug log, traces, request logs, error texts.
// A field or query parameter named secret, code, token or *_token (any case) keeps its name and
// loses its value; credentials in an address lose both parts.

#include <string>

namespace rt {

bool isSecretField(const std::string& name);
// The URL with the values of secret query parameters, and the user name and password in front
// of its host (http://user:password@host), replaced by "***". Also for a text holding addresses.
std::string maskUrl(const std::string& url);
// The text with the user name and password in front of the host of every address in it
// replaced by "***": http://user:password@host becomes http://***@host.
std::string maskCredentials(std::string text);
// The value as it may be shown for a field of that name.
std::string maskValue(const std::string& name, const std::string& value);

} // namespace rt
