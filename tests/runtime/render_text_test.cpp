// Text fields: Chinese and pinyin glyphs show, text stays in its box, alignment and colour,
// layouts are cached by content.

#include "render_fixtures.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/TextLayoutCache.h"

#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <string>
#include <vector>

namespace rt {
namespace {

using testing::container;
using testing::countPainted;
using testing::paintedBounds;

std::shared_ptr<TextField> field(const std::string& text, double w = 200, double h = 40)
{
    auto t = std::make_shared<TextField>();
    t->setText(text);
    t->setBox(w, h);
    t->setFontSize(24);
    return t;
}

const std::string kPinyin = "拼音 ā á ǎ à ü ǖ ǘ ǚ ǜ ɑ ɡ";

TEST(TextDrawing, FontHasEveryGlyphOfChineseAndPinyin)
{
    // Missing glyphs would draw as boxes, which are pixels too; count them instead.
    TextLayoutCache cache;
    for (bool aa : {false, true}) {
        PangoLayout* layout = cache.layout(*field(kPinyin), aa);
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(pango_layout_get_unknown_glyphs_count(layout), 0) << "antialias " << aa;
    }
}

TEST(TextDrawing, PinyinDrawsInsideItsBoxWithAndWithoutAntialiasing)
{
    for (bool aa : {false, true}) {
        auto root = container();
        auto t = field(kPinyin, 300, 40);
        t->setX(10);
        t->setY(20);
        root->addChild(t);
        Renderer r(RenderOptions{.antialias = aa});
        const ImageData img = r.renderToImage(*root, 400, 100, 0);
        EXPECT_GT(countPainted(img), 200) << "antialias " << aa;
        const Rect ink = paintedBounds(img);
        EXPECT_GE(ink.x, 10);
        EXPECT_GE(ink.y, 20);
        EXPECT_LE(ink.right(), 310);
        EXPECT_LE(ink.bottom(), 60);
    }
}

TEST(TextDrawing, EveryToneMarkShowsAboveItsVowel)
{
    // A toned vowel differs from the plain one by its mark, which must be drawn and sit above
    // the letter (some CJK fonts map the third tone to an empty glyph). For i the mark takes the
    // dot's place, so only a visible difference is asked of it.
    Renderer r(RenderOptions{.antialias = false});
    const auto ink = [&](const std::string& s) {
        auto root = container();
        root->addChild(field(s, 60, 60));
        return r.renderToImage(*root, 60, 60, 0);
    };
    const struct {
        const char* plain;
        std::vector<const char*> toned;
    } vowels[] = {{"a", {"ā", "á", "ǎ", "à"}}, {"e", {"ē", "é", "ě", "è"}},      {"i", {"ī", "í", "ǐ", "ì"}},
                  {"o", {"ō", "ó", "ǒ", "ò"}}, {"u", {"ū", "ú", "ǔ", "ù", "ü"}}, {"ü", {"ǖ", "ǘ", "ǚ", "ǜ"}}};
    for (const auto& v : vowels) {
        const ImageData plain = ink(v.plain);
        ASSERT_GT(countPainted(plain), 0) << v.plain;
        for (const char* toned : v.toned) {
            const ImageData m = ink(toned);
            EXPECT_GT(countPainted(m), 0) << toned;
            EXPECT_NE(m.pixels, plain.pixels) << toned;
            if (std::string(v.plain) != "i") {
                EXPECT_LT(paintedBounds(m).y, paintedBounds(plain).y) << toned;
            }
        }
    }
}

TEST(TextDrawing, LongTextIsClippedToTheBox)
{
    auto root = container();
    auto t = field("拼音拼音拼音拼音拼音拼音拼音拼音拼音拼音拼音拼音", 60, 30);
    t->setX(5);
    t->setY(5);
    root->addChild(t);
    Renderer r(RenderOptions{.antialias = true});
    const Rect ink = paintedBounds(r.renderToImage(*root, 200, 200, 0));
    EXPECT_FALSE(ink.isEmpty());
    EXPECT_LE(ink.right(), 65);
    EXPECT_LE(ink.bottom(), 35);
}

TEST(TextDrawing, AlignmentMovesTheInk)
{
    Renderer r(RenderOptions{.antialias = false});
    double left[3];
    for (TextAlign a : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        auto root = container();
        auto t = field("bō", 200, 40);
        t->setAlign(a);
        root->addChild(t);
        const Rect ink = paintedBounds(r.renderToImage(*root, 200, 40, 0));
        left[int(a)] = ink.x;
        if (a == TextAlign::Right) {
            EXPECT_GT(ink.right(), 190);
        }
    }
    EXPECT_LT(left[0], 10);
    EXPECT_LT(left[0], left[1]);
    EXPECT_LT(left[1], left[2]);
}

TEST(TextDrawing, ColourAndBoldApply)
{
    Renderer r(RenderOptions{.antialias = false});
    auto root = container();
    auto t = field("字", 60, 60);
    t->setColor(0xFFFF0000);
    root->addChild(t);
    const ImageData regular = r.renderToImage(*root, 60, 60, 0);
    for (std::uint32_t p : regular.pixels)
        EXPECT_TRUE(p == 0 || p == 0xFFFF0000) << std::hex << p;
    t->setBold(true);
    EXPECT_GT(countPainted(r.renderToImage(*root, 60, 60, 0)), countPainted(regular));
}

TEST(TextDrawing, EmptyOrUnusableFieldsDrawNothing)
{
    Renderer r;
    auto root = container();
    root->addChild(field(""));
    auto zero = field("字");
    zero->setFontSize(0);
    root->addChild(zero);
    auto nan = field("字");
    nan->setBox(std::nan(""), 20);
    root->addChild(nan);
    EXPECT_EQ(countPainted(r.renderToImage(*root, 100, 50, 0)), 0);
}

TEST(TextDrawing, InvalidUtf8StillDraws)
{
    Renderer r;
    auto root = container();
    root->addChild(field(std::string("b\xff\xfe") + "ō"));
    EXPECT_GT(countPainted(r.renderToImage(*root, 100, 50, 0)), 0);
}

TEST(TextLayouts, AreCachedByContent)
{
    Renderer r;
    auto root = container();
    auto a = field("bō");
    auto b = field("bō"); // same content: shares a layout
    root->addChild(a);
    root->addChild(b);
    r.renderToImage(*root, 100, 50, 0);
    r.renderToImage(*root, 100, 50, 0);
    EXPECT_EQ(r.cachedLayouts(), 1u);
    b->setText("pō");
    r.renderToImage(*root, 100, 50, 0);
    EXPECT_EQ(r.cachedLayouts(), 2u);
    b->setFontSize(30);
    r.renderToImage(*root, 100, 50, 0);
    EXPECT_EQ(r.cachedLayouts(), 3u);
    r.clearLayoutCache();
    EXPECT_EQ(r.cachedLayouts(), 0u);
}

} // namespace
} // namespace rt
