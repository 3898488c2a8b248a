/*
 * Answers four POST calls: login registration, profile read, profile save and study record. Each
 * handler first reads the form, checks its field names and then its values, and goes to the
 * database only after that, so a bad value ends the call by a thrown ApiError before anything is
 * stored. install() wraps the handlers in guarded(), which turns the throw into a JSON error
 * answer. The handlers share the ServerContext behind context_, which is held by reference and
 * must outlive the routes.
 */
#include "devserver/AccountRoutes.h"

#include "devserver/Answers.h"
#include "devserver/ApiError.h"
#include "devserver/Text.h"

namespace devserver {

using nlohmann::json;

namespace {

// The landing answer's codes: both sign the user in; 500 sends the app back to the login.
constexpr int kCodeRegistered = 0;
constexpr int kCodeKnownUser = 1;
constexpr int kCodeNotSignedIn = 500;

constexpr std::size_t kMaxNameLength = 64;  // code points

// Hands back a reference rather than a copy, so the caller keeps its Form alive while using the
// result, as saveProfile does with its local.
const std::string& userId(const Form& form, std::string_view field) {
  const std::string& value = form.get(field);
  if (!isUserId(value)) {
    throw badRequest(std::string(field) + ": expected 1 to 64 letters, digits, '_' or '-'");
  }
  return value;
}

bool hasControlCharacter(std::string_view text) {
  for (char c : text) {
    // Where char is signed, the bytes of a multi-byte UTF-8 character (0x80 and up) are negative;
    // without the cast they would compare below 0x20 and a Chinese name would be refused.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  }
  return false;
}

// A display name: shown on the profile editor, so never empty and on one line.
const std::string& displayName(const Form& form, std::string_view field) {
  const std::string& name = form.get(field);
  if (name.empty()) throw badRequest(std::string(field) + ": empty");
  // Counts code points, not bytes: 64 Chinese characters of three bytes each take 192 bytes and
  // still pass.
  if (utf8Length(name) > kMaxNameLength) {
    throw badRequest(std::string(field) + ": longer than " + std::to_string(kMaxNameLength) + " characters");
  }
  if (hasControlCharacter(name)) throw badRequest(std::string(field) + ": holds a control character");
  return name;
}

// One decimal digit from `low` to `high`, written as the app writes it.
int smallNumber(const Form& form, std::string_view field, int low, int high) {
  const std::string& value = form.get(field);
  // The size test comes first, so an empty value is refused before value[0] is read. With low 0
  // and high 3, "2" passes, while "4", "02" and "-1" are refused.
  if (value.size() != 1 || value[0] < '0' + low || value[0] > '0' + high) {
    throw badRequest(std::string(field) + ": expected " + std::to_string(low) + " to " + std::to_string(high) +
                     ", got \"" + printable(value, 20) + "\"");
  }
  return value[0] - '0';
}

// The limit is in bytes, unlike the one in displayName, and an empty value passes, so head and
// area may be blank.
std::string shortText(const Form& form, std::string_view field, std::size_t maxBytes) {
  const std::string& value = form.get(field);
  if (value.size() > maxBytes)
    throw badRequest(std::string(field) + ": longer than " + std::to_string(maxBytes) + " bytes");
  if (hasControlCharacter(value)) throw badRequest(std::string(field) + ": holds a control character");
  return value;
}

}  // namespace

void AccountRoutes::install(httplib::Server& server) {
  auto& log = context_.log;
  // Turns a member function into a plain handler. The handler keeps the this pointer, so this
  // object must live as long as the server can call its routes.
  auto bind = [this](void (AccountRoutes::*fn)(const httplib::Request&, httplib::Response&)) {
    return [this, fn](const httplib::Request& req, httplib::Response& res) { (this->*fn)(req, res); };
  };
  // A refused login still answers in the landing shape, so the app shows its login again.
  server.Post("/api/system/appUser/add", guarded(log, bind(&AccountRoutes::registerUser), [this](json& body) {
                // Replaces the code that errorBody() set, but not the HTTP status: a malformed
                // unionid is still answered with HTTP 400 while the body says 500.
                body["code"] = kCodeNotSignedIn;
                body["version"] = versionObject();
              }));
  // Without a decorator the code in an error body equals the HTTP status, for example 404 for an
  // unknown unionid.
  server.Post("/api/system/userInfo/queryUserInfo", guarded(log, bind(&AccountRoutes::queryProfile)));
  // The app saves on this path with two slashes; it is routed as it stands.
  server.Post("//api/system/userInfo/edit", guarded(log, bind(&AccountRoutes::saveProfile)));
  server.Post("/api/system/studyRecord/add", guarded(log, bind(&AccountRoutes::addStudyRecord)));
}

json AccountRoutes::versionObject() const {
  return json{{"version", context_.options.appVersion}, {"versionUrl", context_.versionUrl()}};
}

void AccountRoutes::registerUser(const httplib::Request& req, httplib::Response& res) {
  const Form form = readForm(req);
  form.expectExactly({"openId", "head", "name", "area", "unionid"});
  Registration facts;
  facts.unionid = userId(form, "unionid");
  facts.openId = userId(form, "openId");
  facts.name = displayName(form, "name");
  facts.head = shortText(form, "head", 1024);
  // rfind with start 0 can match only at the front, which makes this a prefix test; npos, for no
  // match, also differs from 0.
  if (!facts.head.empty() && facts.head.rfind("http://", 0) != 0 && facts.head.rfind("https://", 0) != 0) {
    throw badRequest("head: expected an http:// or https:// address");
  }
  facts.area = shortText(form, "area", 128);

  // One call serves first and repeated logins: created picks code 0 or 1, and lessonReached goes
  // out as "times".
  const auto landing = context_.db.registerUser(facts);
  sendJson(res, 200,
           json{{"code", landing.created ? kCodeRegistered : kCodeKnownUser},
                {"msg", "ok"},
                {"version", versionObject()},
                {"lastRecord", json{{"unionid", facts.unionid}, {"times", landing.lessonReached}}}});
}

void AccountRoutes::queryProfile(const httplib::Request& req, httplib::Response& res) {
  const Form form = readForm(req);
  form.expectExactly({"unionid"});
  const std::string& unionid = userId(form, "unionid");
  const auto profile = context_.db.profile(unionid);
  if (!profile) throw notFound("unknown unionid");
  // A missing sex or grade is sent as JSON null, so the key is still there and "not set" stays
  // distinct from 0.
  auto optional = [](const std::optional<std::int64_t>& v) { return v ? json(*v) : json(nullptr); };
  sendJson(res, 200,
           json{{"code", 200},
                {"msg", "ok"},
                {"data", json{{"name", profile->name},
                              {"head", profile->head},
                              {"gold", profile->gold},
                              {"sex", optional(profile->sex)},
                              {"grade", optional(profile->grade)}}}});
}

void AccountRoutes::saveProfile(const httplib::Request& req, httplib::Response& res) {
  const Form form = readForm(req);
  form.expectExactly({"unionid", "name", "sex", "grade"});
  const std::string& unionid = userId(form, "unionid");
  const std::string& name = displayName(form, "name");
  const int sex = smallNumber(form, "sex", 0, 1);
  const int grade = smallNumber(form, "grade", 0, 3);
  if (!context_.db.saveProfile(unionid, name, sex, grade)) throw notFound("unknown unionid");
  sendJson(res, 200, json{{"code", 200}, {"msg", "ok"}});
}

void AccountRoutes::addStudyRecord(const httplib::Request& req, httplib::Response& res) {
  const Form form = readForm(req);
  form.expectExactly({"unionid", "courseId", "type", "num", "mode"});
  StudyRecord record;
  record.unionid = userId(form, "unionid");
  record.courseKey = form.get("courseId");
  if (!isCourseKey(record.courseKey))
    throw badRequest("courseId: expected a course key of 32 lowercase hexadecimal digits");
  // Both bounds are 0, so "0" is the only type accepted.
  record.type = smallNumber(form, "type", 0, 0);
  record.stars = smallNumber(form, "num", 0, 3);
  record.mode = smallNumber(form, "mode", 1, 2);
  const Lesson* lesson = context_.catalogue.byKey(record.courseKey);
  if (lesson == nullptr) throw notFound("unknown course key " + record.courseKey);
  // The lesson number is taken from the catalogue, not from the client, so it cannot disagree with
  // the course key.
  record.lesson = lesson->number;

  const auto id = context_.records.add(record);
  if (!id) throw notFound("unknown unionid");
  sendJson(res, 200, json{{"code", 200}, {"msg", "ok"}, {"data", json{{"id", *id}, {"lesson", record.lesson}}}});
}

}  // namespace devserver
