// Focus stealing, the retry thread, the injected scripts and the second-instance hand-over, with
// a fake window whose view tree and web-view access the cases shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include <fmt/format.h>

#include "commands/window/page_scripts.hpp"
#include "commands/window/steal_focus.hpp"
#include "commands/window/window_statics.hpp"
#include "fakes/command_harness.hpp"
#include "fakes/window_steps_fixture.hpp"
#include "fakes/log_capture.hpp"
#include "lib/second_instance.hpp"
#include "shell/main_thread.hpp"

namespace vantu {
namespace {

using testing::FakeView;
using testing::invoke;
using testing::LogCapture;

constexpr int64_t kStart = testing::kWindowStepsStart;
const std::string kFocusedLine =
    "[window] isKeyWindow=true wkwebview=true class=WebKitWebView acceptsFirstResponder=true "
    "makeFirstResponder=true isFirstResponder=true firstResponder=WebKitWebView";

class StealFocusTest : public testing::WindowStepsTest {
 protected:
  CommandResult steal() { return invoke("window_steal_focus", Json::object(), ctx).result; }

  size_t count_scripts(const std::string& script) const {
    auto all = window.evaluated();
    return static_cast<size_t>(std::count(all.begin(), all.end(), script));
  }
};

TEST(PageScripts, TextsThePageListensFor) {
  EXPECT_EQ(foreground_script(true),
            "window.__vantuKeyWindow = true;window.dispatchEvent(new CustomEvent('vantu-foreground',"
            "{detail:{focused:true}}));");
  EXPECT_EQ(foreground_script(false),
            "window.__vantuKeyWindow = false;window.dispatchEvent(new CustomEvent('vantu-foreground',"
            "{detail:{focused:false}}));");
  EXPECT_EQ(key_ready_script(), "window.dispatchEvent(new Event('vantu-native-key-ready'))");
  EXPECT_EQ(key_ready_script().size(), 57u);
  // An immediately invoked function that begins with a line break.
  EXPECT_TRUE(composer_focus_script().starts_with("\n(() => {"));
  EXPECT_NE(composer_focus_script().find("data-vantu-key-sink"), std::string::npos);
}

TEST_F(StealFocusTest, OrdinaryStealFloatsFocusesTheWebViewAndLeavesFourRetries) {
  LogCapture log;
  auto answer = steal();
  ASSERT_TRUE(answer) << answer.error();
  EXPECT_EQ(answer->dump(), R"({"isKeyWindow":true,"webviewFirstResponder":true})");
  EXPECT_EQ(window.calls(), (std::vector<std::string>{
                                "set_native_level(5)", "always_on_top(true)", "activate_app", "show",
                                "unminimize", "set_focus", "make_key_and_order_front",
                                "make_first_responder(WebKitWebView)"}));
  EXPECT_EQ(float_guard_ms().load(), static_cast<uint64_t>(kStart));
  EXPECT_EQ(window.evaluated(), (std::vector<std::string>{composer_focus_script(), foreground_script(true)}));
  EXPECT_EQ(threads.pending(), 1u);

  threads.run_all();
  EXPECT_EQ(sleeper.sleeps(), (std::vector<int64_t>{80, 200, 400, 700}));
  // The page hears the key state once from the step and once from each attempt, and the native
  // key is ready only after the attempts.
  EXPECT_EQ(count_scripts(foreground_script(true)), 5u);
  EXPECT_EQ(count_scripts(key_ready_script()), 4u);
  EXPECT_EQ(count_scripts(composer_focus_script()), 5u);

  std::vector<std::string> expected{kFocusedLine, "[window] eval focus 已发出 isKeyWindow=true webviewFR=true",
                                    "[window] steal_focus isKeyWindow=true webviewFR=true"};
  for (int pause : {80, 200, 400, 700}) {
    expected.push_back(kFocusedLine);
    expected.push_back(fmt::format("[window] retry@{}ms isKeyWindow=true webviewFR=true", pause));
  }
  EXPECT_EQ(log.lines(), expected);
}

TEST_F(StealFocusTest, WhenTheWebViewCannotBeReachedTheViewTreeIsPrintedAndSearched) {
  // Six levels deep; the web view is a subclass known only by its name, at depth 5.
  FakeView web{"VantuWebKitWebView", false, true, {}};
  FakeView level4{"GtkEventBox", false, false, {web}};
  FakeView level3{"GtkOverlay", false, false, {level4}};
  FakeView level2{"GtkBox", false, false, {FakeView{"GtkLabel", false, false, {}}, level3}};
  FakeView level1{"GtkBox", false, false, {level2}};
  window.content = FakeView{"GtkWindow", false, false, {level1}};

  struct Case {
    std::optional<std::string> access_failure;
    std::string access_line;
  };
  const Case cases[] = {
      {std::nullopt, "[window] with_webview.inner 为空"},
      {"gone", "[window] with_webview 失败: gone"},
  };
  for (const auto& c : cases) {
    window.webview_access_failure = c.access_failure;
    window.no_webview = !c.access_failure;
    LogCapture log;
    ASSERT_EQ(make_key_and_focus_webview(window).webview_first_responder, true);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               c.access_line,
                               "[window] view-tree GtkWindow",
                               "[window] view-tree   GtkBox",
                               "[window] view-tree     GtkBox",
                               "[window] view-tree       GtkLabel",
                               "[window] view-tree       GtkOverlay",
                               "[window] view-tree         GtkEventBox",
                               "[window] fallback-tree isKeyWindow=true wkwebview=true class=VantuWebKitWebView "
                               "acceptsFirstResponder=true makeFirstResponder=true isFirstResponder=true "
                               "firstResponder=VantuWebKitWebView",
                           }));
  }
}

