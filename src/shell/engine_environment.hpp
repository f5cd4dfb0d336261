#pragma once
// How the bar runs its web engine: the drawing policy of its web views, and the engine's
// environment switches for a bar that stays open all day with one small translucent page.
#include <gio/gio.h>
#include <webkit2/webkit2.h>

namespace vantu {

// Composited: every frame the engine hands over replaces the last. Without compositing, this
// engine's version (2.50) blends each partial repaint over the picture it kept, so translucent
// parts grow opaque and passing tooltips and toasts leave their trails in the bar.
inline constexpr WebKitHardwareAccelerationPolicy kHardwareAccelerationPolicy =
    WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS;

// Sets the engine's environment switches; to be called while the process has one thread only.
// A value already in the environment (the user's) is kept.
void set_engine_environment();

// Leaves the switches out of the environment of programs the bar launches (a browser on the
// same engine keeps its own settings).
void keep_engine_environment_to_ourselves(GAppLaunchContext* context);

}  // namespace vantu
