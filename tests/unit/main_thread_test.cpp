// Steps posted to the main thread: inline on the main thread, waited for from others, and
// never a hang once the loop is gone.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "shell/main_thread.hpp"

namespace vantu {
namespace {

// Each test gets its own GLib context, and the main thread is pointed at it. TearDown closes the
// main thread before dropping the context, so nothing stays aimed at a freed context.
class MainThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context = g_main_context_new();
    MainThread::instance().reset_for_tests(context);
  }
  void TearDown() override {
    MainThread::instance().close();
    g_main_context_unref(context);
  }
  // Runs the loop until `done` is set.
  void spin_until(const std::atomic<bool>& done) {
    while (!done) g_main_context_iteration(context, TRUE);
  }
  GMainContext* context = nullptr;
};

// Called from the main thread, the step runs inline before the call returns, with no loop
// iteration needed.
TEST_F(MainThreadTest, OnTheMainThreadTheStepRunsAtOnce) {
  bool ran = false;
  auto answer = run_on_main_and_wait<int>([&]() -> std::expected<int, std::string> {
    ran = true;
    return 42;
  });
  EXPECT_TRUE(ran);
  EXPECT_EQ(answer.value(), 42);
}

// The worker blocks until the test thread's loop runs the step, and the step's error comes back to
// the worker as given. `done` plus a wakeup lets the blocking iteration in `spin_until` return.
TEST_F(MainThreadTest, AnotherThreadWaitsForTheMainThreadsAnswer) {
  std::atomic<bool> done{false};
  std::thread::id ran_on;
  std::expected<std::string, std::string> answer;
  std::thread worker([&] {
    answer = run_on_main_and_wait<std::string>([&]() -> std::expected<std::string, std::string> {
      ran_on = std::this_thread::get_id();
      return std::unexpected(std::string("步骤失败"));
    });
    done = true;
    g_main_context_wakeup(context);
  });
  spin_until(done);
  worker.join();
  EXPECT_EQ(ran_on, std::this_thread::get_id());
  EXPECT_EQ(answer.error(), "步骤失败");
}

// After `close`, callers on and off the main thread both get an error with the same prefix, and
// the step does not run.
TEST_F(MainThreadTest, AfterTheLoopEndedTheCallFailsWithoutRunning) {
  MainThread::instance().close();
  bool ran = false;
  auto on_main = run_on_main_and_wait<int>([&]() -> std::expected<int, std::string> {
    ran = true;
    return 1;
  });
  std::expected<int, std::string> off_main;
  std::thread([&] {
    off_main = run_on_main_and_wait<int>([&]() -> std::expected<int, std::string> {
      ran = true;
      return 1;
    });
  }).join();
  EXPECT_FALSE(ran);
  EXPECT_TRUE(on_main.error().starts_with("切到主线程失败: "));
  EXPECT_TRUE(off_main.error().starts_with("切到主线程失败: "));
}

// The loop is never iterated. Once `g_main_context_pending` reports the queued step, closing drops
// it unrun, and the blocked caller wakes with a no-answer error instead of hanging.
TEST_F(MainThreadTest, AStepDroppedUnrunWakesItsCallerWithNoAnswer) {
  std::expected<int, std::string> answer;
  std::atomic<bool> posted{false};
  std::thread worker([&] {
    answer = run_on_main_and_wait<int>([]() -> std::expected<int, std::string> { return 1; });
  });
  // The loop never runs: wait until the step is queued, then end the loop.
  while (!posted) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    posted = g_main_context_pending(context);
  }
  MainThread::instance().close();
  worker.join();
  EXPECT_EQ(answer.error(), "主线程无响应");
}

// Fifty steps posted from one thread run in posting order. The last posted step sets `done`, so
// every earlier step has run by then.
TEST_F(MainThreadTest, StepsRunInTheOrderTheyWerePosted) {
  std::vector<int> order;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    for (int i = 0; i < 50; ++i) post_to_main([&order, i] { order.push_back(i); });
    post_to_main([&] { done = true; });
    g_main_context_wakeup(context);
  });
  spin_until(done);
  worker.join();
  ASSERT_EQ(order.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
}

}  // namespace
}  // namespace vantu
