// Device services: resize notices, the cancelable exit, opening addresses, release requests.

#include "LoopSupport.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

using looptest::Log;
using looptest::VirtualLoop;

// Checks how the device's services act on the runtime: a new screen size reaches the stage, an
// exit request goes out as an event before it takes effect, and addresses are recorded and passed
// to an opener. Events are noted in a Log, which is also the owner of the listeners, and a
// VirtualLoop supplies the runtime and its clock.
TEST(DeviceServices, ResizeSetsBothSizesAndTellsTheStage)
{
    VirtualLoop loop;
    Runtime& rt = loop.rt;
    Log log;
    rt.stage()->addListener(Event::RESIZE, &log, "r", [&](Event& e) {
        EXPECT_EQ(e.target, rt.stage().get());
        // The width is read from the stage and the height from the device, so the line is right
        // only if both were set before the event was sent.
        log.add(std::to_string(int(rt.stage()->stageWidth())) + "x" +
                std::to_string(int(rt.device().fullScreenHeight())));
    });
    rt.device().resize(2340, 1080);
    EXPECT_EQ(rt.device().fullScreenWidth(), 2340);
    EXPECT_EQ(rt.stage()->stageHeight(), 1080);
    rt.device().resize(0, 500); // not a screen: refused, nothing sent
    EXPECT_EQ(rt.device().fullScreenWidth(), 2340);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"2340x1080"}));
}

TEST(DeviceServices, ExitIsSentFirstAndEndsTheRunUnlessPrevented)
{
    VirtualLoop loop;
    Runtime& rt = loop.rt;
    Log log;
    bool veto = true;
    rt.device().addListener(Event::EXITING, &log, "x", [&](Event& e) {
        log.add("exiting");
        if (veto)
            e.preventDefault();
    });
    rt.setTimeout(100, [&] { rt.device().requestExit(); });
    rt.runFor(500);
    EXPECT_FALSE(rt.device().exited());
    EXPECT_FALSE(rt.ended());
    // The exit asked for at 100 was prevented, so the run goes on for its full 500.
    EXPECT_EQ(rt.now(), 500);

    veto = false;
    bool afterExit = false;
    rt.setTimeout(100, [&] { rt.device().requestExit(); });
    // Both timers count from 500: the exit comes at 600 and ends the run, so the one due at 700
    // does not fire.
    rt.setTimeout(200, [&] { afterExit = true; });
    rt.runFor(1000);
    EXPECT_TRUE(rt.device().exited());
    EXPECT_TRUE(rt.ended());
    EXPECT_FALSE(afterExit);
    EXPECT_EQ(rt.now(), 600);
    // Once the run has ended, step() refuses to go on.
    EXPECT_FALSE(rt.step());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"exiting", "exiting"}));
}

TEST(DeviceServices, OpenedAddressesAreRecordedAndHandedToTheOpener)
{
    VirtualLoop loop;
    Device& dev = loop.rt.device();
    // No opener is set yet, so this address is only recorded; setting one later does not hand it
    // over.
    dev.openURL("https://example.org/a");
    std::vector<std::string> opened;
    dev.setOpener([&](const std::string& url) { opened.push_back(url); });
    dev.openURL("https://example.org/b?x=1&y=2");
    EXPECT_EQ(dev.openedURLs(), (std::vector<std::string>{"https://example.org/a", "https://example.org/b?x=1&y=2"}));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/b?x=1&y=2"}));

    EXPECT_EQ(dev.gcRequests(), 0);
    dev.requestGc();
    dev.requestGc();
    EXPECT_EQ(dev.gcRequests(), 2);
}

} // namespace
} // namespace rt
