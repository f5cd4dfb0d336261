#pragma once
// The setup step: runs once on the main thread when the event loop is ready.
#include <functional>

#include "lib/context.hpp"

namespace vantu {

// The steps the setup hook runs after parking the window; each is owned by its own area.
struct SetupSteps {
  std::function<void(ShellWindow&)> register_focus_handler;
  std::function<void()> tidy_dock_recent_apps;
  std::function<void()> rewrite_login_item;
  std::function<void()> start_session_check;  // spawned as a task; its handle is not kept
};

// Hides the window "main", parks it off-screen, starts the show fallback, then runs the steps.
void setup_hook(CommandContext& ctx, const SetupSteps& steps);

// Body of the fallback thread: re-parks the window after 80 ms and shows it at 5 s unless the
// page has shown it.
void startup_show_fallback(CommandContext& ctx);

inline constexpr LogicalPosition kOffScreen{-10000, -10000};

}  // namespace vantu
