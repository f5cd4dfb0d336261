#pragma once
// Diagnostics: single lines on standard error, each starting with its area in brackets.
#include <fmt/format.h>

#include <string_view>

namespace vantu {

// Writes one line and its newline to standard error in a single write, so that no other
// process's output lands inside it (for lines up to PIPE_BUF bytes on a pipe). Text with inner
// newlines goes out whole in the same way. Safe from any thread.
void print_stderr_line(std::string_view line);

template <typename... Args>
void log_line(fmt::format_string<Args...> format, Args&&... args) {
  print_stderr_line(fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace vantu
