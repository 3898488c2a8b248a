#pragma once
// A small app package made in code: the root symbol with every named instance the shell lays
// out, shows, hides or rewinds, and the settings panel's symbol. Lesson buttons and menu buttons
// carry a drawn box so that taps find them; everything else is empty art.

#include "runtime/scene/Clip.h"
#include "runtime/scene/Graphics.h"
#include "support/TimelineParts.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace shelltest {

using Maker = std::function<rt::DisplayObjectPtr()>;

using Part = testsupport::TimelinePart;
using testsupport::timelineOf;

inline Maker clip(int frames = 1, std::vector<Part> parts = {})
{
    auto tl = timelineOf(frames, parts);
    return [tl] {
        auto c = std::make_shared<rt::Clip>(tl);
        c->start();
        return c;
    };
}

inline Maker box(double w, double h)
{
    return [w, h] {
        auto s = std::make_shared<rt::Shape>();
        s->addRect({0, 0, w, h}, 0xFF3366CC);
        return s;
    };
}

inline Maker text()
{
    return [] { return std::make_shared<rt::TextField>(); };
}

// A clip whose drawn box takes taps.
inline Maker button(std::vector<Part> parts = {})
{
    parts.insert(parts.begin(), Part{"art", box(120, 120)});
    return clip(1, std::move(parts));
}

struct AppPackageOptions {
    int coverPart3Frames = 40; // mc_activate.btn3
    int coverPart2Frames = 60; // mc_activate.btn2
};

inline std::shared_ptr<const rt::Timeline> appRoot(AppPackageOptions o = {})
{
    std::vector<Part> parts;
    parts.push_back({"bj_mc", clip()});
    for (int n = 1; n <= 24; ++n)
        parts.push_back({"a" + std::to_string(n), clip(1, {{"mc_aureole_A", clip(1, {{"art", box(120, 120)}})},
                                                           {"mc_aureole_g", clip(1, {{"art", box(120, 120)}})},
                                                           {"mc_aureole", clip(12)}})});
    parts.push_back({"bj_mc_Mc", clip()});
    parts.push_back({"mc_Logo", clip()});
    parts.push_back({"btn_2", button()});
    parts.push_back({"btn_3", button()});
    parts.push_back({"mc_reminder", clip(1, {{"map", clip()}, {"btn", button()}})});
    parts.push_back({"mc_win", clip(1, {{"mc", clip()}, {"Exitpromptbox", clip()}, {"Linkendbounces", clip()}})});
    parts.push_back({"btn_mc_tempo", clip(1, {{"Progressbar", clip(100)}, {"mc", clip(20)}})});
    parts.push_back({"btn_return", button()});
    parts.push_back({"btn_continue", button()});
    parts.push_back({"mc_update", clip(1, {{"btn", button()}})});
    parts.push_back(
        {"mc_activate",
         clip(1, {{"btn1", clip()}, {"btn3", clip(o.coverPart3Frames)}, {"btn2", clip(o.coverPart2Frames)}})});
    std::vector<Part> login;
    for (int i = 1; i <= 9; ++i)
        login.push_back({"btn_" + std::to_string(i), clip()});
    login.push_back({"btn_tourist", clip()});
    login.push_back({"bj", clip()});
    parts.push_back({"btn_register", clip(1, login)});
    return timelineOf(1, parts);
}

inline std::shared_ptr<const rt::Timeline> settingsPanelArt()
{
    std::vector<Part> message{
        {"name_text", text()}, {"star_text", text()}, {"head_portrait", clip()}, {"btn", button()}};
    for (const char* b : {"btn_nan", "btn_nv", "btn_xiao", "btn_zhong", "btn_da", "btn_first_grade"})
        message.push_back({b, clip(1, {{"a", clip()}})});
    auto tl = timelineOf(1, {{"map", clip()},
                             {"User_Settings", clip(1, {{"btn1", button()}, {"btn2", button()}})},
                             {"Message", clip(1, message)},
                             {"close", button()}});
    return tl;
}

} // namespace shelltest
