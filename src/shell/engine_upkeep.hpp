#pragma once
// The web engine's own background upkeep, set for a bar that stays open all day with one small
// page that keeps no caches: what would otherwise wake it every few seconds while it rests.
#include <gio/gio.h>

namespace vantu {

// Sets the engine's environment switches; to be called while the process has one thread only.
// A value already in the environment is kept.
void set_engine_upkeep_environment();

// Leaves the switches out of the environment of programs the bar launches (a browser on the
// same engine keeps its own upkeep).
void keep_engine_upkeep_to_ourselves(GAppLaunchContext* context);

}  // namespace vantu
