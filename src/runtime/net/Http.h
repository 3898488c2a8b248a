#pragma once
// HTTP inside the event loop (libcurl's multi interface). No thread blocks: answers, progress and
// errors arrive as events of the loop, in turn with everything else. Nothing is retried unless the
// caller does it: every request goes out once, on a connection of its own. A cancelled transfer
// delivers nothing more.
// A transfer that moves no byte either way for the time-out fails (HttpClient::setTimeoutMs,
// default 30 s, wall-clock time), counted from when its connection is begun, so a server that
// cannot be reached, one that takes the request and never answers, and one that stops reading it
// all end. It ends once, in an ordinary "ioError" whose text names the time-out ("timed out: no
// connection within 30 s", "timed out: no answer within 30 s"), and its connection is closed,
// so the next request waiting for a connection to that host goes. An answer that keeps coming,
// however slowly, is not cut off.
// Answers are bounded: a call's answer (POST) at kMaxCallAnswerBytes, a download at
// kMaxDownloadBytes; a bigger one is broken off as soon as its size shows ("answer too large:
// over 4 MB"), from its stated length or as its bytes come.
// Only http: and https: addresses are fetched; any other scheme gets an error notice.

#include "runtime/base/Event.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rt {

class Runtime;

using FormFields = std::vector<std::pair<std::string, std::string>>;

// Percent-encodes one form value or name (UTF-8 bytes; space as %20).
std::string urlEncode(const std::string& s);
// name=value&name=value, every part encoded, so a text holding & or = stays one field.
std::string encodeForm(const FormFields& fields);
// True for http:// and https:// addresses (case-insensitive scheme) with a host and without
// control characters. Blanks in an address are sent as %20.
bool isWebUrl(const std::string& url);
// The progress value of a download, 0..100: loaded/total*100 to the nearest whole number,
// halves upward; 0 while the total is unknown. The last progress notice of a download always
// states the total, so it reads 100.
int progressPercent(double loaded, std::optional<double> total);

// A simulated network for virtual time: each answer comes latencyMs after it was sent and its
// bytes at bytesPerSecond (0: no limit), at virtual times computed from its size (see
// runtime/net/HttpSimulation.h). Both 0: answers take no virtual time, yet still come whole (one
// progress notice) and in the order they were sent, however the real transfer cut them.
struct NetworkSimulation {
    double latencyMs = 0;
    double bytesPerSecond = 0;
};

// One transfer. Sends on itself, from the loop:
//   "httpStatus" (StatusEvent) once the status line is in,
//   "progress" (ProgressEvent) as bytes arrive (downloads),
//   "complete" (Event) at the end, with text()/bytes() holding the answer,
//   "ioError" (ErrorEvent) when the transfer fails on the way or the address is refused,
//   "securityError" (ErrorEvent) for TLS failures.
// The HTTP status is not judged: any answer that arrives whole completes. A download follows
// redirects (to http: and https: only); a POST never does: a 3xx answer to it completes like any
// other, with its status and body, and the form is not sent anywhere else. The client holds the
// request while its transfer runs, so a request its caller dropped still runs to its end and
// sends to the listeners still attached (those of owners that are gone stay silent); cancel() is
// the way to stop it.
class HttpRequest : public EventDispatcher {
public:
    ~HttpRequest() override;
    const std::string& url() const { return url_; }
    int status() const { return status_; }
    const std::string& text() const { return body_; }
    const std::string& bytes() const { return body_; }
    bool finished() const { return finished_; }
    // Nothing of the transfer arrives after this. Harmless when already finished.
    void cancel();

private:
    friend class HttpClient;
    friend class SimulatedNetwork;
    HttpRequest() = default;
    // The news of the transfer as the client and the simulated network both send it.
    void sendStatus(int status);
    void complete(int status, std::string body);
    void fail(const char* type, std::string text);
    std::string url_;
    std::string body_;
    int status_ = 0;
    bool finished_ = false;
    bool cancelled_ = false;
    void* handle_ = nullptr; // the client's transfer, while in flight
    class HttpClient* client_ = nullptr;
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;

class HttpClient {
public:
    // The largest answer to a call (POST); its JSON is small.
    static constexpr std::size_t kMaxCallAnswerBytes = std::size_t{4} << 20;
    // The largest download (a package).
    static constexpr std::size_t kMaxDownloadBytes = std::size_t{256} << 20;
    static constexpr double kDefaultTimeoutMs = 30000;

    explicit HttpClient(Runtime& rt);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // POST of a URL-encoded UTF-8 form; the answer is read as text.
    HttpRequestPtr post(const std::string& url, const FormFields& form);
    // GET of bytes with progress notices.
    HttpRequestPtr download(const std::string& url);
    std::size_t inFlight() const;
    // "POST url" or "GET url" for each transfer still on the wire, in text order (a stalled
    // session names what it waited for).
    std::vector<std::string> inFlightRequests() const;

    // Sees every request as it is sent (the headless runner traces them); the observer masks
    // secrets itself (runtime/base/Secrets.h).
    using Observer = std::function<void(const std::string& method, const std::string& url, const FormFields& form)>;
    void setObserver(Observer observer);

    // How long a transfer sent from now on may wait for its connection, and then for any byte to
    // move, in wall-clock milliseconds (more than 0). Virtual time stands still meanwhile.
    void setTimeoutMs(double ms);
    double timeoutMs() const;

    // Virtual clock only: answers from now on arrive as the simulation says. Without it (the
    // default) news is told as the real transfer brings it.
    void simulate(NetworkSimulation simulation);

    // The shared client of a runtime, made on first use; the runtime owns it and releases it
    // first when it goes, which cancels what is still in flight. A client made directly should go
    // before its runtime (one that outlives it only cancels its transfers).
    static HttpClient& of(Runtime& rt);

private:
    friend class HttpRequest;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace rt
