// The settings panel: profile read, choices and ticks, the save and its one "returns".

#include "shell/McUserSettings.h"

#include "RecordingServer.h"
#include "activity/CustomEvent.h"
#include "runtime/base/Trace.h"
#include "runtime/render/PngCodec.h"
#include "runtime/scene/Graphics.h"
#include "runtime/scene/Runtime.h"
#include "shell/AppSettings.h"
#include "support/DeepJson.h"
#include "support/JpegBytes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using shelltest::Fields;

namespace {

// Each test builds a McUserSettings on art made in code, sets what a loopback server will answer,
// and sends clicks straight to the panel's children. Answers arrive only while runFor moves the
// runtime on, so a test runs it between a click and the check of its result. The server's record
// of requests shows what was posted, and the trace shows what the panel refused. Both slashes at
// the start of this path belong to the key under which saves are answered and found.
const char* kEditPath = "//api/system/userInfo/edit";
const char* kQueryPath = "/api/system/userInfo/queryUserInfo";
// The first two are the sex group and the last four the grade group. A choice's place in its group
// is the value saved for it: btn_nv is sex 1, btn_da is grade 2. ticks() lists names in this
// order, so expected strings must follow it.
const char* kChoices[] = {"btn_nan", "btn_nv", "btn_xiao", "btn_zhong", "btn_da", "btn_first_grade"};

// Hands the same object back, so that naming can be nested inside addChild.
rt::DisplayObjectPtr named(rt::DisplayObjectPtr o, const std::string& name)
{
    o->setName(name);
    return o;
}

// The tick is a child named "a", the name ticked() looks up; buttons that are no choice are built
// without one.
std::shared_ptr<rt::DisplayObjectContainer> button(const std::string& name, bool withTick)
{
    auto b = std::make_shared<rt::DisplayObjectContainer>();
    b->setName(name);
    if (withTick)
        b->addChild(named(std::make_shared<rt::Shape>(), "a"));
    return b;
}

// The panel's art as the app package lays it out, built in code.
std::shared_ptr<const rt::Timeline> panelArt()
{
    auto timeline = std::make_shared<rt::Timeline>();
    auto add = [&](const std::string& name, std::function<rt::DisplayObjectPtr()> make) {
        rt::TimelineChild c;
        c.name = name;
        c.symbol = name;
        c.keyframes = {rt::Keyframe{1, {}, false}};
        // Both captures are copies, because the timeline keeps this function after panelArt has
        // returned. Each call builds new objects, so panels made from separate runs share no art.
        c.make = [make, name] { return named(make(), name); };
        timeline->children.push_back(std::move(c));
    };
    add("map", [] { return std::make_shared<rt::Shape>(); });
    add("User_Settings", [] {
        auto menu = std::make_shared<rt::DisplayObjectContainer>();
        menu->addChild(button("btn1", false));
        menu->addChild(button("btn2", false));
        return menu;
    });
    add("Message", [] {
        auto msg = std::make_shared<rt::DisplayObjectContainer>();
        auto name = std::make_shared<rt::TextField>();
        // Placeholder text: finding it still there is how a test knows that no profile was written
        // into the art.
        name->setText("名字");
        msg->addChild(named(name, "name_text"));
        auto stars = std::make_shared<rt::TextField>();
        stars->setText("0");
        msg->addChild(named(stars, "star_text"));
        auto frame = std::make_shared<rt::Shape>();
        // The frame's size and its offset below are the numbers the avatar tests expect of the
        // picture laid over it.
        frame->addRect({0, 0, 120, 120}, 0xFFFFFFFF);
        frame->setX(-300);
        frame->setY(-150);
        msg->addChild(named(frame, "head_portrait"));
        msg->addChild(button("btn", false));
        for (const char* choice : kChoices)
            msg->addChild(button(choice, true));
        return msg;
    });
    add("close", [] { return button("close", false); });
    return timeline;
}

// Keeps the payload of each "returns" event in order of arrival. An event whose data is no string
// is stored as "?", so it still counts.
class Returns : public rt::Trackable {
public:
    void onReturns(CustomEvent& e)
    {
        const auto* text = e.data<std::string>();
        payloads.push_back(text ? *text : "?");
    }
    std::vector<std::string> payloads;
};

class McUserSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rt::clearTrace();
        settings = AppSettings::defaults();
        settings.serverUrl = server.url("");
        server.answer(kEditPath, R"({"code":200,"msg":"ok"})");
    }

    // Opens the editor as a user would, by the menu's first button, and runs long enough for the
    // profile answer to be handled. The answer is set first, as the tap starts the read. All
    // panels opened this way report to the one returns member, so payloads add up within a test,
    // and each stays on the stage unless the test removes it.
    std::shared_ptr<McUserSettings> openEditor(const std::string& profile)
    {
        server.answer(kQueryPath, profile);
        auto panel = McUserSettings::create(panelArt(), runtime, settings);
        EXPECT_TRUE(panel);
        runtime.stage()->addChild(panel);
        panel->init_User("oUNION-42");
        panel->addEventListener(CustomEvent::RETURNS, &returns, &Returns::onReturns);
        tap(*panel, "User_Settings.btn1");
        runtime.runFor(200);
        return panel;
    }

    // The click goes to the object itself, with no hit test, so it reaches buttons that are hidden
    // or covered. The path must exist, as the result is used unchecked.
    static void tap(McUserSettings& panel, const std::string& path)
    {
        rt::PointerEvent click(rt::PointerEvent::CLICK, 0, 0);
        panel.childByPath(path)->dispatchEvent(click);
    }
    static bool ticked(McUserSettings& panel, const std::string& choice)
    {
        return panel.childByPath("Message." + choice + ".a")->visible();
    }
    // Names of the ticked choices joined by single spaces; an empty string means no tick shows.
    static std::string ticks(McUserSettings& panel)
    {
        std::string out;
        for (const char* choice : kChoices)
            if (ticked(panel, choice))
                out += (out.empty() ? "" : " ") + std::string(choice);
        return out;
    }
    // The server remembers every save of the test, so the newest is taken; with no save yet the
    // result is an empty form.
    Fields lastSave() const
    {
        auto saves = server.seen(kEditPath);
        return saves.empty() ? Fields{} : saves.back().form;
    }

    rt::Runtime runtime;
    shelltest::RecordingServer server;
    AppSettings settings;
    Returns returns;
};

} // namespace

