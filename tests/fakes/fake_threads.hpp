#pragma once
// Holds the bodies of "detached threads" until the test runs them, on its own thread.
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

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

// Real threads that are joined before this goes away, so none outlives the objects of the test
// that started it. Bodies that wait for the main thread need it turning while they finish:
// `join_all` calls `meanwhile` (say, one main-loop iteration) until every body has returned.
class JoinedThreads final : public ThreadStarter {
 public:
  ~JoinedThreads() override {
    join_all([] { std::this_thread::yield(); });
  }
  void start_detached(std::move_only_function<void()> body) const override {
    std::lock_guard lock(mutex_);
    ++running_;
    started_.emplace_back([this, body = std::move(body)]() mutable {
      body();
      std::lock_guard done(mutex_);
      --running_;
    });
  }
  void join_all(const std::function<void()>& meanwhile) const {
    for (;;) {
      {
        std::lock_guard lock(mutex_);
        if (running_ == 0) break;
      }
      meanwhile();
    }
    std::vector<std::thread> started;
    {
      std::lock_guard lock(mutex_);
      started.swap(started_);
    }
    for (auto& t : started) t.join();
  }

 private:
  mutable std::mutex mutex_;
  mutable std::vector<std::thread> started_;
  mutable int running_ = 0;
};

}  // namespace vantu::testing
