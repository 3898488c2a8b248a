/*
 * Builds small game packages in memory and drives a find-the-letter game on them in virtual time.
 * The helpers return factories, and makeGamePackage() nests them by shape into one root clip.
 * start() creates the game for a row, puts that root on the stage and runs init, so it must come
 * before any helper that reads game or root_. Taps are queued as pointer input and handled by a
 * runtime step, while waits advance the runtime until a condition holds. Along the way the sound
 * resolver fills started_, and the listener collects each "write" payload in reports.
 */
#include "LetterGameFixture.h"

#include "runtime/scene/Input.h"

namespace lettertest {
namespace {

std::shared_ptr<const rt::Timeline> timelineOf(int frames, const std::vector<Part>& parts)
{
    auto tl = std::make_shared<rt::Timeline>();
    tl->totalFrames = frames;
    for (const Part& p : parts) {
        rt::TimelineChild c;
        c.name = p.name;
        c.symbol = p.name;
        c.firstFrame = p.first;
        // A last of 0 stands for the clip's end: in a five-frame clip, first 1 and last 0 cover
        // frames 1 to 5, while 2 and 2 cover frame 2 alone.
        c.lastFrame = p.last > 0 ? p.last : frames;
        rt::FrameTransform at;
        at.x = p.x;
        at.y = p.y;
        c.keyframes = {rt::Keyframe{p.first, at, false}};
        c.make = p.make;
        tl->children.push_back(std::move(c));
    }
    return tl;
}

// The field is 80 × 30, so an offset of (-40, -15) centres it on the clip's origin.
Part labelPart(const std::string& text = "?") { return {"texts", textOf(text), 1, 0, -40, -15}; }

// A slot tile or a target tile of the given package shape.
std::function<rt::DisplayObjectPtr()> tileOf(const PackageShape& shape, bool isTarget)
{
    // In a nested target two children share the name `a`, one on each frame of mc, so the path
    // mc.a leads to a different clip after mc changes frame. The text "found" differs from "?" so
    // that a test can tell whether the game has written its own label there.
    if (shape.nested) {
        if (isTarget) // idle look on frame 1, found look on frame 2, each with its own `a`
            return clipOf(1, {{"art", box()},
                              {"mc", clipOf(2, {{"a", clipOf(1, {labelPart()}), 1, 1},
                                                {"a", clipOf(4, {labelPart("found")}), 2, 2}})}});
        return clipOf(1, {{"art", box()}, {"mc", clipOf(1, {{"a", clipOf(4, {labelPart()})}})}});
    }
    if (shape.framedPictures) // wrong look on frame 1, right look on frame 2, idle on frame 3
        return clipOf(3, {{"art", box()}, {"a", clipOf(4), 1, 1}, {"a", clipOf(4), 2, 2}});
    std::vector<Part> parts{{"art", box()}};
    if (shape.texts)
        parts.push_back(labelPart());
    return clipOf(isTarget ? 3 : shape.tileFrames, parts);
}

// A feedback figure; with marks, mark d (a1 to a5) has its animation `a` on its frame d.
std::function<rt::DisplayObjectPtr()> figureOf(const PackageShape& shape, bool idle)
{
    std::vector<Part> marks;
    // These marks sit straight on the figure and exist on one frame each, whereas the marks flag
    // keeps all five on every frame. Both use the names a1 to a5, so a shape should set only one
    // of the two.
    if (shape.slotMarks && !idle)
        for (int s = 1; s <= 5; ++s)
            marks.push_back({"a" + std::to_string(s), clipOf(kSlotMarkFrames), s, s});
    if (shape.marks)
        for (int d = 1; d <= 5; ++d)
            marks.push_back({"a" + std::to_string(d), idle ? clipOf(1) : clipOf(5, {{"a", clipOf(4), d, d}})});
    return clipOf(kFigureFrames, marks);
}

} // namespace

std::function<rt::DisplayObjectPtr()> clipOf(int frames, std::vector<Part> parts)
{
    // The timeline is built once and shared by every clip the factory makes; each call still gives
    // a new clip with its own playback.
    auto tl = timelineOf(frames, parts);
    return [tl] {
        auto c = std::make_shared<rt::Clip>(tl);
        c->start();
        return c;
    };
}

std::function<rt::DisplayObjectPtr()> textOf(std::string text)
{
    return [text] {
        auto t = std::make_shared<rt::TextField>();
        t->setText(text);
        t->setBox(80, 30);
        return t;
    };
}

std::function<rt::DisplayObjectPtr()> box()
{
    return [] {
        auto s = std::make_shared<rt::Shape>();
        s->addRect({-40, -30, 80, 60}, 0xFF3366CC);
        return s;
    };
}

rt::ClipPtr makeGamePackage(const PackageShape& shape)
{
    std::vector<Part> parts;
    for (int i = 1; i <= 5; ++i)
        parts.push_back({"a" + std::to_string(i), tileOf(shape, false)});
    for (int k = 1; k <= shape.targets; ++k)
        parts.push_back({"btn_" + std::to_string(k), tileOf(shape, true)});
    // Parts without coordinates, such as the tiles and targets above, start at (0, 0), so a test
    // that finds them elsewhere sees the game's own placing.
    parts.push_back({"btn_Sound", clipOf(1, {{"art", box()}, labelPart()}), 1, 0, 100, 75.6});
    parts.push_back({"mc_text", textOf("1"), 1, 0, 63.6, 114.55});
    parts.push_back({"btn_state_0", figureOf(shape, true)});
    parts.push_back({"btn_state_1", figureOf(shape, false)});
    parts.push_back({"btn_state_2", figureOf(shape, false)});
    if (shape.holders)
        for (int k = 1; k <= 3; ++k)
            parts.push_back({"b" + std::to_string(k), clipOf(1, {{"art", box()}})});
    return std::dynamic_pointer_cast<rt::Clip>(clipOf(1, parts)());
}

// --- the fixture --------------------------------------------------------------------------------

struct LetterGameTest::Listener : rt::Trackable {
    LetterGameTest* test = nullptr;
    void onWrite(CustomEvent& e)
    {
        const auto* results = e.data<std::vector<GameResult>>();
        if (!results || results->size() != 1) {
            ADD_FAILURE() << "a \"write\" without its one GameResult";
            test->reports.push_back({GameResult{}}); // so a test may still read element 0
        } else {
            test->reports.push_back(*results);
        }
        // Called after the push, so the hook already finds the new report in reports.
        if (test->onReport)
            test->onReport();
    }
};

LetterGameTest::LetterGameTest() : listener_(std::make_unique<Listener>())
{
    listener_->test = this;
    rt_.sound().setResolver([this](const std::string& name) -> std::shared_ptr<const rt::SoundAsset> {
        started_.push_back(name);
        double ms = kPromptMs;
        // intro_ is read when a sound is asked for, not when the resolver is set, so the value
        // start() stores later still applies. Names not listed here get the prompt's length.
        if (name == intro_)
            ms = kIntroMs;
        else if (name == "mp3_2")
            ms = kRightMs;
        else if (name == "mp3_3")
            ms = kWrongMs;
        return std::make_shared<rt::SoundAsset>(rt::SoundAsset{name, ms, nullptr});
    });
}

LetterGameTest::~LetterGameTest()
{
    // The game is released first, while its package is still on the stage.
    game.reset();
    if (root_)
        rt_.stage()->removeChild(root_);
}

void LetterGameTest::start(const std::string& rowName, PackageShape shape, double width, double height)
{
    game = makeLetterGame(rowName, rt_);
    ASSERT_TRUE(game) << rowName;
    // shape is a copy, so filling in the row's count leaves the caller's value alone.
    // makeGamePackage() itself would build no targets at all for 0.
    if (shape.targets == 0)
        shape.targets = game->def().rounds();
    intro_ = game->def().intro;
    root_ = makeGamePackage(shape);
    rt_.stage()->addChild(root_);
    // As the lesson player leaves a game package before init: the figures rewound, the idle one
    // playing, the holders of lesson 1's game 2 placed.
    for (const char* name : {"btn_state_0", "btn_state_1", "btn_state_2"})
        clip(name)->gotoAndStop(1);
    clip("btn_state_0")->gotoAndPlay(1);
    const double holders[3][2] = {{581.25, 255.6}, {622.9, 196.65}, {659.25, 260.1}};
    if (shape.holders)
        for (int k = 1; k <= 3; ++k) {
            clip("b" + std::to_string(k))->setX(holders[k - 1][0] * width / 1334);
            clip("b" + std::to_string(k))->setY(holders[k - 1][1] * height / 750);
        }
    if (beforeInit)
        beforeInit();
    game->init(root_, width, height, height / 750);
    game->addEventListener(CustomEvent::WRITE, listener_.get(), &Listener::onWrite);
}

rt::ClipPtr LetterGameTest::clip(const std::string& path) const { return rt::childAs<rt::Clip>(*root_, path); }

std::string LetterGameTest::text(const std::string& path) const
{
    auto t = rt::childAs<rt::TextField>(*root_, path);
    return t ? t->text() : std::string("<none>");
}

std::string LetterGameTest::label(const rt::ClipPtr& c) const
{
    auto t = rt::childAs<rt::TextField>(*c, "texts");
    if (!t)
        t = rt::childAs<rt::TextField>(*c, "mc.a.texts");
    return t ? t->text() : std::string("<none>");
}

void LetterGameTest::tap(const rt::ClipPtr& c)
{
    ASSERT_TRUE(c);
    // Tiles are moved and scaled by the game, so the origin has to be mapped to stage coordinates.
    // The tap then goes to whatever takes input at that point, which need not be c.
    const rt::Point p = c->localToGlobal({0, 0});
    tapAt(p.x, p.y);
}

void LetterGameTest::tapAt(double x, double y)
{
    rt_.queueInput({rt::PointerInput::Kind::Down, x, y, 0});
    rt_.queueInput({rt::PointerInput::Kind::Up, x, y, 0});
    rt_.step();
}

void LetterGameTest::runUntil(const std::function<bool()>& pred, double limitMs)
{
    // A failed ASSERT leaves this function only; the calling test goes on with its next line.
    ASSERT_TRUE(rt_.runUntil(pred, limitMs)) << "the game never got there";
}

rt::ClipPtr LetterGameTest::tappableTile() const
{
    for (int s = 0; s < 5; ++s)
        if (auto t = game->slotTile(s); t && t->visible() && pointerOn(t) && !grey(t))
            return t;
    return nullptr;
}

void LetterGameTest::playRound(int wrong)
{
    waitForTaps();
    // Saved before the tap because finding the target changes them. Either change ends the wait:
    // closing the last round of pass 1 takes pass from 1 to 2.
    const int round = game->round();
    const int pass = game->pass();
    // A tapped tile turns grey and is skipped by tappableTile(), so each wrong tap takes another
    // tile. With the target's own tile hidden, at most four are available in a round.
    for (int w = 0; w < wrong; ++w) {
        tap(tappableTile());
        waitForTaps();
    }
    tap(roundTarget());
    runUntil([&] { return game->round() != round || game->pass() != pass; });
    runUntil([&] { return rt_.tweens().idle(); });
}

void LetterGameTest::playPass(int wrongPerRound)
{
    for (int r = 1; r <= game->def().rounds(); ++r)
        playRound(wrongPerRound);
}

int LetterGameTest::frameWatchers() const
{
    // Counts the root and everything below it, hidden children included; a std::function is used
    // so that the lambda can call itself.
    std::function<int(const rt::DisplayObject&)> count = [&](const rt::DisplayObject& o) {
        int n = o.hasEventListener(rt::Event::ENTER_FRAME) ? 1 : 0;
        if (const auto* c = dynamic_cast<const rt::DisplayObjectContainer*>(&o))
            for (const auto& child : c->children())
                n += count(*child);
        return n;
    };
    return root_ ? count(*root_) : 0;
}

std::vector<std::string> LetterGameTest::soundsSince(std::size_t mark) const
{
    // mark is an earlier soundMark(): with 3 sounds started then and 5 now, the result holds the
    // last two.
    return {started_.begin() + static_cast<std::ptrdiff_t>(mark), started_.end()};
}

} // namespace lettertest
