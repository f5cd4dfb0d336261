/*
 * Lets whole-app tests drive the page. test_hooks_from_env decides from the environment whether
 * there are hooks at all. test_hook_page_script builds the page-world script that installs
 * window.__vantuTestHook and logs what the page does. install_test_hook_signal makes each SIGUSR2
 * read the command file and evaluate, in the window's page, the script that test_hook_call_script
 * builds from it. Answers never return to native code; they reach the test only as "[test-hook] …"
 * console lines.
 */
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

// Only this many bytes of the command file are read per signal; anything after them is ignored.
constexpr std::streamsize kMaxCommandFile = 64 * 1024;

// Everything the signal callback needs, in one heap object passed as its user data. hooks is a
// copy and window is a pointer, so the window must outlive the installed signal source.
struct SignalData {
  TestHooks hooks;
  ShellWindow* window;
};

// Runs from the GLib main loop rather than inside the signal handler, so file reads and script
// evaluation are allowed here. The file is reread on every signal, so a test writes a new command
// and then raises the signal again.
gboolean on_test_hook_signal(gpointer data) {
  auto* hook = static_cast<SignalData*>(data);
  std::ifstream in(hook->hooks.command_file, std::ios::binary);
  // Reads at most kMaxCommandFile bytes, then shrinks the buffer to what was actually read. A
  // missing or empty file gives an empty string, which is not a JSON object and so ends in the log
  // line below.
  std::string text(kMaxCommandFile, '\0');
  in.read(text.data(), kMaxCommandFile);
  text.resize(static_cast<size_t>(in.gcount()));
  // The evaluation result is dropped. Replies and probe results arrive later, as console lines
  // from the page.
  if (auto script = test_hook_call_script(text))
    (void)hook->window->evaluate_script(*script);
  else
    log_line("[test-hook] 命令文件无效: {}", hook->hooks.command_file.string());
  // Keeps the source installed, so later signals are handled too.
  return G_SOURCE_CONTINUE;
}

}  // namespace

// Without VANTU_TEST_HOOKS there are no hooks at all. hold_page is true whenever env_setting finds
// VANTU_TEST_HOLD_PAGE, whatever its value.
std::optional<TestHooks> test_hooks_from_env() {
  auto file = env_setting("VANTU_TEST_HOOKS");
  if (!file) return std::nullopt;
  return TestHooks{*file, env_setting("VANTU_TEST_HOLD_PAGE").has_value()};
}

