#include "shell/test_hooks.hpp"

#include <glib-unix.h>

#include <csignal>
#include <fstream>
#include <iterator>

#include "config/settings.hpp"
#include "shell/events.hpp"
#include "util/log.hpp"

namespace vantu {
namespace {

constexpr std::streamsize kMaxCommandFile = 64 * 1024;

struct SignalData {
  TestHooks hooks;
  ShellWindow* window;
};

gboolean on_sigusr1(gpointer data) {
  auto* hook = static_cast<SignalData*>(data);
  std::ifstream in(hook->hooks.command_file, std::ios::binary);
  std::string text(kMaxCommandFile, '\0');
  in.read(text.data(), kMaxCommandFile);
  text.resize(static_cast<size_t>(in.gcount()));
  if (auto script = test_hook_call_script(text))
    (void)hook->window->evaluate_script(*script);
  else
    log_line("[test-hook] 命令文件无效: {}", hook->hooks.command_file.string());
  return G_SOURCE_CONTINUE;
}

}  // namespace

std::optional<TestHooks> test_hooks_from_env() {
  auto file = env_setting("VANTU_TEST_HOOKS");
  if (!file) return std::nullopt;
  return TestHooks{*file};
}

std::string test_hook_page_script() {
  return R"JS((() => {
  const log = (text) => console.log("[test-hook] " + text);
  addEventListener("vantu-foreground", (e) => log("vantu-foreground " + JSON.stringify(e.detail)));
  addEventListener("vantu-native-key-ready", () => log("vantu-native-key-ready"));
  const root = document.documentElement;
  const waiting = new Map();
  let next = -1;
  root.addEventListener("vantu-reply", (e) => {
    let reply;
    try {
      reply = JSON.parse(e.detail);
    } catch {
      return;
    }
    if (!reply || !waiting.has(reply.id)) return;
    log("reply " + waiting.get(reply.id) + " " + JSON.stringify(reply.envelope));
    waiting.delete(reply.id);
  });
  const spoken = new WeakMap();
  new MutationObserver(() => {
    for (const region of document.querySelectorAll("[aria-live]")) {
      const text = (region.textContent || "").trim();
      if (spoken.get(region) === text) continue;
      spoken.set(region, text);
      if (text) log("live " + text);
    }
  }).observe(root, { subtree: true, childList: true, characterData: true });
  const describe = (el) => {
    const r = el.getBoundingClientRect();
    return {
      text: (el.innerText || el.textContent || "").trim(),
      label: el.getAttribute("aria-label"),
      value: "value" in el ? String(el.value) : null,
      focused: el === document.activeElement,
      x: Math.round(r.left), y: Math.round(r.top), width: Math.round(r.width), height: Math.round(r.height),
    };
  };
  window.__vantuTestHook = {
    call(cmd, args) {
      const id = next--;
      waiting.set(id, cmd);
      root.dispatchEvent(new CustomEvent("vantu-call", { detail: JSON.stringify({ id, cmd, args }) }));
    },
    query(selector) {
      let found = [];
      try {
        found = Array.from(document.querySelectorAll(selector), describe);
      } catch {
        found = null;
      }
      log("query " + JSON.stringify(selector) + " " + JSON.stringify(found));
    },
  };
})();)JS";
}

std::optional<std::string> test_hook_call_script(const std::string& command_file_text) {
  const Json command = Json::parse(command_file_text, nullptr, false);
  if (!command.is_object()) return std::nullopt;
  if (command.contains("query") && command["query"].is_string())
    return "window.__vantuTestHook && window.__vantuTestHook.query(" + dump_json(command["query"]) + ");";
  if (!command.contains("cmd") || !command["cmd"].is_string()) return std::nullopt;
  const Json args = command.value("args", Json::object());
  if (!args.is_object()) return std::nullopt;
  return "window.__vantuTestHook && window.__vantuTestHook.call(" + dump_json(command["cmd"]) + "," +
         dump_json(args) + ");";
}

void install_test_hook_signal(const TestHooks& hooks, ShellWindow& window) {
  // Lives as long as the process.
  g_unix_signal_add(SIGUSR1, on_sigusr1, new SignalData{hooks, &window});
}

}  // namespace vantu
