/*
 * Posts one request on construction and turns its JSON answer into rows that listeners receive
 * through events. The transfer ends in one of three handlers; on success the text passes a list
 * test and then an item test, both adding to rows_. Each handler closes with ENDED, unless a
 * listener has destroyed the object first. Because that can happen during any dispatch, a life
 * token is checked before members are used again.
 */
#include "shell/URLRequestExample.h"

#include "activity/CustomEvent.h"
#include "runtime/base/JsonAnswer.h"
#include "runtime/base/Secrets.h"
#include "runtime/base/Trace.h"
#include "runtime/scene/Runtime.h"
#include "shell/RecordText.h"

#include <nlohmann/json.hpp>

namespace {

// A value counts as set when it is present and neither false, null, the number 0 nor the empty
// text. A text holding "0" is set; so is any object or array.
bool isSet(const nlohmann::json& object, const char* key)
{
    if (!object.is_object())
        return false;
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return false;
    if (it->is_boolean())
        return it->get<bool>();
    if (it->is_number())
        return it->get<double>() != 0;
    if (it->is_string())
        return !it->get_ref<const std::string&>().empty();
    return true;
}

// The value as the JSON gave it; null when absent.
nlohmann::json valueOf(const nlohmann::json& object, const char* key)
{
    if (!object.is_object())
        return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nlohmann::json(nullptr) : *it;
}

// A value of a row as the log shows it.
std::string shown(const nlohmann::json& value) { return rt::clip(record::jsonToText(value)); }

std::string describe(const ContentRow& row)
{
    struct Describe {
        std::string operator()(const CourseRow& r) const
        {
            return "CourseRow name " + shown(r.name) + ", id " + shown(r.id);
        }
        std::string operator()(const LetterRow& r) const
        {
            return "LetterRow letterName " + shown(r.letterName) + ", letterVideo " + shown(r.letterVideo);
        }
        std::string operator()(const WriteRow& r) const
        {
            return "WriteRow courseName " + shown(r.courseName) + ", writeVideo " + shown(r.writeVideo);
        }
        std::string operator()(const StoryItem& r) const
        {
            return "StoryItem name " + shown(r.name) + ", video " + shown(r.video);
        }
        std::string operator()(const FileItem& r) const { return "FileItem file " + shown(r.file); }
    };
    // The visitor has one overload for each row type, so a type added to ContentRow without one
    // here does not compile.
    return std::visit(Describe{}, row);
}

} // namespace

URLRequestExample::URLRequestExample(const std::string& url, rt::Runtime& runtime) : myname(url)
{
    // With an empty address request_ stays null and no handler is attached, so ENDED is not sent
    // and ended() stays false.
    if (url.empty())
        return;
    const std::string sessionTime = std::to_string(runtime.clock().epochMs());
    rt::trace("URLRequestExample: " + rt::clip(url));
    rt::trace("URLRequestExample: sessionTime=" + sessionTime);
    request_ = rt::HttpClient::of(runtime).post(url, {{"sessionTime", sessionTime}});
    request_->addEventListener(rt::Event::COMPLETE, this, &URLRequestExample::loader_CompleteHandler);
    request_->addEventListener(rt::Event::IO_ERROR, this, &URLRequestExample::ioErrorHandler);
    request_->addEventListener(rt::Event::SECURITY_ERROR, this, &URLRequestExample::securityErrorHandler);
}

URLRequestExample::~URLRequestExample()
{
    if (request_)
        request_->cancel();
}

void URLRequestExample::sendFlower() { send(CustomEvent::SENDFLOWER); }

bool URLRequestExample::send(const char* type)
{
    // The token expires when this object is destroyed. It is a local, so it can still be asked
    // after a listener has deleted the request, when reading a member would be invalid.
    auto alive = lifeToken();
    CustomEvent e(type);
    e.setMydata(rows_); // a copy: later rows never change what a listener received
    dispatchEvent(e);
    return !alive.expired();
}

void URLRequestExample::append(ContentRow row)
{
    rt::trace("URLRequestExample: " + describe(row));
    rows_.push_back(std::move(row));
}

void URLRequestExample::loader_CompleteHandler(rt::Event&)
{
    // A listener may drop the request while it reads; a shared holder keeps it to the end.
    auto self = weak_from_this().lock();
    // The lock above gives null when no shared_ptr owns the request; the token covers that case
    // too.
    auto alive = lifeToken();
    if (request_)
        readAnswer(request_->text());
    // ENDED follows even when readAnswer gave up early, for instance on text that is not JSON.
    if (!alive.expired())
        end();
}

