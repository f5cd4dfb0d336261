/*
 * Keeps two process-wide millisecond timestamps as function-local atomics, created on first call,
 * plus the saturating sum that callers use to set them.
 */
#include "commands/window/window_statics.hpp"

#include <limits>

namespace vantu {

std::atomic<uint64_t>& raise_hold_off_ms() {
  static std::atomic<uint64_t> value{0};
  return value;
}

std::atomic<uint64_t>& float_guard_ms() {
  static std::atomic<uint64_t> value{0};
  return value;
}

uint64_t ms_after(int64_t now_unix_ms, uint64_t delta) {
  if (now_unix_ms < 0) return delta;
  const auto now = static_cast<uint64_t>(now_unix_ms);
  // Caps at the maximum instead of wrapping around.
  if (now > std::numeric_limits<uint64_t>::max() - delta) return std::numeric_limits<uint64_t>::max();
  return now + delta;
}

}  // namespace vantu
