#include "shell/engine_upkeep.hpp"

#include <cstdlib>

namespace vantu {
namespace {

constexpr const char* kNoMemoryMonitor = "WEBKIT_DISABLE_MEMORY_PRESSURE_MONITOR";

// Whether the switch is this process's own (not the user's); written before any thread starts.
bool set_here = false;

}  // namespace

void set_engine_upkeep_environment() {
  // The engine's memory-pressure monitor reads /proc/meminfo a byte at a time every 5 s, and
  // has the web process walk its whole /proc/self/smaps every 30 s, all day long. What it
  // would free under pressure is caches, and the page's web context keeps none.
  if (std::getenv(kNoMemoryMonitor) != nullptr) return;
  setenv(kNoMemoryMonitor, "1", 1);
  set_here = true;
}

void keep_engine_upkeep_to_ourselves(GAppLaunchContext* context) {
  if (set_here) g_app_launch_context_unsetenv(context, kNoMemoryMonitor);
}

}  // namespace vantu
