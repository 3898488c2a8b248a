/*
 * Reads course.json into a list of lessons and refuses it at the first field that does not fit.
 * load gets the text from the folder and hands it to parse, which checks the top level and then
 * has readLesson check each entry in order. Package paths go through FileChecker, which applies
 * the strict path rule and looks for the file on disk. Rules that span lessons, such as unique ids
 * and keys, are checked in parse, since readLesson sees one entry at a time. Once parse has
 * returned, the lookups only read the list.
 */
#include "devserver/CourseCatalogue.h"

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "devserver/ContentFiles.h"
#include "devserver/Text.h"

namespace devserver {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// `where` is the path of the field, so a message begins like "course.json: lessons[2].name: ".
// Being noreturn, it lets callers go on as if the check had passed.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw CatalogueError("course.json: " + where + ": " + what);
}

std::string shown(const json& value) { return printable(value.dump(), 60); }

// Refuses keys other than `allowed`, so that a misspelt field is not silently ignored.
void expectKeys(const json& object, const std::string& where, const std::set<std::string>& allowed) {
  for (const auto& [key, value] : object.items()) {
    if (!allowed.count(key)) fail(where, "unknown field \"" + printable(key, 40) + "\"");
  }
  // Each allowed field is also required. readLesson relies on this: it subscripts a const json
  // object, where a missing key is undefined behaviour and not an error.
  for (const auto& key : allowed) {
    if (!object.contains(key)) fail(where + "." + key, "missing");
  }
}

std::string text(const json& value, const std::string& where) {
  if (!value.is_string()) fail(where, "expected a text, got " + shown(value));
  return value.get<std::string>();
}

// Checks one package field and returns the relative path as written, not the resolved one, because
// the content addresses are built from it.
class FileChecker {
 public:
  explicit FileChecker(const fs::path& dir) : files_(dir) {}

  std::string check(const json& value, const std::string& where) const {
    const std::string path = text(value, where);
    // Stricter than the rule for requests: a name with a space or an accented letter is refused
    // here, even when such a file exists.
    if (!ContentFiles::isSafeRelativePath(path, true)) {
      fail(where,
           "\"" + printable(path, 60) + "\" is not a relative path of letters, digits, '.', '_' and '-' segments");
    }
    const auto found = files_.resolve(path);
    if (found.status == 403) fail(where, "\"" + path + "\" leaves the content folder");
    if (found.status != 200) fail(where, "file \"" + path + "\" not found in the content folder");
    return path;
  }

 private:
  ContentFiles files_;
};

// Joins all ASCII digits of a text and skips every other byte, so "Part 2-1" gives "21" and a name
// in Chinese characters keeps just its number.
std::string digitsOf(std::string_view text) {
  std::string digits;
  for (char c : text) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return digits;
}

