#include "commands/window/steal_focus.hpp"

#include <array>
#include <chrono>
#include <optional>

#include <fmt/format.h>

#include "commands/window/float_guard.hpp"
#include "commands/window/page_scripts.hpp"
#include "shell/main_thread.hpp"
#include "util/log.hpp"

namespace vantu {
namespace {

// The least time before each attempt of the retry thread, one after the other.
constexpr std::array<int, 4> kRetryPausesMs{80, 200, 400, 700};
// How often the window manager's answer is looked for while the thread waits for it, and how
// long after the thread starts it is waited for at all: a busy machine can take seconds.
constexpr int kAnswerPollMs = 20;
constexpr int64_t kAnswerPatienceMs = 6000;
// How much longer the thread waits when the bar is still not active after its fourth attempt.
constexpr int64_t kLastWaitMs = 3000;
constexpr int kDeepestLoggedView = 4;

// Whether the window manager names the bar its active window; none when the main loop is gone.
std::optional<bool> bar_is_active(ShellWindow& window) {
  auto active = run_on_main_and_wait<bool>(
      [&window]() -> std::expected<bool, std::string> { return window.app_is_active(); });
  if (!active) return std::nullopt;
  return *active;
}

// Waits, after the bar was found not active, until the window manager names it active or until
// `deadline`, looking again every few milliseconds through the main loop (which goes on
// meanwhile). Answers whether the bar is active; none when the main loop is gone.
std::optional<bool> wait_for_activation(CommandContext& ctx, ShellWindow& window, int64_t deadline) {
  while (ctx.clock->now_unix_ms() < deadline) {
    ctx.sleeper->sleep_for(std::chrono::milliseconds(kAnswerPollMs));
    const auto active = bar_is_active(window);
    if (!active || *active) return active;
  }
  return false;
}

// One retry attempt on the main thread, logged with its round's name.
void retry_attempt(ShellWindow& window, std::string_view round) {
  auto outcome = run_on_main_and_wait<FocusOutcome>(
      [&window]() -> std::expected<FocusOutcome, std::string> { return focus_attempt(window); });
  if (outcome)
    log_line("[window] retry@{} isKeyWindow={} webviewFR={}", round, outcome->is_key_window,
             outcome->webview_first_responder);
}

// The calls that make a view the window's focus holder, with their log line.
FocusOutcome focus_view(ShellWindow& window, NativeView* view, std::string_view prefix) {
  const ResponderReport r = window.make_first_responder(view);
  log_line(
      "[window] {}isKeyWindow={} wkwebview=true class={} acceptsFirstResponder={} "
      "makeFirstResponder={} isFirstResponder={} firstResponder={}",
      prefix, r.is_key_window, r.view_class, r.accepts_first_responder, r.made_first_responder,
      r.is_first_responder, r.first_responder_class);
  return {r.is_key_window, r.is_first_responder};
}

}  // namespace

Json focus_outcome_json(const FocusOutcome& outcome) {
  Json answer = Json::object();
  answer["isKeyWindow"] = outcome.is_key_window;
  answer["webviewFirstResponder"] = outcome.webview_first_responder;
  return answer;
}

void log_view_tree(ShellWindow& window, NativeView* view, int depth) {
  if (view == nullptr || depth > kDeepestLoggedView) return;
  log_line("[window] view-tree {}{}", std::string(static_cast<size_t>(depth) * 2, ' '),
           window.view_class(view));
  for (NativeView* child : window.subviews(view)) log_view_tree(window, child, depth + 1);
}

NativeView* find_web_view(ShellWindow& window, NativeView* view) {
  if (view == nullptr) return nullptr;
  if (window.is_web_view(view) || window.view_class(view).find("WebKitWebView") != std::string::npos)
    return view;
  for (NativeView* child : window.subviews(view))
    if (NativeView* found = find_web_view(window, child)) return found;
  return nullptr;
}

FocusOutcome make_key_and_focus_webview(ShellWindow& window) {
  if (!window.native_available()) {
    log_line("[window] ns_window 不可用");
    return {};
  }
  window.make_key_and_order_front();

  std::optional<FocusOutcome> record;
  auto access = window.with_webview([&](NativeView* web_view) {
    if (web_view == nullptr) {
      log_line("[window] with_webview.inner 为空");
      return;
    }
    record = focus_view(window, web_view, "");
  });
  if (!access) log_line("[window] with_webview 失败: {}", access.error());
  if (record && record->webview_first_responder) return *record;

  NativeView* content = window.content_view();
  log_view_tree(window, content, 0);
  if (NativeView* found = find_web_view(window, content))
    return focus_view(window, found, "fallback-tree ");
  const bool key = window.is_key_window();
  log_line("[window] isKeyWindow={} wkwebview=false（树里也没找到 WebView）", key);
  return {key, false};
}

std::expected<FocusOutcome, std::string> steal_focus_step(CommandContext& ctx) {
  auto found = find_main_window(*ctx.windows);
  if (!found) return std::unexpected(found.error());
  ShellWindow& window = **found;

  float_main_window(ctx, window);
  window.activate_app();
  (void)window.show();
  (void)window.unminimize();
  if (auto focused = window.set_focus(); !focused)
    log_line("[window] set_focus 失败: {}", focused.error());

  const FocusOutcome outcome = make_key_and_focus_webview(window);
  if (auto queued = window.evaluate_script(composer_focus_script()); queued)
    log_line("[window] eval focus 已发出 isKeyWindow={} webviewFR={}", outcome.is_key_window,
             outcome.webview_first_responder);
  else
    log_line("[window] eval focus 失败: {}", queued.error());
  emit_foreground(window, outcome.is_key_window);

  ctx.threads->start_detached([&ctx, &window] { focus_retry_thread(ctx, window); });
  log_line("[window] steal_focus isKeyWindow={} webviewFR={}", outcome.is_key_window,
           outcome.webview_first_responder);
  return outcome;
}

FocusOutcome focus_attempt(ShellWindow& window) {
  const FocusOutcome outcome = make_key_and_focus_webview(window);
  (void)window.evaluate_script(composer_focus_script());
  emit_foreground(window, outcome.is_key_window);
  (void)window.evaluate_script(key_ready_script());
  return outcome;
}

void focus_retry_thread(CommandContext& ctx, ShellWindow& window) {
  const int64_t deadline = ctx.clock->now_unix_ms() + kAnswerPatienceMs;
  // None once the main loop is gone: then nothing is waited for any more.
  std::optional<bool> active = false;
  for (const int pause : kRetryPausesMs) {
    ctx.sleeper->sleep_for(std::chrono::milliseconds(pause));
    // An attempt before the window manager has made the bar active changes nothing: past its
    // pause, a round waits for that answer.
    if (active) active = bar_is_active(window);
    if (active && !*active) {
      log_line("[window] retry@{}ms 等窗口管理器激活", pause);
      active = wait_for_activation(ctx, window, deadline);
    }
    retry_attempt(window, fmt::format("{}ms", pause));
  }
  // Not active after the four rounds (no answer yet, or the bar lost it again meanwhile): wait
  // on a little longer and try once more when the window manager answers.
  if (active) active = bar_is_active(window);
  if (active && !*active &&
      wait_for_activation(ctx, window, ctx.clock->now_unix_ms() + kLastWaitMs).value_or(false))
    retry_attempt(window, "wm");
}

CommandResult window_steal_focus(const Args&, CommandContext& ctx) {
  auto outcome = run_on_main_and_wait<FocusOutcome>([&ctx] { return steal_focus_step(ctx); });
  if (!outcome) return std::unexpected(outcome.error());
  return focus_outcome_json(*outcome);
}

}  // namespace vantu
