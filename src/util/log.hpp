#pragma once
// Diagnostics: single lines on standard error, each starting with its area in brackets.
#include <fmt/format.h>

#include <string_view>

namespace vantu {

// Writes one line (a newline is added) under the process-wide lock of standard error.
void print_stderr_line(std::string_view line);

template <typename... Args>
void log_line(fmt::format_string<Args...> format, Args&&... args) {
  print_stderr_line(fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace vantu
