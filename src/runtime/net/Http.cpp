// Form encoding, address checks and the public face of HttpClient; the transfers themselves run
// in HttpClientImpl.
#include "runtime/net/Http.h"

#include "runtime/net/HttpClientImpl.h"
#include "runtime/scene/Runtime.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rt {
namespace {

// Turns form fields and addresses into what a transfer needs, and passes the outcome of each
// transfer on to listeners as events. post() and download() tell the observer, then start a
// transfer in impl_; its queued notices later come back through sendStatus(), complete() and
// fail() on the request. handle_ ties a request to its running transfer: start() sets it,
// release() clears it, and cancel() goes by it.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool startsWithNoCase(const std::string& s, const char* prefix)
{
    std::size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= s.size() || lower(s[i]) != prefix[i])
            return false;
    return true;
}

} // namespace

std::string urlEncode(const std::string& s)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size() * 3);
    // Unsigned, so that c >> 4 stays within 0..15 for bytes from 0x80 up: 0xC3 gives %C3, where a
    // negative char would index before the table.
    for (unsigned char c : s) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string encodeForm(const FormFields& fields)
{
    std::string out;
    for (const auto& [name, value] : fields) {
        // Holds for empty names too, as the first field has already written its '=': {"", ""},
        // {"a", "b&c"} gives "=&a=b%26c".
        if (!out.empty())
            out += '&';
        out += urlEncode(name);
        out += '=';
        out += urlEncode(value);
    }
    return out;
}

bool isWebUrl(const std::string& url)
{
    std::size_t rest = 0;
    if (startsWithNoCase(url, "http://"))
        rest = 7;
    else if (startsWithNoCase(url, "https://"))
        rest = 8;
    else
        return false;
    if (rest >= url.size() || url[rest] == '/')
        return false; // no host
    // Control characters never belong in an address; refusing them here keeps them out of the
    // request line. Blanks are sent encoded.
    return std::none_of(url.begin(), url.end(), [](char ch) {
        // As a signed char, a UTF-8 byte such as 0xC3 would be negative and count as a control
        // character.
        const auto c = static_cast<unsigned char>(ch);
        return c < 0x20 || c == 0x7f;
    });
}

int progressPercent(double loaded, std::optional<double> total)
{
    if (!total)
        return 0;
    // An empty file is complete at once; this also keeps the division below from a zero total.
    if (*total <= 0)
        return 100;
    // 1 of 8 bytes is 12.5, plus 0.5 and floored: 13.
    const double p = std::floor(loaded / *total * 100.0 + 0.5);
    // Clamped before the cast, because loaded may exceed total and a double outside the range of
    // int must not be converted.
    return static_cast<int>(std::clamp(p, 0.0, 100.0));
}

// --- HttpRequest ---------------------------------------------------------------------------

HttpRequest::~HttpRequest()
{
    // The client keeps a request alive while its transfer runs, so this only happens once it
    // is over; the check is for safety.
    if (handle_)
        cancel();
}

void HttpRequest::cancel()
{
    // Set even without a transfer: the end notice may still be queued after release() cleared
    // handle_, and a refused address never had one. Those notices check this flag.
    cancelled_ = true;
    if (!handle_)
        return;
    auto* t = static_cast<HttpClient::Impl::Transfer*>(handle_);
    auto keep = t->request; // release() drops the client's reference; this one goes last
    t->owner->cancel(t);
}

void HttpRequest::sendStatus(int status)
{
    status_ = status;
    StatusEvent e(Event::HTTP_STATUS, status);
    dispatchEvent(e);
}

void HttpRequest::complete(int status, std::string body)
{
    // The result is stored before the event goes out, so a listener already finds status(), text()
    // and finished() up to date.
    status_ = status;
    body_ = std::move(body);
    finished_ = true;
    Event e(Event::COMPLETE);
    dispatchEvent(e);
}

void HttpRequest::fail(const char* type, std::string text)
{
    finished_ = true;
    ErrorEvent e(type, std::move(text));
    dispatchEvent(e);
}

// --- HttpClient ----------------------------------------------------------------------------

HttpClient::HttpClient(Runtime& rt) : impl_(std::make_unique<Impl>(rt)) { rt.addIoSource(impl_.get()); }

HttpClient::~HttpClient()
{
    // rt_ is a plain reference, so it may be used only while the runtime lives. The source is
    // taken out before impl_ is destroyed, as the runtime was given its bare address.
    if (!impl_->runtimeAlive_.expired())
        impl_->rt_.removeIoSource(impl_.get());
}

HttpRequestPtr HttpClient::post(const std::string& url, const FormFields& form)
{
    // Called before start(), so the observer also sees addresses that are then refused.
    if (impl_->observer_)
        impl_->observer_("POST", url, form);
    auto req = impl_->start(url, &form);
    req->client_ = this;
    return req;
}

HttpRequestPtr HttpClient::download(const std::string& url)
{
    if (impl_->observer_)
        impl_->observer_("GET", url, {});
    // The null form is what makes this a GET with the download size limit.
    auto req = impl_->start(url, nullptr);
    req->client_ = this;
    return req;
}

// Includes transfers waiting for a connection slot, but not answers the simulation holds.
std::size_t HttpClient::inFlight() const { return impl_->transfers_.size(); }

std::vector<std::string> HttpClient::inFlightRequests() const
{
    std::vector<std::string> out;
    for (const auto& [ptr, t] : impl_->transfers_)
        out.push_back((t->download ? "GET " : "POST ") + t->request->url());
    // The map is ordered by transfer address, which differs from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

void HttpClient::setObserver(Observer observer) { impl_->observer_ = std::move(observer); }

void HttpClient::setTimeoutMs(double ms)
{
    // Zero, negative, infinite or NaN values leave the old time-out in place. Each transfer copies
    // the value at its start, so running ones keep theirs.
    if (std::isfinite(ms) && ms > 0)
        impl_->timeoutMs_ = ms;
}

double HttpClient::timeoutMs() const { return impl_->timeoutMs_; }

void HttpClient::simulate(NetworkSimulation simulation)
{
    // Transfers already running are affected too, since finish() looks at simulated_ only when
    // they end.
    impl_->simulated_ = std::make_unique<SimulatedNetwork>(impl_->rt_, simulation);
}

HttpClient& HttpClient::of(Runtime& rt)
{
    return *rt.service<HttpClient>([&rt] { return std::shared_ptr<HttpClient>(new HttpClient(rt)); });
}

} // namespace rt
