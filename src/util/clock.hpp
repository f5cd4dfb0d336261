#pragma once
// Time sources that tests replace.
#include <chrono>
#include <cstdint>

namespace vantu {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since the Unix epoch; negative when the clock reads before 1970.
  virtual int64_t now_unix_ms() const = 0;
};

class Sleeper {
 public:
  virtual ~Sleeper() = default;
  // Sleeps the whole duration; an interrupted sleep goes on for the rest of its time.
  virtual void sleep_for(std::chrono::milliseconds duration) const = 0;
};

const Clock& system_clock();
const Sleeper& system_sleeper();

}  // namespace vantu
