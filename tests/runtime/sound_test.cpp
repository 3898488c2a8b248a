// Sound channels: natural ends on the clock, stops without ends, missing sounds, the sink.

#include "LoopSupport.h"

#include "runtime/base/Trace.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

using looptest::at;
using looptest::Log;
using looptest::useSounds;
using looptest::VirtualLoop;

// Records what the audio device was asked to do, in order.
struct RecordingSink : AudioSink {
    // Each entry pairs the request with a channel id, such as "start 7", so a test can compare the
    // whole sequence at once and tell two channels apart.
    std::vector<std::string> calls;
    void start(std::uint64_t id, const std::shared_ptr<const PcmData>&) override
    {
        calls.push_back("start " + std::to_string(id));
    }
    void stop(std::uint64_t id) override { calls.push_back("stop " + std::to_string(id)); }
};

class Sounds : public ::testing::Test {
protected:
    // The zero-length sound covers an end that falls due at the very moment of the start.
    Sounds() { useSounds(rt, {{"long", 1000}, {"short", 250}, {"empty", 0}}); }

    SoundChannelPtr play(const std::string& name)
    {
        auto ch = rt.sound().play(name);
        // The handler outlives this call, so it takes the name by value. Equal target and
        // currentTarget mean the event is delivered on the channel itself.
        ch->addListener(Event::SOUND_COMPLETE, &log, "end", [this, name](Event& e) {
            EXPECT_EQ(e.target, e.currentTarget);
            log.add(at(rt, "end " + name));
        });
        return ch;
    }

    VirtualLoop loop;
    // This refers into loop, so loop has to stay declared above it. Both are ready before the
    // constructor body uses rt.
    Runtime& rt = loop.rt;
    Log log;
};

TEST_F(Sounds, EachChannelEndsOnceAtItsLengthAndSeveralPlayAtOnce)
{
    auto a = play("long");
    auto b = play("short");
    auto c = play("empty");
    EXPECT_TRUE(a->playing());
    // The zero-length sound counts as well: its end waits for the loop to run and does not come
    // from inside play().
    EXPECT_EQ(rt.sound().activeCount(), 3u);
    rt.runFor(3000);
    // Ends come in the order they fall due, not in the order of the play() calls.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"0us end empty", "250000us end short", "1000000us end long"}));
    EXPECT_FALSE(a->playing());
    EXPECT_EQ(rt.sound().activeCount(), 0u);
    a->stop(); // after its end: nothing
    rt.runFor(1000);
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST_F(Sounds, AStoppedChannelReportsNoEnd)
{
    auto a = play("long");
    auto b = play("short");
    // At 100 ms the short sound still has 150 ms to go. The second stop() has to be a no-op.
    rt.setTimeout(100, [&] {
        b->stop();
        b->stop();
    });
    rt.runFor(3000);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"1000000us end long"}));

    auto c = play("long");
    auto d = play("short");
    // Both channels started at 3000 ms and are stopped before the loop turns again, so the log
    // keeps just the one line from the first half.
    rt.sound().stopAll();
    EXPECT_FALSE(c->playing());
    rt.runFor(3000);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(Sounds, AChannelStoppedByTheEndOfAnotherDueAtTheSameTimeReportsNoEnd)
{
    useSounds(rt, {{"x", 300}, {"y", 300}});
    // Declared before the listener that captures it by reference and filled after it. That works
    // because the listener runs only inside runFor().
    SoundChannelPtr second;
    auto first = play("x");
    // Both sounds are due at 300 ms and x was started first. Its end stops y while y's own end is
    // already due, and that end must still be dropped.
    first->addListener(Event::SOUND_COMPLETE, &log, "next", [&](Event&) { second->stop(); });
    second = play("y");
    rt.runFor(1000);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"300000us end x"}));
}

TEST_F(Sounds, AChannelNobodyHoldsStillPlaysToItsEnd)
{
    // The returned pointer is dropped at once, so the caller's reference cannot be what keeps the
    // channel and its listener going for 250 ms.
    play("short");
    rt.runFor(1000);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"250000us end short"}));
}

