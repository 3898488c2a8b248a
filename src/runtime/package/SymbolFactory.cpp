/*
 * Builds one maker function per display symbol and keeps track of the clips those makers produce.
 * buildMakers() goes over the symbols twice: first it creates each maker, with clip timelines
 * still empty, then it fills the timelines with children and sounds that refer to makers by name.
 * Makers own or share what they need, so they can be called after the manifest is gone. Two things
 * tie them to the package: a weakly held tracker and a gate read whenever a timeline sound is
 * asked for.
 */
#include "runtime/package/SymbolFactory.h"

#include "runtime/package/PackageSound.h"

#include <algorithm>

namespace rt {

void InstanceTracker::add(const std::shared_ptr<Clip>& clip)
{
    if (closed_)
        return;
    // Timelines make new instances each time a span starts again; forget the dead ones now and
    // then so a long run does not grow this list.
    if (clips_.size() >= pruneAt_) {
        std::erase_if(clips_, [](const std::weak_ptr<Clip>& w) { return w.expired(); });
        // The next clean-up waits until the list has doubled, so its cost is spread over many
        // additions: 50 survivors set the mark at 100, 10 survivors keep it at 64.
        pruneAt_ = std::max<std::size_t>(64, clips_.size() * 2);
    }
    clips_.push_back(clip);
}

void InstanceTracker::stopAllAndClose()
{
    // Closing comes first and the list is moved out, so a clip made while others are being stopped
    // is not added and cannot disturb the loop.
    closed_ = true;
    auto clips = std::move(clips_);
    clips_.clear();
    for (auto& w : clips)
        if (auto c = w.lock())
            c->stop();
}

std::size_t InstanceTracker::liveCount() const
{
    // Dead entries can stay in the list until the next clean-up, so its size alone would count too
    // many.
    return static_cast<std::size_t>(
        std::count_if(clips_.begin(), clips_.end(), [](const std::weak_ptr<Clip>& w) { return !w.expired(); }));
}

namespace {

Maker shapeMaker(const SymbolDef& s)
{
    // The items are copied once and shared by every copy of the maker; each call then adds them to
    // a new Shape.
    auto items = std::make_shared<const std::vector<ShapeItem>>(s.items);
    return [items]() -> DisplayObjectPtr {
        auto shape = std::make_shared<Shape>();
        for (const ShapeItem& item : *items)
            shape->addItem(item);
        return shape;
    };
}

Maker textMaker(const SymbolDef& s)
{
    TextDef t = s.text;
    return [t]() -> DisplayObjectPtr {
        auto field = std::make_shared<TextField>();
        field->setText(t.text);
        field->setFontSize(t.size);
        field->setColor(t.color);
        field->setBold(t.bold);
        field->setAlign(t.align);
        field->setBox(t.width, t.height);
        return field;
    };
}

Maker clipMaker(std::shared_ptr<const Timeline> timeline, std::weak_ptr<InstanceTracker> tracker)
{
    return [timeline = std::move(timeline), tracker = std::move(tracker)]() -> DisplayObjectPtr {
        auto clip = std::make_shared<Clip>(timeline);
        // The clip is registered before it starts. Once the tracker is gone or closed, the clip is
        // still made and started, just not remembered.
        if (auto t = tracker.lock())
            t->add(clip);
        clip->start();
        return clip;
    };
}

// The sound of a timeline, decoded on its first play; nothing once its package is unloaded.
std::function<std::shared_ptr<const SoundAsset>()> timelineSoundOf(std::shared_ptr<PackageSound> sound,
                                                                   std::shared_ptr<const TimelineSoundGate> gate)
{
    return [sound = std::move(sound), gate = std::move(gate)]() -> std::shared_ptr<const SoundAsset> {
        // The gate is read at each call, not when the timeline is built, so closing it also
        // silences timelines that already exist. A missing gate counts as open.
        if (!sound || (gate && !gate->open))
            return nullptr;
        return sound->playable();
    };
}

} // namespace

std::unordered_map<std::string, Maker> buildMakers(
    const PackageManifest& manifest, const std::unordered_map<std::string, std::shared_ptr<const ImageData>>& images,
    const std::unordered_map<std::string, std::shared_ptr<PackageSound>>& sounds,
    const std::shared_ptr<InstanceTracker>& tracker, const std::shared_ptr<const TimelineSoundGate>& gate)
{
    std::unordered_map<std::string, Maker> makers;
    // Pairs each clip symbol with the same Timeline its maker holds, so what the second pass adds
    // reaches the maker. The symbol pointers point into the manifest and are used only during this
    // call.
    std::vector<std::pair<const SymbolDef*, std::shared_ptr<Timeline>>> timelines;
    for (const SymbolDef& s : manifest.symbols) {
        switch (s.kind) {
        case SymbolKind::Clip: {
            auto tl = std::make_shared<Timeline>();
            tl->totalFrames = s.frames;
            tl->autoPlay = s.autoPlay;
            timelines.emplace_back(&s, tl);
            // The tracker is held weakly: the package owns it, the makers may outlive the package
            // in the library.
            makers.emplace(s.name, clipMaker(tl, tracker));
            break;
        }
        case SymbolKind::Shape: makers.emplace(s.name, shapeMaker(s)); break;
        case SymbolKind::Text: makers.emplace(s.name, textMaker(s)); break;
        case SymbolKind::Image: {
            // at() throws if the file has no image; otherwise all bitmaps of this symbol share one
            // set of pixels.
            auto image = images.at(s.file);
            makers.emplace(s.name, [image]() -> DisplayObjectPtr { return std::make_shared<Bitmap>(image); });
            break;
        }
        // A sound is not a display object and gets no maker, so a child that names one would make
        // the at() below throw.
        case SymbolKind::Sound: break;
        }
    }
    // Second pass: every maker exists, so children can link to them.
    for (auto& [s, tl] : timelines) {
        for (const ChildDef& c : s->children) {
            TimelineChild child;
            child.name = c.name;
            child.symbol = c.symbol;
            child.firstFrame = c.from;
            child.lastFrame = c.to;
            child.keyframes = c.keyframes;
            child.mouseEnabled = c.mouseEnabled;
            child.mouseChildren = c.mouseChildren;
            // The clip names the instance and sets its pointer enabling from these fields.
            child.make = makers.at(c.symbol);
            tl->children.push_back(std::move(child));
        }
        for (const TimelineSoundDef& t : s->sounds) {
            TimelineSound sound;
            sound.symbol = t.sound;
            sound.firstFrame = t.from;
            sound.lastFrame = t.to;
            // A name without a sound becomes a null pointer, which timelineSoundOf() turns into no
            // sound at play time.
            auto found = sounds.find(t.sound);
            sound.sound = timelineSoundOf(found == sounds.end() ? nullptr : found->second, gate);
            tl->sounds.push_back(std::move(sound));
        }
    }
    return makers;
}

} // namespace rt
