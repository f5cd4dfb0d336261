/*
 * Runs external programs through posix_spawnp with an argument vector of the program name followed
 * by its arguments. `run` waits for the child itself, while `start` hands back the pid, and the
 * caller then drives that child with poll_child, kill_child and reap_child. Every wait status
 * becomes a ProcessExit, which carries a code only after a normal exit, and every failure comes
 * back as the system error's text. The spawning runner is reached only through the one static
 * instance from system_process_runner.
 */
#include "platform/process_runner.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <signal.h>

#include <fmt/format.h>

#include <cerrno>
#include <system_error>

extern char** environ;

namespace vantu {
namespace {

std::string system_error_text(int code) { return std::error_code(code, std::generic_category()).message(); }

// A child ended by a signal, or stopped in any way other than a normal exit, gets no code, so
// `success()` is false for it.
ProcessExit exit_of(int status) {
  if (WIFEXITED(status)) return ProcessExit{WEXITSTATUS(status)};
  return ProcessExit{std::nullopt};
}

// The pointers aim into `program` and `args`, so both must outlive the returned vector; the
// trailing null ends the list for exec.
std::vector<char*> argument_vector(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 2);
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// The spawn actions that keep every descriptor above the standard streams out of the child.
class StandardStreamsOnly {
 public:
  // Closing from descriptor 3 upward in the child leaves only stdin, stdout and stderr open there.
  StandardStreamsOnly() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
  }
  ~StandardStreamsOnly() { posix_spawn_file_actions_destroy(&actions_); }
  // Copying is deleted because the actions object must be destroyed exactly once.
  StandardStreamsOnly(const StandardStreamsOnly&) = delete;
  StandardStreamsOnly& operator=(const StandardStreamsOnly&) = delete;
  const posix_spawn_file_actions_t* get() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

class SpawnRunner final : public ProcessRunner {
 public:
  std::expected<ProcessExit, std::string> run(const std::string& program,
                                              const std::vector<std::string>& args) override {
    auto argv = argument_vector(program, args);
    pid_t pid = 0;
    // glibc reports a failed exec (a missing program) as the spawn's own result.
    if (const int failed = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ))
      return std::unexpected(system_error_text(failed));
    int status = 0;
    // Only an interrupted wait is retried; any other error is reported, and the child is then not
    // known to be reaped.
    while (waitpid(pid, &status, 0) < 0) {
      if (errno != EINTR) return std::unexpected(system_error_text(errno));
    }
    return exit_of(status);
  }

  std::expected<pid_t, std::string> start(const std::string& program,
                                          const std::vector<std::string>& args) override {
    auto argv = argument_vector(program, args);
    const StandardStreamsOnly actions;
    pid_t pid = 0;
    if (const int failed = posix_spawnp(&pid, program.c_str(), actions.get(), nullptr, argv.data(), environ))
      return std::unexpected(system_error_text(failed));
    return pid;
  }
};

}  // namespace

// Runners that do not override `start` refuse it; for a program "x" the text is "x cannot be
// started without waiting here".
std::expected<pid_t, std::string> ProcessRunner::start(const std::string& program, const std::vector<std::string>&) {
  return std::unexpected(program + " cannot be started without waiting here");
}

// The result of kill is dropped, so errors are not reported.
void kill_child(pid_t pid) { (void)::kill(pid, SIGKILL); }

std::expected<std::optional<ProcessExit>, std::string> poll_child(pid_t pid) {
  int status = 0;
  pid_t done = 0;
  // With WNOHANG, waitpid answers 0 while the child runs, which becomes an empty optional; a pid
  // answer means the child has just been reaped.
  while ((done = waitpid(pid, &status, WNOHANG)) < 0) {
    if (errno != EINTR) return std::unexpected(system_error_text(errno));
  }
  if (done == 0) return std::optional<ProcessExit>{};
  return std::optional<ProcessExit>{exit_of(status)};
}

void reap_child(pid_t pid) {
  int status = 0;
  // Any error other than EINTR ends the wait silently.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

ProcessRunner& system_process_runner() {
  static SpawnRunner runner;
  return runner;
}

std::string describe_exit_code(const ProcessExit& exit) {
  // An exit code of 3 gives "Some(3)"; an end by a signal gives "None".
  return exit.code ? fmt::format("Some({})", *exit.code) : std::string("None");
}

}  // namespace vantu
