// Focus stealing, the retry thread, the injected scripts and the second-instance hand-over, with
// a fake window whose view tree and web-view access the cases shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <numeric>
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

// The fake clock's starting time in the window-steps fixture. A steal stamps the float guard with
// the clock's value at that moment.
constexpr int64_t kStart = testing::kWindowStepsStart;
// The line make_key_and_focus_webview logs when every check passes on the fake's default web view,
// which has class WebKitWebView.
const std::string kFocusedLine =
    "[window] isKeyWindow=true wkwebview=true class=WebKitWebView acceptsFirstResponder=true "
    "makeFirstResponder=true isFirstResponder=true firstResponder=WebKitWebView";

class StealFocusTest : public testing::WindowStepsTest {
 protected:
  // Runs the command through the harness with empty arguments and keeps only its result. Any work
  // it queues stays in the fixture's threads until run_all.
  CommandResult steal() { return invoke("window_steal_focus", Json::object(), ctx).result; }

  // Counts exact matches of the whole script text among everything evaluated on the fake window,
  // whatever their order.
  size_t count_scripts(const std::string& script) const {
    auto all = window.evaluated();
    return static_cast<size_t>(std::count(all.begin(), all.end(), script));
  }
};

// Pins the exact texts, since the page reacts to these global names and event names. The length
// check guards the key-ready text against any stray character.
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

// The expected calls are, in order: raise the native level to 5, keep on top, activate, show,
// unminimize, focus, make key, then give the web view first-responder status. The retry thread is
// queued, not run.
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

  // The queued retry thread pauses 80, 200, 400 and 700 ms, with one attempt after each pause.
  // Each attempt re-sends the composer focus and foreground(true) and sends key-ready once, giving
  // 1 + 4 = 5, 4 and 1 + 4 = 5 evaluations.
  threads.run_all();
  EXPECT_EQ(sleeper.sleeps(), (std::vector<int64_t>{80, 200, 400, 700}));
  // The page hears the key state once from the step and once from each attempt, and the native
  // key is ready only after the attempts.
  EXPECT_EQ(count_scripts(foreground_script(true)), 5u);
  EXPECT_EQ(count_scripts(key_ready_script()), 4u);
  EXPECT_EQ(count_scripts(composer_focus_script()), 5u);

  // The step itself logs three lines. Each of the four attempts then adds the focused line and a
  // retry line naming its pause.
  std::vector<std::string> expected{kFocusedLine, "[window] eval focus 已发出 isKeyWindow=true webviewFR=true",
                                    "[window] steal_focus isKeyWindow=true webviewFR=true"};
  for (int pause : {80, 200, 400, 700}) {
    expected.push_back(kFocusedLine);
    expected.push_back(fmt::format("[window] retry@{}ms isKeyWindow=true webviewFR=true", pause));
  }
  EXPECT_EQ(log.lines(), expected);
}

// If the web view cannot be reached through the shell, the view tree is printed with two spaces
// per level and then searched. The search accepts a class known only by its name. The expected
// printout ends at GtkEventBox, one level above the web view it finds.
TEST_F(StealFocusTest, WhenTheWebViewCannotBeReachedTheViewTreeIsPrintedAndSearched) {
  // Six levels deep; the web view is a subclass known only by its name, at depth 5.
  FakeView web{"VantuWebKitWebView", false, true, {}};
  FakeView level4{"GtkEventBox", false, false, {web}};
  FakeView level3{"GtkOverlay", false, false, {level4}};
  FakeView level2{"GtkBox", false, false, {FakeView{"GtkLabel", false, false, {}}, level3}};
  FakeView level1{"GtkBox", false, false, {level2}};
  window.content = FakeView{"GtkWindow", false, false, {level1}};

  // The two ways access can fail: an empty inner view, or an error message. Both must lead to the
  // same printout and search.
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
    // no_webview is set only when there is no failure text, so each case exercises exactly one of
    // the two failure paths.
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
  // The fake's default web view, the content's first child, now refuses focus. The window still
  // becomes key, but the web view does not become first responder, and the tree is printed and
  // searched anyway.
  window.content.children[0].accepts_focus = false;
  LogCapture log;
  const FocusOutcome outcome = make_key_and_focus_webview(window);
  EXPECT_FALSE(outcome.webview_first_responder);
  EXPECT_TRUE(outcome.is_key_window);
  const auto lines = log.lines();
  // Four lines: the direct attempt, the root and its one child in the printout, and the
  // fallback-tree result reporting firstResponder=null.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "[window] view-tree GtkWindow");
  EXPECT_TRUE(lines[3].starts_with("[window] fallback-tree isKeyWindow=true wkwebview=true class=WebKitWebView "
                                   "acceptsFirstResponder=false makeFirstResponder=false isFirstResponder=false "
                                   "firstResponder=null"))
      << lines[3];
}

