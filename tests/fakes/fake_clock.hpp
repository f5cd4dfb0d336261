#pragma once
// A clock that reads a settable time, and a sleeper that advances it instead of sleeping.
#include <atomic>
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
    {
      std::lock_guard g(lock_);
      sleeps_.push_back(duration.count());
    }
    if (clock_) clock_->advance(duration.count());
  }
  std::vector<int64_t> sleeps() const {
    std::lock_guard g(lock_);
    return sleeps_;
  }

 private:
  FakeClock* clock_;
  mutable std::mutex lock_;
  mutable std::vector<int64_t> sleeps_;
};

}  // namespace vantu::testing
