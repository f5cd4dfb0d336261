#pragma once
// Hooks for the whole-app tests, on only when VANTU_TEST_HOOKS names a command file:
// - the page's console goes to standard output, and a page-world script logs the window events
//   the native side raises: "[test-hook] vantu-foreground {"focused":…}" and
//   "[test-hook] vantu-native-key-ready", and the shell's application events as
//   "[test-hook] native-event {name} {payload}"; it also logs each new text of a live region
//   (toasts, status lines): "[test-hook] live {text}", and "[test-hook] ready" once per document,
//   when the hook can take requests: once the page's script answers input (below); and the
//   shell's answer to each global shortcut the page registers: "[test-hook] shortcut {shortcut}
//   {envelope}";
// - SIGUSR2 makes the page call the command written in that file ({"cmd", "args"}) through its
//   own bridge, and logs the reply: "[test-hook] reply {cmd} {envelope}"; or run a probe of the
//   page ({"probe", "args"}: "rect" and "text" of the element a selector and text find (and
//   an index among those it finds), "place": where it is (scrolled into view unless "scroll" is
//   false), whether it lies in the viewport, held still over two frames and whether the window has
//   the size the page last aimed it at (the page's "vantu-window-aim" mark; a page not at it
//   answers at once), and the next press is aimed at it; "files" chosen in a file input,
//   "painted": from the next pointer press to the first frame showing that element, logged
//   later as "[test-hook] painted {"ms":…}"; "watch" an element from now on and "seen": whether
//   it has been in the page since, however briefly) and log "[test-hook] probe {name} {result}";
// - each press of the pointer, with what it met and whether that was the element "place" aimed
//   it at, whose "press" argument it carries as its id:
//   "[test-hook] press {"at":[x,y],"hit":true|false|null,"met":…,"id":…}";
// - or, for {"query": selector}, logs the elements that match, in document order, with their
//   text, aria-label, value, focus and place in the window:
//   "[test-hook] query {selector as JSON} [{text, label, value, focused, x, y, width, height}]";
// - "[test-hook] interactive" once the page's script has taken its markup over and answers input;
// - with VANTU_TEST_HOLD_PAGE set too, the page's script waits before taking its markup over
//   (the window shows the markup alone) until the probe "release" runs; the hook is ready at
//   the document's start then, so that tests can reach the page while it cannot answer.
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>

#include "shell/window.hpp"

namespace vantu {

struct TestHooks {
  std::filesystem::path command_file;
  bool hold_page = false;
};

std::optional<TestHooks> test_hooks_from_env();

// The page-world script (top frame, document start).
std::string test_hook_page_script(const TestHooks& hooks);

// The script that runs the request in `command_file_text`: a call for {"cmd": string,
// "args"?: object}, a probe for {"probe": string, "args"?: object}, a query for
// {"query": string}; none for any other text.
std::optional<std::string> test_hook_call_script(const std::string& command_file_text);

// The signal that runs the request in the command file.
inline constexpr int kTestHookSignal = SIGUSR2;

// Main thread: the signal reads the command file and runs its call in `window`'s page.
void install_test_hook_signal(const TestHooks& hooks, ShellWindow& window);

}  // namespace vantu
