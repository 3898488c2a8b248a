#include "runtime/net/HttpClientImpl.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <mutex>
#include <utility>
#include <vector>

namespace rt {
namespace {

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

HttpClient::Impl::Impl(Runtime& rt) : rt_(rt), runtimeAlive_(rt.device().lifeToken())
{
    initCurlOnce();
    multi_ = curl_multi_init();
    // Every transfer opens a connection of its own (configure). A server that takes only a few
    // new connections at once drops the rest, and each dropped one waits a second for its
    // retry; a few at a time per host keeps a burst of requests quick. Others wait their turn.
    if (multi_)
        curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxHostConnections);
}

HttpClient::Impl::~Impl()
{
    while (!transfers_.empty()) {
        Transfer* t = transfers_.begin()->first;
        t->request->cancelled_ = true;
        t->request->client_ = nullptr;
        release(t);
    }
    if (multi_)
        curl_multi_cleanup(multi_);
}

HttpRequestPtr HttpClient::Impl::start(const std::string& url, const FormFields* form)
{
    if (!isWebUrl(url) || !multi_)
        return refuse(url);

    auto t = std::make_unique<Transfer>();
    t->owner = this;
    t->download = form == nullptr;
    t->maxBytes = t->download ? kMaxDownloadBytes : kMaxCallAnswerBytes;
    t->timeoutMs = timeoutMs_;
    t->request = HttpRequestPtr(new HttpRequest());
    t->request->url_ = url;
    t->easy = curl_easy_init();
    if (!t->easy || !configure(*t, url, form) || curl_multi_add_handle(multi_, t->easy) != CURLM_OK) {
        if (t->easy)
            curl_easy_cleanup(t->easy);
        curl_slist_free_all(t->headers);
        return refuse(url);
    }
    t->order = ++started_;
    HttpRequestPtr req = t->request;
    req->handle_ = t.get();
    transfers_.emplace(t.get(), std::move(t));
    return req;
}

// A refused address still answers from the loop, never during the call, so callers can attach
// their handlers first.
HttpRequestPtr HttpClient::Impl::refuse(const std::string& url)
{
    auto req = HttpRequestPtr(new HttpRequest());
    req->url_ = url;
    post([req] {
        if (!req->cancelled_)
            req->fail(Event::IO_ERROR, "refused address: only http: and https: addresses are fetched");
    });
    return req;
}

bool HttpClient::Impl::configure(Transfer& t, const std::string& url, const FormFields* form)
{
    CURL* h = t.easy;
    bool ok = true;
    auto set = [&](CURLcode c) { ok = ok && c == CURLE_OK; };
    std::string wire; // curl refuses blanks in an address; servers name files with them
    for (char c : url)
        wire += c == ' ' ? std::string("%20") : std::string(1, c);
    set(curl_easy_setopt(h, CURLOPT_URL, wire.c_str()));
    set(curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https"));
    if (!form) {
        // A download may be redirected, though not anywhere but the web. A form is never sent on:
        // curl would post it again to wherever a 307 points, and a study record would be stored
        // twice.
        set(curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
        set(curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L));
        set(curl_easy_setopt(h, CURLOPT_MAXREDIRS, 10L));
    }
    set(curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L));
    set(curl_easy_setopt(h, CURLOPT_PRIVATE, &t));
    set(curl_easy_setopt(h, CURLOPT_ERRORBUFFER, t.error));
    set(curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Impl::onData));
    set(curl_easy_setopt(h, CURLOPT_WRITEDATA, &t));
    // A stated length over the limit is refused before any of the body comes.
    set(curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBytes)));
    set(curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::ceil(t.timeoutMs))));
    set(curl_easy_setopt(h, CURLOPT_SOCKOPTFUNCTION, &Impl::onSocket));
    set(curl_easy_setopt(h, CURLOPT_SOCKOPTDATA, &t));
    set(curl_easy_setopt(h, CURLOPT_PREREQFUNCTION, &Impl::onConnected));
    set(curl_easy_setopt(h, CURLOPT_PREREQDATA, &t));
    // Every request goes out once. On a kept-alive connection that turns out closed before any
    // answer, curl would send the request again by itself, POST or GET, and the server could
    // store it twice. A connection of its own, closed after the answer, leaves nothing to resend:
    // an answer that never comes is a failed transfer.
    set(curl_easy_setopt(h, CURLOPT_FRESH_CONNECT, 1L));
    set(curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L));
    if (form) {
        t.postData = encodeForm(*form);
        // curl sends the form as application/x-www-form-urlencoded by itself. It would also ask
        // for "100 Continue" before a big body; an empty Expect keeps the request plain.
        t.headers = curl_slist_append(nullptr, "Expect:");
        ok = ok && t.headers;
        set(curl_easy_setopt(h, CURLOPT_HTTPHEADER, t.headers));
        set(curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.postData.size())));
        set(curl_easy_setopt(h, CURLOPT_POSTFIELDS, t.postData.c_str()));
    } else {
        set(curl_easy_setopt(h, CURLOPT_HTTPGET, 1L));
    }
    return ok;
}

std::size_t HttpClient::Impl::onData(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (n > t->maxBytes - t->body.size()) {
        t->tooLarge = true;
        return 0; // curl breaks the transfer off
    }
    try {
        t->body.append(data, n);
    } catch (...) {
        t->tooLarge = true;
        return 0;
    }
    t->unreported = t->unreported || n > 0;
    return n;
}

