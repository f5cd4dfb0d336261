/*
 * Production Clock and Sleeper: system_clock wall time in milliseconds and real sleeps of the
 * calling thread, each handed out as one shared instance.
 */
#include "util/clock.hpp"

#include <thread>

namespace vantu {
namespace {

class SystemClock final : public Clock {
 public:
  int64_t now_unix_ms() const override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  }
};

class ThreadSleeper final : public Sleeper {
 public:
  // std::this_thread::sleep_for already resumes after signals until the time is up.
  void sleep_for(std::chrono::milliseconds duration) const override {
    std::this_thread::sleep_for(duration);
  }
};

}  // namespace

const Clock& system_clock() {
  // Built once on the first call, with thread-safe initialization, and kept until exit, so the
  // returned reference stays valid.
  static const SystemClock clock;
  return clock;
}

const Sleeper& system_sleeper() {
  static const ThreadSleeper sleeper;
  return sleeper;
}

}  // namespace vantu
