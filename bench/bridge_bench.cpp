// Bridge round trip: `settings_ping` through the product's bridge (isolated-world relay, router,
// asynchronous runtime, reply) against a raw WebKit script-message round trip, both timed
// natively, with where the difference goes: raw messages sent from the bridge's isolated world,
// the page's relay through that world alone (answered at once), and a built-in window command
// (answered on the main thread, as the calls of the window's resize sequence are). Also fires
// 10,000 commands at once and checks each is answered exactly once.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

#include "lib/context.hpp"
#include "shell/gtk_window.hpp"
#include "shell/main_thread.hpp"
#include "shell/services/window_service.hpp"
#include "shell/webview.hpp"

using namespace vantu;
using SteadyClock = std::chrono::steady_clock;

namespace {

struct State {
  std::map<std::string, SteadyClock::time_point> starts;
  std::map<std::string, std::vector<double>> us;  // per path, one figure a round
  std::string burst;
  bool burst_ok = false;
  int exit_code = 1;
};

// The one built-in operation the page times.
class AllowScaleFactor final : public CapabilityCheck {
 public:
  bool allows(std::string_view op, std::string_view, std::string_view) const override {
    return op == "window|scale_factor";
  }
  bool knows(std::string_view op) const override { return op == "window|scale_factor"; }
};

// The bridge's relay in the isolated world, answered by a raw handler: the relay's own cost; and
// raw messages from the isolated world itself: what the world costs.
constexpr const char* kRelayScript = R"JS((() => {
  const handler = window.webkit.messageHandlers.relay;
  const root = document.documentElement;
  // A round of raw messages sent from this world itself.
  root.addEventListener("bench-iso-round", async (event) => {
    const mark = window.webkit.messageHandlers.isoMark;
    const text = JSON.stringify({ id: 0, cmd: "settings_ping", args: {} });
    mark.postMessage(JSON.stringify({ name: "iso-start" }));
    for (let i = 0; i < event.detail; i++) await handler.postMessage(text);
    mark.postMessage(JSON.stringify({ name: "iso-end" }));
    root.dispatchEvent(new CustomEvent("bench-iso-done"));
  });
  root.addEventListener("bench-relay-call", (event) => {
    const text = event.detail;
    const id = Number(text.slice(6, text.indexOf(",", 6)));
    handler.postMessage(text).then((envelope) =>
      root.dispatchEvent(new CustomEvent("bench-relay-reply", { detail: '{"id":' + id + ',"envelope":' + envelope + "}" })));
  });
})();)JS";
constexpr const char* kBridgeWorld = "vantu-bridge";

constexpr int kPerRound = 300;  // as the page's PER_ROUND
constexpr int kBurst = 10000;    // as the page's BURST

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

gboolean on_raw(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer answer_text) {
  JSCValue* answer = jsc_value_new_string(jsc_value_get_context(value), static_cast<const char*>(answer_text));
  webkit_script_message_reply_return_value(reply, answer);
  g_object_unref(answer);
  return TRUE;
}

