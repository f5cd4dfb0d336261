#pragma once
// A private X display for one test program: Xvfb with openbox, so that a real window manager
// decides placement, focus and drags. The display number comes from VANTU_TEST_DISPLAYS
// ("42-49": the first free one of the range) when set, else Xvfb picks a free one itself.
// Child programs die with the test program. The server never resets: by default it starts over
// whenever its last client leaves, which takes the window manager down with it if that client
// was a probe that came and went while the window manager was connecting.
#include <fcntl.h>
#include <gio/gio.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "fakes/builtin_harness.hpp"

namespace vantu::testing {

// A started program, ended (SIGTERM, then waited for) when this goes.
class ChildProcess {
 public:
  ChildProcess() = default;
  // Starts argv with extra environment entries; stdout goes to `stdout_fd` when given.
  explicit ChildProcess(const std::vector<std::string>& argv, std::vector<std::string> env = {},
                        int stdout_fd = -1, int keep_fd = -1) {
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      for (auto& entry : env) putenv(entry.data());
      if (stdout_fd >= 0) dup2(stdout_fd, 1);
      const int devnull = open("/dev/null", O_RDWR);
      dup2(devnull, 0);
      if (stdout_fd < 0) dup2(devnull, 1);
      for (int fd = 3; fd < 1024; ++fd)
        if (fd != keep_fd) close(fd);
      std::vector<char*> args;
      for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execvp(args[0], args.data());
      _exit(127);
    }
  }
  ChildProcess(ChildProcess&& other) noexcept : pid_(std::exchange(other.pid_, -1)) {}
  ChildProcess& operator=(ChildProcess&& other) noexcept {
    stop();
    pid_ = std::exchange(other.pid_, -1);
    return *this;
  }
  ~ChildProcess() { stop(); }

  pid_t pid() const { return pid_; }
  // Reaps the program once it has ended, so that its id is never signalled after reuse.
  bool running() {
    if (pid_ <= 0) return false;
    if (waitpid(pid_, nullptr, WNOHANG) == 0) return true;
    pid_ = -1;
    return false;
  }
  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

struct ToolResult {
  int status = -1;
  std::string out;
};

// Runs a program to its end while the main loop keeps turning (it may ask this process for a
// selection it owns). Its standard input is `input` when given.
// A program that leaves a helper running behind it (xclip -i serves the selection from the
// background) must not hold the output pipe: pass capture_output = false.
inline ToolResult run_tool(const std::vector<std::string>& argv, std::optional<std::string> input = std::nullopt,
                           bool capture_output = true) {
  std::vector<const char*> args;
  for (const auto& a : argv) args.push_back(a.c_str());
  args.push_back(nullptr);
  GError* error = nullptr;
  auto flags = static_cast<GSubprocessFlags>(
      (capture_output ? G_SUBPROCESS_FLAGS_STDOUT_PIPE : G_SUBPROCESS_FLAGS_STDOUT_SILENCE) |
      (input ? G_SUBPROCESS_FLAGS_STDIN_PIPE : G_SUBPROCESS_FLAGS_NONE));
  GSubprocess* process = g_subprocess_newv(args.data(), flags, &error);
  ToolResult result;
  if (!process) {
    g_error_free(error);
    return result;
  }
  struct Done {
    bool finished = false;
    std::string out;
  } done;
  g_subprocess_communicate_utf8_async(
      process, input ? input->c_str() : nullptr, nullptr,
      [](GObject* source, GAsyncResult* res, gpointer data) {
        auto* d = static_cast<Done*>(data);
        char* out = nullptr;
        if (g_subprocess_communicate_utf8_finish(G_SUBPROCESS(source), res, &out, nullptr, nullptr) && out)
          d->out = out;
        g_free(out);
        d->finished = true;
      },
      &done);
  pump_until([&] { return done.finished; }, std::chrono::seconds(30));
  if (done.finished && g_subprocess_get_if_exited(process)) result.status = g_subprocess_get_exit_status(process);
  result.out = done.out;
  g_object_unref(process);
  return result;
}

class XSession {
 public:
  // Starts the display once per test program and sets DISPLAY; false when Xvfb cannot start.
  static bool start() { return session().ready_; }

