#pragma once
// A clock that reads a settable time, and a sleeper that advances it instead of sleeping. The
// sleeper can also run actions when a sleep brings the clock to a given time, or after every
// sleep, so a test can change the world while a helper thread "waits".
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "util/clock.hpp"

namespace vantu::testing {

class FakeClock final : public Clock {
 public:
  explicit FakeClock(int64_t start_ms = 1'700'000'000'000) : now_(start_ms) {}
  int64_t now_unix_ms() const override { return now_.load(); }
  void set(int64_t ms) { now_ = ms; }
  void advance(int64_t ms) { now_ += ms; }

 private:
  std::atomic<int64_t> now_;
};

class FakeSleeper final : public Sleeper {
 public:
  explicit FakeSleeper(FakeClock* clock = nullptr) : clock_(clock) {}

  void sleep_for(std::chrono::milliseconds duration) const override {
    std::vector<std::function<void()>> ready;
    std::function<void()> every;
    {
      std::lock_guard g(lock_);
      sleeps_.push_back(duration.count());
      if (clock_) {
        clock_->advance(duration.count());
        const int64_t now = clock_->now_unix_ms();
        for (auto it = due_.begin(); it != due_.end() && it->first <= now; it = due_.erase(it))
          ready.push_back(std::move(it->second));
      }
      every = after_each_;
    }
    for (auto& action : ready) action();
    if (every) every();
  }
  std::vector<int64_t> sleeps() const {
    std::lock_guard g(lock_);
    return sleeps_;
  }

  // Runs `action` once a sleep has brought the clock to `when_ms` or past it.
  void at(int64_t when_ms, std::function<void()> action) {
    std::lock_guard g(lock_);
    due_.emplace(when_ms, std::move(action));
  }
  // Runs `action` at the end of every sleep.
  void after_each(std::function<void()> action) {
    std::lock_guard g(lock_);
    after_each_ = std::move(action);
  }

 private:
  FakeClock* clock_;
  mutable std::mutex lock_;
  mutable std::vector<int64_t> sleeps_;
  mutable std::multimap<int64_t, std::function<void()>> due_;
  std::function<void()> after_each_;
};

}  // namespace vantu::testing
