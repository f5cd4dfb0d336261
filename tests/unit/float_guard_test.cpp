// Floating and resting the bar, the float guard, the focus handler and the demotion thread,
// with a fake window, a fake clock and the helper threads run by the test itself.
#include <gtest/gtest.h>

#include <algorithm>

#include "commands/window/first_show.hpp"
#include "commands/window/float_guard.hpp"
#include "commands/window/focus_handler.hpp"
#include "commands/window/page_scripts.hpp"
#include "commands/window/window_statics.hpp"
#include "fakes/command_harness.hpp"
#include "fakes/window_steps_fixture.hpp"
#include "fakes/log_capture.hpp"
#include "shell/main_thread.hpp"

namespace vantu {
namespace {

using testing::invoke;
using testing::LogCapture;

// The fixture's start time; every clock setting below is relative to it.
constexpr int64_t kStart = testing::kWindowStepsStart;

class FloatGuardTest : public testing::WindowStepsTest {
 protected:
  // Invokes the command with an empty object, records a failure if it errored, and then returns
  // the Json "failed" so later comparisons fail visibly too.
  Json call(const std::string& name) {
    auto answer = invoke(name, Json::object(), ctx);
    EXPECT_TRUE(answer.result.has_value()) << name << ": " << answer.result.error();
    return answer.result.value_or(Json("failed"));
  }
};

TEST(FloatGuardRules, HoldsForEightHundredMillisecondsAndWaitsForTheRest) {
  struct Case {
    uint64_t guard;
    int64_t now;
    bool holds;
    uint64_t wait;
  };
  // The guard holds while the age now − guard is below 800, counting a future stamp as age 0; the
  // wait is 800 − age + 40 while it holds and 40 after, so age 300 waits 540 and age 799 waits 41;
  // a negative now always waits 840.
  const Case cases[] = {
      {0, kStart, false, 40},                // no guard: a 0 stamp reads as long ago
      {kStart, kStart, true, 840},           // just floated
      {kStart, kStart + 300, true, 540},
      {kStart, kStart + 799, true, 41},
      {kStart, kStart + 800, false, 40},     // lapsed at 800 ms
      {kStart, kStart + 5000, false, 40},
      {kStart + 500, kStart, true, 840},     // a stamp in the future counts as age 0
      {kStart, -5, true, 840},               // a clock before the epoch keeps the guard
      {0, -5, false, 840},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(float_guard_holds(c.guard, c.now), c.holds) << c.guard << " @ " << c.now;
    EXPECT_EQ(float_guard_recheck_ms(c.guard, c.now), c.wait) << c.guard << " @ " << c.now;
  }
}

TEST_F(FloatGuardTest, RestIsRefusedAt200MsAndDoneAt800Ms) {
  LogCapture log;
  // Float sets native level 5, then always-on-top, then focus, and stamps the guard with the
  // current time.
  EXPECT_EQ(call("window_float"), Json(nullptr));
  EXPECT_EQ(window.level, 5);
  EXPECT_TRUE(window.always_on_top);
  EXPECT_EQ(float_guard_ms().load(), static_cast<uint64_t>(kStart));
  EXPECT_EQ(window.calls(), (std::vector<std::string>{"set_native_level(5)", "always_on_top(true)", "set_focus"}));

  // At 200 ms the guard holds, so rest answers the current level 5 and changes nothing.
  clock.advance(200);
  EXPECT_EQ(call("window_rest"), Json(5));
  EXPECT_EQ(window.level, 5);
  EXPECT_TRUE(window.always_on_top);

  // At 800 ms the guard has lapsed: rest drops to level 0, clears always-on-top and answers 0.
  clock.advance(600);
  EXPECT_EQ(call("window_rest"), Json(0));
  EXPECT_EQ(window.level, 0);
  EXPECT_FALSE(window.always_on_top);

  EXPECT_EQ(log.lines(), (std::vector<std::string>{"[window] rest 被浮起保护挡住 level=5",
                                                   "[window] rest level=0"}));
}

TEST_F(FloatGuardTest, ClearingTheGuardLetsTheNextRestThrough) {
  LogCapture log;
  call("window_float");
  // Clearing answers null and sets the stamp to 0, which reads as long ago, so the next rest goes
  // through at once.
  EXPECT_EQ(call("window_clear_float_guard"), Json(nullptr));
  EXPECT_EQ(float_guard_ms().load(), 0u);
  EXPECT_EQ(call("window_rest"), Json(0));
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"[window] float_guard cleared", "[window] rest level=0"}));
}

