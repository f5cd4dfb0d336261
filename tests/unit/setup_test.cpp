// The setup step and the show fallback.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "fakes/fake_clock.hpp"
#include "fakes/fake_threads.hpp"
#include "fakes/fake_window.hpp"
#include "lib/setup.hpp"
#include "shell/main_thread.hpp"

namespace vantu {
namespace {

using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

// Each test gets a fake window inside a fake host, a fake clock and a sleeper that advances that
// clock, so delays cost no real time and can be checked afterwards.
class SetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Rebinds the main-thread singleton to the default GLib context before each test, so work
    // posted to the main thread runs only while this thread iterates that context.
    MainThread::instance().reset_for_tests(g_main_context_default());
    host.main = &window;
    ctx.windows = &host;
    ctx.clock = &clock;
    ctx.sleeper = &sleeper;
    // The show fallback the setup step starts is held here: run on its own it would outlive the
    // fixture it points at. The fallback's own tests run it.
    ctx.threads = &held_threads;
  }
  // Replaces each platform step with a counter, so a test can check which steps setup_hook called
  // and how often without doing their real work.
  SetupSteps recording_steps() {
    SetupSteps steps;
    steps.register_focus_handler = [this](ShellWindow&) { ++focus_handlers; };
    steps.tidy_dock_recent_apps = [this] { ++dock; };
    steps.rewrite_login_item = [this] { ++login_item; };
    steps.start_session_check = [this] { ++session_checks; };
    return steps;
  }
  // Pumps the main loop until the fallback thread has finished (its last step shows or not).
  void run_fallback() {
    // The fallback blocks in its sleeps and posts window work to the main thread, so it runs on
    // its own thread while this one drives the default context.
    std::atomic<bool> done{false};
    std::thread fallback([&] {
      startup_show_fallback(ctx);
      done = true;
      // The loop below iterates with blocking allowed. This wakeup lets it return once the
      // fallback has finished, so it sees done and stops instead of waiting for another event.
      g_main_context_wakeup(g_main_context_default());
    });
    while (!done) g_main_context_iteration(g_main_context_default(), TRUE);
    fallback.join();
  }
  testing::FakeWindow window;
  testing::FakeWindowHost host;
  testing::FakeClock clock;
  testing::FakeSleeper sleeper{&clock};
  testing::QueuedThreads held_threads;
  CommandContext ctx;
  // Atomic because the session check is counted from a task on another thread while the test
  // thread reads it.
  std::atomic<int> focus_handlers{0}, dock{0}, login_item{0}, session_checks{0};
};

// A window already visible at creation is hidden, made transparent and moved to (-10000, -10000).
// Because the window exists, the focus handler is registered exactly once.
TEST_F(SetupTest, AVisibleWindowIsHiddenTransparentAndParkedOffScreen) {
  window.visible = true;
  CaptureStderr();
  setup_hook(ctx, recording_steps());
  const std::string log = GetCapturedStderr();
  EXPECT_FALSE(window.visible);
  EXPECT_EQ(window.position.x, -10000);
  EXPECT_EQ(window.position.y, -10000);
  EXPECT_NE(log.find("[window] create 后 is_visible=true"), std::string::npos);
  EXPECT_NE(log.find("[window] 警告：创建时已可见，立即 hide"), std::string::npos);
  EXPECT_NE(log.find("[window] create(屏外隐藏) visible=false"), std::string::npos);
  EXPECT_NE(log.find("[window] 提示：屏外/隐藏 logical=(-10000.0,-10000.0)"), std::string::npos);
  const auto calls = window.calls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "make_native_transparent"), calls.end());
  EXPECT_EQ(focus_handlers, 1);
  EXPECT_EQ(dock, 1);
  EXPECT_EQ(login_item, 1);
  EXPECT_EQ(held_threads.pending(), 1u);  // the show fallback
  // The session check runs as a task.
  for (int i = 0; i < 500 && session_checks == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(session_checks, 1);
}

// With no main window, the window-positioning part and the focus handler are skipped, yet the dock
// and login-item steps each still run once.
TEST_F(SetupTest, WithoutTheWindowTheOtherStepsStillRun) {
  host.main = nullptr;
  CaptureStderr();
  setup_hook(ctx, recording_steps());
  EXPECT_NE(GetCapturedStderr().find("[window] main 窗口不存在，跳过定位"), std::string::npos);
  EXPECT_EQ(focus_handlers, 0);
  EXPECT_EQ(dock, 1);
  EXPECT_EQ(login_item, 1);
}

TEST_F(SetupTest, FallbackShowsAHiddenWindowAfterFiveSeconds) {
  window.monitor = MonitorInfo{{0, 0}, {1280, 800}, 1.0};
  CaptureStderr();
  run_fallback();
  const std::string log = GetCapturedStderr();
  // The two pauses add up to 5000 ms: 80 ms first, then the remaining 4920 ms before the window is
  // checked again.
  EXPECT_EQ(sleeper.sleeps(), (std::vector<int64_t>{80, 4920}));
  EXPECT_NE(log.find("[window] 延迟80ms(仍隐藏) visible=false"), std::string::npos);
  EXPECT_NE(log.find("[window] 5s 前端未 ready_show，兜底显示"), std::string::npos);
  EXPECT_TRUE(window.visible);
  EXPECT_EQ(window.position.x, 12);
  EXPECT_EQ(window.level, 0);
}

TEST_F(SetupTest, FallbackLeavesAShownWindowAlone) {
  // The page showed the window during the second pause.
  class ShowingSleeper final : public Sleeper {
   public:
    explicit ShowingSleeper(testing::FakeWindow& w) : window(w) {}
    void sleep_for(std::chrono::milliseconds d) const override {
      if (d.count() > 80) window.visible = true;
    }
    testing::FakeWindow& window;
  } showing(window);
  ctx.sleeper = &showing;
  CaptureStderr();
  run_fallback();
  EXPECT_EQ(GetCapturedStderr().find("兜底显示"), std::string::npos);
}

TEST_F(SetupTest, AnEarlyShowIsUndoneAndRedoneByTheFallback) {
  // The first log line still reports visible=false after 80 ms, so an early show is undone at that
  // point. The window is shown again only by the fallback after the full wait.
  window.visible = true;  // the page asked within the first 80 ms
  CaptureStderr();
  run_fallback();
  const std::string log = GetCapturedStderr();
  EXPECT_NE(log.find("[window] 延迟80ms(仍隐藏) visible=false"), std::string::npos);
  EXPECT_NE(log.find("兜底显示"), std::string::npos);
  EXPECT_TRUE(window.visible);
}

}  // namespace
}  // namespace vantu
