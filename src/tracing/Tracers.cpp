/*
 * Joins the table lookup to the making of tracers; an unknown item passes through every step as an
 * empty pointer.
 */
#include "tracing/Tracers.h"

#include "tracing/TracerTable.h"

namespace {

std::shared_ptr<StrokeTracer> tracerOf(const TracerRow* row, rt::Runtime& runtime)
{
    if (!row)
        return nullptr;
    // The tracer gets its own copies of name and plan, and shared ownership, which
    // shared_from_this() needs.
    return std::make_shared<StrokeTracer>(std::string(row->name), row->plan, runtime);
}

} // namespace

std::shared_ptr<StrokeTracer> makeTracer(const std::string& rowName, rt::Runtime& runtime)
{
    return tracerOf(findTracerRow(rowName), runtime);
}

std::shared_ptr<StrokeTracer> makeTracer(int lesson, int item, rt::Runtime& runtime)
{
    return tracerOf(findTracerRow(lesson, item), runtime);
}

std::shared_ptr<Activity> startTracer(int lesson, int item, const rt::DisplayObjectPtr& root, rt::Runtime& runtime)
{
    auto tracer = makeTracer(lesson, item, runtime);
    if (tracer)
        tracer->init(root);
    return tracer;
}