TEST_F(Sounds, AMissingSoundIsLoggedPlaysNothingAndNeverEnds)
{
    // Emptied first, so that the single line expected below can only come from this test.
    clearTrace();
    // A missing sound still yields a usable channel, not null: the helper adds a listener to it
    // and stop() is called on it later.
    auto ch = play("nope");
    EXPECT_FALSE(ch->playing());
    EXPECT_FALSE(rt.sound().has("nope"));
    EXPECT_TRUE(rt.sound().has("short"));
    ASSERT_EQ(traceLines().size(), 1u);
    EXPECT_NE(traceLines()[0].find("nope"), std::string::npos);
    ch->stop();
    rt.runFor(5000);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(rt.sound().activeCount(), 0u);

    SoundMixer bare; // no library at all
    EXPECT_FALSE(bare.play("anything")->playing());
    // A null asset takes the same path as an unknown name: a channel that is not playing.
    EXPECT_FALSE(bare.play(std::shared_ptr<const SoundAsset>())->playing());
}

TEST_F(Sounds, TheSinkHearsStartsAndStopsButTheClockDecidesTheEnd)
{
    RecordingSink sink;
    rt.sound().setSink(&sink);
    auto pcm = std::make_shared<PcmData>();
    pcm->samples.assign(10, 0); // far shorter than the stated length: the length still rules
    // From here any name resolves to a 500 ms sound, in place of the fixture's list.
    rt.sound().setResolver([pcm](const std::string& name) {
        return std::make_shared<SoundAsset>(SoundAsset{name, 500, pcm});
    });
    auto a = play("a");
    auto b = play("b");
    rt.setTimeout(100, [&] { a->stop(); });
    rt.runFor(1000);
    // A natural end reaches the sink as a stop too: a is stopped by the timer at 100 ms, b by the
    // clock at 500 ms.
    EXPECT_EQ(sink.calls,
              (std::vector<std::string>{"start " + std::to_string(a->id()), "start " + std::to_string(b->id()),
                                        "stop " + std::to_string(a->id()), "stop " + std::to_string(b->id())}));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"500000us end b"}));
    // The mixer was given a plain pointer to a local that dies before the fixture's runtime does,
    // so it is detached here.
    rt.sound().setSink(nullptr);
}

// A listener of the whole mixer hears every start with its end time, every natural end before
// the channel's own end handlers, and every stop (one channel, or all of them), but no end for
// a stopped sound.
TEST_F(Sounds, TheObserverHearsStartsEndsAndStops)
{
    std::vector<std::string> heard;
    rt.sound().setObserver([&](const SoundChannel& ch, SoundNotice n) {
        const char* what = n == SoundNotice::Start ? "start " : n == SoundNotice::End ? "end " : "stop ";
        // endsAt() is a time on the runtime's clock, not a length: a 1000 ms sound started at 500
        // ms prints 1500.
        const std::string until = n == SoundNotice::Start ? " until " + std::to_string(static_cast<int>(ch.endsAt()))
                                                          : "";
        heard.push_back(at(rt, what + ch.soundName() + until));
    });
    auto a = play("long");
    auto b = play("short");
    rt.setTimeout(100, [&] { a->stop(); });
    rt.runFor(500);
    play("long");
    play("short");
    rt.sound().stopAll();
    rt.runFor(2000);
    // The observer writes to a local vector, so it has to go before that vector does.
    rt.sound().setObserver(nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"0us start long until 1000", "0us start short until 250",
                                               "100000us stop long", "250000us end short",
                                               "500000us start long until 1500", "500000us start short until 750",
                                               "500000us stop long", "500000us stop short"}));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"250000us end short"}));
}

TEST(SoundLifetime, ChannelsOutliveTheirMixerHarmlessly)
{
    SoundChannelPtr ch;
    {
        SoundMixer mixer;
        mixer.setResolver([](const std::string& n) {
            // A sound without PCM data still plays, by its length alone.
            return std::make_shared<SoundAsset>(SoundAsset{n, 100, nullptr});
        });
        ch = mixer.play("a");
        EXPECT_TRUE(ch->playing());
    }
    // The mixer is gone after 0 of the 100 ms, and the channel held here must report that without
    // reaching back to it.
    EXPECT_FALSE(ch->playing());
    ch->stop();
}

} // namespace
} // namespace rt