void URLRequestExample::end()
{
    // Set before the dispatch so that a listener of ENDED already sees ended() return true.
    // Nothing touches the object after the dispatch, since the listener may have released it.
    ended_ = true;
    rt::Event notice(ENDED);
    dispatchEvent(notice);
}

void URLRequestExample::ioErrorHandler(rt::ErrorEvent& e)
{
    rt::trace("URLRequestExample: " + rt::clip(myname) + ": " + e.type + ": " + rt::clip(e.text));
    auto self = weak_from_this().lock();
    auto alive = lifeToken();
    // The failure is passed on as a new event sent from this request, so listeners here get
    // IO_ERROR first and ENDED second. A security error is only traced and then ends the call.
    rt::ErrorEvent notice(rt::Event::IO_ERROR, e.text);
    dispatchEvent(notice);
    if (!alive.expired())
        end();
}

void URLRequestExample::securityErrorHandler(rt::ErrorEvent& e)
{
    rt::trace("URLRequestExample: " + rt::clip(myname) + ": " + e.type + ": " + rt::clip(e.text));
    auto self = weak_from_this().lock();
    end();
}

void URLRequestExample::readAnswer(const std::string& text)
{
    const nlohmann::json answer = rt::parseAnswer(text);
    if (answer.is_discarded()) {
        rt::trace("URLRequestExample: the answer of " + rt::clip(myname) + " is not JSON");
        return;
    }
    if (!answer.is_object()) {
        refuse("is no object");
        return;
    }
    // A total of 0 does not count as set, so {"total": 0, "rows": []} without a msg is refused and
    // sends no list event, only ENDED from the caller.
    if (!isSet(answer, "total") && !isSet(answer, "msg")) {
        refuse("is neither a list (total) nor an item (msg)");
        return;
    }
    bool stop = false;
    // The order inside the condition matters: the list event goes out only when listTest says it
    // is due, and a false from send means this object is gone, so not even the item test may run.
    // An answer with both total and msg sends both events, list first.
    if (listTest(answer, &stop) && !send(CustomEvent::FIRSTLETTER_SWF))
        return;
    if (stop)
        return;
    itemTest(answer);
}

void URLRequestExample::refuse(const std::string& what) const
{
    rt::trace("URLRequestExample: the answer of " + rt::clip(myname) + " " + what);
}

// Appends the rows of a list answer; true when "Firstletter_swf" is due. A list whose `rows` is
// missing or null ends the reading (*stop), the item test included.
bool URLRequestExample::listTest(const nlohmann::json& answer, bool* stop)
{
    if (!isSet(answer, "total"))
        return false;
    auto rows = answer.find("rows");
    if (rows == answer.end() || rows->is_null()) {
        refuse("holds no rows");
        *stop = true;
        return false;
    }
    if (!rows->is_array()) {
        // Unlike missing rows, this does not stop the reading: the list event is still sent, with
        // whatever rows_ holds, and the item test follows.
        refuse("holds rows that are no array");
        return true;
    }
    // The three tests are independent, so one row can add up to three records, in this order, and
    // a row with none of the keys adds nothing. An element that is no object is skipped, because
    // isSet is false for it.
    for (const auto& row : *rows) {
        if (isSet(row, "name"))
            append(CourseRow{valueOf(row, "name"), valueOf(row, "id")});
        if (isSet(row, "letterVideo"))
            append(LetterRow{valueOf(row, "letterName"), valueOf(row, "letterVideo")});
        if (isSet(row, "writeVideo"))
            append(WriteRow{valueOf(row, "courseName"), valueOf(row, "writeVideo")});
    }
    return true;
}

void URLRequestExample::itemTest(const nlohmann::json& answer)
{
    if (!isSet(answer, "msg"))
        return;
    auto data = answer.find("data");
    if (data == answer.end() || !data->is_object()) {
        refuse("holds no data object");
        return;
    }
    // The item joins the list rows of the same answer: after three list rows the payload holds
    // four. With a file set, everything collected is dropped and the payload is the file row
    // alone.
    append(StoryItem{valueOf(*data, "courseName"), valueOf(*data, "video")});
    if (isSet(*data, "file")) {
        rows_.clear();
        append(FileItem{valueOf(*data, "file")});
    }
    // The result of send can be ignored because no member is used after it here; the caller checks
    // its own token.
    send(CustomEvent::SENDCAR);
}
