/*
 * Production ThreadStarter: each body runs on its own detached std::thread, and a thread that
 * cannot be created ends the process.
 */
#include "util/threads.hpp"

#include <cstdlib>
#include <system_error>
#include <thread>

#include "util/log.hpp"

namespace vantu {
namespace {

class DetachedThreads final : public ThreadStarter {
 public:
  void start_detached(std::move_only_function<void()> body) const override {
    try {
      // std::thread throws std::system_error when it cannot start.
      std::thread(std::move(body)).detach();
    } catch (const std::system_error&) {
      print_stderr_line("failed to spawn thread");
      std::abort();
    }
  }
};

}  // namespace

const ThreadStarter& detached_threads() {
  static const DetachedThreads threads;
  return threads;
}

}  // namespace vantu
