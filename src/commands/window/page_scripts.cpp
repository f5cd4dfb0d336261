/*
 * Builds the scripts queued in the page. foreground_script writes the focus flag into both the
 * key-window variable and the event detail, with doubled braces leaving literal braces. The other
 * two scripts are built once and kept in function statics.
 */
#include "commands/window/page_scripts.hpp"

#include <fmt/format.h>

namespace vantu {
namespace {

// composer_focus.js, embedded by the build.
constexpr const char kComposerFocus[] =
#include "composer_focus.js.inc"
    ;

}  // namespace

std::string foreground_script(bool focused) {
  return fmt::format(
      "window.__vantuKeyWindow = {0};window.dispatchEvent(new CustomEvent('vantu-foreground',"
      "{{detail:{{focused:{0}}}}}));",
      focused);
}

const std::string& composer_focus_script() {
  static const std::string script(kComposerFocus);
  return script;
}

const std::string& key_ready_script() {
  static const std::string script("window.dispatchEvent(new Event('vantu-native-key-ready'))");
  return script;
}

}  // namespace vantu
