// Delayed tasks of the asynchronous runtime run once, on a worker, after their delay.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "lib/runtime.hpp"

namespace vantu {
namespace {

TEST(RuntimeTimer, ADelayedTaskRunsOnceOnAWorker) {
  std::promise<std::thread::id> ran;
  auto done = ran.get_future();
  auto counted = std::make_shared<std::atomic<int>>(0);
  spawn_task_after(std::chrono::milliseconds(20), [&ran, counted] {
    ++*counted;
    ran.set_value(std::this_thread::get_id());
  });
  ASSERT_EQ(done.wait_for(std::chrono::seconds(30)), std::future_status::ready);
  EXPECT_NE(done.get(), std::this_thread::get_id());
  EXPECT_EQ(counted->load(), 1);
}

}  // namespace
}  // namespace vantu