void on_mark(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  auto* state = static_cast<State*>(data);
  const auto now = SteadyClock::now();
  char* text = jsc_value_to_string(value);
  const Json mark = Json::parse(text);
  g_free(text);
  const std::string name = mark["name"];
  if (name.ends_with("-start")) {
    state->starts[name.substr(0, name.size() - 6)] = now;
  } else if (name.ends_with("-end")) {
    const std::string what = name.substr(0, name.size() - 4);
    const double us = std::chrono::duration<double, std::micro>(now - state->starts[what]).count();
    if (what != "burst") state->us[what].push_back(us / kPerRound);
    if (what == "burst") {
      const int answered = mark.value("answered", 0), ok = mark.value("ok", 0);
      const int pending = mark.value("pending", -1), repeated = mark.value("repeated", -1);
      char line[256];
      std::snprintf(line, sizeof line, "answered=%d ok=%d repeated=%d still-pending=%d in %.0f ms", answered, ok,
                    repeated, pending, us / 1000);
      state->burst = line;
      state->burst_ok = answered == kBurst && ok == kBurst && pending == 0 && repeated == 0;
    }
  } else if (name == "finished") {
    // Every round times every path; the median of the per-round ratios is robust against the
    // machine's other work.
    const auto ratios_to_raw = [&](const std::string& path) {
      std::vector<double> ratios;
      const auto& raw = state->us["raw"];
      const auto& timed = state->us[path];
      for (size_t i = 0; i < std::min(raw.size(), timed.size()); ++i) ratios.push_back(timed[i] / raw[i]);
      return ratios;
    };
    const auto ratios = ratios_to_raw("bridge");
    const auto [low, high] = ratios.empty() ? std::pair{0.0, 0.0}
                                            : std::pair{*std::ranges::min_element(ratios), *std::ranges::max_element(ratios)};
    std::printf("bridge round trip: settings_ping %.1f us, raw script message %.1f us (medians), ratio %.2fx "
                "(median of %zu paired rounds, spread %.2f-%.2fx; target <= 1.3x)\n",
                median(state->us["bridge"]), median(state->us["raw"]), median(ratios), ratios.size(), low, high);
    std::printf("bridge round trip, step by step (medians of the per-round ratios to the raw message): "
                "a raw message from the isolated world %.2fx, through the page's relay %.2fx, "
                "window|scale_factor answered on the main thread %.2fx, settings_ping as a task %.2fx\n",
                median(ratios_to_raw("iso")), median(ratios_to_raw("relay")), median(ratios_to_raw("window")),
                median(ratios));
    std::printf("%d commands in flight: %s\n", kBurst, state->burst.c_str());
    std::fflush(stdout);
    state->exit_code = state->burst_ok && !ratios.empty() ? 0 : 1;
    gtk_main_quit();
  }
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  MainThread::instance().bind(g_main_context_default());
  State state;
  CommandContext ctx;
  BuiltinRegistry builtins;
  services::register_window_service(builtins);
  AllowScaleFactor capabilities;

  WebViewOptions options;
  options.data_dir = g_get_tmp_dir() + std::string("/vantu-bench-data");
  options.cache_dir = g_get_tmp_dir() + std::string("/vantu-bench-cache");
  // BENCH_CMD picks another command for the timed loop (for looking into where time goes);
  // BENCH_QUICK times three rounds only (the smoke run of the tests).
  const char* quick = g_getenv("BENCH_QUICK");
  options.start_url = std::string(kPageUrl) + "?rounds=" + (quick && *quick && std::string_view(quick) != "0" ? "3" : "21");
  if (const char* cmd = g_getenv("BENCH_CMD")) options.start_url += std::string("&cmd=") + cmd;
  PageHost pages(options);
  WebKitWebView* view = pages.create_view();
  WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view);
  webkit_user_content_manager_register_script_message_handler_with_reply(content, "raw", nullptr);
  g_signal_connect(content, "script-message-with-reply-received::raw", G_CALLBACK(on_raw), const_cast<char*>("y"));
  webkit_user_content_manager_register_script_message_handler_with_reply(content, "relay", kBridgeWorld);
  g_signal_connect(content, "script-message-with-reply-received::relay", G_CALLBACK(on_raw),
                   const_cast<char*>(R"({"ok":true,"value":"pong"})"));
  WebKitUserScript* relay = webkit_user_script_new_for_world(kRelayScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kBridgeWorld,
                                                             nullptr, nullptr);
  webkit_user_content_manager_add_script(content, relay);
  webkit_user_script_unref(relay);
  webkit_user_content_manager_register_script_message_handler(content, "mark");
  webkit_user_content_manager_register_script_message_handler_in_world(content, "isoMark", kBridgeWorld);
  g_signal_connect(content, "script-message-received::isoMark", G_CALLBACK(on_mark), &state);
  g_signal_connect(content, "script-message-received::mark", G_CALLBACK(on_mark), &state);

  WindowConfig config;
  config.visible = true;
  GtkShellWindow window(config, view);
  ctx.windows = nullptr;
  pages.attach_bridge(view, window, BridgeServices{ctx, builtins, capabilities});
  pages.load(view);
  gtk_main();
  MainThread::instance().close();
  return state.exit_code;
}
