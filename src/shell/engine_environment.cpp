#include "shell/engine_environment.hpp"

#include <cstdlib>

namespace vantu {
namespace {

struct EngineSwitch {
  const char* name;
  const char* value;
};

constexpr EngineSwitch kEngineSwitches[] = {
    // The memory-pressure monitor reads /proc/meminfo a byte at a time every 5 s, and has the web
    // process walk its whole /proc/self/smaps every 30 s, all day long. What it would free under
    // pressure is caches, and the page's web context keeps none.
    {"WEBKIT_DISABLE_MEMORY_PRESSURE_MONITOR", "1"},
    // The page's layers are painted by the processor and only composited on the graphics side:
    // a bar this small paints in no time either way, and on a machine whose graphics are
    // software rendered, painting through them costs the web process a fifth more memory.
    {"WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1"},
};

}  // namespace

void set_engine_environment() {
  for (const EngineSwitch& entry : kEngineSwitches) setenv(entry.name, entry.value, 0);
}

void keep_engine_environment_to_ourselves(GAppLaunchContext* context) {
  // Left out whoever set them: after a restart the bar inherits its own earlier settings, which
  // cannot be told from a user's.
  for (const EngineSwitch& entry : kEngineSwitches) g_app_launch_context_unsetenv(context, entry.name);
}

}  // namespace vantu
