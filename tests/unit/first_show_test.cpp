// The first show of the bar: placement, rest, hold-off and the failure paths; and the
// foreground query.
#include <gtest/gtest.h>

#include "commands/window/first_show.hpp"
#include "commands/window/window_statics.hpp"
#include "fakes/command_harness.hpp"
#include "fakes/fake_clock.hpp"
#include "fakes/fake_window.hpp"
#include "shell/main_thread.hpp"

namespace vantu {
namespace {

using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

class FirstShowTest : public ::testing::Test {
 protected:
  // Points main-thread dispatch at the default GLib context, wires the fake window into the
  // context, and zeroes the raise hold-off, a process-wide value another test may have set.
  void SetUp() override {
    MainThread::instance().reset_for_tests(g_main_context_default());
    host.main = &window;
    ctx.windows = &host;
    ctx.clock = &clock;
    raise_hold_off_ms() = 0;
  }
  testing::FakeWindow window;
  testing::FakeWindowHost host;
  // The clock starts at 1,000,000 ms, so a hold-off of 1,000,800 below is this plus 800.
  testing::FakeClock clock{1'000'000};
  CommandContext ctx;
};

TEST_F(FirstShowTest, PlacementFollowsTheWorkAreaOfTheWindowsMonitor) {
  struct Case {
    std::optional<MonitorInfo> monitor;
    double x, y;
  };
  // The bar sits 12 points from the left and 12 below the top of the work area, with pixels
  // divided by the scale: a top of 50 at scale 2 gives 25 + 12 = 37; with no monitor the origin is
  // used.
  const Case cases[] = {
      {MonitorInfo{{0, 50}, {2880, 1800}, 2.0}, 12, 37},
      {MonitorInfo{{0, 0}, {1280, 800}, 1.0}, 12, 12},
      {MonitorInfo{{0, 30}, {1280, 770}, 1.0}, 12, 42},
      {std::nullopt, 12, 12},
  };
  for (const auto& c : cases) {
    auto p = bar_placement(c.monitor);
    EXPECT_DOUBLE_EQ(p.x, c.x);
    EXPECT_DOUBLE_EQ(p.y, c.y);
  }
}

TEST_F(FirstShowTest, ShowsPlacesAndRests) {
  // Work area top 24 at scale 1, so y = 24 + 12 = 36.
  window.monitor = MonitorInfo{{0, 24}, {1280, 776}, 1.0};
  // Starting floated and on top shows the first show putting the window back at rest.
  window.level = 5;
  window.always_on_top = true;
  CaptureStderr();
  auto answer = testing::invoke("window_ready_show", Json::object(), ctx);
  const std::string log = GetCapturedStderr();
  ASSERT_TRUE(answer.result.has_value()) << answer.result.error();
  EXPECT_TRUE(answer.result->is_null());
  EXPECT_TRUE(window.visible);
  EXPECT_EQ(window.level, 0);
  EXPECT_FALSE(window.always_on_top);
  EXPECT_EQ(window.position.x, 12);
  EXPECT_EQ(window.position.y, 36);
  // The hold-off ends 800 ms after the clock's reading.
  EXPECT_EQ(raise_hold_off_ms().load(), 1'000'800u);
  EXPECT_NE(log.find("[window] ready_show 收到 alreadyVisible=false\n"), std::string::npos);
  EXPECT_NE(log.find("[window] ready_show 完成 visible=true level=Some(0)\n"), std::string::npos);
}

TEST_F(FirstShowTest, AnAlreadyVisibleWindowIsShownAllTheSame) {
  window.visible = true;
  CaptureStderr();
  // A window already visible is still shown, and the step succeeds; the log carries the flag.
  ASSERT_TRUE(ready_show_step(ctx).has_value());
  EXPECT_NE(GetCapturedStderr().find("alreadyVisible=true"), std::string::npos);
}

TEST_F(FirstShowTest, AFailedShowAnswersItsTextAndLeavesTheLevel) {
  window.level = 5;
  // A failed show answers its text and leaves level 5, but the hold-off is stamped even so.
  window.failures["show"] = "窗口已销毁";
  CaptureStderr();
  auto answer = testing::invoke("window_ready_show", Json::object(), ctx);
  const std::string log = GetCapturedStderr();
  EXPECT_EQ(answer.result.error(), "show 失败: 窗口已销毁");
  EXPECT_EQ(window.level, 5);
  EXPECT_EQ(raise_hold_off_ms().load(), 1'000'800u);
  EXPECT_NE(log.find("[window] ready_show show 失败: 窗口已销毁"), std::string::npos);
}

TEST_F(FirstShowTest, PositionAndTopmostFailuresAreLoggedAndPassedOver) {
  window.failures["set_position"] = "no position";
  // Failures to place the window and to clear always-on-top are only logged; the step still
  // succeeds and the window ends visible.
  window.failures["set_always_on_top"] = "no flag";
  CaptureStderr();
  ASSERT_TRUE(ready_show_step(ctx).has_value());
  const std::string log = GetCapturedStderr();
  EXPECT_NE(log.find("[window] ready_show set_position 失败: no position"), std::string::npos);
  EXPECT_NE(log.find("[window] 取消置顶失败: no flag"), std::string::npos);
  EXPECT_TRUE(window.visible);
}

TEST_F(FirstShowTest, ClockBeforeTheEpochGivesAHoldOffOf800) {
  // A negative clock reading gives a hold-off of just 800, as if the time were 0.
  clock.set(-5000);
  ASSERT_TRUE(ready_show_step(ctx).has_value());
  EXPECT_EQ(raise_hold_off_ms().load(), 800u);
}

TEST_F(FirstShowTest, MissingWindowAnswersItsText) {
  host.main = nullptr;
  // Both commands answer the same text when the host has no main window.
  EXPECT_EQ(testing::invoke("window_ready_show", Json::object(), ctx).result.error(), "主窗口不存在");
  EXPECT_EQ(testing::invoke("window_is_foreground", Json::object(), ctx).result.error(), "主窗口不存在");
}

TEST_F(FirstShowTest, ForegroundNeedsTheActiveApplicationAndTheKeyWindow) {
  struct Case {
    bool active, key, native, answer;
  };
  // Foreground is true only when the app is active, the window is key and the native window is
  // available; any one false gives false.
  const Case cases[] = {{true, true, true, true},
                        {false, true, true, false},
                        {true, false, true, false},
                        {true, true, false, false}};
  for (const auto& c : cases) {
    window.active_app = c.active;
    window.key_window = c.key;
    window.native = c.native;
    auto answer = testing::invoke("window_is_foreground", Json::object(), ctx);
    ASSERT_TRUE(answer.result.has_value());
    EXPECT_EQ(answer.result->get<bool>(), c.answer);
  }
}

}  // namespace
}  // namespace vantu