// First, a tree holding no web view and a window that is never granted key status: both flags are
// false, and the last line says the tree search also failed. Then, with no native window at all,
// the command still succeeds with both flags false and logs the missing native window twice: once
// at the level change and once at focusing.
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
  // Failures are injected by call name. The show failure produces no log line, set_focus logs its
  // error, and the script failure is logged twice: once for the composer focus and once for the
  // foreground event. An outcome is still answered.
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
  // Once the main thread is closed, the retry thread still sleeps all four pauses, but no attempt
  // reaches the window, so nothing is logged.
  MainThread::instance().close();
  LogCapture log;
  threads.run_all();
  EXPECT_EQ(sleeper.sleeps(), (std::vector<int64_t>{80, 200, 400, 700}));
  EXPECT_TRUE(log.lines().empty());
}

// ---- the retry thread on a busy machine: the pauses are the least time between attempts, and an
// attempt waits beyond its pause for the window manager to name the bar active

struct RetryCase {
  // Shown as the test's name, through PrintTo and the name generator of the instantiation.
  std::string name;
  std::optional<int64_t> answer_after_ms;  // when the window manager answers the step's request
  std::deque<bool> later_answers;          // its next answers once the bar has been active
  // Only the expected log lines starting with "[window] retry@", in order, including the lines
  // that wait for the window manager.
  std::vector<std::string> retry_lines;
  int64_t first_attempt_after_ms;          // the first attempt comes this long after the start
};

// Makes gtest print a failing case by its name instead of dumping its bytes.
void PrintTo(const RetryCase& c, std::ostream* out) { *out << c.name; }

// Builds the expected retry lines for the four pauses. When waiting is true, each attempt line is
// preceded by the line saying the attempt is waiting for the window manager to activate the
// window.
std::vector<std::string> retry_rounds(std::string_view key, bool waiting) {
  std::vector<std::string> lines;
  for (int pause : {80, 200, 400, 700}) {
    if (waiting) lines.push_back(fmt::format("[window] retry@{}ms 等窗口管理器激活", pause));
    lines.push_back(fmt::format("[window] retry@{}ms isKeyWindow={} webviewFR=true", pause, key));
  }
  return lines;
}

// Returns a copy with line inserted at index at. For example, at 0 puts a line before the first
// attempt, at 8 puts one after all eight lines of four waiting rounds, and at 4 puts one after
// four plain attempt lines.
std::vector<std::string> with(std::vector<std::string> lines, size_t at, std::string line) {
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
  return lines;
}

class RetryScheduleTest : public StealFocusTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(RetryScheduleTest, AttemptsComeAtTheirPausesOrOnceTheWindowManagerHasAnswered) {
  const RetryCase& c = GetParam();
  ASSERT_TRUE(steal());
  // Compares the optional with 0. An empty optional is not equal to 0, so NeverAnswers starts
  // inactive, like the cases with a positive delay.
  const bool active_at_once = c.answer_after_ms == 0;
  window.active_app = window.grants_key = window.key_window = active_at_once;
  window.active_answers = c.later_answers;
  // An empty optional orders below every value, so NeverAnswers schedules nothing. For 2000, the
  // fake sleeper runs the callback once its clock reaches kStart + 2000.
  if (c.answer_after_ms > 0)
    sleeper.at(kStart + *c.answer_after_ms, [this] { window.active_app = window.grants_key = true; });

  LogCapture log;
  threads.run_all();
  std::vector<std::string> retry_lines;
  for (const auto& line : log.lines())
    if (line.starts_with("[window] retry@")) retry_lines.push_back(line);
  EXPECT_EQ(retry_lines, c.retry_lines);
  // Only attempt lines contain isKeyWindow; the waiting lines do not. Each attempt must send
  // key-ready exactly once.
  const auto attempts = std::count_if(retry_lines.begin(), retry_lines.end(),
                                      [](const std::string& l) { return l.find("isKeyWindow") != std::string::npos; });
  EXPECT_EQ(count_scripts(key_ready_script()), static_cast<size_t>(attempts));

