#pragma once
// Answers of servers read as JSON. Whatever comes over the wire is outside input: its nesting is
// bounded while it is parsed, so no later copy or text of a value can recurse without end.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string_view>

namespace rt {

// Deeper than any answer of ours nests; far below what would strain the stack.
constexpr std::size_t kMaxAnswerDepth = 256;

// The answer as JSON; a discarded value (is_discarded()) when it is no JSON or nests deeper
// than kMaxAnswerDepth arrays and objects.
nlohmann::json parseAnswer(std::string_view text);

} // namespace rt
