// Child lists, stage notices, root(), transforms and bounds of the display tree.

#include "runtime/scene/DisplayObject.h"
#include "runtime/scene/Graphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace rt {
namespace {

// Builds small trees of containers and shapes by hand and compares what the tree reports with
// values worked out in the test. The two builder helpers name each object, so a child list can be
// compared as a list of names, which checks membership and order at once. Each test makes its own
// tree. The stage tests share a fixture whose listeners write into one log, so the order of
// entries is the order in which objects were told.
ContainerPtr container(const std::string& name)
{
    auto c = std::make_shared<DisplayObjectContainer>();
    c->setName(name);
    return c;
}

// The filled rectangle gives the shape a size: bounds are measured from what is drawn, and a
// container without drawn content has nothing to measure.
std::shared_ptr<Shape> box(const std::string& name, Rect r)
{
    auto s = std::make_shared<Shape>();
    s->setName(name);
    s->addRect(r, 0xFF336699);
    return s;
}

std::vector<std::string> names(const DisplayObjectContainer& c)
{
    std::vector<std::string> out;
    for (const auto& ch : c.children())
        out.push_back(ch->name());
    return out;
}

// Bounds in another space pass through matrix products and an inverse, so the numbers are compared
// with a small tolerance and not bit for bit.
void expectRect(const Rect& r, double x, double y, double w, double h)
{
    EXPECT_NEAR(r.x, x, 1e-9);
    EXPECT_NEAR(r.y, y, 1e-9);
    EXPECT_NEAR(r.width, w, 1e-9);
    EXPECT_NEAR(r.height, h, 1e-9);
}

TEST(ChildList, AddingAChildAgainRaisesItAndAnotherParentGivesItUp)
{
    auto p = container("p"), q = container("q");
    auto a = container("a"), b = container("b"), c = container("c");
    p->addChild(a);
    p->addChild(b);
    p->addChild(c);
    // A child that is already in the list leaves its old place first, so the count stays at three
    // and a, b, c becomes b, c, a.
    EXPECT_EQ(p->addChild(a), a);
    EXPECT_EQ(names(*p), (std::vector<std::string>{"b", "c", "a"}));

    // An object has at most one parent: joining q takes c out of p's list, and the parent link
    // follows.
    q->addChild(c);
    EXPECT_EQ(names(*p), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(c->parent(), q);

    p->addChildAt(c, 0);
    EXPECT_EQ(names(*p), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(q->numChildren(), 0u);
    // The index is the place where the child ends up: a goes from the end of c, b, a to position
    // 1, and b moves back.
    p->setChildIndex(a, 1);
    EXPECT_EQ(names(*p), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(p->getChildIndex(*b), 2);
    EXPECT_EQ(q->getChildIndex(*b), -1);
}

TEST(ChildList, RefusesCyclesAndRemovingAStrangerDoesNothing)
{
    auto p = container("p"), a = container("a"), b = container("b");
    p->addChild(a);
    a->addChild(b);
    // A refused child comes back as null and both sides stay as they were. If p were accepted
    // here, a walk up the parents would go round for ever.
    EXPECT_EQ(b->addChild(p), nullptr); // p is b's ancestor
    EXPECT_EQ(a->addChild(a), nullptr);
    EXPECT_EQ(p->parent(), nullptr);
    EXPECT_EQ(b->numChildren(), 0u);
    EXPECT_TRUE(p->contains(*b));
    EXPECT_FALSE(b->contains(*p));

    auto stranger = container("s");
    EXPECT_EQ(p->removeChild(stranger), nullptr);
    EXPECT_EQ(p->removeChild(nullptr), nullptr);
    EXPECT_EQ(p->removeChildAt(7), nullptr);
    EXPECT_EQ(p->numChildren(), 1u);

    // Erasing the entry disturbs the very pointer passed in, so a removal that read its argument
    // only afterwards would not return b.
    EXPECT_EQ(a->removeChild(a->children()[0]), b); // argument aliases the list entry
    EXPECT_EQ(b->parent(), nullptr);
}

TEST(ChildList, LookUpByNameAndDottedPath)
{
    auto root = container("root"), btn = container("btn"), a1 = container("a1");
    auto text = std::make_shared<TextField>();
    text->setName("texts");
    root->addChild(btn);
    btn->addChild(a1);
    a1->addChild(text);
    EXPECT_EQ(root->childByPath("btn.a1.texts"), text);
    EXPECT_EQ(childAs<TextField>(*root, "btn.a1.texts"), text);
    EXPECT_EQ(childAs<TextField>(*root, "btn.a1"), nullptr); // another kind
    // An empty name matches nothing, whether the whole path is empty or only a piece of it, as in
    // the middle of "btn..a1" or at the end of "btn.".
    for (const char* missing : {"btn.a2", "btn..a1", "", "btn.a1.texts.deeper", ".btn", "btn."})
        EXPECT_EQ(root->childByPath(missing), nullptr) << missing;
}

class StageNotices : public ::testing::Test {
protected:
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    Trackable owner;
    std::vector<std::string> log;
    // Both listeners use the tag "w" but differ in event type, so they stand side by side. They
    // hold a reference to the object, which must therefore outlive its notices.
    void watch(DisplayObject& o)
    {
        for (const char* type : {Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE})
            o.addListener(type, &owner, "w", [this, &o](Event& e) { log.push_back(e.type + ":" + o.name()); });
    }
};

TEST_F(StageNotices, SubtreeHearsJoiningAndLeavingTheStageOnly)
{
    auto branch = container("branch"), leaf = container("leaf");
    watch(*branch);
    watch(*leaf);
    branch->addChild(leaf);
    EXPECT_TRUE(log.empty()); // not on the stage yet

    stage->addChild(branch);
    // The whole subtree is told although only the branch was added, and the parent is told before
    // its child.
    EXPECT_EQ(log, (std::vector<std::string>{"addedToStage:branch", "addedToStage:leaf"}));
    log.clear();
    stage->addChild(branch); // raising changes nothing
    EXPECT_TRUE(log.empty());

    stage->removeChild(branch);
    EXPECT_EQ(log, (std::vector<std::string>{"removedFromStage:branch", "removedFromStage:leaf"}));
    log.clear();
    auto offStage = container("off");
    // What counts is whether the stage was gained or lost: here the parent changes from branch to
    // offStage, but there is no stage before or after.
    offStage->addChild(leaf); // from one off-stage parent to another
    EXPECT_TRUE(log.empty());
}

TEST_F(StageNotices, ListenerThatChangesTheTreeDuringANoticeIsSafe)
{
    auto branch = container("branch"), leaf = container("leaf");
    branch->addChild(leaf);
    // The branch is told first, so this removal happens while the notices are still going down the
    // subtree. The leaf must be checked again when its turn comes, or it would hear that it joined
    // after it had left.
    branch->addListener(Event::ADDED_TO_STAGE, &owner, "x", [&](Event&) { branch->removeChild(leaf); });
    watch(*leaf);
    stage->addChild(branch);
    // The leaf left before its turn came: it is told it left, never that it joined afterwards.
    EXPECT_EQ(log, (std::vector<std::string>{"removedFromStage:leaf"}));
    EXPECT_EQ(leaf->stage(), nullptr);
}

TEST(Root, NearestPackageRootElseTopmostBelowTheStageElseEmpty)
{
    auto stage = std::make_shared<Stage>();
    auto holder = container("holder"), pkg = container("pkg"), tile = container("tile");
    holder->addChild(pkg);
    pkg->addChild(tile);
    EXPECT_EQ(tile->root(), nullptr); // on no display list
    EXPECT_EQ(tile->stage(), nullptr);

    stage->addChild(holder);
    EXPECT_EQ(tile->root(), holder);
    pkg->markPackageRoot(true);
    // The mark wins for pkg itself and everything below it. The holder lies above the mark, so it
    // is still its own root as the topmost object under the stage.
    EXPECT_EQ(tile->root(), pkg);
    EXPECT_EQ(pkg->root(), pkg);
    EXPECT_EQ(holder->root(), holder);
    EXPECT_EQ(tile->stage(), stage);
    EXPECT_EQ(stage->stage(), stage);
}

TEST(Transform, LocalToGlobalAndBackThroughScaledRotatedParents)
{
    auto stage = std::make_shared<Stage>();
    auto outer = container("outer"), inner = container("inner");
    stage->addChild(outer);
    outer->addChild(inner);
    outer->setX(100);
    outer->setScaleX(2);
    outer->setScaleY(2);
    inner->setRotation(90);
    inner->setY(10);
    const Point g = inner->localToGlobal({5, 0});
    EXPECT_NEAR(g.x, 100, 1e-9); // (5,0) rotated 90° is (0,5), +y10 is (0,15), x2 is (0,30), +100
    EXPECT_NEAR(g.y, 30, 1e-9);
    // The way back undoes the steps in reverse: (100,30) less 100 and halved is (0,15), less 10 is
    // (0,5), and turned back by 90° is (5,0).
    const Point back = inner->globalToLocal(g);
    EXPECT_NEAR(back.x, 5, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);

    // With a scale of 0 the determinant is 0, and dividing by it would give infinity or NaN. Only
    // finiteness is checked, since no single point is the right answer.
    outer->setScaleX(0); // a flat parent cannot be inverted; the answer stays finite
    const Point flat = inner->globalToLocal({1, 1});
    EXPECT_TRUE(std::isfinite(flat.x) && std::isfinite(flat.y));
}

TEST(Bounds, InParentOwnAndForeignSpacesAndSizeSetters)
{
    auto stage = std::make_shared<Stage>();
    auto a = container("a"), b = container("b");
    auto s = box("s", {0, 0, 40, 20});
    stage->addChild(a);
    stage->addChild(b);
    a->addChild(s);
    a->setX(10);
    a->setY(5);
    s->setScaleX(0.5);
    b->setX(100);
    b->setScaleX(2);

    // The shape's own scale does not count in its own space. In the parent's space it does: 40
    // wide at 0.5 gives 20.
    expectRect(s->getBounds(*s), 0, 0, 40, 20);
    expectRect(s->getBounds(*a), 0, 0, 20, 20);
    expectRect(a->getBounds(*stage), 10, 5, 20, 20);
    // The width 20 is halved by b's scale of 2, while y and height stay as they are because b
    // scales only x.
    expectRect(s->getBounds(*b), -45, 5, 10, 20); // x: (10 - 100) / 2
    EXPECT_DOUBLE_EQ(a->width(), 20);
    EXPECT_DOUBLE_EQ(a->height(), 20);

    // The setters work out a scale from the unscaled size: 80 / 40 is 2, and below 10 / 20 is 0.5.
    s->setWidth(80);
    EXPECT_DOUBLE_EQ(s->scaleX(), 2);
    s->setHeight(10);
    EXPECT_DOUBLE_EQ(s->scaleY(), 0.5);
    auto empty = container("empty");
    empty->setWidth(50); // nothing drawn: nothing to scale
    EXPECT_DOUBLE_EQ(empty->scaleX(), 1);

    // A hidden child draws nothing and adds nothing to its parent's bounds.
    auto far = box("far", {500, 500, 10, 10});
    a->addChild(far);
    far->setVisible(false);
    // If the hidden box counted, the bounds would reach out to 510 in both directions.
    expectRect(a->getBounds(*a), 0, 0, 80, 10);
}

TEST(Bounds, OverlapTestIsInStageSpaceAndZeroAreaNeverOverlaps)
{
    auto stage = std::make_shared<Stage>();
    auto a = box("a", {0, 0, 10, 10}), b = box("b", {0, 0, 10, 10});
    auto holder = container("holder");
    stage->addChild(a);
    stage->addChild(holder);
    holder->addChild(b);
    // The two boxes have equal local rectangles, so only stage coordinates tell them apart: b now
    // covers 9 to 19 and shares one unit with a.
    holder->setX(9);
    EXPECT_TRUE(a->hitTestObject(*b));
    holder->setX(10); // edges touch: no shared area
    EXPECT_FALSE(a->hitTestObject(*b));
    holder->setX(5);
    // In x the boxes still share 5 to 10, but b has no height left.
    b->setScaleY(0);
    EXPECT_FALSE(a->hitTestObject(*b));
    EXPECT_FALSE(a->hitTestObject(*container("nothing")));
}

TEST(Filters, SettingReplacesTheList)
{
    DisplayObject o;
    ColorMatrixFilter grey;
    grey.matrix.fill(0.33);
    o.setFilters({grey, ColorMatrixFilter{}});
    // Appending would leave three filters here, so the count of one shows that the earlier list is
    // gone.
    o.setFilters({grey});
    ASSERT_EQ(o.filters().size(), 1u);
    EXPECT_EQ(o.filters()[0], grey);
    o.setFilters({});
    EXPECT_TRUE(o.filters().empty());
}

} // namespace
} // namespace rt