void HttpClient::Impl::cancel(Transfer* t)
{
    if (transfers_.count(t))
        release(t);
}

void HttpClient::Impl::release(Transfer* t)
{
    curl_multi_remove_handle(multi_, t->easy);
    curl_easy_cleanup(t->easy);
    curl_slist_free_all(t->headers);
    t->request->handle_ = nullptr;
    auto keep = std::move(transfers_[t]); // the request may go with it, after the map is consistent
    transfers_.erase(t);
}

void HttpClient::Impl::poll(double maxWaitMs)
{
    const std::uint64_t before = posted_;
    perform();
    // The simulation lets its answers out once nothing is on the wire: all were sent now.
    if (simulated_ && transfers_.empty() && simulated_->release())
        return;
    if (posted_ != before || maxWaitMs <= 0)
        return;
    // Also waits with nothing in flight: in real time the loop lets its sources do the waiting.
    // curl wakes for its own connect time-out; the idle check needs a wake of its own.
    double wait = maxWaitMs;
    if (auto idle = untilIdleDeadline())
        wait = std::min(wait, std::max(*idle, 1.0));
    const double capped = std::min(std::ceil(wait), static_cast<double>(INT_MAX));
    curl_multi_poll(multi_, nullptr, 0, static_cast<int>(capped), nullptr);
    perform();
}

void HttpClient::Impl::post(std::function<void()> fn)
{
    ++posted_;
    rt_.post(std::move(fn));
}

void HttpClient::Impl::perform()
{
    int running = 0;
    curl_multi_perform(multi_, &running);

    for (auto& [ptr, t] : transfers_)
        if (t->unreported)
            reportProgress(*t);

    std::vector<std::pair<Transfer*, CURLcode>> done;
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
        if (m->msg != CURLMSG_DONE)
            continue;
        void* priv = nullptr;
        curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &priv);
        done.emplace_back(static_cast<Transfer*>(priv), m->data.result);
    }
    for (auto& [t, result] : done)
        if (transfers_.count(t))
            finish(*t, result);
    breakOffIdle();
}

std::optional<double> HttpClient::Impl::statedLength(Transfer& t) const
{
    curl_off_t len = -1;
    if (curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &len) != CURLE_OK || len < 0)
        return std::nullopt;
    return static_cast<double>(len);
}

int HttpClient::Impl::statusOf(Transfer& t) const
{
    long code = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
    return static_cast<int>(code);
}

void HttpClient::Impl::postStatus(Transfer& t)
{
    if (t.statusPosted)
        return;
    t.statusPosted = true;
    const int status = statusOf(t);
    HttpRequestPtr req = t.request;
    post([req, status] {
        if (!req->cancelled_)
            req->sendStatus(status);
    });
}

// The status comes first (once), then one progress notice for the bytes that came since the
// last one.
void HttpClient::Impl::reportProgress(Transfer& t)
{
    if (simulated_) {
        t.unreported = false; // the simulation tells of the pieces itself
        return;
    }
    postStatus(t);
    t.unreported = false;
    if (!t.download)
        return;
    postProgress(t, static_cast<double>(t.body.size()), statedLength(t));
}

void HttpClient::Impl::postProgress(Transfer& t, double loaded, std::optional<double> total)
{
    t.progressPosted = true;
    HttpRequestPtr req = t.request;
    post([req, loaded, total] {
        if (req->cancelled_)
            return;
        ProgressEvent e(Event::PROGRESS, loaded, total);
        req->dispatchEvent(e);
    });
}

void HttpClient::Impl::finish(Transfer& t, CURLcode result)
{
    if (simulated_) {
        holdForSimulation(t, result);
        return;
    }
    HttpRequestPtr req = t.request;
    const int status = statusOf(t);

    if (result == CURLE_OK) {
        if (t.unreported)
            reportProgress(t);
        postStatus(t);
        // The last progress notice always states the total, so it reads 100 before the end,
        // also when the server gave no length or no body at all.
        if (t.download && (!t.progressPosted || !statedLength(t))) {
            const double all = static_cast<double>(t.body.size());
            postProgress(t, all, all);
        }
        std::string body = std::move(t.body);
        release(&t);
        post([req, status, body = std::move(body)]() mutable {
            if (!req->cancelled_)
                req->complete(status, std::move(body));
        });
        return;
    }

    if (status != 0)
        postStatus(t); // a status, but no more progress for a broken-off answer
    Failure f = failureOf(t, result);
    release(&t);
    post([req, f = std::move(f)] {
        if (!req->cancelled_)
            req->fail(f.type, f.text);
    });
}

// The whole outcome goes to the simulation, which tells of it later in virtual time.
void HttpClient::Impl::holdForSimulation(Transfer& t, CURLcode result)
{
    SimulatedNetwork::Answer a;
    a.request = t.request;
    a.order = t.order;
    a.download = t.download;
    a.status = statusOf(t);
    a.statedLength = statedLength(t);
    if (result == CURLE_OK) {
        a.body = std::move(t.body);
    } else {
        Failure f = failureOf(t, result);
        a.errorType = f.type;
        a.errorText = std::move(f.text);
    }
    release(&t);
    simulated_->hold(std::move(a));
}

} // namespace rt
