// The global shortcut through keyboard changes: Alt+Space grabbed by the real key grabs on a
// private X display, while another application in front announces keyboard changes (the first
// key on a fresh server, layout switches, rewritten key symbols) and types Alt+Space through XTEST
// right after each, with every core busy. Every press must reach the shortcut and none the
// application in front. And a shortcut held down is one press, however often the keyboard
// repeats it, until its key is let go.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "fakes/builtin_harness.hpp"
#include "fakes/x_session.hpp"
#include "shell/gobject_ptr.hpp"
#include "shell/services/global_shortcut_service.hpp"
#include "shell/x11_keygrab.hpp"

namespace vantu {
namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 50;
constexpr int kPressesPerRound = 4;

// Every core kept busy for the test's duration, by children that spin until they are ended (or
// the test dies).
class BusyCores {
 public:
  BusyCores() {
    for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i) {
      const pid_t pid = fork();
      if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        for (;;) asm volatile("");
      }
      if (pid > 0) pids_.push_back(pid);
    }
  }
  ~BusyCores() {
    for (pid_t pid : pids_) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  BusyCores(const BusyCores&) = delete;
  BusyCores& operator=(const BusyCores&) = delete;

 private:
  std::vector<pid_t> pids_;
};

// Turns the main loop as the bar does, asleep until something happens, until `done` or the bound.
template <typename Pred>
bool run_until(Pred done, std::chrono::seconds bound) {
  const auto until = std::chrono::steady_clock::now() + bound;
  const guint tick = g_timeout_add(100, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
  while (!done() && std::chrono::steady_clock::now() < until) g_main_context_iteration(nullptr, TRUE);
  g_source_remove(tick);
  return done();
}

// The application in front (helpers/shortcut_typist.cpp): told of each press the shortcut saw on
// its standard input; its report goes to a file.
class Typist {
 public:
  Typist(int rounds, int presses) : report_(fs::temp_directory_path() / ("vantu-typist-" + std::to_string(getpid()))) {
    GObjectPtr<GSubprocessLauncher> launcher(g_subprocess_launcher_new(G_SUBPROCESS_FLAGS_STDIN_PIPE));
    g_subprocess_launcher_set_stdout_file_path(launcher.get(), report_.c_str());
    const std::string r = std::to_string(rounds), p = std::to_string(presses);
    const gchar* argv[] = {VANTU_SHORTCUT_TYPIST, r.c_str(), p.c_str(), nullptr};
    process_.reset(g_subprocess_launcher_spawnv(launcher.get(), argv, nullptr));
    if (!process_) return;
    g_subprocess_wait_async(process_.get(), nullptr,
                            [](GObject*, GAsyncResult*, gpointer data) { *static_cast<bool*>(data) = true; }, &ended_);
  }
  ~Typist() {
    if (process_ && !ended_) {
      g_subprocess_force_exit(process_.get());
      run_until([this] { return ended_; }, std::chrono::seconds(10));
    }
    fs::remove(report_);
  }
  Typist(const Typist&) = delete;
  Typist& operator=(const Typist&) = delete;

  bool started() const { return process_ != nullptr; }
  bool ended() const { return ended_; }
  int exit_status() const { return g_subprocess_get_if_exited(process_.get()) ? g_subprocess_get_exit_status(process_.get()) : -1; }
  void saw_press() const {
    g_output_stream_write_all(g_subprocess_get_stdin_pipe(process_.get()), "\n", 1, nullptr, nullptr, nullptr);
  }
  std::string report() const {
    std::ifstream in(report_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  fs::path report_;
  GObjectPtr<GSubprocess> process_;
  bool ended_ = false;
};

TEST(GlobalKeyGrab, AltSpaceReachesTheShortcutThroughEveryKeyboardChangeUnderLoad) {
  ASSERT_TRUE(testing::XSession::start()) << "no X display with its window manager could be started";
  ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
  int keys_changed = 0;
  g_signal_connect(gdk_keymap_get_for_display(gdk_display_get_default()), "keys-changed",
                   G_CALLBACK(+[](GdkKeymap*, gpointer count) { ++*static_cast<int*>(count); }), &keys_changed);

  BusyCores load;
  services::GlobalShortcuts shortcuts(x11::make_key_grab_backend());
  std::unique_ptr<Typist> typist;
  int fired = 0;
  ASSERT_TRUE(shortcuts.add("Alt+Space", [&](const std::string& shortcut, services::KeyState state) {
    EXPECT_EQ(shortcut, "Alt+Space");
    if (state != services::KeyState::pressed) return;
    ++fired;
    if (typist) typist->saw_press();
  }));
  // Nothing has typed on this server yet: the typist's first key is the server's first.
  typist = std::make_unique<Typist>(kRounds, kPressesPerRound);
  ASSERT_TRUE(typist->started());
  ASSERT_TRUE(run_until([&] { return typist->ended(); }, std::chrono::seconds(180)))
      << "a press reached neither the shortcut nor the application in front\n" << typist->report();

  const std::string report = typist->report();
  ASSERT_EQ(typist->exit_status(), 0) << report;
  std::smatch done;
  ASSERT_TRUE(std::regex_search(report, done, std::regex(R"(done fired (\d+) leaked (\d+))"))) << report;
  EXPECT_EQ(std::stoi(done[2]), 0) << "presses the application in front received:\n" << report;
  EXPECT_EQ(std::stoi(done[1]), kRounds * kPressesPerRound) << report;
  EXPECT_EQ(fired, kRounds * kPressesPerRound);
  // Each round did announce a keyboard change to this process.
  EXPECT_GE(keys_changed, kRounds) << report;
}

// A key held down comes again and again as a press without a release (GDK has the server report
// repeats that way); a press of a key already down through XTEST is such a repeat. The keys are
// typed by xdotool while the loop turns; once it has ended and a round trip has brought in
// every event it caused, the shortcut has seen all there is to see.
TEST(GlobalKeyGrab, AHeldShortcutIsOnePressAndOneReleaseHoweverOftenTheKeyRepeats) {
  ASSERT_TRUE(testing::XSession::start()) << "no X display with its window manager could be started";
  ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
  services::GlobalShortcuts shortcuts(x11::make_key_grab_backend());
  std::vector<std::string> seen;
  ASSERT_TRUE(shortcuts.add("Alt+Space", [&](const std::string& shortcut, services::KeyState state) {
    seen.push_back(shortcut + (state == services::KeyState::pressed ? " pressed" : " released"));
  }));

  const std::vector<std::string> keys = {
      "xdotool",
      // Held: five repeats, then the space is let go before the Alt.
      "keydown", "alt", "keydown", "space", "keydown", "space", "keydown", "space", "keydown", "space",
      "keydown", "space", "keydown", "space", "keyup", "space", "keyup", "alt",
      // Held again, and the Alt let go first: the release comes without the modifier.
      "keydown", "alt", "keydown", "space", "keydown", "space", "keydown", "space", "keyup", "alt", "keyup", "space",
      // A plain tap.
      "keydown", "alt", "key", "space", "keyup", "alt"};
  ASSERT_EQ(testing::run_tool(keys).status, 0);
  gdk_display_sync(gdk_display_get_default());
  while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);

  const std::vector<std::string> three_presses = {
      "Alt+Space pressed", "Alt+Space released", "Alt+Space pressed",
      "Alt+Space released", "Alt+Space pressed", "Alt+Space released"};
  EXPECT_EQ(seen, three_presses);
}

}  // namespace
}  // namespace vantu
