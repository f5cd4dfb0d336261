#pragma once
// External programs, started with an argument vector (never through a shell) and waited for.
// Tests replace the runner with a recording fake.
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
};

// The real runner: posix_spawnp and waitpid.
ProcessRunner& system_process_runner();

// "Some(3)" or "None", as the start-up logs write an exit code.
std::string describe_exit_code(const ProcessExit& exit);

}  // namespace vantu
