/*
 * Cuts a form body into raw parts, decodes them and answers lookups on the result. parse() and
 * parseLenient() share forEachPart() and decodeFormPart() and differ in what they do with a bad
 * part: the first throws, the second keeps the raw text. Fields stay in the order of the body, and
 * has(), get() and expectExactly() search them one by one.
 */
#include "devserver/Form.h"

#include <algorithm>

#include "devserver/ApiError.h"
#include "devserver/Text.h"

namespace devserver {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Splits "a=1&b=2" into its raw parts; empty parts (a trailing '&') are skipped.
template <typename Fn>
void forEachPart(std::string_view body, Fn fn) {
  std::size_t start = 0;
  // The last part sets end to body.size(), so start passes the size and the loop ends: the 7 bytes
  // of "a=1&b=2" give start 0, 4 and 8. An empty body makes one pass with an empty part.
  while (start <= body.size()) {
    std::size_t end = body.find('&', start);
    if (end == std::string_view::npos) end = body.size();
    const std::string_view part = body.substr(start, end - start);
    if (!part.empty()) {
      // Only the first '=' separates, so "a=b=c" is the name "a" with the value "b=c".
      const std::size_t eq = part.find('=');
      if (eq == std::string_view::npos) {
        fn(part, std::string_view{});
      } else {
        fn(part.substr(0, eq), part.substr(eq + 1));
      }
    }
    start = end + 1;
  }
}

}  // namespace

// On false, out holds the text decoded so far, so a caller must not use it; parseLenient()
// overwrites it with the raw part.
bool decodeFormPart(std::string_view part, std::string& out) {
  out.clear();
  out.reserve(part.size());
  for (std::size_t i = 0; i < part.size(); ++i) {
    const char c = part[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      // Both digits must lie inside the part: for "%4" i + 2 equals the size 2, so it is refused
      // before a read past the end.
      if (i + 2 >= part.size()) return false;
      const int hi = hexValue(part[i + 1]);
      const int lo = hexValue(part[i + 2]);
      if (hi < 0 || lo < 0) return false;
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += c;
    }
  }
  return true;
}

Form Form::parse(std::string_view body) {
  Form form;
  forEachPart(body, [&](std::string_view rawName, std::string_view rawValue) {
    std::string name;
    std::string value;
    if (!decodeFormPart(rawName, name) || !decodeFormPart(rawValue, value)) {
      throw badRequest("malformed form: broken percent escape in \"" + printable(rawName, 40) + "\"");
    }
    if (name.empty()) throw badRequest("malformed form: a field without a name");
    if (!isValidUtf8(name) || !isValidUtf8(value)) {
      throw badRequest("field " + printable(name, 40) + " is not valid UTF-8");
    }
    // Names are compared after decoding, so "a=1&%61=2" also counts as a field given twice.
    if (form.has(name)) throw badRequest("field " + printable(name, 40) + " given twice");
    form.fields_.emplace_back(std::move(name), std::move(value));
  });
  return form;
}

std::vector<Form::Field> Form::parseLenient(std::string_view body) {
  std::vector<Field> fields;
  forEachPart(body, [&](std::string_view rawName, std::string_view rawValue) {
    std::string name;
    std::string value;
    if (!decodeFormPart(rawName, name)) name = std::string(rawName);
    if (!decodeFormPart(rawValue, value)) value = std::string(rawValue);
    fields.emplace_back(std::move(name), std::move(value));
  });
  return fields;
}

bool Form::has(std::string_view name) const {
  return std::any_of(fields_.begin(), fields_.end(), [&](const Field& f) { return f.first == name; });
}

// The reference points into this form and is valid only while the form lives.
const std::string& Form::get(std::string_view name) const {
  for (const auto& f : fields_) {
    if (f.first == name) return f.second;
  }
  throw badRequest("missing field " + std::string(name));
}

void Form::expectExactly(std::initializer_list<std::string_view> names) const {
  for (std::string_view name : names) {
    if (!has(name)) throw badRequest("missing field " + std::string(name));
  }
  // parse() admits no duplicate names, so once both loops pass, the form holds the listed fields
  // and no others.
  for (const auto& f : fields_) {
    if (std::find(names.begin(), names.end(), std::string_view(f.first)) == names.end()) {
      throw badRequest("unexpected field " + printable(f.first, 40));
    }
  }
}

}  // namespace devserver
