#pragma once
// The window's process-wide timestamps, in milliseconds since the Unix epoch.
#include <atomic>
#include <cstdint>

namespace vantu {

// Until this time a focus gain does not float the bar (renewed by every first-show step).
std::atomic<uint64_t>& raise_hold_off_ms();

// For this long after a float, a focus loss or a rest request does not rest the bar.
std::atomic<uint64_t>& float_guard_ms();

// now + delta, saturating; a clock before the epoch counts as 0.
uint64_t ms_after(int64_t now_unix_ms, uint64_t delta);

}  // namespace vantu
