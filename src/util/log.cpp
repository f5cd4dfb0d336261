#include "util/log.hpp"

#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <string>

namespace vantu {

void print_stderr_line(std::string_view line) {
  // Text and newline leave in one write: the web process writes its console lines to the same
  // stream, and one of them must never land inside ours. A write to a pipe of up to PIPE_BUF
  // bytes is never split; a longer line goes on where a short write left off.
  std::string whole;
  whole.reserve(line.size() + 1);
  whole.append(line).push_back('\n');
  static std::mutex stderr_lock;
  std::lock_guard guard(stderr_lock);
  std::string_view rest = whole;
  while (!rest.empty()) {
    const ssize_t n = ::write(STDERR_FILENO, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // nowhere to report it
    rest.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace vantu
