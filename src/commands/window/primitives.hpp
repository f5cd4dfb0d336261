#pragma once
// Native window primitives shared by the window steps and the start-up steps.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shell/window.hpp"

namespace vantu {

// Main thread only. Clears the window and (posted) its web view to transparent.
void make_window_transparent(ShellWindow& window);

// Main thread only. Logs "[window] 改层级时 ns_window 不可用" when the native window is missing.
void set_window_level(ShellWindow& window, int64_t level);
std::optional<int64_t> window_level(ShellWindow& window);

// Any thread: one line of geometry through the shell's getters, plus a hint for a parked or
// collapsed window.
void log_window_geometry(ShellWindow& window, std::string_view stage);

// The geometry line(s) without printing, for tests.
std::string format_window_geometry(ShellWindow& window, std::string_view stage);

}  // namespace vantu
