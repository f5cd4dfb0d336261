#pragma once
// Start-up timestamps for the benchmarks. With VANTU_STARTUP_TRACE set (not "0"), each step of
// the start-up logs "[startup] <step> <microseconds since the Unix epoch>"; otherwise nothing
// is logged and the page gets no extra script.
#include <webkit2/webkit2.h>

#include <string_view>

namespace vantu {

bool startup_trace_on();

// Logs the step with the time now.
void startup_mark(std::string_view step);

// With the trace on: adds a script to `world` that reports the page's own steps (document start,
// scripts run, first frame painted, the page's script interactive) with the page's clock, and
// logs them as they come.
void trace_page_startup(WebKitUserContentManager* content, const char* world);

}  // namespace vantu