  // 80 ms, then a look every 20 ms until the answer or the bound; the other three pauses; then
  // looks for an answer that comes only after the fourth round.
  const auto sleeps = sleeper.sleeps();
  ASSERT_GE(sleeps.size(), 4u);
  EXPECT_EQ(sleeps.front(), 80);
  // Sums the first pause and the run of 20 ms looks that follows it. For AnswersTwoSecondsLate
  // this is 80 + 96 × 20 = 2000, inside [2000, 2020). For NeverAnswers it is 80 + 296 × 20 = 6000.
  int64_t before_first = 80;
  size_t i = 1;
  for (; i < sleeps.size() && sleeps[i] == 20; ++i) before_first += 20;
  EXPECT_GE(before_first, c.first_attempt_after_ms);
  EXPECT_LT(before_first, c.first_attempt_after_ms + 20);
  // After the looks come exactly the three later pauses. Anything after them must be a 20 ms look
  // for an answer.
  ASSERT_GE(sleeps.size(), i + 3);
  EXPECT_EQ(std::vector<int64_t>(sleeps.begin() + static_cast<std::ptrdiff_t>(i),
                                 sleeps.begin() + static_cast<std::ptrdiff_t>(i + 3)),
            (std::vector<int64_t>{200, 400, 700}));
  for (size_t rest = i + 3; rest < sleeps.size(); ++rest) EXPECT_EQ(sleeps[rest], 20);
  // However late the answer, the thread ends: six seconds of patience, the three later pauses and
  // three seconds more.
  EXPECT_LE(std::accumulate(sleeps.begin(), sleeps.end(), int64_t{0}), 6000 + 1300 + 3000);
}

INSTANTIATE_TEST_SUITE_P(
    BusyWindowManager, RetryScheduleTest,
    ::testing::Values(
        RetryCase{"AnswersTwoSecondsLate", 2000, {},
                  with(retry_rounds("true", false), 0, "[window] retry@80ms 等窗口管理器激活"), 2000},
        // Bounded: six seconds after the start the rounds go on at their pauses, three seconds
        // after the fourth the thread ends.
        RetryCase{"NeverAnswers", std::nullopt, {}, retry_rounds("false", true), 6000},
        RetryCase{"AnswersAfterTheRoundsHaveGivenUpWaiting", 8000, {},
                  with(retry_rounds("false", true), 8, "[window] retry@wm isKeyWindow=true webviewFR=true"), 6000},
        // Active for the four rounds, not when asked after the fourth, active again on the third look.
        RetryCase{"TakesItAwayAfterTheFourthRound",
                  0,
                  {true, true, true, true, false, false, false},
                  with(retry_rounds("true", false), 4, "[window] retry@wm isKeyWindow=true webviewFR=true"),
                  80}),
    [](const auto& info) { return info.param.name; });

TEST_F(StealFocusTest, TheStealFloatsSoAFocusLossRightAfterItGoesThroughTheGuard) {
  // The steal at kStart stamps the float guard. A rest request 100 ms later answers 5, the level
  // the steal set through set_native_level(5).
  ASSERT_TRUE(steal());
  clock.advance(100);
  auto rest = invoke("window_rest", Json::object(), ctx).result;
  ASSERT_TRUE(rest);
  EXPECT_EQ(*rest, Json(5));
}

// ---- the second-instance hand-over: from a worker, while the test thread runs the main loop

class SecondInstanceTest : public StealFocusTest {
 protected:
  // on_second_instance runs on a worker while this thread iterates the default context without
  // blocking. The loop spins until the worker is done, so the main-thread work it posts is run as
  // it arrives.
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

// The window is first shown, unminimized and focused, and only then raised to level 5. The focus
// steal that follows leaves its retry thread queued.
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
  // With no main window, only the hand-over line is logged and no retry thread is queued.
  host.main = nullptr;
  EXPECT_EQ(hand_over(), std::vector<std::string>{"[single-instance] 已有实例，聚焦长条"});
  EXPECT_EQ(threads.pending(), 0u);
}

}  // namespace
}  // namespace vantu