TEST_F(McUserSettingsTest, NewPanelShowsItsMenuWithTheEditorAndTicksHidden)
{
    auto panel = McUserSettings::create(panelArt(), runtime, settings);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->childByPath("User_Settings")->visible());
    EXPECT_FALSE(panel->childByPath("Message")->visible());
    // No profile has been read, so neither group has a choice, and the getters below start at 0
    // all the same.
    EXPECT_EQ(ticks(*panel), "");
    EXPECT_EQ(panel->xing(), 0);
    EXPECT_EQ(panel->bang(), 0);
}

TEST_F(McUserSettingsTest, ProfileRoundTripKeepsANameWithAmpersandEqualsChineseAndEmoji)
{
    // The characters &, =, + and % all have a meaning in a form body. Unescaped, "A&B=C" would
    // split into a second field, and "%26" would come back as "&".
    const std::string name = "A&B=C 小明😀+%26";
    nlohmann::json profile{{"code", 200}, {"data", {{"name", name}, {"gold", 17}, {"sex", 1}, {"grade", 2}}}};
    auto panel = openEditor(profile.dump());

    auto query = server.seen(kQueryPath);
    ASSERT_EQ(query.size(), 1u);
    EXPECT_EQ(query[0].form, (Fields{{"unionid", "oUNION-42"}}));
    EXPECT_FALSE(panel->childByPath("User_Settings")->visible());
    EXPECT_TRUE(panel->childByPath("Message")->visible());
    EXPECT_EQ(rt::childAs<rt::TextField>(*panel, "Message.name_text")->text(), name);
    EXPECT_EQ(rt::childAs<rt::TextField>(*panel, "Message.star_text")->text(), "17");

    tap(*panel, "Message.btn");
    runtime.runFor(200);
    auto saves = server.seen(kEditPath);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].form, (Fields{{"unionid", "oUNION-42"}, {"name", name}, {"sex", "1"}, {"grade", "2"}}));
    // Four fields need three separators; an unescaped & in the name would make a fourth.
    EXPECT_EQ(std::count(saves[0].body.begin(), saves[0].body.end(), '&'), 3); // four fields, no more
    EXPECT_EQ(returns.payloads, (std::vector<std::string>{"返回"}));
}

