/*
 * Folds a display subtree into one 64-bit number, walking it depth first and feeding each object's
 * drawn state into a running hash. Object addresses are part of it, so two numbers compare only
 * within one run of the program.
 */
#include "app/FrameSignature.h"

#include "runtime/Clip.h"
#include "runtime/Graphics.h"

#include <cstring>
#include <functional>

namespace app {
namespace {

// Each byte is mixed in before the multiplication, so the order of the bytes counts, not just
// their values.
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, std::size_t n)
    {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    // Hashes the raw bytes of v, so it suits plain values without padding. A string must go
    // through bytes with its characters, as the text below does.
    template <class T>
    void value(const T& v)
    {
        bytes(&v, sizeof v);
    }
};

void walk(const rt::DisplayObject& o, Hasher& h)
{
    const void* id = &o;
    h.value(id);
    const bool visible = o.visible();
    h.value(visible);
    // A hidden object adds only its address and the flag, so changes beneath it cause no redraw.
    if (!visible)
        return;
    const double t[6] = {o.x(), o.y(), o.scaleX(), o.scaleY(), o.rotation(), o.alpha()};
    h.bytes(t, sizeof t);
    for (const auto& f : o.filters())
        h.bytes(f.matrix.data(), sizeof(double) * f.matrix.size());
    if (auto* clip = dynamic_cast<const rt::Clip*>(&o))
        h.value(clip->currentFrame());
    if (auto* text = dynamic_cast<const rt::TextField*>(&o)) {
        h.bytes(text->text().data(), text->text().size());
        const double box[3] = {text->fontSize(), text->boxWidth(), text->boxHeight()};
        h.bytes(box, sizeof box);
        h.value(text->color());
        h.value(text->bold());
        h.value(text->align());
    }
    if (auto* shape = dynamic_cast<const rt::Shape*>(&o)) {
        // What an item paints, short of hashing every path point: a redrawn path is a new one.
        h.value(shape->items().size());
        for (const auto& item : shape->items()) {
            const double r[6] = {item.rect.x, item.rect.y, item.rect.width, item.rect.height, item.cornerRadius,
                                 item.lineWidth};
            h.bytes(r, sizeof r);
            h.value(item.kind);
            h.value(item.color);
            h.value(item.path.size());
            if (!item.path.empty()) {
                const auto& last = item.path.back();
                const double end[6] = {last.x1, last.y1, last.x2, last.y2, last.x3, last.y3};
                h.bytes(end, sizeof end);
            }
        }
    }
    // The image counts by address: another image changes the signature, new pixels inside the same
    // one do not.
    if (auto* bitmap = dynamic_cast<const rt::Bitmap*>(&o))
        h.value(static_cast<const void*>(bitmap->image().get()));
    if (auto* c = dynamic_cast<const rt::DisplayObjectContainer*>(&o)) {
        // The count marks where a container's children end, and they are walked in list order, so
        // swapping two changes the result.
        h.value(c->numChildren());
        for (const auto& child : c->children())
            walk(*child, h);
    }
}

} // namespace

std::uint64_t frameSignature(const rt::DisplayObject& root)
{
    Hasher h;
    walk(root, h);
    return h.h;
}

} // namespace app
