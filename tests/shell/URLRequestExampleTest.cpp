// The content request: what it sends, and how each answer text becomes notices and rows.

#include "shell/URLRequestExample.h"

#include "RecordingServer.h"
#include "activity/CustomEvent.h"
#include "runtime/base/Trace.h"
#include "runtime/scene/Runtime.h"
#include "shell/RecordText.h"
#include "support/CloseAfterRead.h"
#include "support/DeepJson.h"
#include "support/TraceLines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Short forms of the rows: C(name,id) L(letterVideo) W(writeVideo) S(video) F(file).
std::string shortForm(const ContentRows& rows)
{
    // std::visit needs an overload for each kind of row in the variant, so a new kind does not
    // compile here until it gets a short form.
    struct Short {
        std::string operator()(const CourseRow& r) const
        {
            // Row values are still JSON, so a numeric id 7 and a text id "x" go through the same
            // conversion, as in "C(n,x)".
            return "C(" + record::jsonToText(r.name) + "," + record::jsonToText(r.id) + ")";
        }
        std::string operator()(const LetterRow& r) const { return "L(" + record::jsonToText(r.letterVideo) + ")"; }
        std::string operator()(const WriteRow& r) const { return "W(" + record::jsonToText(r.writeVideo) + ")"; }
        std::string operator()(const StoryItem& r) const { return "S(" + record::jsonToText(r.video) + ")"; }
        std::string operator()(const FileItem& r) const { return "F(" + record::jsonToText(r.file) + ")"; }
    };
    std::string out;
    for (const auto& row : rows)
        out += (out.empty() ? "" : " ") + std::visit(Short{}, row);
    return out;
}

// Records the notices of one request in order, as "type[rows]".
class Notices : public rt::Trackable {
public:
    // Has to be called before the loop runs, since a notice sent earlier is not repeated. The end
    // notice is left out here, so the expected lists of most tests need not name it.
    void watch(URLRequestExample& req)
    {
        for (const char* type : {CustomEvent::FIRSTLETTER_SWF, CustomEvent::SENDCAR, CustomEvent::SENDFLOWER})
            req.addEventListener(type, this, &Notices::onRows);
        req.addEventListener(rt::Event::IO_ERROR, this, &Notices::onError);
    }
    void onRows(CustomEvent& e)
    {
        // Gives null when the event carries something other than rows; the "?" then makes a wrong
        // payload visible in the comparison.
        const auto* rows = e.data<ContentRows>();
        lines.push_back(e.type + "[" + (rows ? shortForm(*rows) : "?") + "]");
        // Spoils the event's data on purpose. The request must fill each notice from its own rows,
        // so damage done by one listener must not reach the next notice.
        e.setMydata(std::string("overwritten by a listener"));
    }
    void onError(rt::ErrorEvent& e) { lines.push_back(e.type); }
    std::vector<std::string> lines;
};

class URLRequestExampleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rt::clearTrace();
        // Holds the clock still, so the time sent with a request is a known text.
        runtime.clock().holdEpochAt(1767225600123);
    }

    // Makes a request for `path`, attaches the recorder right after construction, and lets
    // the loop deliver everything.
    std::vector<std::string> run(const std::string& answer, std::shared_ptr<URLRequestExample>* keep = nullptr)
    {
        server.answer("/api/system/yinCourse/list", answer);
        // Constructing the request starts the call, but the answer is delivered by the loop, which
        // leaves time to attach the recorder.
        auto req = std::make_shared<URLRequestExample>(server.url("/api/system/yinCourse/list"), runtime);
        Notices notices;
        notices.watch(*req);
        runtime.runFor(200);
        // Without this the request ends with the function; a test that wants to inspect it
        // afterwards passes a pointer.
        if (keep)
            *keep = req;
        return notices.lines;
    }

    rt::Runtime runtime;
    shelltest::RecordingServer server;
};

} // namespace

