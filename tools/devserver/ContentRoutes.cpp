/*
 * Answers the course content calls from the loaded catalogue and streams the package files. A
 * handler for a lesson finds it from the id in the path, checks the rest of the request, then
 * builds JSON whose addresses come from contentUrl. A client follows such an address back to
 * contentFile, which resolves it through the content folder. Refusals are thrown as errors and not
 * written to the response. The handlers share only the context and keep no state of their own
 * between requests.
 */
#include "devserver/ContentRoutes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "devserver/Answers.h"
#include "devserver/ApiError.h"
#include "devserver/Text.h"

namespace devserver {

using nlohmann::json;

namespace {

// Files are streamed, but a file this large in the content folder is a mistake, not a package.
constexpr std::uintmax_t kMaxFileSize = 512u * 1024u * 1024u;
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// The row count is taken first, because moving the rows into the answer empties them.
json listAnswer(json rows) {
  const auto total = rows.size();
  return json{{"code", 200}, {"total", total}, {"rows", std::move(rows)}};
}

json itemAnswer(json data) { return json{{"code", 200}, {"msg", "ok"}, {"data", std::move(data)}}; }

}  // namespace

void ContentRoutes::install(httplib::Server& server) {
  auto& log = context_.log;
  // Makes a handler out of a member function. It captures `this`, so this object must live as long
  // as the server may call its routes.
  auto bind = [this](void (ContentRoutes::*fn)(const httplib::Request&, httplib::Response&)) {
    return [this, fn](const httplib::Request& req, httplib::Response& res) { (this->*fn)(req, res); };
  };
  server.Post("/api/system/yinCourse/list", guarded(log, bind(&ContentRoutes::courseList)));
  // `[^/]*` also matches nothing, so a path with an empty id still reaches the handler and is
  // judged there.
  server.Post(R"(/api/system/story/list/([^/]*)/([^/]*))", guarded(log, bind(&ContentRoutes::story)));
  server.Post(R"(/api/system/letter/list/([^/]*))", guarded(log, bind(&ContentRoutes::letters)));
  server.Post(R"(/api/system/write/list/([^/]*))", guarded(log, bind(&ContentRoutes::writing)));
  server.Post(R"(/api/system/vokt/list/([^/]*)/([^/]*))", guarded(log, bind(&ContentRoutes::reviewOrGame)));
  server.Get(R"(/content/(.*))", guarded(log, bind(&ContentRoutes::contentFile)));
  server.Get("/download", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("This is the development server of the pinyin course; it offers no app download.\n",
                    "text/plain; charset=utf-8");
  });
}

void ContentRoutes::expectContentForm(const httplib::Request& req) {
  const Form form = readForm(req);
  form.expectExactly({"sessionTime"});
  // Only the form of the time is checked; it is not compared with the server's clock.
  if (!decimalValue(form.get("sessionTime"))) {
    throw badRequest("sessionTime: expected milliseconds since the epoch as decimal digits");
  }
}

const Lesson& ContentRoutes::lessonOf(const std::string& courseId) const {
  // The format is checked before the lookup, so a malformed id is a bad request and a well-formed
  // but unknown one is not found. It also means that the second message can quote the id as it is.
  if (!isCourseId(courseId)) {
    throw badRequest("course id: expected 1 to 16 letters, digits, '_' or '-', got \"" + printable(courseId, 40) +
                     "\"");
  }
  const Lesson* lesson = context_.catalogue.byId(courseId);
  if (lesson == nullptr) throw notFound("unknown course id \"" + courseId + "\"");
  return *lesson;
}

void ContentRoutes::courseList(const httplib::Request& req, httplib::Response& res) {
  expectContentForm(req);
  json rows = json::array();
  for (const auto& lesson : context_.catalogue.lessons()) {
    rows.push_back(json{{"id", lesson.id}, {"name", lesson.name}});
  }
  sendJson(res, 200, listAnswer(std::move(rows)));
}

void ContentRoutes::story(const httplib::Request& req, httplib::Response& res) {
  const Lesson& lesson = lessonOf(req.matches[1]);
  const auto type = decimalValue(req.matches[2].str());
  // This range check must come before the subscript below: types 1 to 3 become indexes 0 to 2, and
  // a type of 0 would wrap round to a huge index.
  if (!type || *type < 1 || *type > 3) throw badRequest("story type: expected 1, 2 or 3");
  expectContentForm(req);
  // No "file" here: an item answer with a file reads as a review or game package.
  const std::string& file = lesson.stories[static_cast<std::size_t>(*type - 1)];
  sendJson(res, 200, itemAnswer(json{{"courseName", lesson.name}, {"video", context_.contentUrl(file)}}));
}

