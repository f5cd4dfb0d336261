/*
 * Times the shell's start-up for the benchmarks. Native steps are stamped with the system clock.
 * Page steps are stamped inside the page by an injected script and posted back over a
 * script-message handler. Both are logged in the same "[startup] <step> <microseconds>" form, so
 * they line up on one timeline. Each entry point first asks startup_trace_on(), whose answer is
 * fixed on its first call.
 */
#include "shell/startup_trace.hpp"

#include <chrono>
#include <cstdlib>
#include <string>

#include "shell/gobject_ptr.hpp"
#include "util/log.hpp"

namespace vantu {
namespace {

// This must match the messageHandlers property the page script looks up and the detail of the
// signal connected in trace_page_startup. If they differ, the script finds no handler and stays
// silent.
constexpr const char* kTraceHandler = "vantuStartupTrace";

// The page's steps, timed with its own clock (the epoch plus a monotonic offset) so that the
// message's trip to this process does not count. The isolated world shares the document.
constexpr const char* kPageScript = R"JS((() => {
  if (window.top !== window) return;
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.vantuStartupTrace;
  if (!handler) return;
  const mark = (step, at = performance.now()) => handler.postMessage(step + " " + Math.round((performance.timeOrigin + at) * 1000));
  mark("document-start");
  document.addEventListener("DOMContentLoaded", () => mark("scripts-run"), { once: true });
  // The first frame painted once the window shows (a hidden page gets no frames).
  requestAnimationFrame(() => setTimeout(() => mark("painted"), 0));
  // The page marks its own steps ("vantu-<step>"); "vantu-interactive" is the moment its script
  // has taken its markup over and answers input.
  new PerformanceObserver((list, observer) => {
    for (const entry of list.getEntries()) {
      if (!entry.name.startsWith("vantu-")) continue;
      mark(entry.name.slice(6), entry.startTime);
      if (entry.name === "vantu-interactive") observer.disconnect();
    }
  }).observe({ type: "mark" });
})();)JS";

// Logs the posted string as it stands, which is already "<step> <microseconds>". For example, a
// timeOrigin of 1000 ms plus a mark at 5.5 ms becomes 1005500.
void on_page_mark(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
  GCharPtr text(jsc_value_to_string(webkit_javascript_result_get_js_value(result)));
  log_line("[startup] {}", text.get());
}

}  // namespace

bool startup_trace_on() {
  // Read once and kept in a function-local static. Unset, empty and "0" mean off; any other value,
  // such as "1", means on. Changing the variable later has no effect.
  static const bool on = [] {
    const char* value = std::getenv("VANTU_STARTUP_TRACE");
    return value != nullptr && *value != '\0' && std::string_view(value) != "0";
  }();
  return on;
}

void startup_mark(std::string_view step) {
  if (!startup_trace_on()) return;
  // Uses the system clock, not a steady clock, so these stamps compare with the page's epoch-based
  // stamps.
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  log_line("[startup] {} {}", step, std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

void trace_page_startup(WebKitUserContentManager* content, const char* world) {
  if (!startup_trace_on()) return;
  webkit_user_content_manager_register_script_message_handler_in_world(content, kTraceHandler, world);
  g_signal_connect(content, (std::string("script-message-received::") + kTraceHandler).c_str(),
                   G_CALLBACK(on_page_mark), nullptr);
  // The script goes only into top-frame documents of the page's own origin, at document start, so
  // its first mark comes before the page's scripts.
  const char* allow[] = {"vantu://localhost/*", nullptr};
  WebKitUserScript* script = webkit_user_script_new_for_world(kPageScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                              WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, world,
                                                              allow, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
}

}  // namespace vantu
