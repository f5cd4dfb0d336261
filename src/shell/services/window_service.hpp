#pragma once
// The built-in window service: sizes, position and bounds of the calling window, its monitors,
// show and focus, and pointer drags handed to the window manager. Setters take logical points;
// getters answer physical pixels, as the page converts them with the scale factor.
#include <optional>
#include <string_view>

#include "shell/builtins.hpp"

namespace vantu::services {

void register_window_service(BuiltinRegistry& registry);

// "NorthWest" → ResizeDirection::NorthWest; none for any other name.
std::optional<ResizeDirection> parse_resize_direction(std::string_view name);

// The page's shape of a monitor: {name, position, size, workArea {position, size}, scaleFactor}.
Json monitor_json(const MonitorInfo& monitor);

}  // namespace vantu::services
