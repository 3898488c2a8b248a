// Small checks on texts that come from outside: the form fields of a request and the fields of
// course.json. Each answers a plain yes or no, so callers word their own message.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);

// Number of code points of a valid UTF-8 text.
std::size_t utf8Length(std::string_view text);

// A user id of WeChat or of the guest: 1 to 64 letters, digits, '_' or '-'.
bool isUserId(std::string_view text);

// A course key: exactly 32 lowercase hexadecimal digits.
bool isCourseKey(std::string_view text);

// A course id as it appears in a content path: 1 to 16 letters, digits, '_' or '-'.
bool isCourseId(std::string_view text);

// The decimal value of a text of 1 to 18 ASCII digits; nothing for anything else.
std::optional<long long> decimalValue(std::string_view text);

// A text safe to write on one line of the log or into an error message: the user and password
// of any address in it masked (as one value, see maskCredentials), then control characters,
// backslashes and invalid UTF-8 shown as \xNN, and a long text cut after maxBytes. Masking
// comes first, so a cut never keeps a password whose '@' it dropped.
std::string printable(std::string_view text, std::size_t maxBytes = 80);

// Where the user part of an address (scheme://user:password@host) can end. In one value (a form
// field, a path, a message) only at the '/', '?' or '#' after the host, a backslash, a quote or
// an angle bracket: a password typed by hand may hold a space or a tab. In a line of several
// values also at a space or a control character, so that one value's address does not reach
// into the next field.
enum class AddressEnd { InValue, InLine };

// The text with the user and password of every address in it replaced by "***", so a
// credential in a base address or a form value never reaches a log line.
std::string maskCredentials(std::string_view text, AddressEnd end = AddressEnd::InValue);

// Compares two texts in time that depends only on their lengths, for secrets.
bool equalsConstantTime(std::string_view a, std::string_view b);

}  // namespace devserver
