#pragma once
// Hooks for the whole-app tests, on only when VANTU_TEST_HOOKS names a command file:
// - the page's console goes to standard output, and a page-world script logs the window events
//   the native side raises: "[test-hook] vantu-foreground {"focused":…}" and
//   "[test-hook] vantu-native-key-ready", and the shell's application events as
//   "[test-hook] native-event {name} {payload}";
// - SIGUSR1 makes the page call the command written in that file ({"cmd", "args"}) through its
//   own bridge, and logs the reply: "[test-hook] reply {cmd} {envelope}"; or run a probe of the
//   page ({"probe", "args"}: "rect" and "text" of the element a selector and text find, "files"
//   chosen in a file input) and log "[test-hook] probe {name} {result}".
#include <filesystem>
#include <optional>
#include <string>

#include "shell/window.hpp"

namespace vantu {

struct TestHooks {
  std::filesystem::path command_file;
};

std::optional<TestHooks> test_hooks_from_env();

// The page-world script (top frame, document start).
std::string test_hook_page_script();

// The script that makes the page call the command or run the probe in `command_file_text`; none
// when the text is neither {"cmd": string, "args"?: object} nor {"probe": string, "args"?: object}.
std::optional<std::string> test_hook_call_script(const std::string& command_file_text);

// Main thread: SIGUSR1 reads the command file and runs its call in `window`'s page.
void install_test_hook_signal(const TestHooks& hooks, ShellWindow& window);

}  // namespace vantu