TEST_F(StealFocusTest, AWebViewThatRefusesTheFocusIsLookedForInTheTreeToo) {
  window.content.children[0].accepts_focus = false;
  LogCapture log;
  const FocusOutcome outcome = make_key_and_focus_webview(window);
  EXPECT_FALSE(outcome.webview_first_responder);
  EXPECT_TRUE(outcome.is_key_window);
  const auto lines = log.lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "[window] view-tree GtkWindow");
  EXPECT_TRUE(lines[3].starts_with("[window] fallback-tree isKeyWindow=true wkwebview=true class=WebKitWebView "
                                   "acceptsFirstResponder=false makeFirstResponder=false isFirstResponder=false "
                                   "firstResponder=null"))
      << lines[3];
}

TEST_F(StealFocusTest, NoWebViewAnywhereAndNoNativeWindow) {
  window.content = FakeView{"GtkWindow", false, false, {FakeView{"GtkDrawingArea", false, true, {}}}};
  window.no_webview = true;
  window.grants_key = false;
  {
    LogCapture log;
    const FocusOutcome outcome = make_key_and_focus_webview(window);
    EXPECT_FALSE(outcome.is_key_window);
    EXPECT_FALSE(outcome.webview_first_responder);
    EXPECT_EQ(log.lines().back(), "[window] isKeyWindow=false wkwebview=false（树里也没找到 WebView）");
  }
  window.native = false;
  LogCapture log;
  auto answer = steal();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->dump(), R"({"isKeyWindow":false,"webviewFirstResponder":false})");
  const auto lines = log.lines();
  EXPECT_EQ(lines[0], "[window] 改层级时 ns_window 不可用");
  EXPECT_EQ(lines[1], "[window] ns_window 不可用");
}

TEST_F(StealFocusTest, ShellAndScriptFailuresAreLoggedAndAnOutcomeIsStillAnswered) {
  window.failures = {{"set_focus", "denied"}, {"evaluate_script", "no page"}, {"show", "x"}};
  LogCapture log;
  auto answer = steal();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->dump(), R"({"isKeyWindow":true,"webviewFirstResponder":true})");
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             "[window] set_focus 失败: denied",
                             kFocusedLine,
                             "[window] eval focus 失败: no page",
                             "[window] emit foreground 失败: no page",
                             "[window] steal_focus isKeyWindow=true webviewFR=true",
                         }));
}

TEST_F(StealFocusTest, RetriesRunAllFourRoundsEvenWhenTheMainThreadIsGone) {
  ASSERT_TRUE(steal());
  MainThread::instance().close();
  LogCapture log;
  threads.run_all();
  EXPECT_EQ(sleeper.sleeps(), (std::vector<int64_t>{80, 200, 400, 700}));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(StealFocusTest, TheStealFloatsSoAFocusLossRightAfterItGoesThroughTheGuard) {
  ASSERT_TRUE(steal());
  clock.advance(100);
  auto rest = invoke("window_rest", Json::object(), ctx).result;
  ASSERT_TRUE(rest);
  EXPECT_EQ(*rest, Json(5));
}

// ---- the second-instance hand-over: from a worker, while the test thread runs the main loop

class SecondInstanceTest : public StealFocusTest {
 protected:
  std::vector<std::string> hand_over() {
    LogCapture log;
    std::atomic<bool> done = false;
    std::thread worker([&] {
      on_second_instance(ctx, {"/usr/bin/vantudesk"}, "/home/someone");
      done = true;
    });
    while (!done) g_main_context_iteration(nullptr, FALSE);
    worker.join();
    return log.lines();
  }
};

TEST_F(SecondInstanceTest, BringsTheBarForwardWithTheFocus) {
  window.visible = false;
  const auto lines = hand_over();
  EXPECT_EQ(lines.front(), "[single-instance] 已有实例，聚焦长条");
  EXPECT_EQ(lines.back(), "[window] steal_focus isKeyWindow=true webviewFR=true");
  const auto calls = window.calls();
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 4),
            (std::vector<std::string>{"show", "unminimize", "set_focus", "set_native_level(5)"}));
  EXPECT_TRUE(window.visible);
  EXPECT_EQ(window.level, 5);
  EXPECT_EQ(threads.pending(), 1u);
}

TEST_F(SecondInstanceTest, WithoutTheWindowOnlyTheLineIsLogged) {
  host.main = nullptr;
  EXPECT_EQ(hand_over(), std::vector<std::string>{"[single-instance] 已有实例，聚焦长条"});
  EXPECT_EQ(threads.pending(), 0u);
}

}  // namespace
}  // namespace vantu