TEST_F(FloatGuardTest, ShellFailuresAreLoggedAndTheCommandsStillSucceed) {
  window.failures = {{"set_always_on_top", "no wm"}, {"set_focus", "refused"}};
  LogCapture log;
  EXPECT_EQ(call("window_float"), Json(nullptr));
  EXPECT_EQ(window.level, 5);  // the level changes even when always-on-top does not
  call("window_clear_float_guard");
  EXPECT_EQ(call("window_rest"), Json(0));
  // Float logs its two failures with different prefixes, and rest logs the always-on-top failure
  // under its own text yet still completes with 0.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             "[window] set_always_on_top 失败: no wm",
                             "[window] float set_focus 失败: refused",
                             "[window] float_guard cleared",
                             "[window] 取消置顶失败: no wm",
                             "[window] rest level=0",
                         }));
}

TEST_F(FloatGuardTest, WithoutTheNativeWindowTheLevelCallsReportAndRestAnswersItsDefault) {
  // Float and the later rest each log once that the native window is unavailable, as the count of
  // two below checks.
  window.native = false;
  LogCapture log;
  call("window_float");
  EXPECT_EQ(call("window_rest"), Json(5));  // refused, level unreadable
  call("window_clear_float_guard");
  EXPECT_EQ(call("window_rest"), Json(0));
  const auto lines = log.lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "[window] 改层级时 ns_window 不可用"), 2);
  // The second rest still clears always-on-top without the native window.
  EXPECT_FALSE(window.always_on_top);
}

TEST_F(FloatGuardTest, WindowCommandsWithoutTheWindowAnswerItsAbsence) {
  host.main = nullptr;
  for (const char* name : {"window_float", "window_rest", "window_steal_focus"}) {
    auto answer = invoke(name, Json::object(), ctx);
    ASSERT_FALSE(answer.result.has_value()) << name;
    EXPECT_EQ(answer.result.error(), "主窗口不存在") << name;
  }
  // Clearing the guard needs no window and still answers null.
  EXPECT_EQ(invoke("window_clear_float_guard", Json::object(), ctx).result, Json(nullptr));
}

// ---- the focus handler

class FocusHandlerTest : public FloatGuardTest {
 protected:
  // Registers the focus handler so fire() reaches it; floated_at sets the clock and floats,
  // stamping the guard at that time.
  void SetUp() override {
    FloatGuardTest::SetUp();
    register_focus_handler(ctx, window);
  }
  void floated_at(int64_t when) {
    clock.set(when);
    float_main_window(ctx, window);
  }
};

TEST_F(FocusHandlerTest, FocusGainInsideTheRaiseHoldOffOfTheFirstShowLeavesTheBarAtRest) {
  // The first show stamps the raise hold-off 800 ms ahead, so a focus gain 799 ms later is still
  // inside it.
  ASSERT_TRUE(ready_show_step(ctx));
  window.scripts.clear();
  clock.advance(799);
  LogCapture log;
  window.fire(WindowEvent::Focused);
  EXPECT_EQ(window.level, 0);
  EXPECT_EQ(float_guard_ms().load(), 0u);
  // The page is still told it is in the foreground, yet the bar neither floats nor stamps the
  // guard; scripts were cleared so only this one is seen.
  EXPECT_EQ(window.evaluated(), std::vector<std::string>{foreground_script(true)});
  EXPECT_EQ(log.lines(), std::vector<std::string>{"[window] Focused=true"});
}

TEST_F(FocusHandlerTest, FocusGainFromTheEndOfTheHoldOffFloatsAndStampsTheGuard) {
  ASSERT_TRUE(ready_show_step(ctx));
  // At exactly 800 ms the hold-off is over, so a focus gain floats to level 5 and stamps the guard
  // with kStart + 800.
  clock.advance(800);
  LogCapture log;
  window.fire(WindowEvent::Focused);
  EXPECT_EQ(window.level, 5);
  EXPECT_TRUE(window.always_on_top);
  EXPECT_EQ(float_guard_ms().load(), static_cast<uint64_t>(kStart + 800));
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"[window] Focused=true", "[window] focus raise level=Some(5)"}));
}

TEST_F(FocusHandlerTest, FocusLossAfterTheGuardRestsAtOnce) {
  floated_at(kStart);
  // 1000 ms after floating the guard has lapsed, so a blur rests at once, queues no demotion
  // thread and tells the page it is in the background.
  clock.advance(1000);
  LogCapture log;
  window.fire(WindowEvent::Blurred);
  EXPECT_EQ(window.level, 0);
  EXPECT_FALSE(window.always_on_top);
  EXPECT_EQ(threads.pending(), 0u);
  EXPECT_EQ(window.evaluated().back(), foreground_script(false));
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"[window] Focused=false", "[window] lost focus → rest stack"}));
}

