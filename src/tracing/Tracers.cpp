#include "tracing/Tracers.h"

#include "tracing/TracerTable.h"

namespace {

std::shared_ptr<StrokeTracer> tracerOf(const TracerRow* row)
{
    if (!row)
        return nullptr;
    return std::make_shared<StrokeTracer>(std::string(row->name), row->plan);
}

} // namespace

std::shared_ptr<StrokeTracer> makeTracer(const std::string& rowName) { return tracerOf(findTracerRow(rowName)); }

std::shared_ptr<StrokeTracer> makeTracer(int lesson, int item) { return tracerOf(findTracerRow(lesson, item)); }

std::shared_ptr<Activity> startTracer(int lesson, int item, const rt::DisplayObjectPtr& root)
{
    auto tracer = makeTracer(lesson, item);
    if (tracer)
        tracer->init(root);
    return tracer;
}
