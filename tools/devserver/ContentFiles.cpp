/*
 * Turns a relative path into an existing regular file below a fixed root, or into a status and a
 * reason. The path text is checked first, then the file system resolves its links, and the result
 * is compared with the root. Both checks are needed, since a link with a harmless name can still
 * point elsewhere.
 */
#include "devserver/ContentFiles.h"

#include <system_error>

namespace devserver {

namespace fs = std::filesystem;

namespace {

bool isStrictChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}

// Whether `inner` (resolved) lies strictly below `outer` (resolved).
bool isInside(const fs::path& outer, const fs::path& inner) {
  // Compares whole path components, so /srv/content2/a does not count as inside /srv/content, as
  // it would by text prefix. The folder itself is not inside either.
  auto o = outer.begin();
  auto i = inner.begin();
  for (; o != outer.end(); ++o, ++i) {
    if (i == inner.end() || *o != *i) return false;
  }
  return i != inner.end();
}

}  // namespace

ContentFiles::ContentFiles(const fs::path& root) : root_(fs::canonical(root)) {}

bool ContentFiles::isSafeRelativePath(std::string_view path, bool strict) {
  if (path.empty() || path.size() > 1024) return false;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = path.find('/', start);
    const std::string_view segment = path.substr(start,
                                                 end == std::string_view::npos ? std::string_view::npos : end - start);
    // Splitting at each slash makes a leading, doubled or trailing one show up as an empty
    // segment: "a/" gives "a" and "".
    if (segment.empty() || segment.front() == '.') return false;
    for (char c : segment) {
      if (c == '\\' || c == '\0') return false;
      if (strict && !isStrictChar(c)) return false;
    }
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

ContentFiles::Lookup ContentFiles::resolve(std::string_view relative) const {
  Lookup out;
  if (!isSafeRelativePath(relative, false)) {
    out.status = 400;
    out.error = "content path refused";
    return out;
  }
  std::error_code ec;
  // canonical fails for a path that does not exist, so a missing file gives 404 before the folder
  // check is reached.
  const fs::path resolved = fs::canonical(root_ / fs::path(std::string(relative)), ec);
  if (ec) {
    out.status = 404;
    out.error = "no such content file";
    return out;
  }
  if (!isInside(root_, resolved)) {
    out.status = 403;
    out.error = "content path leaves the content folder";
    return out;
  }
  if (!fs::is_regular_file(resolved, ec)) {
    out.status = 404;
    out.error = "no such content file";
    return out;
  }
  out.status = 200;
  out.file = resolved;
  return out;
}

std::string ContentFiles::mimeType(const fs::path& file) {
  const std::string ext = file.extension().string();
  if (ext == ".zip") return "application/zip";
  if (ext == ".json") return "application/json";
  if (ext == ".png") return "image/png";
  if (ext == ".wav") return "audio/wav";
  if (ext == ".txt") return "text/plain; charset=utf-8";
  return "application/octet-stream";
}

}  // namespace devserver