  // Sends the window manager a signal: SIGSTOP holds it where it is (a machine too busy to run
  // it), SIGCONT lets it go on.
  static void signal_window_manager(int sig) {
    if (session().wm_.running()) kill(session().wm_.pid(), sig);
  }

 private:
  XSession() {
    if (const char* range = std::getenv("VANTU_TEST_DISPLAYS"); range && *range) {
      int first = 0, last = 0;
      if (std::sscanf(range, "%d-%d", &first, &last) != 2) last = first = std::atoi(range);
      // Other test programs may hold every number of the range for a while.
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
      while (!ready_ && std::chrono::steady_clock::now() < until) {
        for (int n = first; n <= last && !ready_; ++n) try_display(n);
        if (!ready_) std::this_thread::sleep_for(std::chrono::milliseconds(200));
      }
    } else {
      start_with_displayfd();
    }
    if (!ready_) return;
    setenv("DISPLAY", display_.c_str(), 1);
    wm_config_ = window_manager_config();
    // Its theme lies in the system's data folders, whatever a test program points GTK at.
    wm_ = ChildProcess({"openbox", "--sm-disable", "--config-file", wm_config_},
                       {"DISPLAY=" + display_, "XDG_DATA_DIRS=/usr/local/share:/usr/share"});
    // The window manager is up once it has announced itself on the root window and still runs:
    // one that gives up leaves its announcement behind.
    ready_ = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until && wm_.running()) {
      gchar* out = nullptr;
      const gchar* argv[] = {"xprop", "-root", "_NET_SUPPORTING_WM_CHECK", nullptr};
      g_spawn_sync(nullptr, const_cast<gchar**>(argv), nullptr, static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDERR_TO_DEV_NULL),
                   nullptr, nullptr, &out, nullptr, nullptr, nullptr);
      const bool up = out && std::string(out).find("window id") != std::string::npos;
      g_free(out);
      if (up) {
        ready_ = wm_.running();
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  static XSession& session() {
    static XSession instance;
    return instance;
  }

  // The system's openbox settings without its own Alt+Space (the window menu): that key is the
  // bar's to take.
  static std::string window_manager_config() {
    std::ifstream in("/etc/xdg/openbox/rc.xml");
    std::stringstream text;
    text << in.rdbuf();
    const std::string rc = std::regex_replace(text.str(), std::regex(R"(<keybind key="A-space">[\s\S]*?</keybind>)"), "");
    const auto path = std::filesystem::temp_directory_path() / ("vantu-openbox-" + std::to_string(getpid()) + ".xml");
    std::ofstream(path) << rc;
    return path.string();
  }

  void try_display(int n) {
    if (std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")) return;
    const std::string name = ":" + std::to_string(n);
    ChildProcess server({"Xvfb", name, "-screen", "0", "1280x800x24", "-nolisten", "tcp", "-noreset"});
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
    const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
    // Another test program may start a server on the same number at the same moment: the display
    // is ours once the lock file names our server.
    auto ours = [&] {
      std::ifstream in(lock);
      pid_t owner = 0;
      return in >> owner && owner == server.pid();
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until && server.running()) {
      if (std::filesystem::exists(socket) && ours()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        server_ = std::move(server);
        display_ = name;
        ready_ = true;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  void start_with_displayfd() {
    int fds[2];
    if (pipe(fds) != 0) return;
    ChildProcess server({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
                         "-noreset"},
                        {}, -1, fds[1]);
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return;
    server_ = std::move(server);
    display_ = ":" + number;
    ready_ = true;
  }

  ~XSession() {
    wm_.stop();
    server_.stop();
    if (!wm_config_.empty()) std::filesystem::remove(wm_config_);
  }

  ChildProcess server_, wm_;
  std::string display_, wm_config_;
  bool ready_ = false;
};

}  // namespace vantu::testing
