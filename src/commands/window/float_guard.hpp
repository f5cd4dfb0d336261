#pragma once
// Floating and resting the bar, and the float guard that keeps a fresh float from being undone
// by a focus loss or a rest request.
#include <cstdint>

#include "lib/args.hpp"
#include "lib/context.hpp"

namespace vantu {

inline constexpr int64_t kFloatLevel = 5;
inline constexpr int64_t kRestLevel = 0;

// The guard's rules for a guard value and a clock reading (negative: before the epoch).
bool float_guard_holds(uint64_t guard, int64_t now_unix_ms);
// 40 ms plus what remains of the guard; 840 ms when the clock reads before the epoch.
uint64_t float_guard_recheck_ms(uint64_t guard, int64_t now_unix_ms);

// Main thread: stamps the guard, level 5, always on top.
void float_main_window(CommandContext& ctx, ShellWindow& window);
// Main thread: level 0, always on top off.
void rest_main_window(ShellWindow& window);

// Main thread: queues the foreground script; logs when it cannot be queued.
void emit_foreground(ShellWindow& window, bool focused);

Status float_step(CommandContext& ctx);
std::expected<int64_t, std::string> rest_step(CommandContext& ctx);

CommandResult window_float(const Args& args, CommandContext& ctx);
CommandResult window_rest(const Args& args, CommandContext& ctx);
CommandResult window_clear_float_guard(const Args& args, CommandContext& ctx);

}  // namespace vantu
