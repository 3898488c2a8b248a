#pragma once
// The content request: one POST of the form {sessionTime} to one address of the content server,
// whose JSON answer becomes row records (shell/Rows.h) handed out by notices on the request:
//   "Firstletter_swf": a list answer (a set `total`) was read; payload the rows of `rows`;
//   "sendCar": an item answer (a set `msg` with a `data` object) was read; payload the story
//              item after any list rows, or the file item alone;
//   "sendFlower": on demand (sendFlower()), the rows collected so far;
//   "ioError" (rt::ErrorEvent): the call failed on the way; no rows follow;
//   "requestEnded" (rt::Event): the call is over, last of all, whatever came of it (rows, an
//              answer that was not read, a failure or a refusal).
// Each request serves one call. The answer is always read later, from the loop, so a caller
// attaches its handlers right after construction. Dropping the request stops its transfer; a
// listener may drop it while it sends (it keeps itself alive to the end of the answer).

#include "runtime/base/Event.h"
#include "runtime/net/Http.h"
#include "shell/Rows.h"

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace rt {
class Runtime;
}

class URLRequestExample : public rt::EventDispatcher, public std::enable_shared_from_this<URLRequestExample> {
public:
    // Sends at once on the runtime's HTTP client; an empty address sends nothing.
    URLRequestExample(const std::string& url, rt::Runtime& runtime);
    ~URLRequestExample() override;

    static constexpr const char* ENDED = "requestEnded";

    std::string myname; // the full address the request was made for
    int _type = 1;      // the lesson player's story type register; the request never reads it

    const ContentRows& rows() const { return rows_; }
    // Whether the call is over (answered, failed or refused).
    bool ended() const { return ended_; }

    // Sends "sendFlower" now, within the call, with the rows collected so far.
    void sendFlower();

    // Handlers of the transfer.
    void loader_CompleteHandler(rt::Event& e);
    void ioErrorHandler(rt::ErrorEvent& e);
    void securityErrorHandler(rt::ErrorEvent& e);

    // Reads one answer text, as the end of the transfer does.
    void readAnswer(const std::string& text);

private:
    bool listTest(const nlohmann::json& answer, bool* stop);
    void itemTest(const nlohmann::json& answer);
    // One debug line for an answer that is not read on: what was wrong with it.
    void refuse(const std::string& what) const;
    // Sends a notice with a copy of the rows; false when a listener destroyed the request.
    bool send(const char* type);
    void append(ContentRow row);
    void end();

    rt::HttpRequestPtr request_;
    ContentRows rows_;
    bool ended_ = false;
};
