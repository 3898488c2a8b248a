/*
 * Drives the settings panel from its menu through one profile read to the save that closes it. A
 * click on btn1 swaps the menu for the editor and posts the user id; the answer passes
 * readProfile, which rejects unusable ones, and fillProfile, which fills the fields and only then
 * connects the save and choice buttons. The picks live in _xing and _bang until btn_function sends
 * them. init_User has to run before that first click, since both requests carry the id it stores.
 */
#include "shell/McUserSettings.h"

#include "activity/CustomEvent.h"
#include "runtime/base/JsonAnswer.h"
#include "runtime/base/Secrets.h"
#include "runtime/base/Trace.h"
#include "runtime/render/ImageCodec.h"
#include "runtime/scene/Graphics.h"
#include "runtime/scene/Runtime.h"
#include "shell/AppSettings.h"
#include "shell/RecordText.h"

#include <nlohmann/json.hpp>

namespace {

// A button's index in these two arrays is the value that is saved: btn_nv stands at 1, so picking
// it sends sex 1. Reordering the names changes what the server receives.
const char* const kSexButtons[] = {"btn_nan", "btn_nv"};
const char* const kGradeButtons[] = {"btn_xiao", "btn_zhong", "btn_da", "btn_first_grade"};

// 0..maxValue from a number or a text holding just that number; empty for anything else.
std::optional<int> choiceValue(const nlohmann::json& data, const char* key, int maxValue)
{
    // With maxValue 3, the number 2, the number 2.0 and the text "2" all give 2, while "02", 1.5,
    // 4, true and null give empty.
    auto it = data.find(key);
    if (it == data.end())
        return std::nullopt;
    for (int v = 0; v <= maxValue; ++v) {
        if (it->is_number() && it->get<double>() == v)
            return v;
        if (it->is_string() && it->get<std::string>() == std::to_string(v))
            return v;
    }
    return std::nullopt;
}

} // namespace

std::shared_ptr<McUserSettings> McUserSettings::create(const rt::Clip& art, rt::Runtime& runtime,
                                                       const AppSettings& settings)
{
    return create(art.timeline(), runtime, settings);
}

std::shared_ptr<McUserSettings> McUserSettings::create(std::shared_ptr<const rt::Timeline> art, rt::Runtime& runtime,
                                                       const AppSettings& settings)
{
    // Tested before the constructor hands the art on to the Clip base. The move below leaves this
    // pointer empty, so later code cannot use it.
    if (!art) {
        rt::trace("McUserSettings: the settings panel has no art");
        return nullptr;
    }
    auto panel = std::make_shared<McUserSettings>(std::move(art), runtime, settings);
    panel->start();
    panel->setUp();
    return panel;
}

// The runtime is held by reference and must outlive the panel; the server address is copied, so
// the settings need not.
McUserSettings::McUserSettings(std::shared_ptr<const rt::Timeline> art, rt::Runtime& runtime,
                               const AppSettings& settings)
    : rt::Clip(std::move(art)), runtime_(runtime), serverUrl_(settings.serverUrl)
{
}

// Looked up afresh at each call, and empty when the art has no such container, so callers test the
// result.
std::shared_ptr<rt::DisplayObjectContainer> McUserSettings::message() const
{
    return rt::childAs<rt::DisplayObjectContainer>(*this, "Message");
}

void McUserSettings::setUp()
{
    setName(SYMBOL);
    auto msg = message();
    if (msg)
        msg->setVisible(false);
    // No index equals -1, so no tick shows, while 0 stays the value to save until an answer or a
    // click picks another.
    showTick(kSexButtons, 2, -1);
    showTick(kGradeButtons, 4, -1);
    _xing = 0;
    _bang = 0;
}

// Shows the tick at index chosen and hides the rest of the group, so at most one is visible. For
// btn_nan the path is "btn_nan.a"; a tick the art lacks is skipped.
void McUserSettings::showTick(const char* const* group, int count, int chosen)
{
    auto msg = message();
    if (!msg)
        return;
    for (int i = 0; i < count; ++i)
        if (auto tick = msg->childByPath(std::string(group[i]) + ".a"))
            tick->setVisible(i == chosen);
}

