#pragma once
// Holds the bodies of "detached threads" until the test runs them, on its own thread.
#include <deque>
#include <functional>

#include "util/threads.hpp"

namespace vantu::testing {

class QueuedThreads final : public ThreadStarter {
 public:
  void start_detached(std::move_only_function<void()> body) const override {
    pending_.push_back(std::move(body));
  }
  size_t pending() const { return pending_.size(); }
  // Runs the held bodies in order, also those they start themselves.
  void run_all() const {
    while (!pending_.empty()) {
      auto body = std::move(pending_.front());
      pending_.pop_front();
      body();
    }
  }

 private:
  mutable std::deque<std::move_only_function<void()>> pending_;
};

}  // namespace vantu::testing
