// The course the server offers: the 24 lessons of course.json with their course ids, names,
// course keys and the package file of every step. Loaded and checked once at start; any field
// that cannot be used stops the server with one message naming it. Immutable afterwards, so the
// request threads share it without locks.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

class CatalogueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Lesson {
  int number = 0;                      // 1 to 24
  std::string id;                      // the course id of the content paths
  std::string name;                    // the course list's name; its only digits are `number`
  std::string key;                     // the course key the games send as courseId
  std::array<std::string, 3> stories;  // story types 1, 2, 3
  std::string letter;
  std::vector<std::string> writing;   // in writing order; empty from lesson 16 on
  std::optional<std::string> review;  // content kind 2; none from lesson 16 on
  std::string game1;                  // content kind 3
  std::string game2;                  // content kind 4
};

class CourseCatalogue {
 public:
  static constexpr int kLessonCount = 24;
  static constexpr int kLastLessonWithWriting = 15;

  // Reads DIR/course.json; every package file must exist inside DIR.
  static CourseCatalogue load(const std::filesystem::path& dir);
  // The same checks on a text, for files resolved against `dir`.
  static CourseCatalogue parse(const std::string& text, const std::filesystem::path& dir);

  const std::vector<Lesson>& lessons() const { return lessons_; }
  const Lesson* byId(std::string_view id) const;
  const Lesson* byKey(std::string_view key) const;

 private:
  std::vector<Lesson> lessons_;
};

}  // namespace devserver
