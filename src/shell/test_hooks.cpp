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

gboolean on_test_hook_signal(gpointer data) {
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
  return TestHooks{*file, env_setting("VANTU_TEST_HOLD_PAGE").has_value()};
}

std::string test_hook_page_script(const TestHooks& hooks) {
  return R"JS(((holdPage) => {
  const log = (text) => console.log("[test-hook] " + text);
  addEventListener("vantu-foreground", (e) => log("vantu-foreground " + JSON.stringify(e.detail)));
  addEventListener("vantu-native-key-ready", () => log("vantu-native-key-ready"));
  addEventListener("vantu-native-event", (e) =>
    log("native-event " + e.detail.name + " " + JSON.stringify(e.detail.payload ?? null)));
  // The page marks the moment its script has taken the markup over. The hook is ready then, as
  // tests expect of a page that is up; a held page's tests reach it before that, on purpose.
  new PerformanceObserver((list) => {
    if (!list.getEntriesByName("vantu-interactive").length) return;
    log("interactive");
    if (!holdPage) log("ready");
  }).observe({ type: "mark" });
  let releasePage = () => {};
  if (holdPage) window.__vantuTestHold = new Promise((resolve) => (releasePage = resolve));
  const root = document.documentElement;
  const waiting = new Map();
  let next = -1;
  // The page's own requests for a global shortcut (ids above 0; the hook's are below): the bar
  // answers its shortcut only once the shell has granted it, which comes after the page shows.
  const registering = new Map();
  const parsed = (text) => {
    try {
      return JSON.parse(text);
    } catch {
      return null;
    }
  };
  root.addEventListener("vantu-call", (e) => {
    const call = parsed(e.detail);
    if (call && call.id > 0 && call.cmd === "global_shortcut|register") registering.set(call.id, call.args?.shortcut);
  });
  root.addEventListener("vantu-reply", (e) => {
    const reply = parsed(e.detail);
    if (!reply) return;
    if (registering.has(reply.id)) {
      log("shortcut " + registering.get(reply.id) + " " + JSON.stringify(reply.envelope));
      registering.delete(reply.id);
    }
    if (!waiting.has(reply.id)) return;
    log("reply " + waiting.get(reply.id) + " " + JSON.stringify(reply.envelope));
    waiting.delete(reply.id);
  });
  // Probes look at the page as a person would see it, and hand a file input the files a person
  // would choose in the file dialog (which a test cannot drive).
  const find = ({ selector, text }) =>
    Array.from(document.querySelectorAll(selector)).find(
      (el) => text === undefined || (el.getAttribute("aria-label") ?? el.textContent ?? "").trim() === text,
    ) ?? null;
  const watched = new Map();
  const probes = {
    rect(args) {
      const el = find(args);
      if (!el) return null;
      el.scrollIntoView({ block: "nearest" });
      const r = el.getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height };
    },
    text(args) {
      const el = find(args);
      if (!el) return null;
      return el instanceof HTMLInputElement || el instanceof HTMLTextAreaElement ? el.value : el.textContent;
    },
    files(args) {
      const el = find(args);
      if (!(el instanceof HTMLInputElement) || el.type !== "file") return false;
      const chosen = new DataTransfer();
      for (const f of args.files ?? []) {
        const bytes = Uint8Array.from(atob(f.base64), (c) => c.charCodeAt(0));
        chosen.items.add(new File([bytes], f.name, { type: f.type ?? "" }));
      }
      el.files = chosen.files;
      el.dispatchEvent(new Event("change", { bubbles: true }));
      return true;
    },
    release() {
      releasePage();
      return holdPage;
    },
    // Times an opening as the page lives it: from the next press of the pointer to the first
    // frame after the element that {selector, text} finds is in the page, logged later as
    // "[test-hook] painted {ms}". The runner's own clock would add the X server and the polls.
    painted(args) {
      let pressed = null;
      const check = () => {
        if (pressed === null || !find(args)) return;
        watcher.disconnect();
        requestAnimationFrame(() => log("painted " + JSON.stringify({ ms: performance.now() - pressed })));
      };
      const watcher = new MutationObserver(check);
      addEventListener("pointerdown", (e) => {
        const now = performance.now();
        pressed = e.timeStamp > 0 && e.timeStamp <= now ? e.timeStamp : now;
        watcher.observe(root, { subtree: true, childList: true, characterData: true, attributes: true });
        check();
      }, { capture: true, once: true });
      return true;
    },
    // "watch" looks out for the element that {selector, text} finds from now on, however briefly
    // it is in the page; "seen" answers whether it has been since (null when nobody watched).
    watch(args) {
      const key = JSON.stringify(args);
      const state = { seen: !!find(args) };
      new MutationObserver(() => {
        if (!state.seen && find(args)) state.seen = true;
      }).observe(root, { subtree: true, childList: true, characterData: true, attributes: true });
      watched.set(key, state);
      return true;
    },
    seen(args) {
      return watched.get(JSON.stringify(args))?.seen ?? null;
    },
  };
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
    probe(name, args) {
      let result;
      try {
        result = Object.hasOwn(probes, name) ? probes[name](args) : { error: "unknown probe" };
      } catch (e) {
        result = { error: String(e) };
      }
      log("probe " + name + " " + JSON.stringify(result ?? null));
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
  if (holdPage) log("ready");
})()JS" + std::string(hooks.hold_page ? "true" : "false") + ");";
}

std::optional<std::string> test_hook_call_script(const std::string& command_file_text) {
  const Json command = Json::parse(command_file_text, nullptr, false);
  if (!command.is_object()) return std::nullopt;
  if (command.contains("query") && command["query"].is_string())
    return "window.__vantuTestHook && window.__vantuTestHook.query(" + dump_json(command["query"]) + ");";
  const bool call = command.contains("cmd") && command["cmd"].is_string();
  const bool probe = command.contains("probe") && command["probe"].is_string();
  if (call == probe) return std::nullopt;
  const Json args = command.value("args", Json::object());
  if (!args.is_object()) return std::nullopt;
  const std::string method = call ? "call" : "probe";
  return "window.__vantuTestHook && window.__vantuTestHook." + method + "(" +
         dump_json(command[call ? "cmd" : "probe"]) + "," + dump_json(args) + ");";
}

void install_test_hook_signal(const TestHooks& hooks, ShellWindow& window) {
  // Not SIGUSR1: the script engine's garbage collector suspends threads with it, and a handler of
  // ours in its place leaves the collector, and with it the main thread, waiting for ever.
  // Lives as long as the process.
  g_unix_signal_add(kTestHookSignal, on_test_hook_signal, new SignalData{hooks, &window});
}

}  // namespace vantu
