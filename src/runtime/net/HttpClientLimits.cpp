// The limits of a transfer in HttpClient::Impl: its idle clock, which breaks off a transfer that
// moves no byte for the time-out, and the texts of the failures a transfer ends in.
#include "runtime/net/HttpClientImpl.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace rt {
namespace {

// Failures of the TLS layer are security refusals; everything else on the way is I/O.
bool isTlsFailure(CURLcode c)
{
    switch (c) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT: return true;
    default: return false;
    }
}

// "30 s" for whole seconds, else "1500 ms".
std::string spanText(double ms)
{
    const auto whole = static_cast<long long>(std::llround(ms));
    if (whole >= 1000 && whole % 1000 == 0)
        return std::to_string(whole / 1000) + " s";
    return std::to_string(whole) + " ms";
}

// Bytes of a transfer so far, either way: request body, answer heads and body.
std::int64_t bytesMoved(CURL* easy)
{
    curl_off_t up = 0, down = 0;
    long heads = 0;
    curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &up);
    curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &down);
    curl_easy_getinfo(easy, CURLINFO_HEADER_SIZE, &heads);
    return static_cast<std::int64_t>(up) + static_cast<std::int64_t>(down) + heads;
}

// "4 MB" for whole megabytes, else the bytes.
std::string sizeText(std::size_t bytes)
{
    constexpr std::size_t mb = std::size_t{1} << 20;
    return bytes % mb == 0 ? std::to_string(bytes / mb) + " MB" : std::to_string(bytes) + " bytes";
}

} // namespace

// The transfer has left the queue of its host: from now on it must keep moving.
int HttpClient::Impl::onSocket(void* user, curl_socket_t, curlsocktype)
{
    auto* t = static_cast<Transfer*>(user);
    if (!t->started) {
        t->started = true;
        t->lastMovedMs = wallMs();
    }
    return CURL_SOCKOPT_OK;
}

int HttpClient::Impl::onConnected(void* user, char*, char*, int, int)
{
    static_cast<Transfer*>(user)->connected = true;
    return CURL_PREREQFUNC_OK;
}

double HttpClient::Impl::wallMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void HttpClient::Impl::breakOffIdle()
{
    const double now = wallMs();
    std::vector<Transfer*> idle;
    for (auto& [ptr, t] : transfers_) {
        if (!t->started)
            continue;
        const std::int64_t moved = bytesMoved(t->easy);
        if (moved != t->moved) {
            t->moved = moved;
            t->lastMovedMs = now;
        } else if (now - t->lastMovedMs >= t->timeoutMs) {
            idle.push_back(ptr);
        }
    }
    for (Transfer* t : idle)
        finish(*t, CURLE_OPERATION_TIMEDOUT);
}

std::optional<double> HttpClient::Impl::untilIdleDeadline() const
{
    std::optional<double> first;
    const double now = wallMs();
    for (const auto& [ptr, t] : transfers_)
        if (t->started) {
            const double left = t->lastMovedMs + t->timeoutMs - now;
            first = first ? std::min(*first, left) : left;
        }
    return first;
}

HttpClient::Impl::Failure HttpClient::Impl::failureOf(const Transfer& t, CURLcode result)
{
    if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
        return {Event::IO_ERROR, "answer too large: over " + sizeText(t.maxBytes)};
    // The idle check breaks a transfer off with the code of curl's connect time-out, the only one
    // curl itself is given.
    if (result == CURLE_OPERATION_TIMEDOUT)
        return {Event::IO_ERROR, std::string("timed out: no ") + (t.connected ? "answer" : "connection") + " within " +
                                     spanText(t.timeoutMs)};
    const char* type = isTlsFailure(result) ? Event::SECURITY_ERROR : Event::IO_ERROR;
    return {type, t.error[0] ? t.error : curl_easy_strerror(result)};
}

} // namespace rt
