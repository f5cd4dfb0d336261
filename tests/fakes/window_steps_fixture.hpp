#pragma once
// The world of the window steps: a fake bar window "main", a fake clock and sleeper, helper
// threads held for the test to run, and the main thread bound to the test's own thread. The
// window's process-wide timestamps start at 0.
#include <gtest/gtest.h>

#include "commands/window/window_statics.hpp"
#include "fakes/fake_clock.hpp"
#include "fakes/fake_threads.hpp"
#include "fakes/fake_window.hpp"
#include "lib/context.hpp"
#include "shell/main_thread.hpp"

namespace vantu::testing {

inline constexpr int64_t kWindowStepsStart = 1'700'000'000'000;

class WindowStepsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainThread::instance().reset_for_tests(g_main_context_default());
    float_guard_ms().store(0);
    raise_hold_off_ms().store(0);
    host.main = &window;
    window.visible = true;
    ctx.windows = &host;
    ctx.clock = &clock;
    ctx.sleeper = &sleeper;
    ctx.threads = &threads;
  }

  FakeWindow window;
  FakeWindowHost host;
  FakeClock clock{kWindowStepsStart};
  FakeSleeper sleeper{&clock};
  QueuedThreads threads;
  CommandContext ctx;
};

}  // namespace vantu::testing
