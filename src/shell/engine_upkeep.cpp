#include "shell/engine_upkeep.hpp"

#include <cstdlib>

namespace vantu {
namespace {

constexpr const char* kNoMemoryMonitor = "WEBKIT_DISABLE_MEMORY_PRESSURE_MONITOR";

}  // namespace

void set_engine_upkeep_environment() {
  // The engine's memory-pressure monitor reads /proc/meminfo a byte at a time every 5 s, and
  // has the web process walk its whole /proc/self/smaps every 30 s, all day long. What it
  // would free under pressure is caches, and the page's web context keeps none.
  setenv(kNoMemoryMonitor, "1", 0);
}

void keep_engine_upkeep_to_ourselves(GAppLaunchContext* context) {
  // Left out whoever set it: after a restart the bar inherits its own earlier setting, which
  // cannot be told from a user's.
  g_app_launch_context_unsetenv(context, kNoMemoryMonitor);
}

}  // namespace vantu
