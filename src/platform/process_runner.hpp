#pragma once
// External programs, started with an argument vector (never through a shell) and waited for.
// Tests replace the runner with a recording fake.
#include <sys/types.h>

#include <expected>
#include <optional>
#include <string>
#include <vector>

namespace vantu {

struct ProcessExit {
  std::optional<int> code;  // none when the program was ended by a signal

  bool success() const { return code == 0; }
};

class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;
  // Starts `program` (searched in PATH when it has no slash) with `args` after the program name,
  // standard streams inherited, and waits for it to end. Fails with the system error's text when
  // the program cannot be started.
  virtual std::expected<ProcessExit, std::string> run(const std::string& program,
                                                      const std::vector<std::string>& args) = 0;
  // Starts `program` the same way without waiting; only the three standard streams reach it.
  // The caller owns the child: it must end up reaped (`reap_child`).
  virtual std::expected<pid_t, std::string> start(const std::string& program,
                                                  const std::vector<std::string>& args);
};

// Control of a child from `start`. Killing one that has already ended is harmless.
void kill_child(pid_t pid);
// A non-blocking look: none while it runs, its exit once it has ended (it is reaped then), or
// the system error's text.
std::expected<std::optional<ProcessExit>, std::string> poll_child(pid_t pid);
// Waits for the child to end and reaps it.
void reap_child(pid_t pid);

// The real runner: posix_spawnp and waitpid.
ProcessRunner& system_process_runner();

// "Some(3)" or "None", as the start-up logs write an exit code.
std::string describe_exit_code(const ProcessExit& exit);

}  // namespace vantu
