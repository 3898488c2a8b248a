#pragma once
// Puts a learner's progress on the development server before a session: registers the guest and
// records both games of the first lessons, so the server's record names the lesson reached.

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace scenario {

// The guest of the build's default settings.
inline const char* kGuestUnionid = "10000000001";

// Records both games of lessons 1 to reached - 1; the server's record becomes `reached`.
inline bool seedRecord(const std::string& address, const std::string& courseDir, int reached)
{
    httplib::Client client(address);
    auto reg = client.Post("/api/system/appUser/add", httplib::Params{{"openId", "10000001"},
                                                                      {"head", "http://127.0.0.1/guest.png"},
                                                                      {"name", "游客"},
                                                                      {"area", "北京-北京"},
                                                                      {"unionid", kGuestUnionid}});
    if (!reg || reg->status != 200)
        return false;
    std::ifstream in(courseDir + "/course.json");
    const auto course = nlohmann::json::parse(in, nullptr, false);
    if (course.is_discarded())
        return false;
    for (int lesson = 1; lesson < reached && lesson <= 24; ++lesson) {
        const std::string key = course["lessons"][lesson - 1]["key"];
        for (const char* mode : {"1", "2"}) {
            auto r = client.Post("/api/system/studyRecord/add", httplib::Params{{"unionid", kGuestUnionid},
                                                                                {"courseId", key},
                                                                                {"type", "0"},
                                                                                {"num", "3"},
                                                                                {"mode", mode}});
            if (!r || r->status != 200)
                return false;
        }
    }
    return true;
}

} // namespace scenario
