// The tree listing of the headless runner: one line per object, with the button mark, and the
// bounds in the unit asked for.

#include "app/TreePrinter.h"

#include "runtime/scene/DisplayObject.h"
#include "runtime/scene/Graphics.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace {

TEST(TreePrinter, AnObjectMarkedAsAButtonSaysSo)
{
    auto board = std::make_shared<rt::DisplayObjectContainer>();
    board->setName("board");
    auto tile = std::make_shared<rt::DisplayObjectContainer>();
    tile->setName("a1");
    board->addChild(tile);
    EXPECT_EQ(app::describeObject(*tile).find(" button"), std::string::npos);

    tile->setButtonMode(true);
    const std::string line = app::describeObject(*tile);
    EXPECT_NE(line.find("pointer=on button "), std::string::npos) << line;
    std::ostringstream out;
    app::printTree(out, *board);
    EXPECT_NE(out.str().find("\n  a1 container visible"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("board container visible x=0 y=0 sx=1 sy=1 alpha=1 pointer=on button"), std::string::npos);
}

// The listed bounds are the screen's scaled, the shape's own place and scale left as they are.
TEST(TreePrinter, BoundsAreListedInTheUnitAskedFor)
{
    auto board = std::make_shared<rt::DisplayObjectContainer>();
    board->setScaleX(0.5);
    auto tile = std::make_shared<rt::Shape>();
    tile->setName("tile");
    tile->addRect({0, 0, 100, 40}, 0xFF0000FF);
    tile->setX(200);
    tile->setY(30);
    board->addChild(tile);
    struct Case {
        app::BoundsScale scale;
        const char* bounds;
    };
    const Case cases[] = {
        {{}, " bounds=100,30,50,40"},
        {{2, 0.5}, " bounds=200,15,100,20"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        app::printTree(out, *board, {}, c.scale); // a child is listed in the same unit
        const std::string listing = out.str();
        const auto at = listing.find("\n  tile shape visible x=200 y=30 sx=1 sy=1 ");
        ASSERT_NE(at, std::string::npos) << listing;
        const std::string line = listing.substr(at + 1, listing.find('\n', at + 1) - at - 1);
        EXPECT_EQ(line.substr(line.find(" bounds=")), c.bounds) << line;
    }
}

} // namespace
