#include "runtime/render/TextLayoutCache.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace rt {
namespace {

// The course's texts are Chinese and pinyin with tone marks. Latin letters come from DejaVu Sans
// because WenQuanYi Micro Hei maps the third-tone vowels and the toned ü (ǎ ǐ ǒ ǔ ǖ ǘ ǚ ǜ) to
// empty glyphs; Pango takes each character from the first family that has it, so the Chinese
// comes from WenQuanYi, and fontconfig falls back for anything neither has.
constexpr const char* kFontFamily = "DejaVu Sans,WenQuanYi Micro Hei,Noto Sans CJK SC,sans-serif";
constexpr double kMaxFontSize = 1000;

PangoContext* makeContext(bool antialias)
{
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* ctx = pango_font_map_create_context(map);
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_antialias(opts, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    // No hinting, so a layout measures the same at every scale it is drawn at.
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(ctx, opts);
    cairo_font_options_destroy(opts);
    return ctx;
}

std::string keyOf(const TextField& f, bool antialias)
{
    char head[96];
    std::snprintf(head, sizeof head, "%.3f|%d|%d|%.3f|%d|", f.fontSize(), f.bold() ? 1 : 0, static_cast<int>(f.align()),
                  f.boxWidth(), antialias ? 1 : 0);
    return std::string(head) + f.text();
}

} // namespace

TextLayoutCache::LayoutRef::~LayoutRef()
{
    if (layout)
        g_object_unref(layout);
}

TextLayoutCache::TextLayoutCache()
{
    contexts_[0] = makeContext(false);
    contexts_[1] = makeContext(true);
}

TextLayoutCache::~TextLayoutCache()
{
    entries_.clear();
    for (PangoContext* c : contexts_)
        g_object_unref(c);
}

void TextLayoutCache::clear() { entries_.clear(); }

PangoLayout* TextLayoutCache::layout(const TextField& field, bool antialias)
{
    const double size = field.fontSize();
    if (field.text().empty() || !(size > 0) || !std::isfinite(field.boxWidth()))
        return nullptr;
    std::string key = keyOf(field, antialias);
    if (auto it = entries_.find(key); it != entries_.end())
        return it->second.layout;
    if (entries_.size() >= kMaxEntries)
        entries_.clear();
    PangoLayout* made = makeLayout(field, antialias);
    entries_.emplace(std::move(key), LayoutRef(made));
    return made;
}

PangoLayout* TextLayoutCache::makeLayout(const TextField& field, bool antialias)
{
    PangoLayout* layout = pango_layout_new(contexts_[antialias ? 1 : 0]);

    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, kFontFamily);
    pango_font_description_set_absolute_size(font, std::min(field.fontSize(), kMaxFontSize) * PANGO_SCALE);
    pango_font_description_set_weight(font, field.bold() ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);

    const double width = std::clamp(field.boxWidth() - 2 * kGutter, 1.0, 1e5);
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    switch (field.align()) {
    case TextAlign::Left: pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT); break;
    case TextAlign::Center: pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER); break;
    case TextAlign::Right: pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT); break;
    }

    // Pango wants valid UTF-8; text from a package may not be.
    const std::string& text = field.text();
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
        pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    } else {
        gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
        pango_layout_set_text(layout, valid, -1);
        g_free(valid);
    }
    return layout;
}

} // namespace rt

// Fontconfig keeps font patterns in caches that it never frees before exit; under the leak
// checker of sanitized builds they would fail every program that draws text. D-Bus, which SDL's
// video on X opens, keeps global buffers the same way. (One list for the whole program.)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
