/*
 * Resolves the host's window labelled "main", failing when it is absent or answers to another
 * label.
 */
#include "shell/window.hpp"

namespace vantu {

std::expected<ShellWindow*, std::string> find_main_window(WindowHost& host) {
  ShellWindow* window = host.find("main");
  if (window == nullptr || window->label() != "main")
    return std::unexpected(std::string("主窗口不存在"));
  return window;
}

}  // namespace vantu
