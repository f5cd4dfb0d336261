#include "commands/window/primitives.hpp"

#include <fmt/format.h>

#include <cmath>

#include "shell/main_thread.hpp"
#include "util/log.hpp"

namespace vantu {
namespace {

// A float the way the rest of the log prints it in a pair: always with a fraction ("-5000.0").
std::string float_debug(double v) {
  std::string s = fmt::format("{}", v);
  if (std::isfinite(v) && s.find_first_of(".eE") == std::string::npos) s += ".0";
  return s;
}

template <typename A, typename B>
std::string some_pair(const std::optional<std::pair<A, B>>& pair) {
  if (!pair) return "None";
  if constexpr (std::is_floating_point_v<A>)
    return fmt::format("Some(({}, {}))", float_debug(pair->first), float_debug(pair->second));
  else
    return fmt::format("Some(({}, {}))", pair->first, pair->second);
}

}  // namespace

void make_window_transparent(ShellWindow& window) {
  if (!window.native_available()) return;
  window.make_native_transparent();
  // The web view's background is cleared through the shell's web-view access (posted; on the
  // main thread it runs at once).
  post_to_main([&window] { window.clear_webview_background(); });
}

void set_window_level(ShellWindow& window, int64_t level) {
  if (!window.native_available()) {
    log_line("[window] 改层级时 ns_window 不可用");
    return;
  }
  window.set_native_level(level);
}

std::optional<int64_t> window_level(ShellWindow& window) {
  if (!window.native_available()) return std::nullopt;
  return window.native_level();
}

std::string format_window_geometry(ShellWindow& window, std::string_view stage) {
  const bool visible = window.is_visible().value_or(false);
  const double scale = window.scale_factor().value_or(1.0);
  std::optional<std::pair<int32_t, int32_t>> pos_px;
  std::optional<std::pair<uint32_t, uint32_t>> size_px;
  std::optional<std::pair<double, double>> pos_logical, size_logical;
  if (auto p = window.outer_position()) {
    pos_px = std::pair{p->x, p->y};
    pos_logical = std::pair{p->x / scale, p->y / scale};
  }
  if (auto s = window.outer_size()) {
    size_px = std::pair{s->width, s->height};
    size_logical = std::pair{s->width / scale, s->height / scale};
  }
  std::string text = fmt::format(
      "[window] {} visible={} outer_pos_px={} outer_size_px={} logical_pos={} logical_size={} scale={}",
      stage, visible, some_pair(pos_px), some_pair(size_px), some_pair(pos_logical),
      some_pair(size_logical), scale);
  if (pos_logical && size_logical) {
    const auto [x, y] = *pos_logical;
    const auto [w, h] = *size_logical;
    if (x < -1 || y < -1 || w < 1 || h < 1)
      text += fmt::format("\n[window] 提示：屏外/隐藏 logical=({:.1f},{:.1f}) size=({:.1f}x{:.1f})", x, y, w, h);
  }
  return text;
}

void log_window_geometry(ShellWindow& window, std::string_view stage) {
  // The hint line, when there is one, goes out with its geometry line in the same write.
  print_stderr_line(format_window_geometry(window, stage));
}

}  // namespace vantu
