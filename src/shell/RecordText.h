#pragma once
// Texts the server sends, read the way the app compares and keeps them.
//
// The lesson reached comes from the server as text and stays text ("25" means every lesson is
// done). Wherever it meets a number, its numeric value counts: the empty text counts as 0, and a
// text that is no number (or no text at all) makes every comparison with a number false, so
// neither "x < 5" nor "x >= 5" holds for it. Only equality with 25 is told by the text itself.
//
// JSON values become texts as a script would print them: a text as it stands, a whole number
// without a fraction ("1" for 1 and for 1.0), any other number in its shortest form ("1.4"),
// true, false and null by name.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace record {

// The numeric value of a text: empty for no text or a text that is no number; 0 for the empty
// text (blanks around a number are allowed, as is a text of blanks alone).
std::optional<double> numberOf(const std::optional<std::string>& text);
std::optional<double> numberOf(const std::optional<int>& value);

// Comparisons that fail when the value is no number.
inline bool lessThan(const std::optional<double>& v, double n) { return v && *v < n; }
inline bool lessEq(const std::optional<double>& v, double n) { return v && *v <= n; }
inline bool greaterEq(const std::optional<double>& v, double n) { return v && *v >= n; }

// Every lesson done: the record is the text "25" itself ("25.0", " 25" or "2.5e1" are not).
inline bool allDone(const std::optional<std::string>& text) { return text && *text == "25"; }

// The value read as a lesson number with its fraction cut off; empty when it is no number.
std::optional<long long> wholeOf(const std::optional<double>& v);

// A JSON value as text, by the rule above. Arrays and objects give their JSON form.
std::string jsonToText(const nlohmann::json& value);
// The member `key` of an object as text; empty when `object` is no object or lacks the key.
std::optional<std::string> memberText(const nlohmann::json& object, const char* key);

} // namespace record
