// Bridge round trip: `settings_ping` through the product's bridge (isolated-world relay, router,
// asynchronous runtime, reply) against a raw WebKit script-message round trip, both timed
// natively. Also fires 10,000 commands at once and checks each is answered exactly once.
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
#include "shell/webview.hpp"

using namespace vantu;
using SteadyClock = std::chrono::steady_clock;

namespace {

struct State {
  std::map<std::string, SteadyClock::time_point> starts;
  std::vector<double> raw_us, bridge_us;
  std::string burst;
  bool burst_ok = false;
  int exit_code = 1;
};

class DenyAll final : public CapabilityCheck {
 public:
  bool allows(std::string_view, std::string_view, std::string_view) const override { return false; }
  bool knows(std::string_view) const override { return false; }
};

constexpr int kPerRound = 300;  // as the page's PER_ROUND
constexpr int kBurst = 10000;    // as the page's BURST

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

gboolean on_raw(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer) {
  JSCValue* answer = jsc_value_new_string(jsc_value_get_context(value), "y");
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
    if (what == "raw") state->raw_us.push_back(us / kPerRound);
    if (what == "bridge") state->bridge_us.push_back(us / kPerRound);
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
    // Rounds alternate between the two paths; the median of the per-round ratios is robust
    // against the machine's other work.
    std::vector<double> ratios;
    for (size_t i = 0; i < std::min(state->raw_us.size(), state->bridge_us.size()); ++i)
      ratios.push_back(state->bridge_us[i] / state->raw_us[i]);
    const auto [low, high] = ratios.empty() ? std::pair{0.0, 0.0}
                                            : std::pair{*std::ranges::min_element(ratios), *std::ranges::max_element(ratios)};
    std::printf("bridge round trip: settings_ping %.1f us, raw script message %.1f us (medians), ratio %.2fx "
                "(median of %zu paired rounds, spread %.2f-%.2fx; target <= 1.3x)\n",
                median(state->bridge_us), median(state->raw_us), median(ratios), ratios.size(), low, high);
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
  DenyAll capabilities;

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
  g_signal_connect(content, "script-message-with-reply-received::raw", G_CALLBACK(on_raw), nullptr);
  webkit_user_content_manager_register_script_message_handler(content, "mark");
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
