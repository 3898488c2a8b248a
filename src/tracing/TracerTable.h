#pragma once
// The writing items of lessons 1 to 15: one row per item, in lesson order and, within a lesson,
// in the order of its writing step. The rows are constant; every use of an item makes a new
// tracer from its row. Lessons 16 to 24 have no writing items.

#include "tracing/TracerPlan.h"

#include <string>
#include <string_view>
#include <vector>

// All 51 rows.
const std::vector<TracerRow>& tracerRows();

// The row of a class name, or of a lesson and item; null when there is none.
const TracerRow* findTracerRow(std::string_view name);
const TracerRow* findTracerRow(int lesson, int item);

// What makes a row unusable for the tracer (empty when it is sound), naming the row and field.
std::string tracerRowProblem(const TracerRow& row);
