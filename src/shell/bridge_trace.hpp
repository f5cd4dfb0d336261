#pragma once
// Timing of bridge calls, for looking into where a round trip spends its time. With
// VANTU_BRIDGE_TRACE set, each call prints one line: the command, when its message reached this
// process, when its answer was ready and when the reply went back; and each spell of more than
// 2 ms in which the main thread did not wait for events. Times are microseconds of the monotonic
// clock. What is neither is the page's own time (and the trips between the processes).
#include <glib.h>

#include <cstdint>
#include <string_view>

namespace vantu {

bool bridge_trace_on();
int64_t bridge_trace_now();

// The command named in a raw message, for the trace line ("?" when it names none).
std::string_view traced_command(std::string_view message);

void bridge_trace_line(std::string_view command, int64_t arrived, int64_t answered, int64_t replied);

// Starts reporting the busy spells of the loop of `context`, which runs on the calling thread.
void trace_busy_spells(GMainContext* context);

}  // namespace vantu