TEST_F(URLRequestExampleTest, AnswersBecomeNoticesByTheListAndItemTests)
{
    struct Case {
        const char* what;
        const char* answer;
        std::vector<std::string> notices;
    };
    // total and msg count as set by their value: 0 and "" are unset, while the text "0" is set.
    // One row can give up to three records, in the order name, letterVideo, writeVideo. A file
    // that is not empty replaces everything gathered so far, so an answer that is both list and
    // item sends the list first and then "sendCar[F(f)]" alone; without a file the story is
    // appended to the list rows.
    const Case cases[] = {
        {"two letter rows",
         R"({"total":2,"rows":[{"letterName":"j","letterVideo":"http://c/j.zip"},{"letterName":"q","letterVideo":"http://c/q.zip"}]})",
         {"Firstletter_swf[L(http://c/j.zip) L(http://c/q.zip)]"}},
        {"a row with name and writeVideo yields both, in order",
         R"({"total":1,"rows":[{"writeVideo":"w.zip","name":"第7课","id":7}]})",
         {"Firstletter_swf[C(第7课,7) W(w.zip)]"}},
        {"one element, all three records",
         R"({"total":1,"rows":[{"name":"n","id":"x","letterVideo":"l","writeVideo":"w"}]})",
         {"Firstletter_swf[C(n,x) L(l) W(w)]"}},
        {"total 0 sends nothing, whatever its rows", R"({"total":0,"rows":[{"name":"第1课","id":1}]})", {}},
        {"total 3 with empty rows", R"({"total":3,"rows":[]})", {"Firstletter_swf[]"}},
        {"a text total of \"0\" counts as set",
         R"({"total":"0","rows":[{"name":"a","id":1}]})",
         {"Firstletter_swf[C(a,1)]"}},
        {"rows that is not an array yields no records", R"({"total":1,"rows":{"name":"a"}})", {"Firstletter_swf[]"}},
        {"rows missing stops the reading, item test included", R"({"total":1,"msg":"ok","data":{"video":"v"}})", {}},
        {"rows null stops the reading", R"({"total":1,"rows":null,"msg":"ok","data":{"video":"v"}})", {}},
        {"unset values make no record",
         R"({"total":1,"rows":[{"name":0},{"name":""},{"name":null},{"name":false},{"letterVideo":0},7,"x"]})",
         {"Firstletter_swf[]"}},
        {"item with file: the file item alone",
         R"({"msg":"ok","data":{"courseName":"c","video":"v.zip","file":"f.zip"}})",
         {"sendCar[F(f.zip)]"}},
        {"item without file: the story item",
         R"({"msg":"ok","data":{"courseName":"c","video":"v.zip"}})",
         {"sendCar[S(v.zip)]"}},
        {"item with an empty file: the story item",
         R"({"msg":"ok","data":{"video":"v.zip","file":""}})",
         {"sendCar[S(v.zip)]"}},
        {"item without data object sends nothing", R"({"msg":"ok","data":"v.zip"})", {}},
        {"item with msg unset sends nothing", R"({"msg":"","data":{"video":"v.zip"}})", {}},
        {"both tests: list rows first, then rows and story",
         R"({"total":1,"rows":[{"name":"n","id":1}],"msg":"ok","data":{"video":"v"}})",
         {"Firstletter_swf[C(n,1)]", "sendCar[C(n,1) S(v)]"}},
        {"both tests with file: the file item replaces all",
         R"({"total":1,"rows":[{"name":"n","id":1}],"msg":"ok","data":{"file":"f"}})",
         {"Firstletter_swf[C(n,1)]", "sendCar[F(f)]"}},
        {"a list with msg and no data: the list alone",
         R"({"total":1,"rows":[{"name":"n","id":1}],"msg":"ok"})",
         {"Firstletter_swf[C(n,1)]"}},
        {"not JSON", "<html>502 Bad Gateway</html>", {}},
        {"JSON that is no object", R"([{"total":1}])", {}},
        {"empty answer", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Compares the whole sequence, so an extra, missing or reordered notice fails as well.
        EXPECT_EQ(run(c.answer), c.notices);
    }
}

TEST_F(URLRequestExampleTest, AnswersNestedTooDeeplyAreRefusedByEveryContentCall)
{
    const std::string deep = testsupport::nestedArrays();
    // The deep value sits in a different field from case to case, once in a courseName beside a
    // usable file. The refusal covers the whole answer: the file next to it is not sent either.
    const std::pair<const char*, std::string> cases[] = {
        {"/api/system/yinCourse/list", R"({"total":1,"rows":[{"id":1,"name":)" + deep + "}]}"},
        {"/api/system/story/list/107/1", R"({"msg":"ok","data":{"courseName":"c","video":)" + deep + "}}"},
        {"/api/system/letter/list/107", R"({"total":1,"rows":[{"letterName":"j","letterVideo":)" + deep + "}]}"},
        {"/api/system/write/list/107", R"({"total":1,"rows":[{"courseName":"c","writeVideo":)" + deep + "}]}"},
        {"/api/system/vokt/list/107/2", R"({"msg":"ok","data":{"file":)" + deep + "}}"},
        {"/api/system/vokt/list/107/3", R"({"msg":"ok","data":{"courseName":)" + deep + R"(,"file":"f"}})"},
        {"/api/system/vokt/list/107/4", R"({"total":)" + deep + "}"},
    };
    for (const auto& [path, answer] : cases) {
        SCOPED_TRACE(path);
        rt::clearTrace();
        server.answer(path, answer);
        // The deep answers go through the same class on each content path, so the limit has to sit
        // in the shared parsing and not in the reading of one kind of row.
        auto req = std::make_shared<URLRequestExample>(server.url(path), runtime);
        Notices notices;
        notices.watch(*req);
        runtime.runFor(200);
        EXPECT_TRUE(notices.lines.empty());
        // The refusal is reported with the same words as a text that is not JSON, and the full
        // address tells which call it was.
        EXPECT_EQ(rt::traceLines().back(), "URLRequestExample: the answer of " + server.url(path) + " is not JSON");
    }
}

TEST_F(URLRequestExampleTest, EveryAnswerThatIsNotReadOnSaysWhyInOneLine)
{
    // A null reason marks an answer that is read to its end without complaint. The checks run from
    // the outside in: object, list or item, rows, data. With total set and rows null the reading
    // stops there, so the msg and data beside them add no second line. With an empty rows array
    // the reading goes on, and a null data is still reported.
    const std::pair<const char*, const char*> cases[] = {
        {"[]", "is no object"},
        {"null", "is no object"},
        {"7", "is no object"},
        {"{}", "is neither a list (total) nor an item (msg)"},
        {R"({"total":0,"rows":[{"name":"a","id":1}]})", "is neither a list (total) nor an item (msg)"},
        {R"({"msg":"","data":{"video":"v"}})", "is neither a list (total) nor an item (msg)"},
        {R"({"total":1})", "holds no rows"},
        {R"({"total":1,"rows":null,"msg":"ok","data":{"video":"v"}})", "holds no rows"},
        {R"({"total":1,"rows":{"name":"a"}})", "holds rows that are no array"},
        {R"({"msg":"ok"})", "holds no data object"},
        {R"({"msg":"ok","data":[{"video":"v"}]})", "holds no data object"},
        {R"({"total":1,"rows":[],"msg":"ok","data":null})", "holds no data object"},
        {R"({"total":1,"rows":[]})", nullptr},
        {R"({"msg":"ok","data":{"video":"v"}})", nullptr},
    };
    // Built from the server's address at run time, because its port is chosen anew for each
    // server.
    const std::string prefix = "URLRequestExample: the answer of " + server.url("/api/system/yinCourse/list") + " ";
    for (const auto& [answer, why] : cases) {
        SCOPED_TRACE(answer);
        // Clears the lines of the previous case, which carry the same prefix and would be counted
        // again.
        rt::clearTrace();
        run(answer);
        std::vector<std::string> refusals;
        for (const auto& line : testsupport::linesStartingWith(rt::traceLines(), prefix))
            refusals.push_back(line.substr(prefix.size()));
        // Compares the full list, so a reason reported twice fails just like a missing one.
        EXPECT_EQ(refusals, why ? std::vector<std::string>{why} : std::vector<std::string>{});
    }
}

TEST_F(URLRequestExampleTest, SendsOneFormFieldAndLogsAddressFieldsAndRows)
{
    std::shared_ptr<URLRequestExample> req;
    run(R"({"total":1,"rows":[{"name":"第1课","id":11}]})", &req);
    auto seen = server.seen("/api/system/yinCourse/list");
    // An assertion, not an expectation, because the lines below index the first request.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    // Comparing all form fields proves that nothing else is sent; the value is the clock time held
    // in SetUp.
    EXPECT_EQ(seen[0].form, (shelltest::Fields{{"sessionTime", "1767225600123"}}));
    EXPECT_EQ(req->myname, server.url("/api/system/yinCourse/list"));

    const auto& log = rt::traceLines();
    // Searches for a part of a line, so the test fixes what is logged and not the wording around
    // it.
    auto has = [&](const std::string& part) {
        for (const auto& line : log)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(has(server.url("/api/system/yinCourse/list")));
    EXPECT_TRUE(has("sessionTime=1767225600123"));
    EXPECT_TRUE(has("CourseRow name 第1课, id 11"));
}

TEST_F(URLRequestExampleTest, SendFlowerHandsOverTheRowsSoFarWithinTheCall)
{
    server.answer("/api/system/yinCourse/list",
                  R"({"total":2,"rows":[{"name":"第1课","id":1},{"name":"第2课","id":2}]})");
    auto req = std::make_shared<URLRequestExample>(server.url("/api/system/yinCourse/list"), runtime);
    // A new request starts with type 1 until its holder sets another.
    EXPECT_EQ(req->_type, 1);
    Notices notices;
    notices.watch(*req);

    req->sendFlower(); // before the answer: the empty list, at once
    // The loop has not run since the call, so sendFlower must dispatch its notice before it
    // returns.
    EXPECT_EQ(notices.lines, (std::vector<std::string>{"sendFlower[]"}));

    runtime.runFor(200);
    req->sendFlower();
    req->sendFlower(); // a listener overwrote mydata: the rows are still whole
    // The rows from the answer stay in the request and are handed over again by each sendFlower,
    // neither used up nor doubled. The list notice stands between the calls because the answer
    // arrived there.
    EXPECT_EQ(notices.lines,
              (std::vector<std::string>{"sendFlower[]", "Firstletter_swf[C(第1课,1) C(第2课,2)]",
                                        "sendFlower[C(第1课,1) C(第2课,2)]", "sendFlower[C(第1课,1) C(第2课,2)]"}));
}

TEST_F(URLRequestExampleTest, ServesExactlyOneCall)
{
    server.answer("/api/system/yinCourse/list", R"({"total":1,"rows":[]})");
    auto req = std::make_shared<URLRequestExample>(server.url("/api/system/yinCourse/list"), runtime);
    runtime.runFor(200); // nobody listens yet: the notice reaches no one
    Notices late;
    // The answer was delivered in the run above, with no listener attached. Notices are not stored
    // for latecomers, so listeners have to be attached right after construction.
    late.watch(*req);
    runtime.runFor(200);
    EXPECT_TRUE(late.lines.empty()); // nothing is read or sent again
    // Counts requests on all paths, so a repeat to another address would show too.
    EXPECT_EQ(server.seen().size(), 1u);
}

TEST_F(URLRequestExampleTest, EmptyAddressSendsNothing)
{
    auto req = std::make_shared<URLRequestExample>("", runtime);
    Notices notices;
    notices.watch(*req);
    runtime.runFor(200);
    EXPECT_TRUE(server.seen().empty());
    // No call also means no failed call: an error notice would show in these lines.
    EXPECT_TRUE(notices.lines.empty());
    // Handing over the rows does not depend on a call having been made; the list is just empty.
    req->sendFlower();
    EXPECT_EQ(notices.lines, (std::vector<std::string>{"sendFlower[]"}));
}

TEST_F(URLRequestExampleTest, FailedCallSendsTheErrorNoticeAndNoRows)
{
    // Nothing listens at this address, so the connection itself fails and there is no answer to
    // read.
    auto req = std::make_shared<URLRequestExample>(shelltest::deadUrl("/api/system/yinCourse/list"), runtime);
    Notices notices;
    notices.watch(*req);
    runtime.runFor(200);
    EXPECT_EQ(notices.lines, (std::vector<std::string>{"ioError"}));
    // After a failure the request can still be asked for its rows and answers with the empty list.
    req->sendFlower();
    EXPECT_EQ(notices.lines.back(), "sendFlower[]");
}

TEST_F(URLRequestExampleTest, AServerThatDropsTheConnectionSeesTheCallOnceAndTheErrorIsReported)
{
    testsupport::CloseAfterRead dropping;
    std::vector<std::vector<std::string>> notices;
    // Two calls to the same server are needed, because it treats its first and second request
    // differently.
    for (const char* path : {"/api/system/yinCourse/list", "/api/system/letter/list/107"}) {
        rt::clearTrace();
        auto req = std::make_shared<URLRequestExample>(dropping.url(path), runtime);
        Notices n;
        n.watch(*req);
        runtime.runFor(200);
        notices.push_back(n.lines);
    }
    // The first call is answered (with no JSON); the second is read and dropped unanswered.
    EXPECT_EQ(notices, (std::vector<std::vector<std::string>>{{}, {"ioError"}}));
    // Each path arrives once. A client that silently repeated the dropped POST would show a second
    // arrival here.
    EXPECT_EQ(dropping.arrivals(),
              (std::vector<std::string>{"POST /api/system/yinCourse/list", "POST /api/system/letter/list/107"}));
    const std::string failure = "URLRequestExample: " + dropping.url("/api/system/letter/list/107") + ": ioError: ";
    // Tests that the last line starts with the expected text; the detail after "ioError: " depends
    // on the system and is left open.
    EXPECT_EQ(rt::traceLines().back().rfind(failure, 0), 0u) << rt::traceLines().back();
}

TEST_F(URLRequestExampleTest, ListenerMayDropTheRequestWhileItSends)
{
    // The lesson player replaces its request when an answer arrives; the old one must not be
    // touched after its holder let it go.
    server.answer("/api/system/yinCourse/list",
                  R"({"total":1,"rows":[{"name":"a","id":1}],"msg":"ok","data":{"video":"v"}})");
    // Stands for a listener that owns the request and lets it go from inside its own notice.
    struct Holder : rt::Trackable {
        std::shared_ptr<URLRequestExample> req;
        int notices = 0;
        void onList(CustomEvent&)
        {
            ++notices;
            // Drops the holder's reference while the request is still in its own dispatch. The
            // answer also carries an item, so the request has work left at this moment: it has to
            // keep itself alive until the dispatch returns, or it would go on with freed memory.
            req.reset();
        }
    } holder;
    holder.req = std::make_shared<URLRequestExample>(server.url("/api/system/yinCourse/list"), runtime);
    holder.req->addEventListener(CustomEvent::FIRSTLETTER_SWF, &holder, &Holder::onList);
    runtime.runFor(200);
    // The list notice came through once, and the run ended normally although its request had been
    // dropped.
    EXPECT_EQ(holder.notices, 1);
    EXPECT_FALSE(holder.req);
}

TEST_F(URLRequestExampleTest, TheEndComesOnceAndLastWhateverCameOfTheCall)
{
    // Writes the end into the same list as the recorded notices, so their relative order can be
    // compared.
    struct Ends : rt::Trackable {
        Notices notices;
        void onEnd(rt::Event& e) { notices.lines.push_back(e.type); }
    };
    // The end follows unreadable answers and empty lists too. A holder can therefore wait for it
    // alone to learn that nothing more will come, whether or not rows arrived.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {R"({"total":1,"rows":[{"name":"a","id":1}]})", {"Firstletter_swf[C(a,1)]", "requestEnded"}},
        {R"({"total":1,"rows":[],"msg":"ok","data":{"video":"v"}})",
         {"Firstletter_swf[]", "sendCar[S(v)]", "requestEnded"}},
        {"<html>", {"requestEnded"}},
        {R"({"total":0})", {"requestEnded"}},
    };
    for (const auto& [answer, notices] : cases) {
        SCOPED_TRACE(answer);
        server.answer("/api/system/yinCourse/list", answer);
        auto req = std::make_shared<URLRequestExample>(server.url("/api/system/yinCourse/list"), runtime);
        Ends ends;
        ends.notices.watch(*req);
        req->addEventListener(URLRequestExample::ENDED, &ends, &Ends::onEnd);
        // The call cannot be over before the loop has run, even if the server has already
        // answered.
        EXPECT_FALSE(req->ended());
        runtime.runFor(200);
        EXPECT_TRUE(req->ended());
        // The exact list shows that the end comes once and after the last row notice.
        EXPECT_EQ(ends.notices.lines, notices);
    }
    // A call that fails on the way ends after its error notice.
    auto failed = std::make_shared<URLRequestExample>(shelltest::deadUrl("/api/system/yinCourse/list"), runtime);
    Ends ends;
    ends.notices.watch(*failed);
    failed->addEventListener(URLRequestExample::ENDED, &ends, &Ends::onEnd);
    runtime.runFor(200);
    EXPECT_TRUE(failed->ended());
    // A holder that cleans up at the end has already seen the error by then, so the order matters
    // here as well.
    EXPECT_EQ(ends.notices.lines, (std::vector<std::string>{"ioError", "requestEnded"}));
}
