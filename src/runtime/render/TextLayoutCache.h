#pragma once
// TextLayoutCache: Pango layouts of text fields, kept by what decides their layout (text, size,
// weight, alignment, box width, antialiasing), so that drawing an unchanged field again costs
// only the glyph drawing. The cache is bounded; when it is full it starts over.

#include "runtime/scene/Graphics.h"

#include <memory>
#include <string>
#include <unordered_map>

typedef struct _PangoLayout PangoLayout;
typedef struct _PangoContext PangoContext;

namespace rt {

class TextLayoutCache {
public:
    // Text is laid out this far inside the field's box on every side.
    static constexpr double kGutter = 2;
    static constexpr std::size_t kMaxEntries = 2048;

    TextLayoutCache();
    ~TextLayoutCache();
    TextLayoutCache(const TextLayoutCache&) = delete;
    TextLayoutCache& operator=(const TextLayoutCache&) = delete;

    // The layout for the field, or null when it draws nothing (empty text, no usable size).
    // The cache keeps ownership; the pointer stays valid until the next call.
    PangoLayout* layout(const TextField& field, bool antialias);

    std::size_t size() const { return entries_.size(); }
    void clear();

private:
    struct LayoutRef {
        PangoLayout* layout = nullptr;
        LayoutRef() = default;
        explicit LayoutRef(PangoLayout* l) : layout(l) {}
        LayoutRef(LayoutRef&& o) noexcept : layout(o.layout) { o.layout = nullptr; }
        LayoutRef& operator=(LayoutRef&&) = delete;
        ~LayoutRef();
    };

    PangoLayout* makeLayout(const TextField& field, bool antialias);

    PangoContext* contexts_[2] = {nullptr, nullptr}; // [antialias]
    std::unordered_map<std::string, LayoutRef> entries_;
};

} // namespace rt
