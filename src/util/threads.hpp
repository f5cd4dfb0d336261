#pragma once
// Starting the short-lived helper threads of the window steps; tests replace it to run the
// bodies themselves.
#include <functional>

namespace vantu {

class ThreadStarter {
 public:
  virtual ~ThreadStarter() = default;
  // Starts `body` on a new detached thread. A thread that cannot be started is fatal:
  // "failed to spawn thread" on standard error, then abort.
  virtual void start_detached(std::move_only_function<void()> body) const = 0;
};

const ThreadStarter& detached_threads();

}  // namespace vantu
