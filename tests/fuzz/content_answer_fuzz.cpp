// Fuzzes the content request's reading of an answer text (course list and every content
// lookup): the text becomes rows and notices, or a debug line; nothing may crash, hang or leak.
// Each row handed out is also turned into text, as the lesson player logs it.

#include "activity/CustomEvent.h"
#include "runtime/base/Trace.h"
#include "runtime/scene/Runtime.h"
#include "shell/RecordText.h"
#include "shell/URLRequestExample.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

class Reader : public rt::Trackable {
public:
    void watch(URLRequestExample& req)
    {
        for (const char* type : {CustomEvent::FIRSTLETTER_SWF, CustomEvent::SENDCAR})
            req.addEventListener(type, this, &Reader::onRows);
    }
    void onRows(CustomEvent& e)
    {
        const auto* rows = e.data<ContentRows>();
        if (!rows)
            return;
        struct Text {
            std::string operator()(const CourseRow& r) const
            {
                return record::jsonToText(r.name) + record::jsonToText(r.id);
            }
            std::string operator()(const LetterRow& r) const { return record::jsonToText(r.letterVideo); }
            std::string operator()(const WriteRow& r) const { return record::jsonToText(r.writeVideo); }
            std::string operator()(const StoryItem& r) const { return record::jsonToText(r.video); }
            std::string operator()(const FileItem& r) const { return record::jsonToText(r.file); }
        };
        for (const auto& row : *rows)
            length += std::visit(Text{}, row).size();
    }
    std::size_t length = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static rt::Runtime runtime;
    rt::clearTrace();
    auto req = std::make_shared<URLRequestExample>(std::string(), runtime);
    Reader reader;
    reader.watch(*req);
    req->readAnswer(std::string(reinterpret_cast<const char*>(data), size));
    req->sendFlower();
    return 0;
}