// The script is a function expression whose one parameter, holdPage, is filled by appending the
// literal and the closing call; hold_page true gives a source ending in "})(true);". With holdPage
// false, "ready" is logged when the page's "vantu-interactive" mark appears. With it true, "ready"
// is logged at once, and window.__vantuTestHold is a promise that only the "release" probe
// resolves.
std::string test_hook_page_script(const TestHooks& hooks) {
  // Calls go out as "vantu-call" events on the document element, with ids counting down from -1 so
  // they never meet the page's own ids above 0. Each "vantu-reply" is logged once against its
  // command and then forgotten. Probes run in a promise chain, so a direct result, an awaited one
  // ("place") and a thrown error each give one "probe" line. A trusted press clears aimedAt, so
  // one "place" aims only the next press. describe is declared after the probes, which call it
  // only later.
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
  // The size the page last aimed its window at (its "vantu-window-aim" mark): a page laid out
  // at a size the window only passes through is not yet where it will be clicked.
  const askedSize = () => {
    const aim = performance.getEntriesByName("vantu-window-aim", "mark").at(-1)?.detail;
    return aim ? { width: Math.round(aim.width), height: Math.round(aim.height) } : null;
  };
  const atAskedSize = (aim) => !aim || (innerWidth === aim.width && innerHeight === aim.height);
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
  const findAll = ({ selector, text }) =>
    Array.from(document.querySelectorAll(selector)).filter(
      (el) => text === undefined || (el.getAttribute("aria-label") ?? el.textContent ?? "").trim() === text,
    );
  const find = (args) => findAll(args)[args.index ?? 0] ?? null;
  const nextFrame = () => new Promise((resolve) => requestAnimationFrame(resolve));
  // The element the next press is meant for: {element, args}; the press says whether it met it.
  let aimedAt = null;
  const watched = new Map();
  const probes = {
    rect(args) {
      const el = find(args);
      if (!el) return null;
      el.scrollIntoView({ block: "nearest" });
      const r = el.getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height };
    },
    // Where the element that {selector, text, index} finds is, as "rect" says (scrolled into view
    // unless args.scroll is false), and whether a click there now meets it: the window has the
    // size the page last aimed it at, the element lies in the viewport, and it held still over
    // two frames, the page's size with it. A page not yet at the size it aimed at answers at
    // once: it is about to move, and its frames wait for the window. Aims the next press at it,
    // which its line names by args.press.
    async place(args) {
      const el = find(args);
      if (!el) return null;
      if (args.scroll !== false) el.scrollIntoView({ block: "nearest" });
      const at = () => {
        const r = el.getBoundingClientRect();
        return {
          ...describe(el),
          rect: { x: r.x, y: r.y, width: r.width, height: r.height },
          viewport: { width: innerWidth, height: innerHeight },
          inView: r.x + r.width / 2 >= 0 && r.x + r.width / 2 < innerWidth && r.y + r.height / 2 >= 0 && r.y + r.height / 2 < innerHeight,
        };
      };
      const asked = askedSize();
      if (!atAskedSize(asked)) return { ...at(), still: false, sized: false, asked };
      const where = () => {
        const r = el.getBoundingClientRect();
        return [r.x, r.y, r.width, r.height, innerWidth, innerHeight].join();
      };
      const first = where();
      await nextFrame();
      const second = where();
      await nextFrame();
      const still = el.isConnected && where() === first && second === first;
      aimedAt = { element: el, args };
      const now = askedSize();
      return { ...at(), still, sized: atAskedSize(now), asked: now };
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
  // Each press of the pointer: where it landed, what it met, and whether that is (or lies inside)
  // the element a "place" probe aimed it at, or the element its probe would find now; a miss
  // also says where that element is now.
  addEventListener("pointerdown", (e) => {
    if (!e.isTrusted) return;  // the page's own clicks, which it makes to take the focus
    const met = e.target instanceof Element ? e.target : null;
    const aimed = aimedAt ? [aimedAt.element, find(aimedAt.args)] : [];
    const hit = aimedAt && met ? aimed.some((el) => el?.contains(met)) : null;
    const press = { at: [Math.round(e.clientX), Math.round(e.clientY)], hit, met: "nothing" };
    if (aimedAt?.args.press !== undefined) press.id = aimedAt.args.press;
    if (met) {
      const { label, text } = describe(met);
      press.met = met.tagName.toLowerCase() + " " + JSON.stringify(label ?? text.slice(0, 40));
    }
    if (hit === false) press.aimedNow = aimed.map((el) => (el?.isConnected ? describe(el) : null));
    aimedAt = null;
    log("press " + JSON.stringify(press));
  }, { capture: true });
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
      // A probe may answer later ("place" waits for frames).
      Promise.resolve()
        .then(() => (Object.hasOwn(probes, name) ? probes[name](args) : { error: "unknown probe" }))
        .catch((e) => ({ error: String(e) }))
        .then((result) => log("probe " + name + " " + JSON.stringify(result ?? null)));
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

// A command with a string "query" becomes a query whatever else it holds. Otherwise it needs
// exactly one of a string "cmd" or a string "probe". Every script this returns first checks that
// the hook object exists, so it does nothing in a page without the hook.
std::optional<std::string> test_hook_call_script(const std::string& command_file_text) {
  // Parsed without exceptions: malformed text, an empty file or a non-object such as an array
  // gives no script rather than throwing.
  const Json command = Json::parse(command_file_text, nullptr, false);
  if (!command.is_object()) return std::nullopt;
  if (command.contains("query") && command["query"].is_string())
    return "window.__vantuTestHook && window.__vantuTestHook.query(" + dump_json(command["query"]) + ");";
  const bool call = command.contains("cmd") && command["cmd"].is_string();
  const bool probe = command.contains("probe") && command["probe"].is_string();
  // Both set or neither set is rejected, so {"cmd":"x","probe":"y"} and {} alike give no script.
  if (call == probe) return std::nullopt;
  // Missing args default to an empty object. Args that are present but not an object, such as a
  // list, reject the command.
  const Json args = command.value("args", Json::object());
  if (!args.is_object()) return std::nullopt;
  const std::string method = call ? "call" : "probe";
  // For example, {"probe":"rect","args":{"selector":"button"}} becomes a call of
  // __vantuTestHook.probe with "rect" and that args object, both written as JSON text, which is
  // also valid JavaScript.
  return "window.__vantuTestHook && window.__vantuTestHook." + method + "(" +
         dump_json(command[call ? "cmd" : "probe"]) + "," + dump_json(args) + ");";
}

// The source goes on the default main context, so the callback runs on the thread that iterates
// it. The SignalData is never freed, to match a source that is never removed.
void install_test_hook_signal(const TestHooks& hooks, ShellWindow& window) {
  // Not SIGUSR1: the script engine's garbage collector suspends threads with it, and a handler of
  // ours in its place leaves the collector, and with it the main thread, waiting for ever.
  // Lives as long as the process.
  g_unix_signal_add(kTestHookSignal, on_test_hook_signal, new SignalData{hooks, &window});
}

}  // namespace vantu
