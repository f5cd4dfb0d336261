#pragma once
// Bringing the bar forward with the keyboard focus, also from inside other applications, and the
// retry thread that repeats the native part while the window manager catches up.
#include "lib/args.hpp"
#include "lib/context.hpp"

namespace vantu {

struct FocusOutcome {
  bool is_key_window = false;
  bool webview_first_responder = false;
};

// {"isKeyWindow", "webviewFirstResponder"}.
Json focus_outcome_json(const FocusOutcome& outcome);

// Main thread.
std::expected<FocusOutcome, std::string> steal_focus_step(CommandContext& ctx);
FocusOutcome make_key_and_focus_webview(ShellWindow& window);
FocusOutcome focus_attempt(ShellWindow& window);

// Body of the retry thread: four attempts, the first at least 80 ms after the thread starts and
// each next one at least 200, 400 and 700 ms after the one before. An attempt is worth something
// only once the window manager has made the bar active: a round that finds it not active past
// its pause waits for that (six seconds at most, counted from the start), and when the bar is
// still not active after the fourth attempt, the thread waits up to three seconds more and tries
// once more when the window manager answers.
void focus_retry_thread(CommandContext& ctx, ShellWindow& window);

// The view-tree walks: printed to depth 4; searched to any depth.
void log_view_tree(ShellWindow& window, NativeView* view, int depth);
NativeView* find_web_view(ShellWindow& window, NativeView* view);

CommandResult window_steal_focus(const Args& args, CommandContext& ctx);

}  // namespace vantu