TEST_F(FocusHandlerTest, FocusLossInsideTheGuardWaitsAndSkipsWhenFocusReturns) {
  floated_at(kStart);
  clock.set(kStart + 300);
  LogCapture log;
  // A blur at age 300 queues one demotion thread and leaves level 5 in place.
  window.fire(WindowEvent::Blurred);
  EXPECT_EQ(threads.pending(), 1u);
  EXPECT_EQ(window.level, 5);

  sleeper.at(kStart + 500, [&] { window.focused = true; });
  threads.run_all();
  // The thread waits 800 − 300 + 40 = 540 ms, then sees the focus that returned during the wait
  // and skips.
  EXPECT_EQ(sleeper.sleeps(), std::vector<int64_t>{540});
  EXPECT_EQ(window.level, 5);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             "[window] Focused=false",
                             "[window] lost focus，浮起保护中，540ms 后再确认降级",
                             "[window] 延迟降级跳过：已重新聚焦",
                         }));
}

TEST_F(FocusHandlerTest, DemotionRestsOnceTheGuardHasLapsed) {
  floated_at(kStart);
  clock.set(kStart + 300);
  window.fire(WindowEvent::Blurred);
  LogCapture log;
  // Left alone, the thread wakes after its wait, finds the guard lapsed and the window unfocused,
  // and rests.
  threads.run_all();
  EXPECT_EQ(window.level, 0);
  EXPECT_FALSE(window.always_on_top);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"[window] 延迟降级 → rest stack"});
}

TEST_F(FocusHandlerTest, DemotionGivesUpWaitingAfterEightRechecksAndForcesTheRest) {
  floated_at(kStart);
  clock.set(kStart + 100);
  window.fire(WindowEvent::Blurred);
  // Bar actions keep re-stamping the guard while the thread waits.
  sleeper.after_each([&] { float_guard_ms().store(static_cast<uint64_t>(clock.now_unix_ms()) - 40); });
  // After each sleep the guard is re-stamped 40 ms in the past, so it always holds and each
  // recheck waits 800 − 40 + 40 = 800 ms.
  LogCapture log;
  threads.run_all();

  EXPECT_EQ(sleeper.sleeps().size(), 8u);
  // The first wait is 740: age 100 gives 800 − 100 + 40.
  EXPECT_EQ(sleeper.sleeps().front(), 740);
  const auto lines = log.lines();
  ASSERT_EQ(lines.size(), 9u);
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(lines[i], "[window] 浮起保护仍在，再等 800ms");
  // After eight rechecks the thread stops waiting and rests whatever the guard says.
  EXPECT_EQ(lines[8], "[window] 延迟降级超时 → 强制 rest stack");
  EXPECT_EQ(window.level, 0);
}

TEST_F(FocusHandlerTest, DemotionAfterEightRechecksLeavesABarThatGotTheFocusBack) {
  floated_at(kStart);
  clock.set(kStart + 100);
  window.fire(WindowEvent::Blurred);
  sleeper.after_each([&] { float_guard_ms().store(static_cast<uint64_t>(clock.now_unix_ms())); });
  // Not focused at each of the eight checks; focused when asked the last time.
  window.focus_answers.assign(8, false);
  window.focus_answers.push_back(true);
  LogCapture log;
  threads.run_all();
  const auto lines = log.lines();
  ASSERT_EQ(lines.size(), 8u);
  // A guard stamped at each wake is age 0, so each recheck waits 840; with the window focused at
  // the last query the forced rest is skipped, leaving eight lines and level 5.
  EXPECT_EQ(lines.back(), "[window] 浮起保护仍在，再等 840ms");
  EXPECT_EQ(window.level, 5);
}

TEST_F(FocusHandlerTest, OtherWindowEventsAreIgnoredAndAFailedForegroundScriptIsLogged) {
  LogCapture log;
  window.fire(WindowEvent::Resized);
  window.fire(WindowEvent::Moved);
  // Resize and move events run no script.
  EXPECT_TRUE(window.evaluated().empty());
  window.failures = {{"evaluate_script", "page gone"}};
  window.fire(WindowEvent::Focused);
  // The failed foreground script is logged first, and the focus gain still floats the bar.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"[window] emit foreground 失败: page gone",
                                                   "[window] Focused=true",
                                                   "[window] focus raise level=Some(5)"}));
}

}  // namespace
}  // namespace vantu
