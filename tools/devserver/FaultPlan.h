// The faults the server was asked to make (--fault): which request goes wrong and how. A rule
// names a path (exact, or a prefix ending in '*') and optionally the one occurrence it spoils;
// every request that matches a rule's path counts for that rule, whether it fires or not, so
// "the second story request" means the same request however the other rules are set.
#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

enum class FaultKind {
  Error500,       // HTTP 500 with a JSON error body; the call is not handled
  Error500Empty,  // HTTP 500 with no body; not handled
  CloseUnread,    // the connection closes once the request's head is read; not handled
  Close,          // the request is read and handled, then the connection closes with no answer
  Empty,          // 200 with an empty body
  NotJson,        // 200 with a body that is not JSON
  Shape,          // 200 with JSON of the wrong shape (see ShapeForm)
  Deep,           // 200 with every scalar of the answer replaced by deeply nested arrays
  Truncate,       // the full length is stated, part of the body sent, then the connection closes
  Delay,          // the answer, unchanged, after a pause
};

enum class ShapeForm {
  Array,   // the answer inside an array
  Null,    // null
  Hollow,  // the answer without its objects and arrays (no rows, data, version, lastRecord)
};

struct FaultRule {
  FaultKind kind = FaultKind::Error500;
  ShapeForm shape = ShapeForm::Array;
  std::optional<std::size_t> amount;  // Deep: levels; Truncate: bytes sent; Delay: milliseconds
  std::string path;                   // without the trailing '*' of a prefix
  bool prefix = false;
  std::optional<std::size_t> occurrence;  // from 1; none: every matching request
  std::string text;                       // the rule as given, for the log
};

// Throws std::invalid_argument naming what is wrong with the rule.
FaultRule parseFaultRule(std::string_view given);

// The rule syntax, for --help.
const char* faultSyntaxHelp();

// Whether the kind runs the call before it spoils the answer.
bool handlesCall(FaultKind kind);

class FaultPlan {
 public:
  explicit FaultPlan(std::vector<FaultRule> rules) : rules_(std::move(rules)), counts_(rules_.size(), 0) {}

  // Counts the request for every rule of its path; answers the first rule that fires for it.
  std::optional<FaultRule> decide(std::string_view path);

  bool empty() const { return rules_.empty(); }

 private:
  std::vector<FaultRule> rules_;
  std::vector<std::size_t> counts_;
  std::mutex mutex_;
};

}  // namespace devserver
