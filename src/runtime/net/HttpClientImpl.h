#pragma once
// The curl side of HttpClient: one multi handle that the loop drives as an IoSource.
//
// Nothing here calls the app. Callbacks of curl only collect bytes; after each round of
// curl_multi_perform the news of every transfer goes to Runtime::post() as one notice each
// (status, progress, the end), so the app hears them in turn with everything else. Every posted
// notice checks that its request was not cancelled before it is sent, so a cancel also drops
// notices that are already queued. Under a simulated network (HttpSimulation.h) nothing is posted
// while a transfer runs; its whole outcome is handed to the simulation at its end.
//
// Time-outs: the idle clock of a transfer starts when curl opens its socket, so waiting in the
// queue of its host for a free connection slot does not count. Each round of perform() looks
// whether any byte moved either way since (request body, answer head or body); a transfer that
// moved none for the time-out is broken off here and fails like any other, named by whether its
// connection was made. curl's connect time-out covers the name lookup before the socket. Both
// run on the wall clock, also under a virtual one.

#include "runtime/net/Http.h"
#include "runtime/net/HttpSimulation.h"
#include "runtime/scene/Runtime.h"

#include <curl/curl.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace rt {

struct HttpClient::Impl : IoSource {
    // Connections open at once to one host.
    static constexpr long kMaxHostConnections = 4;

    struct Transfer {
        Impl* owner = nullptr;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        HttpRequestPtr request; // kept alive while in flight
        bool download = false;
        std::string postData;
        std::string body;
        std::size_t maxBytes = 0; // answers bigger than this are broken off
        bool tooLarge = false;
        double timeoutMs = 0;
        bool started = false;    // its socket is open: the idle clock runs
        bool connected = false;  // the connection is made (TCP, TLS)
        double lastMovedMs = 0;  // wall time a byte last moved, or the socket opened
        std::int64_t moved = -1; // bytes up, down and of answer heads at the last look
        bool statusPosted = false;
        bool unreported = false; // bytes arrived since the last progress notice
        bool progressPosted = false;
        std::uint64_t order = 0; // sending order, for the simulated network
        char error[CURL_ERROR_SIZE] = {};
    };

    explicit Impl(Runtime& rt);
    ~Impl() override;

    HttpRequestPtr start(const std::string& url, const FormFields* form);
    void cancel(Transfer* t);

    // Answers the simulation still holds count too, so the loop polls until they are let out.
    bool busy() const override { return !transfers_.empty() || (simulated_ && simulated_->holding()); }
    void poll(double maxWaitMs) override;

    Runtime& rt_;
    // The runtime's device lives exactly as long as the runtime, so its token says whether the
    // runtime is still there (a client made directly may outlive it).
    std::weak_ptr<const void> runtimeAlive_;
    Observer observer_;
    CURLM* multi_ = nullptr;
    std::map<Transfer*, std::unique_ptr<Transfer>> transfers_;
    std::uint64_t posted_ = 0;  // notices posted so far
    std::uint64_t started_ = 0; // transfers started so far
    double timeoutMs_ = kDefaultTimeoutMs;
    std::unique_ptr<SimulatedNetwork> simulated_; // set while the network is simulated

private:
    void post(std::function<void()> fn);
    HttpRequestPtr refuse(const std::string& url);
    bool configure(Transfer& t, const std::string& url, const FormFields* form);
    void perform();
    // Breaks off the started transfers that moved no byte for their time-out.
    void breakOffIdle();
    // Wall-clock milliseconds until the first started transfer would be broken off.
    std::optional<double> untilIdleDeadline() const;
    void postStatus(Transfer& t);
    void reportProgress(Transfer& t);
    void postProgress(Transfer& t, double loaded, std::optional<double> total);
    void finish(Transfer& t, CURLcode result);
    void holdForSimulation(Transfer& t, CURLcode result);
    void release(Transfer* t);
    std::optional<double> statedLength(Transfer& t) const;
    int statusOf(Transfer& t) const;
    // The error notice of a transfer that broke off: its type and text.
    struct Failure {
        const char* type;
        std::string text;
    };
    static Failure failureOf(const Transfer& t, CURLcode result);

    static std::size_t onData(char* data, std::size_t size, std::size_t count, void* user);
    static int onSocket(void* user, curl_socket_t fd, curlsocktype purpose);
    static int onConnected(void* user, char* primaryIp, char* localIp, int primaryPort, int localPort);
    static double wallMs();
};

} // namespace rt