Lesson readLesson(const json& entry, int number, const FileChecker& files) {
  // Lessons count from 1 but the array from 0, so lesson 3 is reported as lessons[2].
  const std::string where = "lessons[" + std::to_string(number - 1) + "]";
  if (!entry.is_object()) fail(where, "expected an object, got " + shown(entry));
  expectKeys(entry, where, {"lesson", "id", "name", "key", "stories", "letter", "writing", "review", "game1", "game2"});

  Lesson lesson;
  const json& n = entry["lesson"];
  // The type is tested first, because get on a text would throw the library's own exception
  // instead of a CatalogueError. A value of 3.0 is not an integer here and is refused.
  if (!n.is_number_integer() || n.get<long long>() != number) {
    fail(where + ".lesson", "expected " + std::to_string(number) + ", got " + shown(n));
  }
  lesson.number = number;

  lesson.id = text(entry["id"], where + ".id");
  if (!isCourseId(lesson.id)) {
    fail(where + ".id", "expected 1 to 16 letters, digits, '_' or '-', got " + shown(entry["id"]));
  }
  lesson.name = text(entry["name"], where + ".name");
  // For lesson 12, "Lesson 12" passes, while "Lesson 012" and a name without digits fail. The
  // limit of 64 counts bytes, not characters.
  if (lesson.name.empty() || lesson.name.size() > 64 || digitsOf(lesson.name) != std::to_string(number)) {
    fail(where + ".name",
         "expected a name whose only digits are " + std::to_string(number) + ", got " + shown(entry["name"]));
  }
  lesson.key = text(entry["key"], where + ".key");
  if (!isCourseKey(lesson.key)) {
    fail(where + ".key", "expected 32 lowercase hexadecimal digits, got " + shown(entry["key"]));
  }

  const json& stories = entry["stories"];
  if (!stories.is_array() || stories.size() != 3) {
    fail(where + ".stories", "expected an array of 3 files, got " + shown(stories));
  }
  for (std::size_t i = 0; i < 3; ++i) {
    lesson.stories[i] = files.check(stories[i], where + ".stories[" + std::to_string(i) + "]");
  }
  lesson.letter = files.check(entry["letter"], where + ".letter");

  // True up to and including lesson 15. It decides both fields below: writing and review must be
  // filled in up to there and be [] and null afterwards.
  const bool practice = number <= CourseCatalogue::kLastLessonWithWriting;
  const json& writing = entry["writing"];
  if (!writing.is_array()) fail(where + ".writing", "expected an array, got " + shown(writing));
  if (practice && writing.empty()) fail(where + ".writing", "lessons 1 to 15 need writing packages");
  if (!practice && !writing.empty()) fail(where + ".writing", "lessons 16 to 24 have no writing: expected []");
  for (std::size_t i = 0; i < writing.size(); ++i) {
    lesson.writing.push_back(files.check(writing[i], where + ".writing[" + std::to_string(i) + "]"));
  }

  const json& review = entry["review"];
  if (practice) {
    lesson.review = files.check(review, where + ".review");
  } else if (!review.is_null()) {
    fail(where + ".review", "lessons 16 to 24 have no review: expected null");
  }
  lesson.game1 = files.check(entry["game1"], where + ".game1");
  lesson.game2 = files.check(entry["game2"], where + ".game2");
  return lesson;
}

}  // namespace

CourseCatalogue CourseCatalogue::load(const fs::path& dir) {
  std::error_code ec;
  // Tested before the file is opened, so a wrong folder gets its own message instead of one about
  // course.json.
  if (!fs::is_directory(dir, ec)) {
    throw CatalogueError("content folder \"" + dir.string() + "\" is not a directory");
  }
  std::ifstream in(dir / "course.json", std::ios::binary);
  if (!in) throw CatalogueError("course.json: cannot be read in \"" + dir.string() + "\"");
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), dir);
}

CourseCatalogue CourseCatalogue::parse(const std::string& text, const fs::path& dir) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    throw CatalogueError(std::string("course.json: not valid JSON: ") + e.what());
  }
  if (!root.is_object()) fail("top level", "expected an object");
  expectKeys(root, "top level", {"format", "lessons"});
  if (root["format"] != 1) fail("format", "expected 1, got " + shown(root["format"]));
  const json& lessons = root["lessons"];
  // The exact count makes the subscript in the loop below valid for every lesson number.
  if (!lessons.is_array() || lessons.size() != kLessonCount) {
    fail("lessons", "expected an array of 24 lessons, got " +
                        (lessons.is_array() ? std::to_string(lessons.size()) + " entries" : shown(lessons)));
  }

  const FileChecker files(dir);
  CourseCatalogue catalogue;
  std::set<std::string> ids;
  std::set<std::string> keys;
  for (int number = 1; number <= kLessonCount; ++number) {
    Lesson lesson = readLesson(lessons[static_cast<std::size_t>(number - 1)], number, files);
    const std::string where = "lessons[" + std::to_string(number - 1) + "]";
    // insert answers false for a value already in the set. Unique ids and keys mean that the first
    // match in byId and byKey is the only one.
    if (!ids.insert(lesson.id).second) fail(where + ".id", "\"" + lesson.id + "\" is used by another lesson");
    if (!keys.insert(lesson.key).second) fail(where + ".key", "\"" + lesson.key + "\" is used by another lesson");
    catalogue.lessons_.push_back(std::move(lesson));
  }
  return catalogue;
}

// The pointer leads into the catalogue's own list, so it must not outlive the catalogue. An
// unknown id gives null, which the caller has to test.
const Lesson* CourseCatalogue::byId(std::string_view id) const {
  for (const auto& lesson : lessons_) {
    if (lesson.id == id) return &lesson;
  }
  return nullptr;
}

// Compares byte for byte, so a key sent in another letter case is not found.
const Lesson* CourseCatalogue::byKey(std::string_view key) const {
  for (const auto& lesson : lessons_) {
    if (lesson.key == key) return &lesson;
  }
  return nullptr;
}

}  // namespace devserver
