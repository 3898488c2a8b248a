#include "player/Recognize_letters.h"

#include "runtime/package/Library.h"
#include "runtime/scene/Clip.h"
#include "runtime/scene/Graphics.h"
#include "runtime/scene/Input.h"

Recognize_letters::Recognize_letters(const rt::Library& library) : panel_(library.makeInstance("Recognize_letters"))
{
    auto art = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(panel_);
    for (int k = 1; k <= kTiles; ++k)
        tiles_.push_back(art ? rt::childAs<rt::Clip>(*art, "a" + std::to_string(k)) : nullptr);
}

Recognize_letters::~Recognize_letters() = default;

std::shared_ptr<rt::Clip> Recognize_letters::tile(int k) const
{
    if (k < 1 || k > kTiles)
        return nullptr;
    return tiles_[static_cast<std::size_t>(k - 1)].lock();
}

void Recognize_letters::Recognize_play(const std::shared_ptr<rt::Clip>& clip)
{
    const RecognitionRow* row = recognitionRowOf(Accesstocourse);
    // A lesson without letters leaves the tiles as the art has them, and no tile answers a tap.
    if (row) {
        segments_ = row->segments;
        for (int k = 1; k <= kTiles; ++k) {
            auto t = tile(k);
            if (!t)
                continue;
            const bool shown = k <= letterCount();
            t->setVisible(shown);
            if (!shown)
                continue;
            if (auto face = rt::childAs<rt::TextField>(*t, "typeface"))
                face->setText(row->letters[static_cast<std::size_t>(k - 1)]);
        }
    }

    loadswf = clip;
    if (clip)
        clip->addEventListener(rt::Event::ENTER_FRAME, this, &Recognize_letters::onHold);

    for (int k = 1; k <= letterCount(); ++k) {
        auto t = tile(k);
        if (!t)
            continue;
        t->gotoAndStop(1);
        t->addEventListener(rt::PointerEvent::CLICK, this, &Recognize_letters::onTileTap);
        t->setX(t->x() + row->tileShift);
    }
}

void Recognize_letters::lightTile(int k, bool lit) const
{
    if (auto t = tile(k))
        t->gotoAndStop(lit ? 2 : 1);
}

bool Recognize_letters::holdAtEnd(rt::Clip& clip, void (Recognize_letters::*watcher)(rt::Event&))
{
    if (clip.currentFrame() != clip.totalFrames())
        return false;
    clip.gotoAndStop(clip.totalFrames());
    clip.removeEventListener(rt::Event::ENTER_FRAME, this, watcher);
    return true;
}

void Recognize_letters::onHold(rt::Event&)
{
    if (auto clip = loadswf.lock())
        holdAtEnd(*clip, &Recognize_letters::onHold);
}

void Recognize_letters::onTileTap(rt::PointerEvent& e)
{
    int tapped = 0;
    for (int k = 1; k <= letterCount(); ++k)
        if (auto t = tile(k); t && e.currentTarget == t.get())
            tapped = k;
    auto clip = loadswf.lock();
    if (tapped == 0 || !clip)
        return;
    for (int k = 1; k <= letterCount(); ++k)
        lightTile(k, false);
    // The replay runs on through the following letters to the clip's own end.
    clip->gotoAndPlay(segments_[static_cast<std::size_t>(tapped - 1)].first);
    // One highlight watcher at most: a listener that is attached already stays the only one.
    clip->addEventListener(rt::Event::ENTER_FRAME, this, &Recognize_letters::onHighlight);
}

void Recognize_letters::onHighlight(rt::Event&)
{
    auto clip = loadswf.lock();
    if (!clip)
        return;
    const int f = clip->currentFrame();
    const int n = letterCount();
    // Only the last frames of the segments count, with strict bounds: the frame that ends a
    // segment changes nothing, and the gap before the next segment already lights the next tile.
    if (n > 0 && f < segments_[0].second)
        lightTile(1, true);
    for (int j = 2; j <= n; ++j) {
        const int before = segments_[static_cast<std::size_t>(j - 2)].second;
        const int end = segments_[static_cast<std::size_t>(j - 1)].second;
        if (before < f && f < end) {
            lightTile(j - 1, false);
            lightTile(j, true);
        }
    }
    holdAtEnd(*clip, &Recognize_letters::onHighlight);
}
