#pragma once
// Masking of secrets in anything written out: the debug log, traces, request logs, error texts.
// A field or query parameter named secret, code, token or *_token (any case) keeps its name and
// loses its value; credentials in an address lose both parts. A value from outside (an answer, a
// form value, an address) goes into a line of the log through clip, so none is written whole.

#include <cstddef>
#include <string>

namespace rt {

bool isSecretField(const std::string& name);
// The URL with the values of secret query parameters, and the user name and password in front
// of its host (http://user:password@host), replaced by "***". Also for a text holding addresses.
std::string maskUrl(const std::string& url);
// The text with the user name and password in front of the host of every address in it
// replaced by "***": http://user:password@host becomes http://***@host. The credentials run from
// the "//" to the last '@' before the host's end (a '/', '?', '#', quote, bracket, control
// character or the text's end), blanks included once a "user:" came before the first blank;
// the host ends at a blank, so ordinary text after an address stays as it is.
std::string maskCredentials(std::string text);
// The value as it may be shown for a field of that name.
std::string maskValue(const std::string& name, const std::string& value);

// The longest value a line of the log shows whole.
constexpr std::size_t kShownBytes = 256;
// The text as a line of the log may show it: masked as maskUrl does and, when longer than max
// bytes with its credentials masked, cut at the start of a character with "… (N bytes)"
// appended, N that length.
std::string clip(const std::string& text, std::size_t max = kShownBytes);

} // namespace rt
