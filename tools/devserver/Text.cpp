/*
 * Checks and cleans text that comes from outside: UTF-8, ids, numbers, and text bound for messages
 * or the log. sequenceLength() is the base for both isValidUtf8() and printable(), so they agree
 * on what is well formed. printable() also runs maskCredentials() before it escapes or cuts. The
 * functions keep no state, so threads can call them freely.
 */
#include "devserver/Text.h"

#include <cstdint>

namespace devserver {

namespace {

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not well formed.
std::size_t sequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const std::uint8_t b0 = byte(i);
  if (b0 < 0x80) return 1;
  std::size_t n = 0;
  std::uint32_t cp = 0;
  // 0xC0 and 0xC1 could only start overlong forms, and bytes above 0xF4 would pass U+10FFFF, so
  // none of them is accepted as a first byte.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 2;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3;
    cp = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4;
    cp = b0 & 0x07;
  } else {
    return 0;
  }
  if (i + n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const std::uint8_t b = byte(i + k);
    if ((b & 0xC0) != 0x80) return 0;
    // Each following byte adds six bits: E5 B0 8F goes from 0x5 to 0x170 to 0x5C0F, the character
    // 小.
    cp = (cp << 6) | (b & 0x3F);
  }
  // Refuses a value that fits a shorter sequence, and the surrogates, which UTF-8 does not allow.
  if (n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return 0;
  if (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return 0;
  return n;
}

bool isIdChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool isIdText(std::string_view text, std::size_t maxLength) {
  if (text.empty() || text.size() > maxLength) return false;
  for (char c : text) {
    if (!isIdChar(c)) return false;
  }
  return true;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = sequenceLength(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// Counts the bytes that do not continue a character, so "小明" with 6 bytes gives 2. The result is
// the number of code points only if the text is valid UTF-8.
std::size_t utf8Length(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) {
    if ((static_cast<std::uint8_t>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

bool isUserId(std::string_view text) { return isIdText(text, 64); }

bool isCourseId(std::string_view text) { return isIdText(text, 16); }

bool isCourseKey(std::string_view text) {
  if (text.size() != 32) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::optional<long long> decimalValue(std::string_view text) {
  // 18 digits stay below the limit of long long, about 9.2e18, so the loop cannot overflow.
  // Leading zeros count towards the 18.
  if (text.empty() || text.size() > 18) return std::nullopt;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string printable(std::string_view original, std::size_t maxBytes) {
  static constexpr char hex[] = "0123456789abcdef";
  // Masking comes first because a cut could remove the '@' that shows where a password ends.
  const std::string masked = maskCredentials(original);
  const std::string_view text = masked;
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    // maxBytes counts input bytes and is tested only between characters, so none is split: with 4,
    // "小明" still comes out whole. Escapes can make the result longer than maxBytes.
    if (i >= maxBytes) {
      out += "...";
      break;
    }
    const auto b = static_cast<std::uint8_t>(text[i]);
    const std::size_t n = sequenceLength(text, i);
    if (n > 1) {
      out.append(text.substr(i, n));
      i += n;
      continue;
    }
    // The backslash is escaped as well, so "\x0a" in the result always stands for a real byte and
    // never for typed text.
    if (n == 1 && b >= 0x20 && b != 0x7F && b != '\\') {
      out += static_cast<char>(b);
    } else {
      out += "\\x";
      out += hex[b >> 4];
      out += hex[b & 0x0F];
    }
    ++i;
  }
  return out;
}

std::string maskCredentials(std::string_view text, AddressEnd end) {
  auto isSchemeChar = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
           c == '.';
  };
  // In a joined line a space or control character also ends the address; otherwise an '@' in a
  // later field would be taken for part of it.
  const bool inLine = end == AddressEnd::InLine;
  auto endsAuthority = [inLine](char c) {
    return c == '/' || c == '?' || c == '#' || c == '\\' || c == '"' || c == '\'' || c == '<' || c == '>' ||
           (inLine && (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F));
  };
  std::string out;
  std::size_t copied = 0;
  for (std::size_t mark = text.find("://"); mark != std::string_view::npos; mark = text.find("://", mark + 3)) {
    if (mark == 0 || !isSchemeChar(text[mark - 1])) continue;
    const std::size_t start = mark + 3;
    std::size_t stop = start;
    while (stop < text.size() && !endsAuthority(text[stop])) ++stop;
    const std::size_t at = text.substr(start, stop - start).rfind('@');
    if (at == std::string_view::npos) continue;
    out.append(text.substr(copied, start - copied));
    out += "***";
    copied = start + at;  // from the '@' on
  }
  out.append(text.substr(copied));
  return out;
}

// Gathers all differences before answering, so for equal lengths the time does not show where the
// first differing byte is.
bool equalsConstantTime(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  }
  return diff == 0;
}

}  // namespace devserver