void McUserSettings::init_User(const std::string& unionid)
{
    _unionid = unionid;
    if (auto btn1 = childByPath("User_Settings.btn1"))
        btn1->addEventListener(rt::PointerEvent::CLICK, this, &McUserSettings::onClick_btn1);
}

void McUserSettings::onClick_btn1(rt::PointerEvent&)
{
    if (query_)
        return; // the editor is open already; one read per panel
    // The editor replaces the menu at once, before the profile has arrived.
    if (auto menu = childByPath("User_Settings"))
        menu->setVisible(false);
    if (auto msg = message())
        msg->setVisible(true);
    query_ = rt::HttpClient::of(runtime_).post(serverUrl_ + QUERY_PATH, {{"unionid", _unionid}});
    query_->addEventListener(rt::Event::COMPLETE, this, &McUserSettings::loader_CompleteHandler);
    query_->addEventListener(rt::Event::IO_ERROR, this, &McUserSettings::onRequestError);
    query_->addEventListener(rt::Event::SECURITY_ERROR, this, &McUserSettings::onRequestError);
}

// Serves both the profile read and the save. It leaves the panel open and returned_ untouched, so
// after a failed save the button can send again.
void McUserSettings::onRequestError(rt::ErrorEvent& e)
{
    rt::trace("McUserSettings: " + e.type + ": " + rt::clip(e.text));
}

void McUserSettings::loader_CompleteHandler(rt::Event&)
{
    if (query_)
        readProfile(query_->text());
}

void McUserSettings::readProfile(const std::string& text)
{
    const nlohmann::json answer = rt::parseAnswer(text);
    if (answer.is_discarded()) {
        rt::trace("McUserSettings: the profile answer is not JSON");
        return;
    }
    auto data = answer.is_object() ? answer.find("data") : answer.end();
    // The object test comes first, so data is dereferenced only when it points into a real object.
    if (!answer.is_object() || data == answer.end() || !data->is_object()) {
        rt::trace("McUserSettings: the profile answer holds no data");
        return;
    }
    auto name = record::memberText(*data, "name");
    // Indexing a const JSON object needs the key to exist, so the null test comes last, after a
    // name text has been found.
    if (!name || name->empty() || (*data)["name"].is_null()) {
        rt::trace("McUserSettings: the profile answer holds no name");
        return;
    }
    fillProfile(*data);
}

// Expects data to be an object with a name, which readProfile has checked; the name is indexed
// below without a test of its own.
void McUserSettings::fillProfile(const nlohmann::json& data)
{
    auto msg = message();
    if (!msg)
        return;
    if (auto stars = rt::childAs<rt::TextField>(*msg, "star_text");
        stars && data.contains("gold") && !data["gold"].is_null())
        stars->setText(record::jsonToText(data["gold"]));
    if (auto nameText = rt::childAs<rt::TextField>(*msg, "name_text"))
        nameText->setText(record::jsonToText(data["name"]));

    // A sex of "1" sets _xing to 1 and ticks btn_nv; a sex of 2 is out of range and leaves both
    // value and ticks as they were.
    if (auto sex = choiceValue(data, "sex", 1)) {
        _xing = *sex;
        showTick(kSexButtons, 2, *sex);
    }
    if (auto grade = choiceValue(data, "grade", 3)) {
        _bang = *grade;
        showTick(kGradeButtons, 4, *grade);
    }

    // The avatar address comes from the server; only web addresses are fetched.
    if (auto head = record::memberText(data, "head"); head && data["head"].is_string()) {
        if (rt::isWebUrl(*head))
            loadAvatar(*head);
        else if (!head->empty())
            rt::trace("McUserSettings: the avatar address is not an http: or https: address");
    }

    if (auto save = msg->getChildByName("btn"))
        save->addEventListener(rt::PointerEvent::CLICK, this, &McUserSettings::btn_function);
    for (const char* const* group : {kSexButtons, kGradeButtons}) {
        // The loop sees only a pointer to the first name, so the array's length is recovered by
        // comparing addresses.
        const int count = group == kSexButtons ? 2 : 4;
        for (int i = 0; i < count; ++i)
            if (auto button = msg->getChildByName(group[i]))
                button->addEventListener(rt::PointerEvent::CLICK, this, &McUserSettings::onClick_pick);
    }
    profileShown_ = true;
}

