// Finds the file that a /content/... request names inside the content folder, and nothing
// outside it. A request path is refused when any of its segments is empty, starts with a dot
// (so "." and ".." too), or holds a backslash or a NUL; the path that survives is resolved with
// its symbolic links and must still lie inside the folder. The same lexical rule checks the
// package files that course.json names.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace devserver {

class ContentFiles {
 public:
  // `root` must exist; it is resolved once here.
  explicit ContentFiles(const std::filesystem::path& root);

  struct Lookup {
    int status = 0;              // 200 found, 400 malformed path, 403 outside the folder, 404 missing
    std::filesystem::path file;  // the resolved file when status is 200
    std::string error;           // why not, otherwise
  };

  // `relative` is the decoded path after "/content/".
  Lookup resolve(std::string_view relative) const;

  const std::filesystem::path& root() const { return root_; }

  // The lexical rule: relative, segments of letters, digits, '.', '_' and '-' only for
  // strict (course.json), any byte but '/', '\\' and NUL otherwise (requests).
  static bool isSafeRelativePath(std::string_view path, bool strict);

  static std::string mimeType(const std::filesystem::path& file);

 private:
  std::filesystem::path root_;
};

}  // namespace devserver
