// The tree listing of the headless runner: one line per object, with the button mark.

#include "app/TreePrinter.h"

#include "runtime/scene/DisplayObject.h"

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

} // namespace
