#pragma once
// The row records of the content server's answers. Each value is kept as the JSON gave it.

#include <nlohmann/json.hpp>

#include <variant>
#include <vector>

struct CourseRow {
    nlohmann::json name; // its only digits are the lesson number
    nlohmann::json id;   // the course id every content path carries
};

struct LetterRow {
    nlohmann::json letterName;
    nlohmann::json letterVideo;
};

struct WriteRow {
    nlohmann::json courseName;
    nlohmann::json writeVideo;
};

struct StoryItem {
    nlohmann::json name;
    nlohmann::json video;
};

struct FileItem {
    nlohmann::json file;
};

using ContentRow = std::variant<CourseRow, LetterRow, WriteRow, StoryItem, FileItem>;
using ContentRows = std::vector<ContentRow>;
