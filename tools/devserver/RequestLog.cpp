/*
 * Builds one text line per request or note and appends it to a file or standard error. describe()
 * cleans each value as it adds it, and write() then masks the joined line once more and puts it
 * out under the mutex. Request threads can therefore share one log, but lines may land slightly
 * out of time order, because the time is taken before the lock.
 */
#include "devserver/RequestLog.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

#include <httplib.h>

#include "devserver/Form.h"
#include "devserver/Text.h"

namespace devserver {

namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// The raw name is matched in isSensitive() before any shortening, so a long name cannot lose the
// word that marks it.
void appendFields(std::string& line, std::string_view encoded) {
  for (const auto& [name, value] : Form::parseLenient(encoded)) {
    line += ' ';
    line += printable(name, 40);
    line += '=';
    line += RequestLog::isSensitive(name) ? std::string("***") : printable(value, 64);
  }
}

std::string timestamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // The remainder gives the part below one second: 1234567 ms leaves 567, printed as ".567".
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  // gmtime_r fills a local struct; std::gmtime uses a shared buffer that another request thread
  // could overwrite.
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  char full[48];
  std::snprintf(full, sizeof full, "%s.%03dZ", text, static_cast<int>(millis));
  return full;
}

}  // namespace

RequestLog::RequestLog(const std::string& path) {
  if (path.empty()) {
    out_ = stderr;
    return;
  }
  out_ = std::fopen(path.c_str(), "a");
  if (out_ == nullptr) throw std::runtime_error("cannot open the log file \"" + path + "\"");
  // Set only for a file opened here, so the destructor never closes stderr.
  own_ = true;
}

RequestLog::~RequestLog() {
  if (own_) std::fclose(out_);
}

// Ignores ASCII case. "secret" and "code" must match the whole name, while "token" and "password"
// match anywhere in it, as in "access_token".
bool RequestLog::isSensitive(std::string_view fieldName) {
  const std::string name = lower(fieldName);
  return name == "secret" || name == "code" || name.find("token") != std::string::npos ||
         name.find("password") != std::string::npos;
}

std::string RequestLog::describe(const httplib::Request& req, const httplib::Response& res) {
  std::string line = printable(req.remote_addr, 64) + ' ' + printable(req.method, 16) + ' ' + printable(req.path, 200) +
                     ' ' + std::to_string(res.status);
  if (const auto q = req.target.find('?'); q != std::string::npos) {
    appendFields(line, std::string_view(req.target).substr(q + 1));
  }
  const std::string type = req.get_header_value("Content-Type");
  if (!req.body.empty()) {
    // A body without a content type is read as a form too. The prefix test lets "; charset=UTF-8"
    // follow the type. Other bodies are logged by size and type only.
    if (type.empty() || type.rfind("application/x-www-form-urlencoded", 0) == 0) {
      appendFields(line, req.body);
    } else {
      line += " <" + std::to_string(req.body.size()) + " bytes of " + printable(type, 40) + ">";
    }
  }
  return line;
}

void RequestLog::request(const httplib::Request& req, const httplib::Response& res) {
  write(timestamp() + ' ' + describe(req, res));
}

void RequestLog::note(std::string_view text) { write(timestamp() + " devserver: " + printable(text, 400)); }

void RequestLog::write(const std::string& text) {
  // Each value was masked on its own before it was cut (printable); this catches an address
  // that only the joined line spells.
  const std::string line = maskCredentials(text, AddressEnd::InLine);
  // The lock keeps text, line end and flush together, so lines of different threads do not mix.
  std::lock_guard lock(mutex_);
  std::fwrite(line.data(), 1, line.size(), out_);
  std::fputc('\n', out_);
  std::fflush(out_);
}

}  // namespace devserver
