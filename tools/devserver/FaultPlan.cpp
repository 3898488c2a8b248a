#include "devserver/FaultPlan.h"

#include <stdexcept>

#include "devserver/Text.h"

namespace devserver {

namespace {

struct KindName {
  const char* name;
  FaultKind kind;
};

constexpr KindName kKinds[] = {
    {"500", FaultKind::Error500},
    {"500-empty", FaultKind::Error500Empty},
    {"close-unread", FaultKind::CloseUnread},
    {"close", FaultKind::Close},
    {"empty", FaultKind::Empty},
    {"not-json", FaultKind::NotJson},
    {"shape", FaultKind::Shape},
    {"deep", FaultKind::Deep},
    {"truncate", FaultKind::Truncate},
    {"delay", FaultKind::Delay},
};

// Enough for every answer and package of the course; keeps a typo from pausing for days.
constexpr std::size_t kMaxAmount = 100'000'000;

std::size_t number(std::string_view text, std::string_view what) {
  const auto value = decimalValue(text);
  if (!value || *value > static_cast<long long>(kMaxAmount)) {
    throw std::invalid_argument(std::string(what) + ": expected a whole number up to " + std::to_string(kMaxAmount) +
                                ", got \"" + printable(text, 20) + "\"");
  }
  return static_cast<std::size_t>(*value);
}

}  // namespace

bool handlesCall(FaultKind kind) {
  return kind != FaultKind::Error500 && kind != FaultKind::Error500Empty && kind != FaultKind::CloseUnread;
}

FaultRule parseFaultRule(std::string_view given) {
  FaultRule rule;
  rule.text = std::string(given);
  const auto colon = given.find(':');
  if (colon == std::string_view::npos)
    throw std::invalid_argument("expected KIND:PATH, got \"" + printable(given, 60) + "\"");
  std::string_view kindPart = given.substr(0, colon);
  std::string_view target = given.substr(colon + 1);

  std::optional<std::string_view> argument;
  if (const auto eq = kindPart.find('='); eq != std::string_view::npos) {
    argument = kindPart.substr(eq + 1);
    kindPart = kindPart.substr(0, eq);
  }
  bool known = false;
  for (const auto& k : kKinds) {
    if (kindPart == k.name) {
      rule.kind = k.kind;
      known = true;
    }
  }
  if (!known) throw std::invalid_argument("unknown fault kind \"" + printable(kindPart, 30) + "\"");

  const bool takesArgument = rule.kind == FaultKind::Shape || rule.kind == FaultKind::Deep ||
                             rule.kind == FaultKind::Truncate || rule.kind == FaultKind::Delay;
  if (argument && !takesArgument) throw std::invalid_argument(std::string(kindPart) + " takes no value");
  if (rule.kind == FaultKind::Delay && !argument) throw std::invalid_argument("delay needs its milliseconds: delay=MS");
  if (rule.kind == FaultKind::Shape && argument) {
    if (*argument == "array") {
      rule.shape = ShapeForm::Array;
    } else if (*argument == "null") {
      rule.shape = ShapeForm::Null;
    } else if (*argument == "hollow") {
      rule.shape = ShapeForm::Hollow;
    } else {
      throw std::invalid_argument("shape: expected array, null or hollow, got \"" + printable(*argument, 20) + "\"");
    }
  } else if (argument) {
    rule.amount = number(*argument, kindPart);
    if (rule.kind == FaultKind::Deep && *rule.amount == 0) throw std::invalid_argument("deep: at least 1 level");
  }

  // An '@' followed by a last path segment belongs to the path.
  if (const auto at = target.rfind('@');
      at != std::string_view::npos && target.find('/', at) == std::string_view::npos) {
    rule.occurrence = number(target.substr(at + 1), "occurrence");
    if (*rule.occurrence == 0) throw std::invalid_argument("occurrence: counted from 1");
    target = target.substr(0, at);
  }
  if (target.empty() || target.front() != '/') {
    throw std::invalid_argument("the path must start with '/', got \"" + printable(target, 60) + "\"");
  }
  if (target.back() == '*') {
    rule.prefix = true;
    target.remove_suffix(1);
  }
  rule.path = std::string(target);
  return rule;
}

std::optional<FaultRule> FaultPlan::decide(std::string_view path) {
  std::lock_guard lock(mutex_);
  std::optional<FaultRule> fired;
  for (std::size_t i = 0; i < rules_.size(); ++i) {
    const FaultRule& rule = rules_[i];
    const bool matches = rule.prefix ? path.substr(0, rule.path.size()) == rule.path : path == rule.path;
    if (!matches) continue;
    const std::size_t count = ++counts_[i];
    if (!fired && (!rule.occurrence || *rule.occurrence == count)) fired = rule;
  }
  return fired;
}

const char* faultSyntaxHelp() {
  return R"(  --fault KIND:PATH[@N]  make one call or package file go wrong (repeatable).
                         PATH is the request path as sent (/api/system/story/list/7/1,
                         //api/system/userInfo/edit, /content/mc7/game1.zip); a final '*'
                         takes every path that starts with the rest. @N spoils only the
                         Nth request of that path (from 1); without it, every one. KIND:
                           500            HTTP 500 with a JSON error body
                           500-empty      HTTP 500 with no body
                           close-unread   close once the request's head is read
                           close          handle the call, close without an answer
                           empty          200 with an empty body
                           not-json       200 with a body that is not JSON
                           shape[=FORM]   200 with JSON of the wrong shape: array (the
                                          answer inside an array, the default), null,
                                          or hollow (no rows, data or other objects)
                           deep[=LEVELS]  200 with every value of the answer replaced by
                                          LEVELS nested arrays (default 50000)
                           truncate[=N]   state the full length, send N bytes (default
                                          half), close
                           delay=MS       the answer, unchanged, MS milliseconds later
                         500, 500-empty and close-unread leave the call undone; the others
                         handle it first (a study record is stored).
)";
}

}  // namespace devserver
