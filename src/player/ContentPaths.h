#pragma once
// The addresses the lesson player asks the content server for, and the checks on what goes into
// them. The course id comes from the server's course list; it becomes part of a path only when
// it is a plain id (letters, digits, '-' and '_', at most 64 of them), so no answer can make a
// request go to another path. Package addresses come whole from the answers and are loaded only
// when they are web addresses (http: or https:).

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace content {

constexpr const char* STORY_PATH = "/api/system/story/list/";
constexpr const char* KIND_PATH = "/api/system/vokt/list/";
constexpr const char* STUDY_RECORD_PATH = "/api/system/studyRecord/add";

bool isPlainId(const std::string& id);

// The course id of a course row's `id` value as text, when it is a plain id.
std::optional<std::string> courseIdOf(const nlohmann::json& id);

// A package address of an answer row: the text, when it is a web address.
std::optional<std::string> packageAddressOf(const nlohmann::json& value);

// base + "/api/system/story/list/" + id + "/" + storyType
std::string storyUrl(const std::string& base, const std::string& courseId, int storyType);
// base + "/api/" + pathWord + "/list/" + id ("system/letter", "system/write")
std::string listUrl(const std::string& base, const std::string& pathWord, const std::string& courseId);
// base + "/api/system/vokt/list/" + id + "/" + kind
std::string kindUrl(const std::string& base, const std::string& courseId, int kind);

} // namespace content
