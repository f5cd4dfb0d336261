#include "util/log.hpp"

#include <cstdio>
#include <mutex>

namespace vantu {

void print_stderr_line(std::string_view line) {
  static std::mutex stderr_lock;
  std::lock_guard guard(stderr_lock);
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

}  // namespace vantu
