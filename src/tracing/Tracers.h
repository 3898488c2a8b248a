#pragma once
// The stroke tracers of the writing items of lessons 1 to 15, made by the item's class name
// ("strokes", "strokes_o", ..., "Strokes_b", "strokeü", "strokesang") or by lesson and item.
//
//   auto tracer = startTracer(lesson, item, root, runtime); // made and started, or empty: no such item
//   tracer->addEventListener(CustomEvent::WRITE, owner, &Owner::_hand_write);
//
// A tracer reports once, "write" with mydata the text "完成" (std::string), from within the
// pointer move that passes the letter's last checkpoint; it never reports during init.
// remFunction() detaches a tracer for good and may be called any number of times, also after its
// package was unloaded. Every call makes a new tracer: nothing carries over between uses.

#include "tracing/StrokeTracer.h"

#include <memory>
#include <string>

// A tracer not yet started (call init with the package root); empty for an unknown name.
std::shared_ptr<StrokeTracer> makeTracer(const std::string& rowName, rt::Runtime& runtime);
std::shared_ptr<StrokeTracer> makeTracer(int lesson, int item, rt::Runtime& runtime);

// makeTracer(lesson, item) with init(root) already called; empty when the lesson has no such
// writing item (lessons 16 to 24, or an item beyond the lesson's count).
std::shared_ptr<Activity> startTracer(int lesson, int item, const rt::DisplayObjectPtr& root, rt::Runtime& runtime);
