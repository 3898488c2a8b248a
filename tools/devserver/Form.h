// A URL-encoded form (application/x-www-form-urlencoded), parsed strictly: every name and value
// is percent-decoded once, '+' reads as a space, a broken escape, invalid UTF-8 or a field given
// twice refuses the whole form. A text holding '&' or '=' arrives as one field because the
// client encodes it; the parser never splits on a decoded character.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace devserver {

class Form {
 public:
  using Field = std::pair<std::string, std::string>;

  // Throws ApiError (400) naming what is wrong.
  static Form parse(std::string_view body);

  // Never throws: the field names of a text, for the request log; a part that cannot be read is
  // shown as it stands. Values are decoded like parse() does.
  static std::vector<Field> parseLenient(std::string_view body);

  const std::vector<Field>& fields() const { return fields_; }
  bool has(std::string_view name) const;

  // The value of a field; throws ApiError (400) "missing field NAME" when absent.
  const std::string& get(std::string_view name) const;

  // Refuses the form unless it holds exactly these fields, in any order.
  void expectExactly(std::initializer_list<std::string_view> names) const;

 private:
  std::vector<Field> fields_;
};

// Percent-decoding of one part of a form; false when an escape is broken.
bool decodeFormPart(std::string_view part, std::string& out);

}  // namespace devserver
