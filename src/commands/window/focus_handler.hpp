#pragma once
// The bar's reaction to focus changes: tell the page, float on a focus gain, rest on a loss
// (at once, or through the demotion thread while the float guard holds).
#include <cstdint>

#include "lib/context.hpp"

namespace vantu {

// Main thread, for every event of the window "main"; acts on focus changes only.
void on_main_window_event(CommandContext& ctx, ShellWindow& window, WindowEvent event);

// Registers on_main_window_event on the window (the setup step's focus-handler step).
void register_focus_handler(CommandContext& ctx, ShellWindow& window);

// Body of the demotion thread: re-checks after `first_wait_ms` and rests the bar once the guard
// has lapsed, unless the window got the focus back; gives up waiting after eight re-checks.
void float_guard_demotion(CommandContext& ctx, ShellWindow& window, uint64_t first_wait_ms);

}  // namespace vantu
