#pragma once
// Masking of secrets in anything written out: the debug log, traces, request logs, error texts.
// A field or query parameter named secret, code, token or *_token (any case) keeps its name and
// loses its value.

#include <string>

namespace rt {

bool isSecretField(const std::string& name);
// The URL with the values of secret query parameters replaced by "***".
std::string maskUrl(const std::string& url);
// The value as it may be shown for a field of that name.
std::string maskValue(const std::string& name, const std::string& value);

} // namespace rt