TEST_F(McUserSettingsTest, ProfileValuesSetTicksAndWhatIsSaved)
{
    // The ticks and the saved values are checked apart because they can differ: with no usable
    // value no tick shows, yet "0" is saved.
    struct Case {
        const char* what;
        nlohmann::json data;
        std::string ticks;
        std::string sex, grade;
    };
    // A whole number counts as number or as text, and 1.0 counts as 1. A fraction, a word, null or
    // a number outside the group leaves that group unticked and saves 0, without touching the
    // other group: sex 0.5 with grade 1.0 still ticks btn_zhong.
    const Case cases[] = {
        {"sex 1, grade 2", {{"name", "n"}, {"sex", 1}, {"grade", 2}}, "btn_nv btn_da", "1", "2"},
        {"as texts", {{"name", "n"}, {"sex", "0"}, {"grade", "3"}}, "btn_nan btn_first_grade", "0", "3"},
        {"neither sex nor grade", {{"name", "n"}}, "", "0", "0"},
        {"values out of range", {{"name", "n"}, {"sex", 2}, {"grade", 7}}, "", "0", "0"},
        {"not a number", {{"name", "n"}, {"sex", "girl"}, {"grade", nullptr}}, "", "0", "0"},
        {"a fraction", {{"name", "n"}, {"sex", 0.5}, {"grade", 1.0}}, "btn_zhong", "0", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto panel = openEditor(nlohmann::json{{"data", c.data}}.dump());
        EXPECT_EQ(ticks(*panel), c.ticks);
        tap(*panel, "Message.btn");
        runtime.runFor(200);
        // Panels from earlier rounds have saved to the same server, so this relies on lastSave
        // taking the newest.
        EXPECT_EQ(shelltest::valueOf(lastSave(), "sex"), c.sex);
        EXPECT_EQ(shelltest::valueOf(lastSave(), "grade"), c.grade);
    }
}

TEST_F(McUserSettingsTest, PickingMovesTheTickWithinItsGroup)
{
    // The profile ticks btn_nan and btn_zhong. Picking btn_da and then btn_xiao must leave only
    // the latter in the grade group, while btn_nv replaces btn_nan without disturbing it.
    auto panel = openEditor(R"({"data":{"name":"n","sex":0,"grade":1}})");
    tap(*panel, "Message.btn_da");
    tap(*panel, "Message.btn_xiao");
    tap(*panel, "Message.btn_nv");
    EXPECT_EQ(ticks(*panel), "btn_nv btn_xiao");
    tap(*panel, "Message.btn");
    runtime.runFor(200);
    EXPECT_EQ(shelltest::valueOf(lastSave(), "sex"), "1");
    EXPECT_EQ(shelltest::valueOf(lastSave(), "grade"), "0");
}

TEST_F(McUserSettingsTest, UnusableProfileLeavesTheArtAndTheButtonsDead)
{
    // The reasons follow the order of the checks: the text must parse, then data must be an
    // object, then it must hold a name that is not empty. An array as data fails at the second
    // step even though its element has a name.
    const std::pair<std::string, const char*> answers[] = {
        {"not json", "is not JSON"},
        {R"({"code":500})", "holds no data"},
        {R"({"data":null})", "holds no data"},
        {R"({"data":{"name":""}})", "holds no name"},
        {R"({"data":{"gold":3}})", "holds no name"},
        {R"({"data":{"name":null}})", "holds no name"},
        {R"([])", "holds no data"},
        {"null", "holds no data"},
        {R"({"data":[{"name":"n"}]})", "holds no data"},
        {R"({"data":{"name":)" + testsupport::nestedArrays() + "}}", "is not JSON"},
    };
    for (const auto& [answer, why] : answers) {
        // Only the start of the answer goes into the message, as the nested one can be long.
        SCOPED_TRACE(answer.substr(0, 40));
        rt::clearTrace();
        // Counted before the panel opens, so that the check below finds any save made by this
        // round.
        const std::size_t saves = server.seen(kEditPath).size();
        auto panel = openEditor(answer);
        EXPECT_EQ(rt::childAs<rt::TextField>(*panel, "Message.name_text")->text(), "名字");
        EXPECT_FALSE(panel->profileShown());
        // These clicks reach the buttons directly, so a missing tick or save means the panel
        // ignores them, not that they were out of reach.
        tap(*panel, "Message.btn_nv");
        tap(*panel, "Message.btn");
        runtime.runFor(200);
        EXPECT_EQ(ticks(*panel), "");
        EXPECT_EQ(server.seen(kEditPath).size(), saves);
        // The trace was cleared at the top of the round, so the first line is the panel's word on
        // this answer.
        EXPECT_EQ(rt::traceLines().front(), std::string("McUserSettings: the profile answer ") + why);
    }
    EXPECT_TRUE(returns.payloads.empty());
}

TEST_F(McUserSettingsTest, TwoQuickSavesPostTwiceAndReturnOnce)
{
    auto panel = openEditor(R"({"data":{"name":"n"}})");
    // No time runs between the two taps, so the second comes before the first save has been
    // answered.
    tap(*panel, "Message.btn");
    tap(*panel, "Message.btn");
    runtime.runFor(200);
    EXPECT_EQ(server.seen(kEditPath).size(), 2u);
    EXPECT_EQ(returns.payloads.size(), 1u);
}

TEST_F(McUserSettingsTest, ASaveAnswerIsNotReadItsArrivalAloneCounts)
{
    // Replaces the good answer from SetUp with a body whose content would matter if the panel
    // tried to parse it.
    server.answer(kEditPath, R"({"msg":)" + testsupport::nestedArrays() + "}");
    auto panel = openEditor(R"({"data":{"name":"n"}})");
    tap(*panel, "Message.btn");
    runtime.runFor(200);
    EXPECT_EQ(returns.payloads.size(), 1u);
}

TEST_F(McUserSettingsTest, SaveThatCannotReachTheServerKeepsThePanelOpen)
{
    // A server of its own can be destroyed in mid-test, while the fixture's stays up. The panel
    // gets a copy of the settings that points at it.
    auto own = std::make_unique<shelltest::RecordingServer>();
    own->answer(kQueryPath, R"({"data":{"name":"n"}})");
    AppSettings local = settings;
    local.serverUrl = own->url("");
    auto panel = McUserSettings::create(panelArt(), runtime, local);
    panel->init_User("u");
    panel->addEventListener(CustomEvent::RETURNS, &returns, &Returns::onReturns);
    tap(*panel, "User_Settings.btn1");
    runtime.runFor(200);
    // The profile has to be read while the server is still up, since save clicks do nothing on a
    // panel without one.
    ASSERT_TRUE(panel->profileShown());

    own.reset(); // the server goes away before the save
    rt::clearTrace();
    tap(*panel, "Message.btn");
    runtime.runFor(200);
    tap(*panel, "Message.btn"); // another tap posts again
    runtime.runFor(200);
    EXPECT_TRUE(returns.payloads.empty());
    EXPECT_TRUE(panel->childByPath("Message")->visible());
    int failures = 0;
    // Each comparison adds 1 or 0, so this counts the lines that report a failed request.
    for (const auto& line : rt::traceLines())
        failures += line.find("McUserSettings: ioError") != std::string::npos;
    // Two failures for two taps show that a failed save does not block the next one.
    EXPECT_EQ(failures, 2);
}

TEST_F(McUserSettingsTest, AnswersForAPanelThatIsGoneChangeNothing)
{
    auto panel = openEditor(R"({"data":{"name":"n"}})");
    tap(*panel, "Message.btn");
    // The stage and the test each hold the panel, so both must let go before it can be destroyed.
    runtime.stage()->removeChild(panel);
    panel.reset(); // closed before the save completed
    runtime.runFor(200);
    EXPECT_EQ(server.seen(kEditPath).size(), 1u);
    // The listener outlives the panel, so a late "returns" would still be recorded here.
    EXPECT_TRUE(returns.payloads.empty());
}

TEST_F(McUserSettingsTest, AvatarIsFetchedOnlyFromWebAddresses)
{
    const char* heads[] = {"file:///etc/passwd", "javascript:alert(1)", "ftp://img.example/a.png", ""};
    for (const char* head : heads) {
        SCOPED_TRACE(head);
        // Counts requests to every path, so that a fetch to any address on this server would show
        // up in the difference.
        const std::size_t before = server.seen().size();
        openEditor(nlohmann::json{{"data", {{"name", "n"}, {"head", head}}}}.dump());
        EXPECT_EQ(server.seen().size() - before, 1u); // the profile read alone
    }
}

TEST_F(McUserSettingsTest, AvatarFromAWebAddressCoversTheFrame)
{
    rt::ImageData face;
    face.width = 48;
    face.height = 32;
    // One value for each pixel, width times height.
    face.pixels.assign(48 * 32, 0xFF3366CCu);
    const auto png = rt::encodePng(face);
    server.answer("/head.png", std::string(png.begin(), png.end()));
    server.answer("/broken.png", "not an image");

    auto panel = openEditor(nlohmann::json{{"data", {{"name", "n"}, {"head", server.url("/head.png")}}}}.dump());
    // openEditor has waited for the profile only; the picture is a second request, which starts
    // once the profile has named it.
    runtime.runFor(200);
    // The picture is a direct child of the panel, not of Message, and so is looked up without a
    // path.
    auto picture = rt::childAs<rt::Bitmap>(*panel, "avatar");
    ASSERT_TRUE(picture);
    EXPECT_EQ(panel->getChildIndex(*picture), static_cast<std::ptrdiff_t>(panel->numChildren() - 1)); // on top
    EXPECT_DOUBLE_EQ(picture->x(), -300);
    EXPECT_DOUBLE_EQ(picture->y(), -150);
    // The picture is stretched to the frame and does not keep its shape: 48 x 32 becomes 120 x
    // 120, a scale of 2.5 across and 3.75 down.
    EXPECT_NEAR(picture->width(), 120, 1e-9);
    EXPECT_NEAR(picture->height(), 120, 1e-9);

    auto broken = openEditor(nlohmann::json{{"data", {{"name", "n"}, {"head", server.url("/broken.png")}}}}.dump());
    runtime.runFor(200);
    // A picture that cannot be decoded costs only the avatar; the profile stays in use.
    EXPECT_FALSE(broken->getChildByName("avatar"));
    EXPECT_TRUE(broken->profileShown());
}

TEST_F(McUserSettingsTest, AvatarAsJpegShowsAndAnyOtherImageLeavesOneLine)
{
    // WeChat's avatars are JPEG.
    const auto jpeg = testsupport::jpegBytes(40, 40, 0x33, 0x66, 0xCC);
    server.answer("/head.jpg", std::string(jpeg.begin(), jpeg.end()));
    auto panel = openEditor(nlohmann::json{{"data", {{"name", "n"}, {"head", server.url("/head.jpg")}}}}.dump());
    runtime.runFor(200);
    auto picture = rt::childAs<rt::Bitmap>(*panel, "avatar");
    ASSERT_TRUE(picture);
    EXPECT_NEAR(picture->width(), 120, 1e-9);
    EXPECT_NEAR(picture->height(), 120, 1e-9);

    const std::string gif = "GIF89a\x01\x00\x01\x00\x00\x00\x00;";
    // Half of a valid file: it begins as a JPEG should, so the failure comes from the missing rest
    // and not from an unknown format.
    const std::string cut(jpeg.begin(), jpeg.begin() + long(jpeg.size() / 2));
    for (const std::string& body : {gif, cut}) {
        // Both rounds use one path, each answer replacing the one before it.
        server.answer("/other", body);
        rt::clearTrace();
        auto other = openEditor(nlohmann::json{{"data", {{"name", "n"}, {"head", server.url("/other")}}}}.dump());
        runtime.runFor(200);
        EXPECT_FALSE(other->getChildByName("avatar"));
        // Exactly one line: the failure is neither silent nor reported twice.
        EXPECT_EQ(std::count_if(rt::traceLines().begin(), rt::traceLines().end(),
                                [](const std::string& l) { return l.find("avatar") != std::string::npos; }),
                  1);
    }
}