void McUserSettings::onClick_pick(rt::PointerEvent& e)
{
    const std::string name = rt::nameOf(e);
    // The two groups share no name, so a click changes one value at most: btn_da sits at index 2,
    // which sets _bang to 2 and moves the grade tick there.
    for (int i = 0; i < 2; ++i)
        if (name == kSexButtons[i]) {
            _xing = i;
            showTick(kSexButtons, 2, i);
        }
    for (int i = 0; i < 4; ++i)
        if (name == kGradeButtons[i]) {
            _bang = i;
            showTick(kGradeButtons, 4, i);
        }
}

void McUserSettings::btn_function(rt::PointerEvent&)
{
    // Taken from the field at the moment of the click; it stays empty if the art has no such
    // field.
    std::string name;
    if (auto msg = message())
        if (auto nameText = rt::childAs<rt::TextField>(*msg, "name_text"))
            name = nameText->text();
    // Each value is one form field; encodeForm keeps a name holding & or = in one piece.
    auto save = rt::HttpClient::of(runtime_).post(
        serverUrl_ + EDIT_PATH,
        {{"unionid", _unionid}, {"name", name}, {"sex", std::to_string(_xing)}, {"grade", std::to_string(_bang)}});
    save->addEventListener(rt::Event::COMPLETE, this, &McUserSettings::loader_CompleteHandlerS);
    save->addEventListener(rt::Event::IO_ERROR, this, &McUserSettings::onRequestError);
    save->addEventListener(rt::Event::SECURITY_ERROR, this, &McUserSettings::onRequestError);
}

void McUserSettings::loader_CompleteHandlerS(rt::Event&)
{
    // The panel closes at its first completed save; a later completion has nothing to close.
    if (returned_)
        return;
    // Set before the dispatch so that a second completion arriving later stops at the test above.
    returned_ = true;
    CustomEvent done(CustomEvent::RETURNS);
    done.setMydata(std::string("返回"));
    // Main reacts by removing the panel and dropping its pointer to it, so this stays the last
    // step and no member is touched afterwards.
    dispatchEvent(done);
}

void McUserSettings::loadAvatar(const std::string& url)
{
    avatar_ = rt::HttpClient::of(runtime_).download(url);
    avatar_->addEventListener(rt::Event::COMPLETE, this, &McUserSettings::onAvatarLoaded);
    avatar_->addEventListener(rt::Event::IO_ERROR, this, &McUserSettings::onAvatarError);
    avatar_->addEventListener(rt::Event::SECURITY_ERROR, this, &McUserSettings::onAvatarError);
}

void McUserSettings::onAvatarError(rt::ErrorEvent& e)
{
    rt::trace("McUserSettings: the avatar did not load: " + rt::clip(e.text));
}

void McUserSettings::onAvatarLoaded(rt::Event& e)
{
    auto* request = dynamic_cast<rt::HttpRequest*>(e.target);
    if (!request)
        return;
    // A reference into the request, not a copy; the decoder reads straight from it.
    const std::string& bytes = request->bytes();
    // WeChat serves its avatars as JPEG, other hosts often as PNG.
    auto image = rt::decodeImage({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    if (!image) {
        rt::trace("McUserSettings: the avatar is no PNG or JPEG image, or it is damaged");
        return;
    }
    auto frame = childByPath("Message.head_portrait");
    auto picture = std::make_shared<rt::Bitmap>(std::make_shared<const rt::ImageData>(std::move(*image)));
    picture->setName("avatar");
    // Added to the panel itself and not to Message, so hiding Message would not hide the picture.
    // Without a frame it stays at its own size and default place.
    addChild(picture);
    // Over the frame: its place and size as they stand in Message, which sits at the origin.
    if (frame) {
        picture->setX(frame->x());
        picture->setY(frame->y());
        // An empty picture has nothing to stretch and is only placed. Otherwise the frame's size
        // wins over the proportions: 200 by 100 over an 80 by 80 frame becomes 80 by 80.
        if (picture->width() > 0 && picture->height() > 0) {
            picture->setWidth(frame->width());
            picture->setHeight(frame->height());
        }
    }
}