void ContentRoutes::letters(const httplib::Request& req, httplib::Response& res) {
  const Lesson& lesson = lessonOf(req.matches[1]);
  expectContentForm(req);
  // Rows carry no "name", which would read as a course row.
  json rows = json::array({json{{"letterName", lesson.name}, {"letterVideo", context_.contentUrl(lesson.letter)}}});
  sendJson(res, 200, listAnswer(std::move(rows)));
}

void ContentRoutes::writing(const httplib::Request& req, httplib::Response& res) {
  const Lesson& lesson = lessonOf(req.matches[1]);
  expectContentForm(req);
  // Starts as an explicit array, since a default json value is null. A lesson without writing
  // packages thus answers total 0 with rows [], not rows null.
  json rows = json::array();
  for (const auto& file : lesson.writing) {
    rows.push_back(json{{"courseName", lesson.name}, {"writeVideo", context_.contentUrl(file)}});
  }
  sendJson(res, 200, listAnswer(std::move(rows)));
}

void ContentRoutes::reviewOrGame(const httplib::Request& req, httplib::Response& res) {
  const Lesson& lesson = lessonOf(req.matches[1]);
  const auto kind = decimalValue(req.matches[2].str());
  if (!kind || *kind < 2 || *kind > 4) throw badRequest("content kind: expected 2 (review), 3 (game 1) or 4 (game 2)");
  expectContentForm(req);
  std::string file;
  // Only the review can be absent. For lesson 16, kind 2 is answered as not found, while kind 3
  // gives its game1 package.
  if (*kind == 2) {
    if (!lesson.review) throw notFound("lesson " + std::to_string(lesson.number) + " has no review");
    file = *lesson.review;
  } else {
    file = *kind == 3 ? lesson.game1 : lesson.game2;
  }
  sendJson(res, 200, itemAnswer(json{{"courseName", lesson.name}, {"file", context_.contentUrl(file)}}));
}

void ContentRoutes::contentFile(const httplib::Request& req, httplib::Response& res) {
  const auto found = context_.files.resolve(req.matches[1].str());
  // The status of the lookup (400, 403 or 404) becomes the status of the answer.
  if (found.status != 200) throw ApiError(found.status, found.error);
  std::error_code ec;
  const auto size = std::filesystem::file_size(found.file, ec);
  // The size is read once here and becomes the stated length of the answer. The cap also keeps
  // every offset within a 32-bit long for the seek below.
  if (ec || size > kMaxFileSize) throw ApiError(500, "content file cannot be served");
  std::shared_ptr<std::FILE> file(std::fopen(found.file.c_str(), "rb"), FileCloser{});
  if (!file) throw ApiError(500, "content file cannot be read");

  // Streamed from the disk a chunk at a time, so a download holds one chunk, not the file. A
  // client too slow to take the file within the send limit is cut off, which frees its worker.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(context_.options.sendLimitSeconds);
  const auto length = static_cast<std::size_t>(size);
  // The provider runs after this method has returned, so it captures its own share of the open
  // file and a copy of the deadline; a reference to a local would dangle.
  res.set_content_provider(length, ContentFiles::mimeType(found.file),
                           [file, deadline](std::size_t offset, std::size_t wanted, httplib::DataSink& sink) {
                             // The time is checked between chunks, so a write already under way is
                             // not interrupted here. Answering false ends the transfer.
                             if (std::chrono::steady_clock::now() > deadline) return false;
                             // The library calls again with a later offset until the length is
                             // reached: a file of 200000 bytes takes three full chunks of 65536
                             // and a last one of 3392.
                             std::vector<char> chunk(std::min(wanted, kChunkBytes));
                             // Seeks each time because the library chooses the offset, which need
                             // not start at 0 when a client asks for a range.
                             if (std::fseek(file.get(), static_cast<long>(offset), SEEK_SET) != 0) return false;
                             const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file.get());
                             // A file that shrank while it was sent ends the connection short of its stated length.
                             if (got == 0) return false;
                             return sink.write(chunk.data(), got);
                           });
}

}  // namespace devserver
