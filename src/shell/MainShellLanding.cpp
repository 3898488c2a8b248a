// The landing answer of a login: the result code, the version check against the app's own
// version, the map opened for a signed-in user, and the update prompt with its link.

#include "shell/MainShell.h"

#include "activity/CustomEvent.h"
#include "runtime/base/Secrets.h"
#include "runtime/base/Trace.h"
#include "runtime/net/Http.h"
#include "runtime/scene/Clip.h"
#include "runtime/scene/Runtime.h"
#include "shell/CourseMapControls.h"
#include "shell/Girl.h"
#include "shell/Main.h"
#include "shell/RecordText.h"
#include "shell/ScreenLayout.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace {

void log(const MainFields& f, const std::string& line)
{
    if (f._girl)
        f._girl->replay(line);
    else
        rt::trace(line);
}

bool listedManufacturer(const std::string& m)
{
    for (const char* name : {"iOS", "Android", "Windows"})
        if (m.find(name) != std::string::npos)
            return true;
    return false;
}

} // namespace

std::optional<std::string> MainShell::versionOf(const nlohmann::json& answer)
{
    if (!answer.is_object())
        return std::nullopt;
    auto version = answer.find("version");
    if (version == answer.end())
        return std::nullopt;
    return record::memberText(*version, "version");
}

void MainShell::hand_complete(CustomEvent& e)
{
    MainFields& f = main_.fields();
    const auto* answer = e.data<nlohmann::json>();
    if (!answer) {
        log(f, "landing: the answer is not JSON");
        return;
    }

    if (!answer->is_object())
        log(f, "landing: the answer is no object");

    // 1, 2. Every answer hides the login screen and marks that one has come.
    if (auto login = main_.getChildByName("btn_register"))
        login->setVisible(false);
    const auto code = record::memberText(*answer, "code");
    f.Mc_obj = code.value_or(std::string());

    // 3. The version, as text, against ours, character for character. An answer that names no
    //    version counts as naming another one.
    const auto version = versionOf(*answer);
    if (!version && answer->is_object())
        log(f, "landing: the answer names no version");
    if (!version || *version != APP_VERSION) {
        const auto versionObject = answer->is_object() ? answer->find("version") : answer->end();
        version_versionUrl = versionObject != answer->end() ? record::memberText(*versionObject, "versionUrl")
                                                            : std::nullopt;
        if (!listedManufacturer(main_.runtime().device().manufacturer()))
            return;
        if (auto prompt = rt::childAs<rt::DisplayObjectContainer>(main_, "mc_update")) {
            prompt->setVisible(true);
            if (auto btn = prompt->getChildByName("btn"))
                btn->addEventListener(rt::PointerEvent::CLICK, this, &MainShell::clmc_update);
        }
        return;
    }

    // 4.
    if (code == "500") {
        if (auto login = main_.getChildByName("btn_register"))
            login->setVisible(true);
        if (auto cover = main_.getChildByName("mc_activate"))
            cover->setVisible(false);
        return;
    }
    if (code != "1" && code != "0") {
        log(f, "landing: the answer's code is none of 0, 1 and 500");
        return;
    }

    // 5. Signed in. A record without its user or lesson reads as unset: nothing is lit and the
    //    map opens all the same.
    const auto lastRecord = answer->find("lastRecord");
    const nlohmann::json none;
    const nlohmann::json& rec = lastRecord != answer->end() ? *lastRecord : none;
    f.WXunionid = record::memberText(rec, "unionid");
    f.lastRecord_courseId = record::memberText(rec, "times");
    if (!rec.is_object())
        log(f, "landing: the answer holds no lastRecord");

    highlight_course(f.lastRecord_courseId);
    if (auto cover = main_.getChildByName("mc_activate"))
        cover->setVisible(true);
    coursemap::setButtonsTakeInput(main_, true);
    // The buttons take taps again, so they get their click handler back too: a lesson left by an
    // account switch took it away, and no layout pass has run since to attach it again.
    attachLessonClicks();
    setSwiping(true);
    StartHandler();
    watchCoverParts();
}

std::optional<std::string> MainShell::updateAddress(const std::optional<std::string>& versionUrl, long long nowMs)
{
    // The download page comes from the server: it is opened only as a web address.
    if (!versionUrl || !rt::isWebUrl(*versionUrl))
        return std::nullopt;
    std::string base = *versionUrl;
    std::string fragment;
    if (auto hash = base.find('#'); hash != std::string::npos) {
        fragment = base.substr(hash);
        base.erase(hash);
    }
    const char joiner = base.find('?') == std::string::npos ? '?' : '&';
    return base + joiner +
           rt::encodeForm({{"exampleSessionId", std::to_string(nowMs)}, {"exampleUserLabel", "Your Name"}}) + fragment;
}

void MainShell::clmc_update(rt::PointerEvent&)
{
    const auto address = updateAddress(version_versionUrl, main_.runtime().clock().epochMs());
    if (address) {
        // Whatever the browser does with it, the app ends next.
        try {
            main_.runtime().device().openURL(*address);
        } catch (const std::exception& ex) {
            log(main_.fields(), std::string("update: the browser did not open: ") + rt::clip(ex.what()));
        }
    } else
        log(main_.fields(), "update: the download page is not an http: or https: address");
    applicationExit();
}
